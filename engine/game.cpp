// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/game.h"

#include "ui/keys.h"
#include "ui/messagebox.h"
#include "ui/playfield.h"
#include "ui/timer.h"

#include <QPushButton>

namespace engine {

namespace {

ui::Sprite &spriteOf(const ui::Playfield &playfield, const char *name, int index = 0)
{
    ui::Sprite *sprite = playfield.sprite(name, index);
    Q_ASSERT_X(sprite, "Game", "a level's rules name a sprite its scene does not have");
    return *sprite;
}

} // namespace

Game::Game(const levels::Rules &rules, Controls controls)
    : m_rules(rules)
    , m_controls(controls)
    , imgTurtle(spriteOf(controls.Picture1, "imgTurtle"))
    , imgTemp(spriteOf(controls.Picture1, "imgTemp"))
    , imgTurtleDead(spriteOf(controls.Picture1, "imgTurtleDead"))
    , imgTread(spriteOf(controls.Picture1, "imgTread"))
{
    for (const levels::Lane &lane : rules.lanes)
        m_lanes.push_back({&spriteOf(controls.Picture1, lane.sprite, lane.index), &lane});
    for (const levels::Hazard &hazard : rules.hazards)
        m_hazards.push_back({&spriteOf(controls.Picture1, hazard.sprite, hazard.index), &hazard});
}

void Game::Timer1_Timer()
{
    // Every vehicle moves before any wraps, so a vehicle that wraps does not move
    // again before the next tick.
    for (const Lane &lane : m_lanes) {
        const float step = lane.rule->step;
        lane.sprite->setLeft(lane.rule->direction == levels::Direction::Left ? lane.sprite->left() - step
                                                                             : lane.sprite->left() + step);
    }
    for (const Lane &lane : m_lanes) {
        const float left = lane.sprite->left();
        const float width = m_controls.Picture1.twipWidth();
        if (lane.rule->direction == levels::Direction::Left) {
            if (left < lane.rule->exitLimit)
                lane.sprite->setLeft(width + lane.rule->reentry);
        } else {
            if (left > width + lane.rule->exitLimit)
                lane.sprite->setLeft(lane.rule->reentry);
        }
    }
}

// Only the turtle's top-left corner counts, and only strictly inside the vehicle's
// rectangle (its transparent margin included).
bool Game::hitsTurtle(const ui::Sprite &vehicle) const
{
    const float x = imgTurtle.left();
    const float y = imgTurtle.top();
    return vehicle.left() < x && x < vehicle.left() + vehicle.width() && vehicle.top() < y
        && y < vehicle.top() + vehicle.height();
}

void Game::Timer2_Timer()
{
    // Every vehicle is tested, even after one has hit: when two hit in the same
    // tick, the tread ends where the later one puts it.
    bool hit = false;
    for (const Hazard &hazard : m_hazards) {
        if (hitsTurtle(*hazard.sprite)) {
            runOver(hazard, !hit);
            hit = true;
        }
    }
    goalAndEdges();
}

void Game::runOver(const Hazard &hazard, bool firstHitOfTick)
{
    // imgTemp must keep the live turtle for Restart; after the first hit of a tick
    // the turtle already shows the dead one.
    if (firstHitOfTick)
        imgTemp.setPicture(imgTurtle.picture());
    imgTurtle.setPicture(imgTurtleDead.picture());
    imgTread.setVisible(true);

    float treadLeft = imgTurtle.left();
    switch (hazard.rule->tread) {
    case levels::TreadRule::AtTurtle:
        break;
    case levels::TreadRule::Semi:
        treadLeft = imgTurtle.left() + 150 - hazard.sprite->width();
        break;
    case levels::TreadRule::Bus:
        treadLeft = imgTurtle.left() - imgTread.width() + 150;
        break;
    }
    imgTread.setLeft(treadLeft);
    imgTread.setTop(hazard.sprite->top());
    endGame();
}

void Game::goalAndEdges()
{
    const levels::Bounds &bounds = m_rules.bounds;

    // The box comes before the end of the game; while it is open the window's
    // timers are held, so one win shows one box.
    if (imgTurtle.top() < bounds.goalLine) {
        ui::msgBox(m_controls.form, QStringLiteral("Winner!"), ui::kOkOnly);
        endGame();
    }

    if (imgTurtle.left() < bounds.leftLimit)
        imgTurtle.setLeft(bounds.leftLimit);

    const float rightEdge = m_controls.Picture1.twipWidth() - bounds.rightInset;
    const float rightmost = rightEdge - imgTurtle.width();
    const bool beyond = bounds.rightEdge == levels::RightEdge::WhollyBeyond ? imgTurtle.left() > rightEdge
                                                                            : imgTurtle.left() > rightmost;
    if (beyond)
        imgTurtle.setLeft(rightmost);

    if (imgTurtle.top() > bounds.bottomLimit)
        imgTurtle.setTop(bounds.bottomLimit);
    if (imgTurtle.top() < bounds.topLimit)
        imgTurtle.setTop(bounds.topLimit);
}

void Game::Picture1_KeyDown(int keyCode, int /*shift: modifiers change nothing*/)
{
    // No bounds here: the next check tick brings the turtle back or ends the game.
    const float step = m_rules.step;
    if (keyCode == ui::key::Up)
        imgTurtle.moveTo(imgTurtle.left(), imgTurtle.top() - step);
    if (keyCode == ui::key::Down)
        imgTurtle.moveTo(imgTurtle.left(), imgTurtle.top() + step);
    if (keyCode == ui::key::Right)
        imgTurtle.moveTo(imgTurtle.left() + step, imgTurtle.top());
    if (keyCode == ui::key::Left)
        imgTurtle.moveTo(imgTurtle.left() - step, imgTurtle.top());
    // The box is the whole pause: while it is open the window's timers are held.
    if (keyCode == ui::key::P || keyCode == ui::key::Pause)
        ui::msgBox(m_controls.form, QStringLiteral("Paused"), ui::kInformation, QStringLiteral("Vandrel"));
}

void Game::cmdNewGame_Click()
{
    m_controls.cmdNewGame.setEnabled(false);
    imgTurtle.setTop(m_rules.restartTop); // same column as the last game
    imgTurtle.setPicture(imgTemp.picture());
    m_controls.Timer2.setEnabled(true);
    m_controls.Picture1.setEnabled(true);
    imgTread.setVisible(false);
    m_controls.Picture1.setFocus();
}

void Game::endGame()
{
    m_controls.Timer2.setEnabled(false);
    // A disabled playfield cannot keep the focus. Left to itself, Qt would hand it
    // on to Restart (at once, or when the window is next activated), where Space
    // would throw the finished game away; the window itself keeps it instead, and
    // no key does anything until the player clicks Restart or tabs to it.
    if (m_controls.form.focusWidget() == &m_controls.Picture1)
        m_controls.form.setFocus();
    m_controls.Picture1.setEnabled(false);
    m_controls.cmdNewGame.setEnabled(true);
}

} // namespace engine
