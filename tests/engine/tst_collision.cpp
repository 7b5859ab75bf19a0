// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

// The vehicle tests of the check tick: a vehicle runs the turtle over when the
// turtle's top-left corner lies strictly inside it; the turtle then shows the dead
// picture, the tread mark lies in the vehicle's lane and the game ends.

#include "engine/game.h"
#include "levels/pictures.h"
#include "tests/support/game.h"
#include "tests/support/lanes.h"
#include "ui/timer.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

using levels::PictureName;

// A run over is read from what the turtle shows: it counts only when the turtle's picture equals
// the TurtleDead picture, so a change in how death is drawn changes every result below.
bool isRunOver(const engine::Game &game)
{
    return test::sprite(game, "imgTurtle").picture() == levels::picture(PictureName::TurtleDead);
}

// The Latin-1 bytes of the name exist only until this statement ends, so test::sprite gets a
// pointer that is valid just for the lookup.
ui::Sprite &vehicle(const engine::Game &game, const QString &name, int index)
{
    return test::sprite(game, name.toLatin1().constData(), index);
}

} // namespace

// Each slot builds a fresh game, parks the traffic where needed, places a vehicle and the turtle
// by hand, and runs one check tick through checkTurtle() or a tick of the check timer.
class Collision : public QObject
{
    Q_OBJECT

private slots:
    // The vehicle stands at Left 3000; the turtle's corner is put at an offset
    // from the vehicle's top-left corner.
    void onlyAStrictlyInsideCornerIsHit_data()
    {
        // The expected width and height are checked before any offset is trusted, so a vehicle
        // whose size changes fails on its size instead of quietly shifting the edge rows.
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        QTest::addColumn<float>("width");
        QTest::addColumn<float>("height");
        QTest::addColumn<float>("dx");
        QTest::addColumn<float>("dy");
        QTest::addColumn<bool>("hit");

        // One vehicle of one level, with the size in twips that its sprite must have.
        struct Kind
        {
            int level;
            const char *name;
            int index;
            float width;
            float height;
        };
        // Each vehicle kind of each level appears at least once; where a kind has two sprites,
        // only one index is taken.
        const Kind kinds[] = {
            {1, "imgCar", 0, 870, 780},        {1, "imgSemi", 1, 990, 735},   {2, "imgCar", 1, 870, 780},
            {2, "imgBus", 0, 1845, 735},       {2, "imgSportsCar", 1, 1005, 555},
            {3, "imgCar", 0, 870, 780},        {3, "imgSportsCar", 0, 1005, 555},
            {3, "imgSemi", 0, 990, 735},       {3, "imgTruckBoat", 0, 1770, 780},
        };
        // The corner offsets are worked out from each vehicle's own size, so the right and bottom
        // edge rows follow it: for imgCar (870 by 780) the right edge is dx 870, a miss, and dx
        // 869 is a hit.
        for (const Kind &k : kinds) {
            const float w = k.width;
            const float h = k.height;
            // Ten offsets per vehicle: each of the four edges exactly (a miss, because only a
            // strictly inside corner hits), one twip inside each edge (a hit), and one twip
            // outside on the left and on the top.
            const struct
            {
                const char *where;
                float dx;
                float dy;
                bool hit;
            } corners[] = {
                {"on its left edge", 0, 100, false},
                {"one twip inside its left edge", 1, 100, true},
                {"on its right edge", w, 100, false},
                {"one twip inside its right edge", w - 1, 100, true},
                {"on its top edge", 100, 0, false},
                {"one twip inside its top edge", 100, 1, true},
                {"on its bottom edge", 100, h, false},
                {"one twip inside its bottom edge", 100, h - 1, true},
                {"left of it, under its body", -1, 100, false},
                {"above it, under its body", 100, -1, false},
            };
            // Nine vehicles times ten corners give 90 rows, each named by level, sprite, index and
            // corner.
            for (const auto &c : corners) {
                QTest::addRow("Level %d %s(%d): turtle %s", k.level, k.name, k.index, c.where)
                    << k.level << QString::fromLatin1(k.name) << k.index << k.width << k.height << c.dx << c.dy
                    << c.hit;
            }
        }
    }

