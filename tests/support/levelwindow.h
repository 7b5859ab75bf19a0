// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Helpers for the tests of the level windows, on Qt's offscreen platform.

#include "app/levelwindow.h"
#include "tests/support/game.h"

#include <QList>
#include <QMessageBox>
#include <QString>

#include <functional>
#include <memory>

namespace test {

// A level window with its contents built in their opening state but not shown,
// so a test can drive its game directly. Its timers never tick unless the test
// spins the event loop.
std::unique_ptr<app::LevelWindow> loadLevel(int level /* 1, 2 or 3 */);

ui::Sprite &sprite(const app::LevelWindow &window, const char *name, int index = 0);

// The state of the window's game, with keys and restart read from its widgets:
// whether the playfield is enabled and whether Restart can be clicked.
GameState gameState(const app::LevelWindow &window);

// Shows the window and makes it the active one, so that its playfield has the
// keyboard. Fails the calling test when the window does not become active.
void showAndFocus(app::LevelWindow &window);

// One message box the game asked for.
struct Box
{
    QString text;
    QMessageBox::Icon icon;
    QString caption;
};

// While alive, answers every message box at once instead of showing it, and keeps
// a record of each. whileOpen, when set, runs while the box is "open", before it
// is closed: the place to check what must hold during a box.
class RecordedBoxes
{
public:
    RecordedBoxes();
    ~RecordedBoxes();
    RecordedBoxes(const RecordedBoxes &) = delete;
    RecordedBoxes &operator=(const RecordedBoxes &) = delete;

    QList<Box> boxes;
    std::function<void(const Box &)> whileOpen;
};

} // namespace test
