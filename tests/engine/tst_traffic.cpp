// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

// The traffic timer: every vehicle one step along its lane per tick, and back in
// beyond the far side once it has left the playfield.

#include "engine/game.h"
#include "tests/support/game.h"
#include "tests/support/lanes.h"
#include "ui/timer.h"

#include <QSignalSpy>
#include <QtTest>

#include <vector>

namespace {

// Searches the level's expected lanes for a sprite with this name and index, so the long run can
// let a vehicle's Left change and hold every other sprite's Left fixed.
bool isVehicle(int level, const std::string &name, int index)
{
    for (const test::ExpectedLane &lane : test::expectedLanes(level)) {
        if (name == lane.sprite && index == lane.index)
            return true;
    }
    return false;
}

// Level 3's vehicles are single sprites, the others members of arrays.
QString laneName(int level, const test::ExpectedLane &lane)
{
    // Level 1 gives, for example, "Level 1 imgCar(0)"; level 3 gives "Level 3 imgSemi" with no
    // index.
    const QString name = QStringLiteral("Level %1 %2").arg(level).arg(QLatin1String(lane.sprite));
    return level == 3 ? name : name + QStringLiteral("(%1)").arg(lane.index);
}

} // namespace

// Each slot builds a fresh game and calls advanceTraffic directly, one call per tick, instead of
// letting the traffic timer fire.
class Traffic : public QObject
{
    Q_OBJECT

private slots:
    void vehicleFromItsStartPosition_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<float>("left");

