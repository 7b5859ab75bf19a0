// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "levels/level.h"

#include <vector>

class QPushButton;
class QWidget;

namespace ui {
class Playfield;
class Sprite;
class Timer;
} // namespace ui

namespace engine {

// The controls of a level window that the rules read and change. The game keeps
// no variables of its own: whether a game is running, over or won lives in these
// controls (which timer and control is enabled, which picture the turtle shows,
// whether the tread mark is visible).
struct Controls
{
    QWidget &form;
    ui::Playfield &Picture1;
    QPushButton &cmdNewGame;
    ui::Timer &Timer1; // traffic
    ui::Timer &Timer2; // check
};

// The rules of play, the same on every level; the level's Rules give the values.
class Game
{
public:
    Game(const levels::Rules &rules, Controls controls);

    // Traffic tick: every vehicle one step along its lane, then the ones that have
    // left the playfield back in beyond the far side.
    void Timer1_Timer();
    // Check tick: the vehicle tests, then the goal test and the edge clamps. It
    // always runs to its end, even after it has ended the game.
    void Timer2_Timer();
    // One step of the turtle per arrow key; P or Pause shows the "Paused" box.
    void Picture1_KeyDown(int keyCode, int shift);
    // Restart: a new game from the turtle's column.
    void cmdNewGame_Click();

    // Stops the checks, takes the keys away from the playfield and offers Restart.
    void endGame();

private:
    struct Lane
    {
        ui::Sprite *sprite;
        const levels::Lane *rule;
    };
    struct Hazard
    {
        ui::Sprite *sprite;
        const levels::Hazard *rule;
    };

    bool hitsTurtle(const ui::Sprite &vehicle) const;
    void runOver(const Hazard &hazard, bool firstHitOfTick);
    void goalAndEdges();

    const levels::Rules &m_rules;
    Controls m_controls;
    ui::Sprite &imgTurtle;
    ui::Sprite &imgTemp;
    ui::Sprite &imgTurtleDead;
    ui::Sprite &imgTread;
    std::vector<Lane> m_lanes;
    std::vector<Hazard> m_hazards;
};

} // namespace engine
