// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Helpers for the rules' tests, which run without any window.

#include "engine/game.h"
#include "ui/scene.h"
#include "ui/sprite.h"

#include <QString>

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace test {

// The name message boxes fall back on for their caption. Call it from initTestCase().
void useApplicationName();

// Adds the column `int level` and one row for each of the three levels, named
// by `rowFormat` with the level's number ("frmLevel%d", "Level %d").
void addLevelRows(const char *rowFormat = "Level %d");

// A game of level 1, 2 or 3 in its opening state, on no window. Its timers never
// tick unless the test spins the event loop.
std::unique_ptr<engine::Game> newGame(int level);

// The sprite imgName(index) of the game's scene; a test that names a sprite the
// level lacks stops there.
ui::Sprite &sprite(const engine::Game &game, const char *name, int index = 0);

// Everything a sprite shows, to compare a sprite or a whole scene before and after.
struct SpriteState
{
    float left;
    float top;
    float width;
    float height;
    bool visible;
    ui::Picture picture;

    bool operator==(const SpriteState &) const = default;
};
using SceneState = std::map<std::pair<std::string, int>, SpriteState>;

SpriteState snapshot(const ui::Sprite &sprite);
SceneState snapshot(const ui::Scene &scene);

// A fill as a failure message shows it.
QString describe(const ui::Fill &fill);

} // namespace test
