// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/levelwindow.h"
#include "ui/playfield.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace test {

// A level window with its contents built in their opening state but not shown,
// so a test can call its handlers directly. Its timers never tick unless the test
// spins the event loop.
std::unique_ptr<engine::LevelWindow> loadLevel(int number /* 1, 2 or 3 */);

ui::Sprite &sprite(const engine::LevelWindow &window, const char *name, int index = 0);

// One message box the game asked for.
struct Box
{
    QString text;
    int style;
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
