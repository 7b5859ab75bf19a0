// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

// A player who presses anything, at any time, for a long time: a seeded random
// driver does to a game what a player and its window can do (keys while it is
// playing, Restart while it is offered, the timers' ticks while they are enabled,
// closing the level and opening it again), and after every step checks the rules
// that must always hold. The boxes the game asks for are its signals. A failure
// names the level, the seed and the step, with the last few actions; set
// VANDREL_SEED to replay it.
//
// What the window adds (the boxes as shown, the timers held while one is open,
// the playfield following the game) is checked in tests/app/tst_levelwindow.cpp.

#include "levels/level.h"
#include "levels/pictures.h"
#include "tests/support/game.h"
#include "ui/timer.h"

#include <QElapsedTimer>
#include <QMetaEnum>
#include <QtTest>

#include <array>
#include <random>
#include <vector>

namespace {

constexpr qint64 kStepsPerLevel = 100'000;

// Every sprite of a scene, in the scene's order.
using Looks = std::vector<test::SpriteState>;

void takeLooks(const ui::Scene &scene, Looks &looks)
{
    const auto &sprites = scene.sprites();
    looks.resize(sprites.size());
    for (std::size_t i = 0; i < sprites.size(); ++i)
        looks[i] = test::snapshot(*sprites[i]);
}

// The keys a player may press: the game's own among many it has no use for.
constexpr std::array kAnyKey{
    // The game's own keys.
    Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_P, Qt::Key_Pause,
    // Letters and digits.
    Qt::Key_A, Qt::Key_B, Qt::Key_C, Qt::Key_D, Qt::Key_E, Qt::Key_F, Qt::Key_G, Qt::Key_H, Qt::Key_I,
    Qt::Key_J, Qt::Key_K, Qt::Key_L, Qt::Key_M, Qt::Key_N, Qt::Key_O, Qt::Key_Q, Qt::Key_R, Qt::Key_S,
    Qt::Key_T, Qt::Key_U, Qt::Key_V, Qt::Key_W, Qt::Key_X, Qt::Key_Y, Qt::Key_Z,
    Qt::Key_0, Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_5, Qt::Key_6, Qt::Key_7, Qt::Key_8, Qt::Key_9,
    // Keys that act in dialogs, and the ones Qt numbers next to the game's own.
    Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Tab, Qt::Key_Backtab,
    Qt::Key_Backspace, Qt::Key_Insert, Qt::Key_Delete, Qt::Key_Print, Qt::Key_Home, Qt::Key_End,
    Qt::Key_PageUp, Qt::Key_PageDown,
    // Modifiers, which arrive as keys of their own, and the rest.
    Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt, Qt::Key_Meta, Qt::Key_CapsLock, Qt::Key_NumLock,
    Qt::Key_F1, Qt::Key_F2, Qt::Key_F3, Qt::Key_F10, Qt::Key_F12, Qt::Key_Menu, Qt::Key_Plus, Qt::Key_Minus,
    Qt::Key_Period, Qt::Key_unknown,
};

enum class Action { KeyDown, AutoRepeat, TrafficTick, CheckTick, Restart, Reopen };

struct Done
{
    qint64 step = -1;
    Action action = Action::KeyDown;
    Qt::Key key = Qt::Key_unknown;
    int count = 0;         // repeats of a held key
    bool delivered = true; // false when a finished game or a disabled Restart let nothing through
};

struct Tally
{
    int deaths = 0;
    int wins = 0;
    int pauses = 0;
    int restarts = 0;
    int reopenings = 0;
};

QString keyName(Qt::Key key)
{
    const char *name = QMetaEnum::fromType<Qt::Key>().valueToKey(key);
    return name ? QString::fromLatin1(name) : QStringLiteral("0x%1").arg(int(key), 0, 16);
}

// Drives one game. Every step is one thing a player or the window does; the
// checks after it stop the run at the first broken rule.
class Driver
{
public:
    Driver(int levelNumber, quint64 seed)
        : m_levelNumber(levelNumber)
        , m_seed(seed)
        , m_random(seed)
        , m_live(levels::picture(levels::PictureName::Turtle))
        , m_dead(levels::picture(levels::PictureName::TurtleDead))
    {
        open();
        takeLooks(m_game->scene(), m_opening);
        checkStateTable();
    }