    void onlyAStrictlyInsideCornerIsHit()
    {
        QFETCH(int, level);
        QFETCH(QString, name);
        QFETCH(int, index);
        QFETCH(float, width);
        QFETCH(float, height);
        QFETCH(float, dx);
        QFETCH(float, dy);
        QFETCH(bool, hit);

        // parkTraffic keeps every other vehicle away, so only the chosen one can touch the turtle.
        auto game = test::newGame(level);
        test::parkTraffic(*game, level);
        ui::Sprite &car = vehicle(*game, name, index);
        QCOMPARE(car.width(), width);
        QCOMPARE(car.height(), height);
        // Only the Left is set; the vehicle keeps its lane's Top, and the turtle is placed from
        // that Top.
        car.setLeft(3000);
        test::sprite(*game, "imgTurtle").moveTo(3000 + dx, car.top() + dy);

        game->checkTurtle();

        // A hit changes three things together: the dead picture, a visible tread and a disabled
        // check timer; a miss leaves all three as they were.
        QCOMPARE(isRunOver(*game), hit);
        QCOMPARE(test::sprite(*game, "imgTread").isVisible(), hit);
        QCOMPARE(game->checkTimer().isEnabled(), !hit);
    }

    // Every vehicle of Level 1 is swept across the turtle's column, all together,
    // one twip at a time. On the border between two lanes and on a semi's own Top
    // none of them hits; one twip off the border the lane's vehicle does.
    void levelOneLaneBorders_data()
    {
        // An empty hitBy means that no vehicle may run the turtle over at that Top.
        QTest::addColumn<float>("top");
        QTest::addColumn<QString>("hitBy");
        QTest::addColumn<int>("index");

        // These first three rows lie exactly on a lane border or on a semi's Top, where the strict
        // test lets every vehicle pass.
        QTest::newRow("Top 1980, below imgCar(0) and on imgSemi(2)'s Top, is never hit") << 1980.0f << "" << 0;
        QTest::newRow("Top 3540, below imgCar(1) and on imgSemi(1)'s Top, is never hit") << 3540.0f << "" << 0;
        QTest::newRow("Top 540, imgSemi(0)'s own Top, is never hit") << 540.0f << "" << 0;
        // These rows lie one twip off those borders, inside the lane of the named vehicle.
        QTest::newRow("Top 1979 is inside imgCar(0)") << 1979.0f << "imgCar" << 0;
        QTest::newRow("Top 1981 is inside imgSemi(2)") << 1981.0f << "imgSemi" << 2;
        QTest::newRow("Top 3539 is inside imgCar(1)") << 3539.0f << "imgCar" << 1;
        QTest::newRow("Top 3541 is inside imgSemi(1)") << 3541.0f << "imgSemi" << 1;
        QTest::newRow("Top 541 is inside imgSemi(0)") << 541.0f << "imgSemi" << 0;
    }