        // From 4020 at 500 a tick, ten ticks give 4020 - 5000 = -980, which is not below -990, so
        // the semi has not wrapped yet.
        QTest::newRow("semi from 4020 is at -980 after ten ticks, not yet below -990")
            << 1 << "imgSemi" << 0 << 10 << -980.0f;
        // Each tick moves the vehicle first and tests the wrap after, so -980 becomes -1480, which
        // is below -990 and re-enters at 7615 in the same tick.
        QTest::newRow("semi's eleventh tick takes it to -1480 and wraps it to 7615")
            << 1 << "imgSemi" << 0 << 11 << 7615.0f;
        QTest::newRow("semi goes on from 7615 at the twelfth tick") << 1 << "imgSemi" << 0 << 12 << 7115.0f;
        QTest::newRow("car from 60 is at 7060 after fourteen ticks") << 1 << "imgCar" << 0 << 14 << 7060.0f;
        // 60 + 14 * 500 = 7060; the next move gives 7560, which wraps, while 7515 (a row below)
        // stays.
        QTest::newRow("car's fifteenth tick takes it to 7560 and wraps it to -990")
            << 1 << "imgCar" << 0 << 15 << -990.0f;
        QTest::newRow("car goes on from -990 to -490") << 1 << "imgCar" << 0 << 16 << -490.0f;
    }

    void vehicleFromItsStartPosition()
    {
        QFETCH(int, level);
        QFETCH(QString, name);
        QFETCH(int, index);
        QFETCH(int, ticks);
        QFETCH(float, left);

        auto game = test::newGame(level);
        // Every vehicle moves on each call, but only the named one is compared.
        for (int tick = 0; tick < ticks; ++tick)
            game->advanceTraffic();
        QCOMPARE(test::sprite(*game, name.toLatin1().constData(), index).left(), left);
    }

    // For every lane, a vehicle whose move ends exactly on its limit stays for
    // that tick, and one whose move ends one twip beyond it wraps in that tick.
    void wrapHappensOnlyBeyondTheLimit_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        QTest::addColumn<float>("before");
        QTest::addColumn<float>("after");

        for (int level = 1; level <= 3; ++level) {
            for (const test::ExpectedLane &lane : test::expectedLanes(level)) {
                const QString name = laneName(level, lane);
                // Starting one step short of the limit makes the move land exactly on it: with,
                // say, direction -1, step 500 and limit -990, the start is -990 + 500 = -490 and
                // the move ends at -990.
                const float towardsLimit = static_cast<float>(lane.direction) * lane.step;
                const float outwards = static_cast<float>(lane.direction);
                QTest::addRow("%s moved exactly to %g stays", qPrintable(name), double(lane.limit))
                    << level << QString::fromLatin1(lane.sprite) << lane.index << lane.limit - towardsLimit
                    << lane.limit;
                // Adding the direction once more pushes the start one twip outward, so in that
                // example the start is -491, the move ends at -991 and the vehicle must re-enter
                // at the lane's reentry.
                QTest::addRow("%s moved one twip beyond %g re-enters at %g", qPrintable(name),
                              double(lane.limit), double(lane.reentry))
                    << level << QString::fromLatin1(lane.sprite) << lane.index
                    << lane.limit - towardsLimit + outwards << lane.reentry;
            }
        }
        // These hand-picked rows add fixed edge cases on top of the rows built from the lane
        // table.
        QTest::newRow("Level 1 car moved exactly onto the playfield's right edge stays")
            << 1 << "imgCar" << 1 << 7015.0f << 7515.0f;
        QTest::newRow("Level 2 car that has just left the playfield does not wrap yet")
            << 2 << "imgCar" << 0 << 6656.0f << 7156.0f;
        QTest::newRow("Level 2 car wholly off the playfield does not wrap below width + 870")
            << 2 << "imgCar" << 1 << 7500.0f << 8000.0f;
        // A vehicle already on the limit is still moved before the test, so the check sees -1490
        // and wraps; imgSemi(1) re-enters at 8505, not at 7615 as imgSemi(0) does.
        QTest::newRow("Level 1 semi at exactly -990 moves to -1490 and wraps")
            << 1 << "imgSemi" << 1 << -990.0f << 8505.0f;
    }

    void wrapHappensOnlyBeyondTheLimit()
    {
        QFETCH(int, level);
        QFETCH(QString, name);
        QFETCH(int, index);
        QFETCH(float, before);
        QFETCH(float, after);

        auto game = test::newGame(level);
        ui::Sprite &vehicle = test::sprite(*game, name.toLatin1().constData(), index);
        // Only this vehicle is placed; the others start where the new game put them.
        vehicle.setLeft(before);
        game->advanceTraffic();
        QCOMPARE(vehicle.left(), after);
    }

    // A long run: each tick moves every vehicle exactly one step or wraps it, no
    // tick leaves one beyond its limit, and nothing but the vehicles' Left changes.
    void longRunKeepsEveryVehicleInItsLane_data() { test::addLevelRows(); }

    void longRunKeepsEveryVehicleInItsLane()
    {
        QFETCH(int, level);
        auto game = test::newGame(level);
        // This snapshot of every sprite is taken before any tick, for the comparison after the
        // last one.
        const test::SceneState start = test::snapshot(game->scene());
        const auto lanes = test::expectedLanes(level);
        std::vector<int> wraps(lanes.size(), 0);

        for (int tick = 1; tick <= 2000; ++tick) {
            // The snapshot is taken again each tick so that every vehicle is checked against its
            // own previous Left, not against a Left worked out from the start.
            const test::SceneState before = test::snapshot(game->scene());
            game->advanceTraffic();
            for (std::size_t i = 0; i < lanes.size(); ++i) {
                const test::ExpectedLane &lane = lanes[i];
                const ui::Sprite &vehicle = test::sprite(*game, lane.sprite, lane.index);
                // at() throws if a lane names a sprite the scene lacks, so a wrong lane table ends
                // the test.
                const float previous = before.at({lane.sprite, lane.index}).left;
                const float expected = test::expectedNextLeft(lane, previous);
                // QFAIL with a built message instead of QCOMPARE, so a failure names the lane and
                // the tick.
                if (vehicle.left() != expected) {
                    QFAIL(qPrintable(QStringLiteral("%1 went from %2 to %3 at tick %4, expected %5")
                                         .arg(laneName(level, lane))
                                         .arg(double(previous))
                                         .arg(double(vehicle.left()))
                                         .arg(tick)
                                         .arg(double(expected))));
                }
                // A lane with negative direction moves leftwards, so its limit is a floor;
                // otherwise it is a ceiling.
                if (lane.direction < 0)
                    QVERIFY(vehicle.left() >= lane.limit);
                else
                    QVERIFY(vehicle.left() <= lane.limit);
                // A wrap shows as an expected Left that differs from one plain step on from the
                // previous Left.
                const float moved = previous + static_cast<float>(lane.direction) * lane.step;
                if (moved != expected)
                    ++wraps[i];
            }
        }

        // Two thousand ticks must bring each lane round at least twice, so the wrap rule is
        // exercised more than once.
        for (std::size_t i = 0; i < lanes.size(); ++i)
            QVERIFY2(wraps[i] > 1, qPrintable(laneName(level, lanes[i]) + QStringLiteral(" never wrapped twice")));

        const test::SceneState end = test::snapshot(game->scene());
        for (const auto &[key, was] : start) {
            const test::SpriteState &now = end.at(key);
            const QString name = QStringLiteral("%1(%2)").arg(QString::fromStdString(key.first)).arg(key.second);
            // Vehicles are let off only the Left check; their Top, size, visibility and picture
            // must still match the start.
            if (!isVehicle(level, key.first, key.second))
                QVERIFY2(now.left == was.left, qPrintable(name));
            QVERIFY2(now.top == was.top, qPrintable(name));
            QVERIFY2(now.width == was.width, qPrintable(name));
            QVERIFY2(now.height == was.height, qPrintable(name));
            QVERIFY2(now.visible == was.visible, qPrintable(name));
            QVERIFY2(now.picture == was.picture, qPrintable(name));
        }
    }

    // The same ticks on two games of one level, one left alone and one that ends
    // and restarts, put the vehicles in the same places.
    void trafficIgnoresTheGame_data() { test::addLevelRows(); }

    void trafficIgnoresTheGame()
    {
        QFETCH(int, level);
        auto untouched = test::newGame(level);
        auto played = test::newGame(level);
        // Only the played game is spied on; the untouched game never ends.
        QSignalSpy wins(played.get(), &engine::Game::won);
        ui::Sprite &turtle = test::sprite(*played, "imgTurtle");
        const test::ExpectedLane &firstLane = test::expectedLanes(level).front();
        const ui::Sprite &someVehicle = test::sprite(*played, firstLane.sprite, firstLane.index);

        // Schedule: run over at 20 and 140, restart at 60 and 180, win at 220, restart at 260; the
        // traffic is compared after every tick.
        for (int tick = 1; tick <= 300; ++tick) {
            untouched->advanceTraffic();
            played->advanceTraffic();
            switch (tick) {
            case 20: // run over
            case 140:
                // One twip inside the vehicle's corner puts the turtle on it, so the check in this
                // tick ends the game.
                turtle.moveTo(someVehicle.left() + 1, someVehicle.top() + 1);
                break;
            case 60: // restart after the death
            case 180:
            case 260: // restart after the win
                played->restart();
                break;
            case 220: // win
                turtle.setTop(120);
                break;
            }
            // As the check timer delivers it: nothing while the game is over.
            played->checkTimer().tick();
            // The death and the win are confirmed in the same tick, because the check tick above
            // is what ends the game.
            if (tick == 20 || tick == 140)
                QVERIFY2(test::sprite(*played, "imgTread").isVisible(), "the turtle was not run over");
            if (tick == 220)
                QVERIFY2(!played->checkTimer().isEnabled(), "the turtle did not win");

            // Any tick where the end of the game, a restart or a check moved a vehicle shows up as
            // a difference from the untouched game.
            for (const test::ExpectedLane &lane : test::expectedLanes(level)) {
                QCOMPARE(test::sprite(*played, lane.sprite, lane.index).left(),
                         test::sprite(*untouched, lane.sprite, lane.index).left());
            }
        }
        // Exactly one won signal: the win at tick 220 is not repeated by the check ticks that
        // follow it while the game is over.
        QCOMPARE(wins.count(), 1);
    }
};

// QTEST_GUILESS_MAIN runs the slots under a core application, with no GUI application set up.
QTEST_GUILESS_MAIN(Traffic)
#include "tst_traffic.moc"