    // Runs until `steps` steps are done or a rule is broken.
    void run(qint64 steps)
    {
        for (m_step = 0; m_step < steps && m_failure.isEmpty(); ++m_step) {
            const int roll = below(1000);
            if (roll < 340)
                checkTick();
            else if (roll < 540)
                trafficTick();
            else if (roll < 810)
                arrowKey();
            else if (roll < 910)
                keyDown(kAnyKey[std::size_t(below(int(kAnyKey.size())))]);
            else if (roll < 950)
                autoRepeat();
            else if (roll < 960)
                keyDown(below(2) ? Qt::Key_P : Qt::Key_Pause);
            else if (roll < 999)
                restartClick();
            else
                reopen();
            if (m_failure.isEmpty())
                checkStateTable();
        }
    }

    const QString &failure() const { return m_failure; }
    const Tally &tally() const { return m_tally; }

private:
    // ---- The player and the window ------------------------------------------------

    void arrowKey()
    {
        // Up a little more often than Down, so that the turtle reaches the goal now
        // and then instead of only ever being run over.
        const int roll = below(100);
        const Qt::Key key = roll < 35 ? Qt::Key_Up
                            : roll < 55 ? Qt::Key_Down
                            : roll < 78 ? Qt::Key_Left
                                        : Qt::Key_Right;
        keyDown(key);
    }

    // A held arrow key: the window system repeats the key press.
    void autoRepeat()
    {
        static constexpr std::array arrows{Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right};
        const Qt::Key key = arrows[std::size_t(below(4))];
        const int count = 5 + below(26);
        remember({.action = Action::AutoRepeat, .key = key, .count = count, .delivered = m_game->isPlaying()});
        for (int i = 0; i < count && m_failure.isEmpty(); ++i) {
            deliverKey(key);
            if (m_failure.isEmpty())
                checkStateTable();
        }
    }

    void keyDown(Qt::Key key)
    {
        remember({.action = Action::KeyDown, .key = key, .delivered = m_game->isPlaying()});
        deliverKey(key);
    }

    void deliverKey(Qt::Key key)
    {
        // The window passes keys on only while the game is playing: its playfield
        // is disabled otherwise.
        if (!m_game->isPlaying())
            return;

        takeLooks(m_game->scene(), m_before);
        const int pausesBefore = m_pausesAsked;
        const int winsBefore = m_winsAnnounced;
        m_game->handleKey(key);
        takeLooks(m_game->scene(), m_after);

        const float step = m_level->rules.step;
        test::SpriteState turtle = m_before[m_turtle];
        if (key == Qt::Key_Up)
            turtle.top -= step;
        else if (key == Qt::Key_Down)
            turtle.top += step;
        else if (key == Qt::Key_Right)
            turtle.left += step;
        else if (key == Qt::Key_Left)
            turtle.left -= step;
        expect(m_after[m_turtle] == turtle, "an arrow key moves the turtle one step its way, any other key leaves it");
        expect(unchangedBut(m_turtle), "a key moves nothing but the turtle");

        const bool pause = key == Qt::Key_P || key == Qt::Key_Pause;
        expect(m_pausesAsked - pausesBefore == (pause ? 1 : 0), "P and Pause ask for one box, every other key none");
        expect(m_winsAnnounced == winsBefore, "a key wins nothing: only a check tick does");
        if (pause)
            ++m_tally.pauses;
    }

