// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

// The traffic timer: every vehicle one step along its lane per tick, and back in
// beyond the far side once it has left the playfield.

#include "levels/level.h"
#include "support/lanes.h"
#include "support/levelfixture.h"
#include "ui/timer.h"

#include <QCoreApplication>
#include <QtTest>

#include <map>

namespace {

struct SpriteState
{
    float left;
    float top;
    float width;
    float height;
    bool visible;
    ui::Picture picture;
};

std::map<std::pair<std::string, int>, SpriteState> snapshot(const engine::LevelWindow &window)
{
    std::map<std::pair<std::string, int>, SpriteState> states;
    for (const auto &sprite : window.Picture1().sprites()) {
        states[{sprite->name(), sprite->index()}] = {sprite->left(), sprite->top(), sprite->width(),
                                                     sprite->height(), sprite->isVisible(), sprite->picture()};
    }
    return states;
}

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
    const QString name = QStringLiteral("Level %1 %2").arg(level).arg(QLatin1String(lane.sprite));
    return level == 3 ? name : name + QStringLiteral("(%1)").arg(lane.index);
}

} // namespace

class Traffic : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("Vandrel")); }

    void vehicleFromItsStartPosition_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<float>("left");

        QTest::newRow("semi from 4020 is at -980 after ten ticks, not yet below -990")
            << 1 << "imgSemi" << 0 << 10 << -980.0f;
        QTest::newRow("semi's eleventh tick takes it to -1480 and wraps it to 7615")
            << 1 << "imgSemi" << 0 << 11 << 7615.0f;
        QTest::newRow("semi goes on from 7615 at the twelfth tick") << 1 << "imgSemi" << 0 << 12 << 7115.0f;
        QTest::newRow("car from 60 is at 7060 after fourteen ticks") << 1 << "imgCar" << 0 << 14 << 7060.0f;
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

        auto window = test::loadLevel(level);
        for (int tick = 0; tick < ticks; ++tick)
            window->game().Timer1_Timer();
        QCOMPARE(test::sprite(*window, name.toLatin1().constData(), index).left(), left);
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
                const float towardsLimit = static_cast<float>(lane.direction) * lane.step;
                const float outwards = static_cast<float>(lane.direction);
                QTest::addRow("%s moved exactly to %g stays", qPrintable(name), double(lane.limit))
                    << level << QString::fromLatin1(lane.sprite) << lane.index << lane.limit - towardsLimit
                    << lane.limit;
                QTest::addRow("%s moved one twip beyond %g re-enters at %g", qPrintable(name),
                              double(lane.limit), double(lane.reentry))
                    << level << QString::fromLatin1(lane.sprite) << lane.index
                    << lane.limit - towardsLimit + outwards << lane.reentry;
            }
        }
        QTest::newRow("Level 1 car moved exactly onto the playfield's right edge stays")
            << 1 << "imgCar" << 1 << 7015.0f << 7515.0f;
        QTest::newRow("Level 2 car that has just left the playfield does not wrap yet")
            << 2 << "imgCar" << 0 << 6656.0f << 7156.0f;
        QTest::newRow("Level 2 car wholly off the playfield does not wrap below width + 870")
            << 2 << "imgCar" << 1 << 7500.0f << 8000.0f;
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

        auto window = test::loadLevel(level);
        ui::Sprite &vehicle = test::sprite(*window, name.toLatin1().constData(), index);
        vehicle.setLeft(before);
        window->game().Timer1_Timer();
        QCOMPARE(vehicle.left(), after);
    }

    // A long run: each tick moves every vehicle exactly one step or wraps it, no
    // tick leaves one beyond its limit, and nothing but the vehicles' Left changes.
    void longRunKeepsEveryVehicleInItsLane_data()
    {
        QTest::addColumn<int>("level");
        QTest::newRow("Level 1") << 1;
        QTest::newRow("Level 2") << 2;
        QTest::newRow("Level 3") << 3;
    }

    void longRunKeepsEveryVehicleInItsLane()
    {
        QFETCH(int, level);
        auto window = test::loadLevel(level);
        const auto start = snapshot(*window);
        const auto lanes = test::expectedLanes(level);
        std::vector<int> wraps(lanes.size(), 0);

        for (int tick = 1; tick <= 2000; ++tick) {
            auto before = snapshot(*window);
            window->game().Timer1_Timer();
            for (std::size_t i = 0; i < lanes.size(); ++i) {
                const test::ExpectedLane &lane = lanes[i];
                const ui::Sprite &vehicle = test::sprite(*window, lane.sprite, lane.index);
                const float previous = before[{lane.sprite, lane.index}].left;
                const float expected = test::expectedNextLeft(lane, previous);
                if (vehicle.left() != expected) {
                    QFAIL(qPrintable(QStringLiteral("%1 went from %2 to %3 at tick %4, expected %5")
                                         .arg(laneName(level, lane))
                                         .arg(double(previous))
                                         .arg(double(vehicle.left()))
                                         .arg(tick)
                                         .arg(double(expected))));
                }
                if (lane.direction < 0)
                    QVERIFY(vehicle.left() >= lane.limit);
                else
                    QVERIFY(vehicle.left() <= lane.limit);
                const float moved = previous + static_cast<float>(lane.direction) * lane.step;
                if (moved != expected)
                    ++wraps[i];
            }
        }

        for (std::size_t i = 0; i < lanes.size(); ++i)
            QVERIFY2(wraps[i] > 1, qPrintable(laneName(level, lanes[i]) + QStringLiteral(" never wrapped twice")));

        const auto end = snapshot(*window);
        for (const auto &[key, was] : start) {
            const SpriteState &now = end.at(key);
            const QString name = QStringLiteral("%1(%2)").arg(QString::fromStdString(key.first)).arg(key.second);
            if (!isVehicle(level, key.first, key.second))
                QVERIFY2(now.left == was.left, qPrintable(name));
            QVERIFY2(now.top == was.top, qPrintable(name));
            QVERIFY2(now.width == was.width, qPrintable(name));
            QVERIFY2(now.height == was.height, qPrintable(name));
            QVERIFY2(now.visible == was.visible, qPrintable(name));
            QVERIFY2(now.picture == was.picture, qPrintable(name));
        }
    }

    // The same ticks on two windows of one level, one left alone and one whose
    // games end and restart, put the vehicles in the same places.
    void trafficIgnoresTheGame_data()
    {
        QTest::addColumn<int>("level");
        QTest::newRow("Level 1") << 1;
        QTest::newRow("Level 2") << 2;
        QTest::newRow("Level 3") << 3;
    }

    void trafficIgnoresTheGame()
    {
        QFETCH(int, level);
        test::RecordedBoxes boxes;
        auto untouched = test::loadLevel(level);
        auto played = test::loadLevel(level);
        ui::Sprite &turtle = test::sprite(*played, "imgTurtle");
        const test::ExpectedLane &firstLane = test::expectedLanes(level).front();
        const ui::Sprite &someVehicle = test::sprite(*played, firstLane.sprite, firstLane.index);

        for (int tick = 1; tick <= 300; ++tick) {
            untouched->game().Timer1_Timer();
            played->game().Timer1_Timer();
            switch (tick) {
            case 20: // run over
            case 140:
                turtle.moveTo(someVehicle.left() + 1, someVehicle.top() + 1);
                break;
            case 60: // restart after the death
            case 180:
            case 260: // restart after the win
                played->game().cmdNewGame_Click();
                break;
            case 220: // win
                turtle.setTop(120);
                break;
            }
            played->Timer2().tick();
            if (tick == 20 || tick == 140)
                QVERIFY2(test::sprite(*played, "imgTread").isVisible(), "the turtle was not run over");
            if (tick == 220)
                QVERIFY2(!played->Timer2().isEnabled(), "the turtle did not win");

            for (const test::ExpectedLane &lane : test::expectedLanes(level)) {
                QCOMPARE(test::sprite(*played, lane.sprite, lane.index).left(),
                         test::sprite(*untouched, lane.sprite, lane.index).left());
            }
        }
        QCOMPARE(boxes.boxes.size(), 1);
    }
};

QTEST_MAIN(Traffic)
#include "tst_traffic.moc"