    void levelOneLaneBorders()
    {
        QFETCH(float, top);
        QFETCH(QString, hitBy);
        QFETCH(int, index);

        auto game = test::newGame(1);
        ui::Sprite &turtle = test::sprite(*game, "imgTurtle");
        // reach is the width of the expected vehicle; with no expected vehicle it is 0, so 0 < d
        // && d < reach is never true.
        const float reach = hitBy.isEmpty() ? 0 : vehicle(*game, hitBy, index).width();
        const float x = 3000;

        // At step d every vehicle stands at Left 3000 - d, so the turtle's corner lies d twips
        // right of each vehicle's Left; the sweep from -15 to 1020 passes beyond the widest Level
        // 1 vehicle, the 990-twip semi.
        for (float d = -15; d <= 1020; ++d) {
            for (const test::ExpectedLane &lane : test::kLevel1Lanes)
                test::sprite(*game, lane.sprite, lane.index).setLeft(x - d);
            // The turtle is put back at every step because a restart after a hit may move it.
            turtle.moveTo(x, top);

            game->checkTurtle();

            const bool expected = 0 < d && d < reach;
            // QFAIL names the vehicles' Left and the wrong outcome, so the first failing step is
            // reported instead of a count.
            if (isRunOver(*game) != expected)
                QFAIL(qPrintable(QStringLiteral("vehicles at Left %1: run over %2").arg(double(x - d)).arg(!expected)));
            if (expected) {
                // The tread lies in the lane of the vehicle that hit, so its Top tells which
                // vehicle it was.
                QCOMPARE(test::sprite(*game, "imgTread").top(), vehicle(*game, hitBy, index).top());
                // Without a restart the turtle would stay dead and every later step would count as
                // a hit.
                game->restart();
            }
        }
    }

    // The turtle stands at Left 3000, 100 twips inside the vehicle's lane; the
    // vehicle's Left is 2900. All other vehicles are parked out of the way.
    void runOverShowsTheDeath_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        // The tread's Left depends on the vehicle kind and not on the index: cars and sports cars
        // leave it at the turtle's Left 3000, semis 840 twips left of it (2160), buses and
        // imgTruckBoat 720 twips left of it (2280).
        QTest::addColumn<float>("treadLeft");