    void trafficTick()
    {
        remember({.action = Action::TrafficTick});
        takeLooks(m_game->scene(), m_before);
        const int boxesBefore = m_pausesAsked + m_winsAnnounced;
        deliverTick(m_game->trafficTimer(), &engine::Game::advanceTraffic);
        takeLooks(m_game->scene(), m_after);

        expect(m_pausesAsked + m_winsAnnounced == boxesBefore, "a traffic tick asks for no box");
        const float width = m_game->scene().width();
        for (const VehicleLane &lane : m_lanes) {
            const test::SpriteState &before = m_before[lane.sprite];
            const test::SpriteState &after = m_after[lane.sprite];
            test::SpriteState sameButLeft = after;
            sameButLeft.left = before.left;
            expect(sameButLeft == before, "a traffic tick changes only the vehicles' Left");

            const levels::Lane &rule = *lane.rule;
            if (rule.direction == levels::Direction::Left) {
                expect(after.left >= rule.exitLimit, "no tick ends with a left-bound vehicle beyond its exit");
                expect(after.left == before.left - rule.step || after.left == width + rule.reentry,
                       "a left-bound vehicle moves one step left or re-enters on the right");
            } else {
                expect(after.left <= width + rule.exitLimit, "no tick ends with a right-bound vehicle beyond its exit");
                expect(after.left == before.left + rule.step || after.left == rule.reentry,
                       "a right-bound vehicle moves one step right or re-enters on the left");
            }
        }
        for (std::size_t i = 0; i < m_after.size(); ++i) {
            if (!isVehicle(i))
                expect(m_after[i] == m_before[i], "a traffic tick moves nothing but the vehicles");
        }
    }

    void checkTick()
    {
        remember({.action = Action::CheckTick});
        takeLooks(m_game->scene(), m_before);
        const int pausesBefore = m_pausesAsked;
        const int winsBefore = m_winsAnnounced;
        const bool running = m_game->checkTimer().isEnabled();
        deliverTick(m_game->checkTimer(), &engine::Game::checkTurtle);
        takeLooks(m_game->scene(), m_after);
        const int winsAnnounced = m_winsAnnounced - winsBefore;

        expect(m_pausesAsked == pausesBefore, "a check tick asks for no pause");
        if (!running) {
            expect(m_after == m_before && winsAnnounced == 0, "a check tick of a game that is over does nothing");
            return;
        }

        // The turtle is run over exactly when a vehicle holds its top-left corner,
        // strictly inside.
        const test::SpriteState &turtle = m_before[m_turtle];
        bool hit = false;
        for (std::size_t vehicle : m_hazards) {
            const test::SpriteState &v = m_before[vehicle];
            hit = hit
                || (v.left < turtle.left && turtle.left < v.left + v.width && v.top < turtle.top
                    && turtle.top < v.top + v.height);
        }
        const bool won = turtle.top < m_level->rules.bounds.goalLine;
        const test::SpriteState &now = m_after[m_turtle];

        expect(now.picture == (hit ? m_dead : m_live),
               "the turtle dies exactly when a vehicle holds its top-left corner");
        expect(winsAnnounced == (won ? 1 : 0),
               "a check tick asks for one \"Winner!\" box exactly when the turtle is past the goal line");
        expect(m_game->checkTimer().isEnabled() == !(hit || won), "a death or a win ends the game, nothing else does");
        m_tally.deaths += hit ? 1 : 0;
        m_tally.wins += won ? 1 : 0;

        // The clamps run in every tick of a running game, also in the one that ended it.
        const levels::Bounds &bounds = m_level->rules.bounds;
        const float rightEdge = m_game->scene().width() - bounds.rightInset;
        const auto rightmost = [&](const test::SpriteState &t) {
            return bounds.rightEdge == levels::RightEdge::WhollyBeyond ? rightEdge : rightEdge - t.width;
        };
        expect(now.left >= bounds.leftLimit, "after a check tick the turtle is not left of the left limit");
        expect(now.left <= rightmost(now), "after a check tick the turtle is not beyond the right edge");
        expect(now.top >= bounds.topLimit && now.top <= bounds.bottomLimit,
               "after a check tick the turtle is between the top and the bottom limit");
        const bool wasInside = turtle.left >= bounds.leftLimit && turtle.left <= rightmost(turtle)
            && turtle.top >= bounds.topLimit && turtle.top <= bounds.bottomLimit;
        if (wasInside)
            expect(now.left == turtle.left && now.top == turtle.top, "a turtle inside the limits is not moved");
        expect(now.width == turtle.width && now.height == turtle.height && now.visible == turtle.visible,
               "a check tick changes only the turtle's picture and place");

        // imgTemp may be given the live picture again, which it holds already.
        expect(unchangedBut(m_turtle, m_tread), "a check tick changes nothing but the turtle and the tread mark");
        const test::SpriteState &tread = m_after[m_tread];
        expect(tread.width == m_before[m_tread].width && tread.picture == m_before[m_tread].picture,
               "the tread mark keeps its picture");
        if (!hit)
            expect(tread == m_before[m_tread], "only a death moves or shows the tread mark");
    }

