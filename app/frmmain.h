// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/form.h"
#include "ui/picture.h"

#include <memory>

class QLabel;
class QPushButton;

namespace engine {
class LevelWindow;
}

namespace ui {
class ListBox;
class Timer;
} // namespace ui

namespace app {

// The menu window: a title banner, the list of levels and "Go Play!", which opens
// the chosen level as a modal window. It stays open for the whole run, and its
// icon swaps between a live and a run-over turtle twice a second.
class FrmMain : public ui::Form
{
    Q_OBJECT

public:
    FrmMain();
    ~FrmMain() override;

    // The window's controls, named as the game names them.
    QLabel *Picture1;
    ui::ListBox *List1;
    QPushButton *cmdPlay;
    ui::Picture imgIcon1; // the live turtle
    ui::Picture imgIcon2; // the run-over turtle
    ui::Timer *Timer1;    // the icon timer

    void Form_Load();
    void cmdPlay_Click();
    void List1_DblClick();
    void Timer1_Timer();

    // The window of the level at `index` in the list, created on first use;
    // nullptr for any other index.
    engine::LevelWindow *levelWindow(int index);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    // At most one window object per level, kept for the whole run. They have no
    // owner window, so the menu holds them.
    std::unique_ptr<engine::LevelWindow> frmLevel1;
    std::unique_ptr<engine::LevelWindow> frmLevel2;
    std::unique_ptr<engine::LevelWindow> frmLevel3;
};

} // namespace app
