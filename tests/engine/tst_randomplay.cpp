// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

// A player who presses anything, at any time, for a long time: a seeded random
// driver does what a player and the window system can do to a level window, and
// after every step checks the rules that must always hold. A failure names the
// level, the seed and the step, with the last few actions; set VANDREL_SEED to
// replay it.

#include "support/levelfixture.h"

#include "levels/level.h"
#include "levels/pictures.h"
#include "ui/keys.h"
#include "ui/messagebox.h"
#include "ui/timer.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QtTest>

#include <array>
#include <random>
#include <vector>

namespace {

constexpr qint64 kStepsPerLevel = 100'000;

// One sprite as far as the game can change it. Pictures are shared, so the same
// picture is the same pointer.
struct Look
{
    float left;
    float top;
    float width;
    float height;
    bool visible;
    const QImage *picture;

    bool operator==(const Look &) const = default;
};

using Looks = std::vector<Look>;

void takeLooks(const ui::Playfield &playfield, Looks &looks)
{
    const auto &sprites = playfield.sprites();
    looks.resize(sprites.size());
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const ui::Sprite &s = *sprites[i];
        looks[i] = Look{s.left(), s.top(), s.width(), s.height(), s.isVisible(), s.picture().get()};
    }
}

enum class Action { KeyDown, AutoRepeat, TrafficTick, CheckTick, Restart, Reopen };

struct Done
{
    qint64 step = -1;
    Action action = Action::KeyDown;
    int keyCode = 0;
    int shift = 0;
    int count = 0;       // repeats of a held key
    bool delivered = true; // false when a disabled playfield or button let nothing through
};

struct Tally
{
    int deaths = 0;
    int wins = 0;
    int pauses = 0;
    int restarts = 0;
    int reopenings = 0;
    int ticksTriedDuringBoxes = 0;
};