    void restartClick()
    {
        remember({.action = Action::Restart, .delivered = m_game->isRestartEnabled()});
        // A disabled Restart button cannot be clicked.
        if (!m_game->isRestartEnabled())
            return;
        takeLooks(m_game->scene(), m_before);
        m_game->restart();
        takeLooks(m_game->scene(), m_after);
        m_restarted = true;
        ++m_tally.restarts;

        test::SpriteState turtle = m_before[m_turtle];
        turtle.top = m_level->rules.restartTop;
        turtle.picture = m_live;
        expect(m_after[m_turtle] == turtle, "Restart puts the live turtle at the Restart Top in its own column");
        test::SpriteState tread = m_before[m_tread];
        tread.visible = false;
        expect(m_after[m_tread] == tread, "Restart hides the tread mark where it is");
        expect(unchangedBut(m_turtle, m_tread), "Restart moves nothing but the turtle");
        expect(m_game->checkTimer().isEnabled() && m_game->isPlaying() && !m_game->isRestartEnabled(),
               "after Restart a game runs and Restart is disabled");
    }

    // The player closes the level and opens it again from the menu: a new game.
    void reopen()
    {
        remember({.action = Action::Reopen});
        open();
        m_restarted = false;
        ++m_tally.reopenings;

        takeLooks(m_game->scene(), m_after);
        expect(m_after == m_opening, "every opening shows every sprite as on the first");
        expect(m_game->checkTimer().isEnabled() && m_game->isPlaying()
                   && m_game->isRestartEnabled() == m_level->restart.enabled,
               "every opening starts a game");
    }

    // Where the window would open a box. The game asks for it while it is still
    // playing: a win ends the game only once the box is closed.
    void boxAsked(bool winner)
    {
        expect(m_game->isPlaying() && m_game->trafficTimer().isEnabled() && m_game->checkTimer().isEnabled(),
               "a box is asked for by a running game");
        if (winner)
            expect(test::sprite(*m_game, "imgTurtle").top() < m_level->rules.bounds.goalLine,
                   "the \"Winner!\" box is asked for only with the turtle past the goal line");
    }

    // A tick of `timer` as its clock delivers it: the game's handler runs only
    // while the timer is enabled, and a tick of a disabled timer must do nothing.
    void deliverTick(ui::Timer &timer, void (engine::Game::*handler)())
    {
        if (timer.isEnabled())
            (m_game.get()->*handler)();
        else
            timer.tick();
    }

    // ---- The rules that hold after every step --------------------------------------

    void checkStateTable()
    {
        const ui::Timer &traffic = m_game->trafficTimer();
        const ui::Timer &check = m_game->checkTimer();
        const bool running = check.isEnabled();
        const auto &sprites = m_game->scene().sprites();
        const ui::Sprite &turtle = *sprites[m_turtle];

        expect(traffic.isEnabled(), "the traffic timer is always enabled");
        expect(!traffic.isHeld() && !check.isHeld(), "the game never holds a timer itself");
        expect(running == m_game->isPlaying(), "the check timer runs exactly while the game is playing");
        expect(m_toldPlaying == m_game->isPlaying() && m_toldRestartEnabled == m_game->isRestartEnabled(),
               "the game tells its window of every change of the keys and of Restart");
        if (running)
            expect(m_game->isRestartEnabled() == (m_level->restart.enabled && !m_restarted),
                   "during a game Restart is disabled, except on a level that offers it until the first Restart");
        else
            expect(m_game->isRestartEnabled(), "a game that is over offers Restart");
        expect(sprites[m_tread]->isVisible() == (turtle.picture() == m_dead),
               "the tread mark shows exactly when the turtle is dead");
        expect(turtle.picture() == m_live || turtle.picture() == m_dead,
               "the turtle shows the live or the dead picture");
        expect(!running || turtle.picture() == m_live, "a running game has a live turtle");
        expect(sprites[m_temp]->picture() == m_live, "imgTemp always holds the live turtle");
    }

