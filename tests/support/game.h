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

// How far one arrow key moves the turtle, by level number (1, 2, 3).
inline constexpr float kStep[] = {0, 300, 300, 500};

// The four arrow keys, and which way each moves the turtle: dx and dy are in
// steps (kStep).
struct Arrow
{
    const char *name;
    Qt::Key key;
    float dx;
    float dy;
};
inline constexpr Arrow kArrows[] = {{"Up", Qt::Key_Up, 0, -1},
                                    {"Down", Qt::Key_Down, 0, 1},
                                    {"Right", Qt::Key_Right, 1, 0},
                                    {"Left", Qt::Key_Left, -1, 0}};

// Adds the columns `int level` and `Qt::Key key`: every key the game acts on while
// it is playing (the four arrows, P and Pause) on each level.
void addGameKeyRows();

// Adds the columns `int level` and `bool restartEnabled`: whether Restart can be
// clicked during a level's first game (only on Level 3).
void addRestartAtOpeningRows();

// Adds the columns `int level`, `float top` and `bool won`: the turtle's Top on
// either side of the goal line, 240 twips on every level, and whether one check
// tick there wins.
void addGoalLineRows();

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

// Everything that tells a running game from a finished one. keys and restart are
// whether the keys act and Restart can be clicked: the game's own state here, the
// widgets' state in the overload for a level window (tests/support/levelwindow.h).
struct GameState
{
    bool checking;
    bool keys;
    bool restart;
    float left;
    float top;
    ui::Picture picture;
    bool tread;
    float treadLeft;
    float treadTop;
    ui::Picture temp;

    bool operator==(const GameState &) const = default;
};

GameState gameState(const engine::Game &game);

// A fill and a pixel's colour as failure messages show them: "#aarrggbb".
QString describe(const ui::Fill &fill);
QString describe(QRgb colour);

} // namespace test
