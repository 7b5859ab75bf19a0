// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "levels/level.h"
#include "ui/scene.h"

#include <QObject>

#include <memory>
#include <vector>

namespace ui {
class Sprite;
class Timer;
} // namespace ui

namespace engine {

// One game on one level: the rules of play, the same on every level, with the
// level's values. A game owns its playfield's scene and its two timers, the traffic
// timer and the check timer. It knows nothing of windows: whoever shows it paints
// the scene, passes keys and Restart on, and answers its signals.
//
// A game opens in the level's opening state, playing. It ends when a vehicle runs
// the turtle over or the turtle reaches the far side; then keys do nothing and
// Restart starts the next game.
class Game : public QObject, private ui::SceneObserver
{
    Q_OBJECT

public:
    // Traffic ticks every 50 ms; the check runs as often as it can be delivered.
    static constexpr int kTrafficInterval = 50;
    static constexpr int kCheckInterval = 1;

    explicit Game(const levels::Level &level, QObject *parent = nullptr);
    ~Game() override;

    const levels::Level &level() const { return m_level; }
    ui::Scene &scene() const { return *m_scene; }
    ui::Timer &trafficTimer() const { return *m_trafficTimer; }
    ui::Timer &checkTimer() const { return *m_checkTimer; }

    // Whether the arrow keys and P act: from the opening until the game ends, and
    // again after Restart.
    bool isPlaying() const { return m_playing; }
    bool isRestartEnabled() const { return m_restartEnabled; }

public slots:
    // Every vehicle one step along its lane, then the ones that have left the
    // playfield back in beyond the far side.
    void advanceTraffic();
    // The vehicle tests, then the goal test and the edge clamps. It always runs to
    // its end, even after it has ended the game.
    void checkTurtle();
    // One step of the turtle per arrow key; P or Pause asks for the "Paused" box.
    // Other keys, and every key while the game is not playing, do nothing.
    void handleKey(Qt::Key key);
    // A new game from the turtle's column.
    void restart();

signals:
    void playingChanged(bool playing);
    void restartEnabledChanged(bool enabled);
    // The player asked for a pause. The pause is the "Paused" box: the game goes
    // on once the connected slot returns.
    void pauseRequested();
    // The turtle has reached the far side. The slot shows "Winner!" and returns
    // when the player has read it; only then does the game end.
    void won();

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

    void sceneChanged(const QRect &before, const QRect &after) override;
    ui::Sprite &resolve(const levels::SpriteRef &ref) const;
    bool hitsTurtle(const ui::Sprite &vehicle) const;
    void runOver(const Hazard &hazard, bool firstHitOfTick);
    void checkGoalAndEdges();
    void endGame();
    void setPlaying(bool playing);
    void setRestartEnabled(bool enabled);

    const levels::Level &m_level;
    const levels::Rules &m_rules;
    std::unique_ptr<ui::Scene> m_scene;
    ui::Timer *m_trafficTimer;
    ui::Timer *m_checkTimer;
    bool m_playing = true;
    bool m_restartEnabled;

    ui::Sprite &m_turtle;     // imgTurtle
    ui::Sprite &m_liveTurtle; // imgTemp: the picture Restart gives the turtle back
    ui::Sprite &m_deadTurtle; // imgTurtleDead
    ui::Sprite &m_tread;      // imgTread: the mark a vehicle leaves
    std::vector<Lane> m_lanes;
    std::vector<Hazard> m_hazards;
};

} // namespace engine