    // Every sprite but the ones named looks as it did before the step.
    bool unchangedBut(std::size_t a, std::size_t b = npos) const
    {
        for (std::size_t i = 0; i < m_after.size(); ++i) {
            if (i != a && i != b && !(m_after[i] == m_before[i]))
                return false;
        }
        return true;
    }

    // ---- Bookkeeping ----------------------------------------------------------------

    struct VehicleLane
    {
        std::size_t sprite;
        const levels::Lane *rule;
    };

    static constexpr std::size_t npos = std::size_t(-1);

    // A new game of the level, as a window builds one when it opens. Its window
    // starts out with what the game says about the keys and Restart, and then
    // follows its signals.
    void open()
    {
        m_game.reset();
        m_game = test::newGame(m_levelNumber);
        m_level = &m_game->level();
        engine::Game *game = m_game.get();
        QObject::connect(game, &engine::Game::pauseRequested, game, [this] {
            ++m_pausesAsked;
            boxAsked(false);
        });
        QObject::connect(game, &engine::Game::won, game, [this] {
            ++m_winsAnnounced;
            boxAsked(true);
        });
        QObject::connect(game, &engine::Game::playingChanged, game, [this](bool playing) { m_toldPlaying = playing; });
        QObject::connect(game, &engine::Game::restartEnabledChanged, game,
                         [this](bool enabled) { m_toldRestartEnabled = enabled; });
        m_toldPlaying = true;
        m_toldRestartEnabled = game->isRestartEnabled();
        findSprites();
    }

    void findSprites()
    {
        const ui::Scene &scene = m_game->scene();
        const auto indexOf = [&](const levels::SpriteRef &ref) {
            const ui::Sprite *wanted = scene.sprite(ref.name, ref.index);
            const auto &sprites = scene.sprites();
            for (std::size_t i = 0; i < sprites.size(); ++i) {
                if (sprites[i].get() == wanted)
                    return i;
            }
            qFatal("level %d has no sprite %s(%d)", m_levelNumber, ref.name, ref.index);
        };
        m_turtle = indexOf({"imgTurtle"});
        m_temp = indexOf({"imgTemp"});
        m_tread = indexOf({"imgTread"});
        m_lanes.clear();
        for (const levels::Lane &lane : m_level->rules.lanes)
            m_lanes.push_back({indexOf(lane.sprite), &lane});
        m_hazards.clear();
        for (const levels::Hazard &hazard : m_level->rules.hazards)
            m_hazards.push_back(indexOf(hazard.sprite));
    }

    bool isVehicle(std::size_t sprite) const
    {
        for (const VehicleLane &lane : m_lanes) {
            if (lane.sprite == sprite)
                return true;
        }
        return false;
    }

    int below(int n) { return int(m_random() % quint64(n)); }

    void remember(Done done)
    {
        done.step = m_step;
        m_recent[m_recentCount++ % m_recent.size()] = done;
    }

    bool expect(bool holds, const char *rule)
    {
        if (!holds && m_failure.isEmpty())
            m_failure = describeFailure(rule);
        return holds;
    }