// Drives one level window. Every step is one thing a player or the window system
// does; the checks after it stop the run at the first broken rule.
class Driver
{
public:
    Driver(int levelNumber, quint64 seed)
        : m_levelNumber(levelNumber)
        , m_seed(seed)
        , m_random(seed)
        , m_window(test::loadLevel(levelNumber))
        , m_level(m_window->level())
        , m_live(levels::picture(levels::PictureName::Turtle).get())
        , m_dead(levels::picture(levels::PictureName::TurtleDead).get())
    {
        m_boxes.whileOpen = [this](const test::Box &box) { boxOpen(box); };
        findSprites();
        takeLooks(m_window->Picture1(), m_opening);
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
                keyDown(below(256), below(8));
            else if (roll < 950)
                autoRepeat();
            else if (roll < 960)
                keyDown(below(2) ? ui::key::P : ui::key::Pause, below(8));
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
    // ---- The player and the window system ---------------------------------------

    void arrowKey()
    {
        // Up a little more often than Down, so that the turtle reaches the goal now
        // and then instead of only ever being run over.
        const int roll = below(100);
        const int keyCode = roll < 35 ? ui::key::Up
                            : roll < 55 ? ui::key::Down
                            : roll < 78 ? ui::key::Left
                                        : ui::key::Right;
        keyDown(keyCode, below(8));
    }

    // A held arrow key: the window system repeats the key-down.
    void autoRepeat()
    {
        static constexpr std::array arrows{ui::key::Up, ui::key::Down, ui::key::Left, ui::key::Right};
        const int keyCode = arrows[below(4)];
        const int shift = below(8);
        const int count = 5 + below(26);
        remember({.action = Action::AutoRepeat,
                  .keyCode = keyCode,
                  .shift = shift,
                  .count = count,
                  .delivered = m_window->Picture1().isEnabled()});
        for (int i = 0; i < count && m_failure.isEmpty(); ++i) {
            deliverKey(keyCode, shift);
            if (m_failure.isEmpty())
                checkStateTable();
        }
    }

    void keyDown(int keyCode, int shift)
    {
        remember({.action = Action::KeyDown,
                  .keyCode = keyCode,
                  .shift = shift,
                  .delivered = m_window->Picture1().isEnabled()});
        deliverKey(keyCode, shift);
    }

    void deliverKey(int keyCode, int shift)
    {
        ui::Playfield &playfield = m_window->Picture1();
        // A disabled playfield gets no keys from the window system.
        if (!playfield.isEnabled())
            return;

        takeLooks(playfield, m_before);
        const qsizetype boxesBefore = m_boxes.boxes.size();
        playfield.onKeyDown(keyCode, shift);
        takeLooks(playfield, m_after);

        const float step = m_level.rules.step;
        Look turtle = m_before[m_turtle];
        if (keyCode == ui::key::Up)
            turtle.top -= step;
        else if (keyCode == ui::key::Down)
            turtle.top += step;
        else if (keyCode == ui::key::Right)
            turtle.left += step;
        else if (keyCode == ui::key::Left)
            turtle.left -= step;
        expect(m_after[m_turtle] == turtle,
               "an arrow key moves the turtle one step its way, any other key leaves it, whatever the modifiers");
        expect(unchangedBut(m_turtle), "a key moves nothing but the turtle");

        const bool pause = keyCode == ui::key::P || keyCode == ui::key::Pause;
        const qsizetype boxesShown = m_boxes.boxes.size() - boxesBefore;
        expect(boxesShown == (pause ? 1 : 0), "P and Pause show one box, every other key none");
        if (pause && boxesShown == 1) {
            const test::Box &box = m_boxes.boxes.last();
            expect(box.text == QLatin1String("Paused") && box.style == ui::kInformation
                       && box.caption == QLatin1String("Vandrel"),
                   "the pause box says \"Paused\", titled \"Vandrel\", with the information icon");
            ++m_tally.pauses;
        }
    }

    void trafficTick()
    {
        remember({.action = Action::TrafficTick});
        ui::Playfield &playfield = m_window->Picture1();
        takeLooks(playfield, m_before);
        const qsizetype boxesBefore = m_boxes.boxes.size();
        m_window->Timer1().tick();
        takeLooks(playfield, m_after);

        expect(m_boxes.boxes.size() == boxesBefore, "a traffic tick shows no box");
        const float width = playfield.twipWidth();
        for (const VehicleLane &lane : m_lanes) {
            const Look &before = m_before[lane.sprite];
            const Look &after = m_after[lane.sprite];
            Look sameButLeft = after;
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
        ui::Playfield &playfield = m_window->Picture1();
        takeLooks(playfield, m_before);
        const qsizetype boxesBefore = m_boxes.boxes.size();
        const bool running = m_window->Timer2().isEnabled();
        m_window->Timer2().tick();
        takeLooks(playfield, m_after);
        const qsizetype boxesShown = m_boxes.boxes.size() - boxesBefore;

        if (!running) {
            expect(m_after == m_before && boxesShown == 0, "a check tick of a game that is over does nothing");
            return;
        }

        // The turtle is run over exactly when a vehicle holds its top-left corner,
        // strictly inside.
        const Look &turtle = m_before[m_turtle];
        bool hit = false;
        for (std::size_t vehicle : m_hazards) {
            const Look &v = m_before[vehicle];
            hit = hit
                || (v.left < turtle.left && turtle.left < v.left + v.width && v.top < turtle.top
                    && turtle.top < v.top + v.height);
        }
        const bool won = turtle.top < m_level.rules.bounds.goalLine;
        const Look &now = m_after[m_turtle];

        expect(now.picture == (hit ? m_dead : m_live),
               "the turtle dies exactly when a vehicle holds its top-left corner");
        expect(boxesShown == (won ? 1 : 0),
               "a check tick shows one \"Winner!\" box exactly when the turtle is past the goal line");
        if (won && boxesShown == 1)
            expect(m_boxes.boxes.last().text == QLatin1String("Winner!") && m_boxes.boxes.last().style == ui::kOkOnly,
                   "the goal box says \"Winner!\" with no icon");
        expect(m_window->Timer2().isEnabled() == !(hit || won), "a death or a win ends the game, nothing else does");
        m_tally.deaths += hit ? 1 : 0;
        m_tally.wins += won ? 1 : 0;

        // The clamps run in every tick of a running game, also in the one that ended it.
        const levels::Bounds &bounds = m_level.rules.bounds;
        const float rightEdge = playfield.twipWidth() - bounds.rightInset;
        const auto rightmost = [&](const Look &t) {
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
        const Look &tread = m_after[m_tread];
        expect(tread.width == m_before[m_tread].width && tread.picture == m_before[m_tread].picture,
               "the tread mark keeps its picture");
        if (!hit)
            expect(tread == m_before[m_tread], "only a death moves or shows the tread mark");
    }

    void restartClick()
    {
        QPushButton &cmdNewGame = m_window->cmdNewGame();
        remember({.action = Action::Restart, .delivered = cmdNewGame.isEnabled()});
        // A disabled button cannot be clicked.
        if (!cmdNewGame.isEnabled())
            return;
        ui::Playfield &playfield = m_window->Picture1();
        takeLooks(playfield, m_before);
        cmdNewGame.click();
        takeLooks(playfield, m_after);
        m_restarted = true;
        ++m_tally.restarts;

        Look turtle = m_before[m_turtle];
        turtle.top = m_level.rules.restartTop;
        turtle.picture = m_live;
        expect(m_after[m_turtle] == turtle, "Restart puts the live turtle at the Restart Top in its own column");
        Look tread = m_before[m_tread];
        tread.visible = false;
        expect(m_after[m_tread] == tread, "Restart hides the tread mark where it is");
        expect(unchangedBut(m_turtle, m_tread), "Restart moves nothing but the turtle");
        expect(m_window->Timer2().isEnabled() && playfield.isEnabled() && !cmdNewGame.isEnabled(),
               "after Restart a game runs and Restart is disabled");
    }

    // The player closes the window and opens the level again from the menu.
    void reopen()
    {
        remember({.action = Action::Reopen});
        m_window->unload();
        expect(!m_window->isLoaded(), "a closed window keeps nothing of its game");
        m_window->load();
        findSprites();
        m_restarted = false;
        ++m_tally.reopenings;

        takeLooks(m_window->Picture1(), m_after);
        expect(m_after == m_opening, "every opening shows every sprite as on the first");
        expect(m_window->Timer2().isEnabled() && m_window->Picture1().isEnabled()
                   && m_window->cmdNewGame().isEnabled() == m_level.restart.enabled,
               "every opening starts a game");
    }

    // While a box is open the window takes no input and neither timer runs its
    // handler: the ticks the clock tries now must change nothing.
    void boxOpen(const test::Box &box)
    {
        ++m_boxDepth;
        if (expect(m_boxDepth <= 1, "at most one message box is open at a time")) {
            ui::Timer &traffic = m_window->Timer1();
            ui::Timer &check = m_window->Timer2();
            expect(traffic.isHeld() && check.isHeld(), "both timers are held while a box is open");
            expect(traffic.isEnabled() && check.isEnabled() && m_window->Picture1().isEnabled(),
                   "a box opens in a running game, which stays running while it is open");
            if (box.text == QLatin1String("Winner!"))
                expect(m_window->Picture1().sprites()[m_turtle]->top() < m_level.rules.bounds.goalLine,
                       "the \"Winner!\" box is open only with the turtle past the goal line");

            takeLooks(m_window->Picture1(), m_duringBox);
            const int ticks = below(8);
            for (int i = 0; i < ticks; ++i) {
                if (below(2))
                    traffic.tick();
                else
                    check.tick();
            }
            m_tally.ticksTriedDuringBoxes += ticks;
            takeLooks(m_window->Picture1(), m_afterBox);
            expect(m_afterBox == m_duringBox, "no sprite moves while a box is open");
        }
        --m_boxDepth;
    }

    // ---- The rules that hold after every step --------------------------------------

    void checkStateTable()
    {
        const ui::Timer &traffic = m_window->Timer1();
        const ui::Timer &check = m_window->Timer2();
        const bool running = check.isEnabled();
        const QPushButton &restart = m_window->cmdNewGame();
        const ui::Playfield &playfield = m_window->Picture1();
        const auto &sprites = playfield.sprites();
        const ui::Sprite &turtle = *sprites[m_turtle];

        expect(traffic.isEnabled(), "the traffic timer is always enabled");
        expect(!traffic.isHeld() && !check.isHeld(), "no timer is held while no box is open");
        expect(running == playfield.isEnabled(), "the check timer and the playfield are enabled together");
        if (running)
            expect(restart.isEnabled() == (m_level.restart.enabled && !m_restarted),
                   "during a game Restart is disabled, except on a level that offers it until the first Restart");
        else
            expect(restart.isEnabled(), "a game that is over offers Restart");
        expect(sprites[m_tread]->isVisible() == (turtle.picture().get() == m_dead),
               "the tread mark shows exactly when the turtle is dead");
        expect(turtle.picture().get() == m_live || turtle.picture().get() == m_dead,
               "the turtle shows the live or the dead picture");
        expect(!running || turtle.picture().get() == m_live, "a running game has a live turtle");
        expect(sprites[m_temp]->picture().get() == m_live, "imgTemp always holds the live turtle");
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

    void findSprites()
    {
        const ui::Playfield &playfield = m_window->Picture1();
        const auto indexOf = [&](const char *name, int index = 0) {
            const ui::Sprite *wanted = playfield.sprite(name, index);
            const auto &sprites = playfield.sprites();
            for (std::size_t i = 0; i < sprites.size(); ++i) {
                if (sprites[i].get() == wanted)
                    return i;
            }
            qFatal("level %d has no sprite %s(%d)", m_levelNumber, name, index);
        };
        m_turtle = indexOf("imgTurtle");
        m_temp = indexOf("imgTemp");
        m_tread = indexOf("imgTread");
        m_lanes.clear();
        for (const levels::Lane &lane : m_level.rules.lanes)
            m_lanes.push_back({indexOf(lane.sprite, lane.index), &lane});
        m_hazards.clear();
        for (const levels::Hazard &hazard : m_level.rules.hazards)
            m_hazards.push_back(indexOf(hazard.sprite, hazard.index));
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
            switch (done.action) {
            case Action::KeyDown:
                text += QStringLiteral("key-down %1, shift %2%3")
                            .arg(done.keyCode)
                            .arg(done.shift)
                            .arg(done.delivered ? QString() : QStringLiteral(" (playfield disabled, not delivered)"));
                break;
            case Action::AutoRepeat:
                text += QStringLiteral("key %1 held, shift %2, %3 repeats%4")
                            .arg(done.keyCode)
                            .arg(done.shift)
                            .arg(done.count)
                            .arg(done.delivered ? QString() : QStringLiteral(" (playfield disabled, not delivered)"));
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
                text += QStringLiteral("window closed and opened again");
                break;
            }
        }
        const ui::Sprite &turtle = *m_window->Picture1().sprites()[m_turtle];
        text += QStringLiteral("\nTurtle now at Left %1, Top %2").arg(turtle.left()).arg(turtle.top());
        return text;
    }

    const int m_levelNumber;
    const quint64 m_seed;
    std::mt19937_64 m_random;
    test::RecordedBoxes m_boxes;
    std::unique_ptr<engine::LevelWindow> m_window;
    const levels::Level &m_level;
    const QImage *const m_live;
    const QImage *const m_dead;

    std::size_t m_turtle = 0;
    std::size_t m_temp = 0;
    std::size_t m_tread = 0;
    std::vector<VehicleLane> m_lanes;
    std::vector<std::size_t> m_hazards;

    Looks m_opening;
    Looks m_before;
    Looks m_after;
    Looks m_duringBox;
    Looks m_afterBox;

    bool m_restarted = false; // since the window was opened
    int m_boxDepth = 0;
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
              "%d restarts, %d reopenings, %d ticks tried during boxes",
              level, seed, kStepsPerLevel, ms, kStepsPerLevel * 1000 / ms, tally.deaths, tally.wins, tally.pauses,
              tally.restarts, tally.reopenings, tally.ticksTriedDuringBoxes);

        // The run proves something only if it went through every state of a game.
        QVERIFY2(tally.deaths > 0 && tally.wins > 0 && tally.pauses > 0 && tally.restarts > 0 && tally.reopenings > 0
                     && tally.ticksTriedDuringBoxes > 0,
                 "random play never reached some state of the game; weigh the actions differently");
    }
};

QTEST_MAIN(RandomPlay)
#include "tst_randomplay.moc"
