// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/game.h"

#include "levels/scene.h"
#include "ui/scene.h"
#include "ui/timer.h"

namespace engine {

Game::Game(const levels::Level &level, QObject *parent)
    : QObject(parent)
    , m_level(level)
    , m_rules(level.rules)
    , m_scene(levels::openingScene(level))
    , m_trafficTimer(new ui::Timer(kTrafficInterval, true, this))
    , m_checkTimer(new ui::Timer(kCheckInterval, true, this))
    , m_restartEnabled(level.restart.enabled)
    , m_turtle(resolve({"imgTurtle"}))
    , m_liveTurtle(resolve({"imgTemp"}))
    , m_deadTurtle(resolve({"imgTurtleDead"}))
    , m_tread(resolve({"imgTread"}))
{
    m_trafficTimer->setObjectName(QStringLiteral("Timer1"));
    m_checkTimer->setObjectName(QStringLiteral("Timer2"));
    for (const levels::Lane &lane : m_rules.lanes)
        m_lanes.push_back({&resolve(lane.sprite), &lane});
    for (const levels::Hazard &hazard : m_rules.hazards)
        m_hazards.push_back({&resolve(hazard.sprite), &hazard});

    connect(m_trafficTimer, &ui::Timer::timeout, this, &Game::advanceTraffic);
    connect(m_checkTimer, &ui::Timer::timeout, this, &Game::checkTurtle);
    // A check tick in which nothing on the playfield has moved or changed finds
    // what the tick before it found and changes nothing, so the check timer sleeps
    // until something changes instead of waking every millisecond.
    m_checkTimer->setWakeOnChange(true);
    m_scene->addObserver(this);
}

Game::~Game() = default;

void Game::sceneChanged(const QRect &, const QRect &)
{
    m_checkTimer->wake();
}

// A level's tables that name a sprite its scene lacks are a fault of the program,
// in every build: the game refuses to start rather than play without it.
ui::Sprite &Game::resolve(const levels::SpriteRef &ref) const
{
    ui::Sprite *sprite = m_scene->sprite(ref.name, ref.index);
    if (!sprite)
        qFatal("%s names %s(%d), which its playfield does not have", m_level.form, ref.name, ref.index);
    return *sprite;
}

void Game::advanceTraffic()
{
    // Every vehicle moves before any wraps, so a vehicle that wraps does not move
    // again before the next tick.
    for (const Lane &lane : m_lanes) {
        const float step = lane.rule->step;
        lane.sprite->setLeft(lane.rule->direction == levels::Direction::Left ? lane.sprite->left() - step
                                                                             : lane.sprite->left() + step);
    }
    const float width = m_scene->width();
    for (const Lane &lane : m_lanes) {
        const float left = lane.sprite->left();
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
    return vehicle.geometry().containsStrictly(m_turtle.left(), m_turtle.top());
}

void Game::checkTurtle()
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
    checkGoalAndEdges();
}

void Game::runOver(const Hazard &hazard, bool firstHitOfTick)
{
    // imgTemp must keep the live turtle for Restart; after the first hit of a tick
    // the turtle already shows the dead one.
    if (firstHitOfTick)
        m_liveTurtle.setPicture(m_turtle.picture());
    m_turtle.setPicture(m_deadTurtle.picture());
    m_tread.setVisible(true);

    float treadLeft = m_turtle.left();
    switch (hazard.rule->tread) {
    case levels::TreadRule::AtTurtle:
        break;
    case levels::TreadRule::Semi:
        treadLeft = m_turtle.left() + 150 - hazard.sprite->width();
        break;
    case levels::TreadRule::Bus:
        treadLeft = m_turtle.left() - m_tread.width() + 150;
        break;
    }
    m_tread.moveTo(treadLeft, hazard.sprite->top());
    endGame();
}

void Game::checkGoalAndEdges()
{
    const levels::Bounds &bounds = m_rules.bounds;

    // The box comes before the end of the game; while it is open the window's
    // timers are held, so one win shows one box.
    if (m_turtle.top() < bounds.goalLine) {
        emit won();
        endGame();
    }

    if (m_turtle.left() < bounds.leftLimit)
        m_turtle.setLeft(bounds.leftLimit);

    const float rightEdge = m_scene->width() - bounds.rightInset;
    const float rightmost = rightEdge - m_turtle.width();
    const bool beyond = bounds.rightEdge == levels::RightEdge::WhollyBeyond ? m_turtle.left() > rightEdge
                                                                            : m_turtle.left() > rightmost;
    if (beyond)
        m_turtle.setLeft(rightmost);

    if (m_turtle.top() > bounds.bottomLimit)
        m_turtle.setTop(bounds.bottomLimit);
    if (m_turtle.top() < bounds.topLimit)
        m_turtle.setTop(bounds.topLimit);
}

void Game::handleKey(Qt::Key key)
{
    if (!m_playing)
        return;
    // No bounds here: the next check tick brings the turtle back or ends the game.
    const float step = m_rules.step;
    switch (key) {
    case Qt::Key_Up:
        m_turtle.setTop(m_turtle.top() - step);
        break;
    case Qt::Key_Down:
        m_turtle.setTop(m_turtle.top() + step);
        break;
    case Qt::Key_Right:
        m_turtle.setLeft(m_turtle.left() + step);
        break;
    case Qt::Key_Left:
        m_turtle.setLeft(m_turtle.left() - step);
        break;
    case Qt::Key_P:
    case Qt::Key_Pause:
        // The box is the whole pause: while it is open the window's timers are held.
        emit pauseRequested();
        break;
    default:
        break;
    }
}

void Game::restart()
{
    setRestartEnabled(false);
    m_turtle.setTop(m_rules.restartTop); // same column as the last game
    m_turtle.setPicture(m_liveTurtle.picture());
    m_checkTimer->setEnabled(true);
    setPlaying(true);
    m_tread.setVisible(false);
}

void Game::endGame()
{
    m_checkTimer->setEnabled(false);
    setPlaying(false);
    setRestartEnabled(true);
}

void Game::setPlaying(bool playing)
{
    if (playing == m_playing)
        return;
    m_playing = playing;
    emit playingChanged(playing);
}

void Game::setRestartEnabled(bool enabled)
{
    if (enabled == m_restartEnabled)
        return;
    m_restartEnabled = enabled;
    emit restartEnabledChanged(enabled);
}

} // namespace engine
