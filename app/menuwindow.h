// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/form.h"
#include "ui/picture.h"

#include <memory>
#include <vector>

class QLabel;
class QPushButton;

namespace ui {
class ListBox;
class Timer;
} // namespace ui

namespace app {

class LevelWindow;

// The menu window frmMain: the title banner Picture1, the list of levels List1 and
// "Go Play!" (cmdPlay), which opens the chosen level as a modal window. It stays
// open for the whole run, and its icon swaps between a live and a run-over turtle
// twice a second (Timer1).
class MenuWindow : public ui::Form
{
    Q_OBJECT

public:
    MenuWindow();
    ~MenuWindow() override;

    // Opens the level chosen in the list and returns once its window is closed.
    // Nothing chosen opens nothing.
    void playSelectedLevel();
    // The icon's next picture: any icon but the live turtle's becomes the live
    // turtle's.
    void swapIcon();

    // The window of the level at `row` in the list, created on first use; nullptr
    // for any other row.
    LevelWindow *levelWindow(int row);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPushButton *m_playButton;
    QLabel *m_banner;
    ui::ListBox *m_levelList;
    ui::Timer *m_iconTimer;
    ui::Picture m_liveIcon;
    ui::Picture m_deadIcon;
    // At most one window object per level, kept for the whole run. They have no
    // owner window, so the menu holds them.
    std::vector<std::unique_ptr<LevelWindow>> m_levelWindows;
};

} // namespace app
