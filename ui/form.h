// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/picture.h"

#include <QDialog>
#include <QIcon>
#include <QWidget>

#include <utility>
#include <vector>

namespace ui {

// A top-level window whose icon is a Picture: icon() gives back the very object
// that setIcon() was handed, so callers can tell two icons apart by identity.
class Form : public QWidget
{
    Q_OBJECT

public:
    explicit Form(QWidget *parent = nullptr, Qt::WindowFlags flags = {});

    const Picture &icon() const { return m_icon; }
    void setIcon(Picture icon);

private:
    // The icon made for a picture, made once: the menu swaps its two icons twice
    // a second for as long as it is open.
    const QIcon &iconFor(const Picture &picture);

    Picture m_icon;
    std::vector<std::pair<Picture, QIcon>> m_madeIcons;
};

// A window the player works in while the rest of the program waits: showModal()
// returns only once it is closed, and meanwhile the program's other windows take
// no input while every timer goes on. It has no owner window, so the window
// system places it as it places any new window (not over the menu), and it has
// a fixed frame with only a close box. As a dialog it stays out of the task bar.
// No key closes it: the player closes it with the close box.
class ModalForm : public QDialog
{
    Q_OBJECT

public:
    ModalForm();

    void showModal() { exec(); }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
};

} // namespace ui