        QTest::newRow("Level 1 imgCar(0) leaves the tread at the turtle") << 1 << "imgCar" << 0 << 3000.0f;
        QTest::newRow("Level 1 imgCar(1) leaves the tread at the turtle") << 1 << "imgCar" << 1 << 3000.0f;
        QTest::newRow("Level 1 imgSemi(0) shifts the tread to 2160") << 1 << "imgSemi" << 0 << 2160.0f;
        QTest::newRow("Level 1 imgSemi(1) shifts the tread to 2160") << 1 << "imgSemi" << 1 << 2160.0f;
        QTest::newRow("Level 1 imgSemi(2) shifts the tread to 2160") << 1 << "imgSemi" << 2 << 2160.0f;
        QTest::newRow("Level 2 imgCar(0) leaves the tread at the turtle") << 2 << "imgCar" << 0 << 3000.0f;
        QTest::newRow("Level 2 imgCar(1) leaves the tread at the turtle") << 2 << "imgCar" << 1 << 3000.0f;
        QTest::newRow("Level 2 imgBus(0) shifts the tread to 2280") << 2 << "imgBus" << 0 << 2280.0f;
        QTest::newRow("Level 2 imgBus(1) shifts the tread to 2280") << 2 << "imgBus" << 1 << 2280.0f;
        QTest::newRow("Level 2 imgSportsCar(0) leaves the tread at the turtle")
            << 2 << "imgSportsCar" << 0 << 3000.0f;
        QTest::newRow("Level 2 imgSportsCar(1) leaves the tread at the turtle")
            << 2 << "imgSportsCar" << 1 << 3000.0f;
        QTest::newRow("Level 3 imgCar leaves the tread at the turtle") << 3 << "imgCar" << 0 << 3000.0f;
        QTest::newRow("Level 3 imgSportsCar leaves the tread at the turtle") << 3 << "imgSportsCar" << 0 << 3000.0f;
        QTest::newRow("Level 3 imgSemi shifts the tread to 2160") << 3 << "imgSemi" << 0 << 2160.0f;
        QTest::newRow("Level 3 imgTruckBoat shifts the tread to 2280") << 3 << "imgTruckBoat" << 0 << 2280.0f;
    }

    void runOverShowsTheDeath()
    {
        QFETCH(int, level);
        QFETCH(QString, name);
        QFETCH(int, index);
        QFETCH(float, treadLeft);

        auto game = test::newGame(level);
        // The spies are made before the tick, so they count only what the hit and the parking
        // emit; exactly one playingChanged(false) is expected.
        QSignalSpy playing(game.get(), &engine::Game::playingChanged);
        QSignalSpy wins(game.get(), &engine::Game::won);
        QSignalSpy pauses(game.get(), &engine::Game::pauseRequested);
        test::parkTraffic(*game, level);
        ui::Sprite &car = vehicle(*game, name, index);
        car.setLeft(2900);
        ui::Sprite &turtle = test::sprite(*game, "imgTurtle");
        // A corner 100 twips right of and below the vehicle's corner lies strictly inside every
        // vehicle of the table, the smallest being 870 by 555.
        turtle.moveTo(3000, car.top() + 100);
        // The live picture is taken before the hit, so that imgTemp can be compared with it
        // afterwards.
        const ui::Picture live = levels::picture(PictureName::Turtle);
        QCOMPARE(turtle.picture(), live);

        game->checkTurtle();

        QCOMPARE(turtle.picture(), levels::picture(PictureName::TurtleDead));
        // The turtle takes the same picture that the imgTurtleDead sprite holds.
        QCOMPARE(turtle.picture(), test::sprite(*game, "imgTurtleDead").picture());
        // The hit moves neither the turtle nor the vehicle; only the tread is placed.
        QCOMPARE(turtle.left(), 3000.0f);
        QCOMPARE(turtle.top(), car.top() + 100);
        QCOMPARE(test::sprite(*game, "imgTemp").picture(), live);
        const ui::Sprite &tread = test::sprite(*game, "imgTread");
        QVERIFY(tread.isVisible());
        QCOMPARE(tread.left(), treadLeft);
        QCOMPARE(tread.top(), car.top());
        QCOMPARE(car.left(), 2900.0f);

        // A death stops the check timer and the play and enables Restart, but the traffic timer
        // keeps running.
        QVERIFY(!game->checkTimer().isEnabled());
        QVERIFY(!game->isPlaying());
        QCOMPARE(playing.count(), 1);
        QCOMPARE(playing.at(0).at(0).toBool(), false);
        QVERIFY(game->isRestartEnabled());
        QVERIFY(game->trafficTimer().isEnabled());
        // A death asks for no box.
        QVERIFY(wins.isEmpty());
        QVERIFY(pauses.isEmpty());
    }

    // On Level 2, Top 2760 lies in the lanes of imgCar(0) and imgBus(1). With both
    // over the turtle, both run it over in table order: the bus comes later.
    void twoVehiclesInOneTick()
    {
        auto game = test::newGame(2);
        test::parkTraffic(*game, 2);
        // Both vehicles cover the corner at Left 3000, Top 2760.
        test::sprite(*game, "imgCar", 0).setLeft(2900);
        test::sprite(*game, "imgBus", 1).setLeft(2900);
        ui::Sprite &turtle = test::sprite(*game, "imgTurtle");
        turtle.moveTo(3000, 2760);

        game->checkTurtle();

        const ui::Sprite &tread = test::sprite(*game, "imgTread");
        QVERIFY(tread.isVisible());
        // 2280 is where a bus puts the tread (as in runOverShowsTheDeath), so the later hit in the
        // tick decides the tread.
        QCOMPARE(tread.left(), 2280.0f);
        QCOMPARE(tread.top(), 2700.0f);
        QVERIFY(isRunOver(*game));
        // Even after two hits in one tick imgTemp still holds the live picture.
        QCOMPARE(test::sprite(*game, "imgTemp").picture(), levels::picture(PictureName::Turtle));
        QVERIFY(!game->checkTimer().isEnabled());
        QVERIFY(!game->isPlaying());
        QVERIFY(game->isRestartEnabled());

        // Restart brings back the live picture and hides the tread.
        game->restart();
        QCOMPARE(turtle.picture(), levels::picture(PictureName::Turtle));
        QVERIFY(!tread.isVisible());
    }

    // Once the turtle is dead, vehicles keep driving over it and the check timer
    // delivers its ticks, but nothing is tested again: the tread stays where the
    // fatal hit put it and imgTemp keeps the live picture.
    void nothingMoreHappensUntilRestart_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        // top is the turtle's Top itself, chosen inside the lane of the first vehicle.
        QTest::addColumn<float>("top");
        QTest::addColumn<QString>("laterName");
        QTest::addColumn<int>("laterIndex");

        QTest::newRow("Level 1, run over by imgCar(1), which comes round again")
            << 1 << "imgCar" << 1 << 3000.0f << "imgCar" << 1;
        QTest::newRow("Level 2, run over by imgCar(0), then imgBus(1) drives over it")
            << 2 << "imgCar" << 0 << 2760.0f << "imgBus" << 1;
        QTest::newRow("Level 3, run over by imgSemi, then it comes round again")
            << 3 << "imgSemi" << 0 << 1700.0f << "imgSemi" << 0;
    }

    void nothingMoreHappensUntilRestart()
    {
        QFETCH(int, level);
        QFETCH(QString, name);
        QFETCH(int, index);
        QFETCH(float, top);
        QFETCH(QString, laterName);
        QFETCH(int, laterIndex);

        auto game = test::newGame(level);
        test::parkTraffic(*game, level);
        ui::Sprite &killer = vehicle(*game, name, index);
        killer.setLeft(2900);
        ui::Sprite &turtle = test::sprite(*game, "imgTurtle");
        turtle.moveTo(3000, top);
        // The first death goes through a tick of the check timer and not through checkTurtle()
        // directly.
        game->checkTimer().tick();
        QVERIFY(isRunOver(*game));
        const ui::Sprite &tread = test::sprite(*game, "imgTread");
        // The tread's place after the fatal hit is kept, to compare with after the later traffic.
        const float treadLeft = tread.left();
        const float treadTop = tread.top();

        // The later vehicle stands right over the turtle, then the traffic runs
        // for a good while, and real time passes as well.
        ui::Sprite &later = vehicle(*game, laterName, laterIndex);
        // At Left 2950 the later vehicle covers the turtle's corner at 3000 by 50 twips.
        later.setLeft(2950);
        game->checkTimer().tick();
        // 200 traffic steps, each followed by a tick, drive the vehicles across the turtle many
        // times although the check timer is off.
        for (int tick = 0; tick < 200; ++tick) {
            game->advanceTraffic();
            game->checkTimer().tick();
        }
        // The short wait lets any real timer fire as well.
        QTest::qWait(30);

        QVERIFY(isRunOver(*game));
        QCOMPARE(turtle.left(), 3000.0f);
        QCOMPARE(turtle.top(), top);
        QCOMPARE(tread.left(), treadLeft);
        QCOMPARE(tread.top(), treadTop);
        QVERIFY(tread.isVisible());
        QCOMPARE(test::sprite(*game, "imgTemp").picture(), levels::picture(PictureName::Turtle));

        // Restart still revives the turtle after all those ticks.
        game->restart();
        QCOMPARE(turtle.picture(), levels::picture(PictureName::Turtle));
    }

    // A new game dies the same way as the first, and restarts to the live turtle.
    void secondDeathAfterRestart_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("first");
        QTest::addColumn<int>("firstIndex");
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("secondIndex");
        // The tread Left of the second death follows the kind of the second vehicle, as in
        // runOverShowsTheDeath.
        QTest::addColumn<float>("secondTreadLeft");

        QTest::newRow("Level 1: a car, then a semi") << 1 << "imgCar" << 0 << "imgSemi" << 1 << 2160.0f;
        QTest::newRow("Level 2: a bus, then a sports car") << 2 << "imgBus" << 0 << "imgSportsCar" << 1 << 3000.0f;
        QTest::newRow("Level 3: the car, then the truck") << 3 << "imgCar" << 0 << "imgTruckBoat" << 0 << 2280.0f;
        QTest::newRow("Level 3: the semi twice") << 3 << "imgSemi" << 0 << "imgSemi" << 0 << 2160.0f;
    }

    void secondDeathAfterRestart()
    {
        QFETCH(int, level);
        QFETCH(QString, first);
        QFETCH(int, firstIndex);
        QFETCH(QString, second);
        QFETCH(int, secondIndex);
        QFETCH(float, secondTreadLeft);

        auto game = test::newGame(level);
        test::parkTraffic(*game, level);
        ui::Sprite &turtle = test::sprite(*game, "imgTurtle");
        const ui::Sprite &tread = test::sprite(*game, "imgTread");
        const ui::Picture live = levels::picture(PictureName::Turtle);

        ui::Sprite &firstCar = vehicle(*game, first, firstIndex);
        firstCar.setLeft(2900);
        turtle.moveTo(3000, firstCar.top() + 100);
        game->checkTimer().tick();
        QVERIFY(isRunOver(*game));
        // The first vehicle is sent far away so that nothing covers the turtle after the restart;
        // the tick that follows must find no hit.
        firstCar.setLeft(-5000);
        game->restart();
        QCOMPARE(turtle.picture(), live);
        game->checkTimer().tick();
        QVERIFY2(!isRunOver(*game), "run over with no vehicle near");

        ui::Sprite &secondCar = vehicle(*game, second, secondIndex);
        secondCar.setLeft(2900);
        // The turtle is placed again, 100 twips inside the second vehicle, since the restart may
        // have moved it.
        turtle.moveTo(3000, secondCar.top() + 100);
        game->checkTimer().tick();

        QVERIFY(isRunOver(*game));
        QVERIFY(tread.isVisible());
        QCOMPARE(tread.left(), secondTreadLeft);
        QCOMPARE(tread.top(), secondCar.top());
        QCOMPARE(test::sprite(*game, "imgTemp").picture(), live);
        QVERIFY(!game->checkTimer().isEnabled());
        QVERIFY(!game->isPlaying());
        QVERIFY(game->isRestartEnabled());

        game->restart();
        QCOMPARE(turtle.picture(), live);
        QVERIFY(!tread.isVisible());
    }

    // Scenery never runs the turtle over, wherever on it the turtle's corner lies;
    // a vehicle in the same place does (so the check itself is live).
    void sceneryIsHarmless_data()
    {
        // Three manholes on Level 2 and sixteen cacti on Level 3, with one vehicle per level as a
        // control that must hit in the same places.
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("hit");

        for (int i = 0; i < 3; ++i)
            QTest::addRow("Level 2 imgManhole(%d)", i) << 2 << "imgManhole" << i << false;
        for (int i = 0; i < 16; ++i)
            QTest::addRow("Level 3 imgCactus(%d)", i) << 3 << "imgCactus" << i << false;
        QTest::newRow("Level 2 imgCar(1), for comparison") << 2 << "imgCar" << 1 << true;
        QTest::newRow("Level 3 imgSemi, for comparison") << 3 << "imgSemi" << 0 << true;
    }

    void sceneryIsHarmless()
    {
        QFETCH(int, level);
        QFETCH(QString, name);
        QFETCH(int, index);
        QFETCH(bool, hit);

        // A turtle among the top row of cacti has won; Restart starts every try afresh.
        auto game = test::newGame(level);
        test::parkTraffic(*game, level);
        ui::Sprite &thing = vehicle(*game, name, index);
        // At Left 1000 the object is clear of both side clamps, so the turtle is tested where it
        // was put.
        thing.setLeft(1000);
        ui::Sprite &turtle = test::sprite(*game, "imgTurtle");
        // Three corners strictly inside the object: one twip in from its top-left corner, its
        // centre, and one twip in from its bottom-right corner.
        const float corners[][2] = {
            {1, 1},
            {thing.width() / 2, thing.height() / 2},
            {thing.width() - 1, thing.height() - 1},
        };
        for (const auto &corner : corners) {
            game->restart();
            // The turtle is placed from the object's Left and Top, so each try covers the object
            // itself whatever its lane.
            turtle.moveTo(thing.left() + corner[0], thing.top() + corner[1]);
            game->checkTurtle();
            QCOMPARE(isRunOver(*game), hit);
            QCOMPARE(test::sprite(*game, "imgTread").isVisible(), hit);
        }
    }

    // A turtle that a key step took beyond an edge is run over where it stands:
    // the tread is placed from there, and then the same tick's edge clamp brings
    // the dead turtle back while the tread stays.
    void hitBeyondAnEdge_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        QTest::addColumn<float>("vehicleLeft");
        QTest::addColumn<float>("turtleLeft");
        QTest::addColumn<float>("turtleTop");
        QTest::addColumn<float>("treadLeft");
        QTest::addColumn<float>("clampedLeft");

        // Worked numbers: imgCar(0) at Left -500 covers Left -60 by 440 of its 870 twips; a car
        // leaves the tread at the turtle's Left, -60, and the clamp then brings the turtle to 0.
        // imgSemi(1) at 7500 covers 7740 by 240 twips; the tread goes 840 left, to 6900, and the
        // turtle is clamped to 7200.
        QTest::newRow("Level 1 imgCar(0) hits at Left -60") << 1 << "imgCar" << 0 << -500.0f << -60.0f << 1300.0f
                                                            << -60.0f << 0.0f;
        QTest::newRow("Level 1 imgSemi(1) hits at Left 7740") << 1 << "imgSemi" << 1 << 7500.0f << 7740.0f
                                                              << 3600.0f << 6900.0f << 7200.0f;
        // imgBus(0) at -1000 covers -300 by 700 twips; the tread goes 720 left, to -1020.
        QTest::newRow("Level 2 imgBus(0) hits at Left -300") << 2 << "imgBus" << 0 << -1000.0f << -300.0f << 600.0f
                                                             << -1020.0f << 0.0f;
        QTest::newRow("Level 2 imgCar(1) hits at Left 7455") << 2 << "imgCar" << 1 << 7400.0f << 7455.0f
                                                             << 3500.0f << 7455.0f << 6840.0f;
        // imgTruckBoat at 6500 covers 6800 by 300 twips; the tread goes 720 left, to 6080, and
        // Level 3 clamps to 6675.
        QTest::newRow("Level 3 imgTruckBoat hits at Left 6800") << 3 << "imgTruckBoat" << 0 << 6500.0f << 6800.0f
                                                                << 700.0f << 6080.0f << 6675.0f;
        QTest::newRow("Level 3 imgCar hits at Left -500") << 3 << "imgCar" << 0 << -800.0f << -500.0f << 3100.0f
                                                          << -500.0f << 0.0f;
    }

    void hitBeyondAnEdge()
    {
        QFETCH(int, level);
        QFETCH(QString, name);
        QFETCH(int, index);
        QFETCH(float, vehicleLeft);
        QFETCH(float, turtleLeft);
        QFETCH(float, turtleTop);
        QFETCH(float, treadLeft);
        QFETCH(float, clampedLeft);

        auto game = test::newGame(level);
        test::parkTraffic(*game, level);
        ui::Sprite &car = vehicle(*game, name, index);
        car.setLeft(vehicleLeft);
        ui::Sprite &turtle = test::sprite(*game, "imgTurtle");
        turtle.moveTo(turtleLeft, turtleTop);

        game->checkTurtle();

        QVERIFY(isRunOver(*game));
        const ui::Sprite &tread = test::sprite(*game, "imgTread");
        // The tread comes from the turtle's Left before the clamp, and the clamp moves only the
        // turtle.
        QCOMPARE(tread.left(), treadLeft);
        QCOMPARE(tread.top(), car.top());
        QCOMPARE(turtle.left(), clampedLeft);
        // The clamp here is horizontal only; the turtle's Top is left as it was.
        QCOMPARE(turtle.top(), turtleTop);
    }
};

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, so the sprites need no window
// system.
QTEST_GUILESS_MAIN(Collision)
#include "tst_collision.moc"