    QString describeFailure(const char *rule) const
    {
        QString text = QStringLiteral("Level %1, seed %2, step %3: %4\n"
                                      "(replay: VANDREL_SEED=%2 tst_randomplay \"%5:%6\")\nLast actions:")
                           .arg(m_levelNumber)
                           .arg(m_seed)
                           .arg(m_step)
                           .arg(QLatin1String(rule), QLatin1String(QTest::currentTestFunction()),
                                QLatin1String(QTest::currentDataTag()));
        const std::size_t shown = std::min(m_recentCount, m_recent.size());
        for (std::size_t i = m_recentCount - shown; i < m_recentCount; ++i) {
            const Done &done = m_recent[i % m_recent.size()];
            text += QStringLiteral("\n  step %1: ").arg(done.step);
            const QString notDelivered = done.delivered ? QString() : QStringLiteral(" (game over, not delivered)");
            switch (done.action) {
            case Action::KeyDown:
                text += QStringLiteral("key %1%2").arg(keyName(done.key), notDelivered);
                break;
            case Action::AutoRepeat:
                text += QStringLiteral("key %1 held, %2 repeats%3")
                            .arg(keyName(done.key))
                            .arg(done.count)
                            .arg(notDelivered);
                break;
            case Action::TrafficTick:
                text += QStringLiteral("traffic tick");
                break;
            case Action::CheckTick:
                text += QStringLiteral("check tick");
                break;
            case Action::Restart:
                text += done.delivered ? QStringLiteral("Restart clicked")
                                       : QStringLiteral("Restart tried, but the button is disabled");
                break;
            case Action::Reopen:
                text += QStringLiteral("level closed and opened again");
                break;
            }
        }
        const ui::Sprite &turtle = *m_game->scene().sprites()[m_turtle];
        text += QStringLiteral("\nTurtle now at Left %1, Top %2").arg(turtle.left()).arg(turtle.top());
        return text;
    }

    const int m_levelNumber;
    const quint64 m_seed;
    std::mt19937_64 m_random;
    std::unique_ptr<engine::Game> m_game;
    const levels::Level *m_level = nullptr;
    const ui::Picture m_live;
    const ui::Picture m_dead;

    std::size_t m_turtle = 0;
    std::size_t m_temp = 0;
    std::size_t m_tread = 0;
    std::vector<VehicleLane> m_lanes;
    std::vector<std::size_t> m_hazards;

    Looks m_opening;
    Looks m_before;
    Looks m_after;

    // What the game's signals have said, as its window would show it.
    int m_pausesAsked = 0;
    int m_winsAnnounced = 0;
    bool m_toldPlaying = true;
    bool m_toldRestartEnabled = false;

    bool m_restarted = false; // since the level was opened
    qint64 m_step = 0;
    std::array<Done, 12> m_recent;
    std::size_t m_recentCount = 0;
    QString m_failure;
    Tally m_tally;
};

} // namespace

class RandomPlay : public QObject
{
    Q_OBJECT

private slots:
    void keepsEveryRuleThroughLongRandomPlay_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<quint64>("seed");

        // VANDREL_SEED replays a reported failure; it takes the place of every row's seed.
        bool overridden = false;
        const quint64 replay = qEnvironmentVariable("VANDREL_SEED").toULongLong(&overridden, 0);
        const auto seed = [&](quint64 fixed) { return overridden ? replay : fixed; };

        QTest::newRow("Level 1: Country Highway") << 1 << seed(20'240'611);
        QTest::newRow("Level 2: The Big City") << 2 << seed(7'155'535);
        QTest::newRow("Level 3: Desert Frenzy") << 3 << seed(4'920'500);
    }

    void keepsEveryRuleThroughLongRandomPlay()
    {
        QFETCH(int, level);
        QFETCH(quint64, seed);

        Driver driver(level, seed);
        QElapsedTimer clock;
        clock.start();
        driver.run(kStepsPerLevel);
        const qint64 ms = std::max<qint64>(clock.elapsed(), 1);
        if (!driver.failure().isEmpty())
            QFAIL(qPrintable(driver.failure()));

        const Tally &tally = driver.tally();
        qInfo("level %d, seed %llu: %lld steps in %lld ms (%lld steps/s); %d deaths, %d wins, %d pauses, "
              "%d restarts, %d reopenings",
              level, seed, kStepsPerLevel, ms, kStepsPerLevel * 1000 / ms, tally.deaths, tally.wins, tally.pauses,
              tally.restarts, tally.reopenings);

        // The run proves something only if it went through every state of a game.
        QVERIFY2(tally.deaths > 0 && tally.wins > 0 && tally.pauses > 0 && tally.restarts > 0 && tally.reopenings > 0,
                 "random play never reached some state of the game; weigh the actions differently");
    }
};

QTEST_GUILESS_MAIN(RandomPlay)
#include "tst_randomplay.moc"
