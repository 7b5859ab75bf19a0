// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

class QWidget;

namespace ui {

// Shows a modal message box with an OK button over `window` and returns when the
// player has closed it. Without a caption the box carries the application's title.
// While it is open every timer that `window` owns, directly or through its
// children, is held: none ticks, and the ticks that fall due meanwhile are dropped.
void showMessage(QWidget &window, const QString &text, QMessageBox::Icon icon = QMessageBox::NoIcon,
                 const QString &caption = {});

// What actually puts the box on screen, with the caption already settled. Tests
// hand in their own to answer boxes without a player; an empty function restores
// the real box.
using MessagePresenter =
    std::function<void(QWidget &window, const QString &text, QMessageBox::Icon icon, const QString &caption)>;
void setMessagePresenter(MessagePresenter presenter);

} // namespace ui
