// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace ui {

// Message-box styles: an OK button alone, or with the information icon.
inline constexpr int kOkOnly = 0;
inline constexpr int kInformation = 64;

// Shows a modal message box over `window` and returns when the player has closed
// it. Without a caption the box carries the application's title. While it is open
// every timer of `window` is held: none runs its handler, and the ticks that fall
// due meanwhile are dropped.
void msgBox(QWidget &window, const QString &text, int style = kOkOnly, const QString &caption = {});

// What actually puts the box on screen, with the caption already settled. Tests
// hand in their own to answer boxes without a player; an empty function restores
// the real box.
using MsgBoxPresenter = std::function<void(QWidget &window, const QString &text, int style, const QString &caption)>;
void setMsgBoxPresenter(MsgBoxPresenter presenter);

} // namespace ui
