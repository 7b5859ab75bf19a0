// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

// The states of a game: how it opens, how it ends, and what Restart puts back (and
// what it leaves alone). The window's side of them (the Restart button, the
// playfield's focus) is in tests/app/tst_levelwindow.cpp.

#include "levels/pictures.h"
#include "tests/support/game.h"
#include "tests/support/lanes.h"
#include "ui/timer.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

using levels::PictureName;

constexpr float kRestartTop[] = {0, 4320, 4860, 4920};

// The vehicle is put over the turtle's column and the check runs.
void runOver(engine::Game &game, const char *vehicle, int index, float left)
{
    ui::Sprite &car = test::sprite(game, vehicle, index);
    car.setLeft(left - 100);
    test::sprite(game, "imgTurtle").moveTo(left, car.top() + 100);
    game.checkTurtle();
    QVERIFY2(test::sprite(game, "imgTread").isVisible(), "the turtle was not run over");
}

// The turtle is put past the goal line and the check runs.
void win(engine::Game &game)
{
    test::sprite(game, "imgTurtle").setTop(0);
    game.checkTurtle();
    QVERIFY2(!game.isPlaying(), "the turtle did not win");
}

// What the game has told its window about the keys and Restart.
struct StateSignals
{
    explicit StateSignals(engine::Game &game)
        : playing(&game, &engine::Game::playingChanged)
        , restartEnabled(&game, &engine::Game::restartEnabledChanged)
        , wins(&game, &engine::Game::won)
    {
    }

    QSignalSpy playing;
    QSignalSpy restartEnabled;
    QSignalSpy wins;
};

} // namespace

class Restart : public QObject
{
    Q_OBJECT

private slots:
    void openingState_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<float>("left");
        QTest::addColumn<float>("top");
        QTest::addColumn<bool>("restartEnabled");

        QTest::newRow("Level 1: Restart disabled") << 1 << 3540.0f << 4380.0f << false;
        QTest::newRow("Level 2: Restart disabled") << 2 << 3480.0f << 4860.0f << false;
        QTest::newRow("Level 3: Restart already enabled") << 3 << 3420.0f << 4920.0f << true;
    }

    void openingState()
    {
        QFETCH(int, level);
        QFETCH(float, left);
        QFETCH(float, top);
        QFETCH(bool, restartEnabled);

        auto game = test::newGame(level);
        QVERIFY(game->trafficTimer().isEnabled());
        QCOMPARE(game->trafficTimer().interval(), 50);
        QVERIFY(game->checkTimer().isEnabled());
        QCOMPARE(game->checkTimer().interval(), 1);
        QVERIFY(game->isPlaying());
        QCOMPARE(game->isRestartEnabled(), restartEnabled);

        const ui::Picture live = levels::picture(PictureName::Turtle);
        const ui::Picture dead = levels::picture(PictureName::TurtleDead);
        const ui::Sprite &turtle = test::sprite(*game, "imgTurtle");
        QCOMPARE(turtle.picture(), live);
        QVERIFY(turtle.isVisible());
        QCOMPARE(turtle.left(), left);
        QCOMPARE(turtle.top(), top);
        QVERIFY(!test::sprite(*game, "imgTread").isVisible());
        QCOMPARE(test::sprite(*game, "imgTemp").picture(), live);
        QVERIFY(!test::sprite(*game, "imgTemp").isVisible());
        QCOMPARE(test::sprite(*game, "imgTurtleDead").picture(), dead);
        QVERIFY(!test::sprite(*game, "imgTurtleDead").isVisible());
    }

    // The turtle dies at `left` (beyond the left edge on one row, where the same
    // tick's clamp brings it back to 0) and Restart starts a new game there.
    void restartAfterDeath_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("vehicle");
        QTest::addColumn<int>("index");
        QTest::addColumn<float>("left");
        QTest::addColumn<float>("column");

        QTest::newRow("Level 1 run over by imgCar(0) at 1000") << 1 << "imgCar" << 0 << 1000.0f << 1000.0f;
        QTest::newRow("Level 1 run over by imgSemi(2) beyond the left edge") << 1 << "imgSemi" << 2 << -60.0f << 0.0f;
        QTest::newRow("Level 2 run over by imgBus(1) at 5000") << 2 << "imgBus" << 1 << 5000.0f << 5000.0f;
        QTest::newRow("Level 3 run over by imgSemi at 200") << 3 << "imgSemi" << 0 << 200.0f << 200.0f;
        QTest::newRow("Level 3 run over by imgCar at 6600") << 3 << "imgCar" << 0 << 6600.0f << 6600.0f;
    }

    void restartAfterDeath()
    {
        QFETCH(int, level);
        QFETCH(QString, vehicle);
        QFETCH(int, index);
        QFETCH(float, left);
        QFETCH(float, column);

        auto game = test::newGame(level);
        test::parkTraffic(*game, level);
        runOver(*game, vehicle.toLatin1().constData(), index, left);
        if (QTest::currentTestFailed())
            return;
        const ui::Sprite &tread = test::sprite(*game, "imgTread");
        const float treadLeft = tread.left();
        const float treadTop = tread.top();
        QVERIFY(game->isRestartEnabled());

        StateSignals told(*game);
        game->restart();

        const ui::Sprite &turtle = test::sprite(*game, "imgTurtle");
        QCOMPARE(turtle.picture(), levels::picture(PictureName::Turtle));
        QVERIFY(!tread.isVisible());
        QCOMPARE(tread.left(), treadLeft);
        QCOMPARE(tread.top(), treadTop);
        QCOMPARE(turtle.top(), kRestartTop[level]);
        QCOMPARE(turtle.left(), column);
        QCOMPARE(test::sprite(*game, "imgTemp").picture(), levels::picture(PictureName::Turtle));
        QVERIFY(game->checkTimer().isEnabled());
        QVERIFY(game->isPlaying());
        QVERIFY(!game->isRestartEnabled());
        // The window hears of both, once: it enables the playfield and disables Restart.
        QCOMPARE(told.playing.count(), 1);
        QCOMPARE(told.playing.first().first().toBool(), true);
        QCOMPARE(told.restartEnabled.count(), 1);
        QCOMPARE(told.restartEnabled.first().first().toBool(), false);
    }

    // A win leaves the turtle at the top; Restart brings it down in its column.
    void restartAfterWin_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<float>("left");
        QTest::addColumn<float>("wonAt");

        QTest::newRow("Level 1 won at 0 in column 2000") << 1 << 2000.0f << 0.0f;
        QTest::newRow("Level 2 won at 0 in column 6000") << 2 << 6000.0f << 0.0f;
        QTest::newRow("Level 3 won at -200 in column 100, resting at 0") << 3 << 100.0f << 0.0f;
    }

    void restartAfterWin()
    {
        QFETCH(int, level);
        QFETCH(float, left);
        QFETCH(float, wonAt);

        auto game = test::newGame(level);
        StateSignals told(*game);
        test::parkTraffic(*game, level);
        ui::Sprite &turtle = test::sprite(*game, "imgTurtle");
        turtle.moveTo(left, 300);
        game->handleKey(Qt::Key_Up);
        game->checkTurtle();
        QCOMPARE(told.wins.count(), 1);
        QCOMPARE(turtle.top(), wonAt);
        QVERIFY(game->isRestartEnabled());

        game->restart();

        QCOMPARE(turtle.top(), kRestartTop[level]);
        QCOMPARE(turtle.left(), left);
        QCOMPARE(turtle.picture(), levels::picture(PictureName::Turtle));
        QVERIFY(!test::sprite(*game, "imgTread").isVisible());
        QVERIFY(game->checkTimer().isEnabled());
        QVERIFY(game->isPlaying());
        QVERIFY(!game->isRestartEnabled());
        game->checkTurtle();
        QCOMPARE(told.wins.count(), 1);
    }

    void restartLeavesTheTrafficAlone_data() { test::addLevelRows(); }

    void restartLeavesTheTrafficAlone()
    {
        QFETCH(int, level);
        auto game = test::newGame(level);
        const auto lanes = test::expectedLanes(level);
        QList<float> start;
        for (const test::ExpectedLane &lane : lanes)
            start.append(test::sprite(*game, lane.sprite, lane.index).left());

        for (int tick = 0; tick < 37; ++tick)
            game->advanceTraffic();
        // A win ends the game without touching a vehicle.
        win(*game);
        if (QTest::currentTestFailed())
            return;
        QList<float> before;
        for (const test::ExpectedLane &lane : lanes)
            before.append(test::sprite(*game, lane.sprite, lane.index).left());
        QVERIFY(before != start);

        game->restart();

        for (qsizetype i = 0; i < before.size(); ++i)
            QCOMPARE(test::sprite(*game, lanes[i].sprite, lanes[i].index).left(), before[i]);
        game->advanceTraffic();
        for (qsizetype i = 0; i < before.size(); ++i) {
            QCOMPARE(test::sprite(*game, lanes[i].sprite, lanes[i].index).left(),
                     test::expectedNextLeft(lanes[i], before[i]));
        }
    }

    // A game ends once, whatever ends it and however many things end it in the
    // same tick; and once it is over, the check clock delivers nothing that could
    // end it again.
    void endingTwiceChangesNothing_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("ending");

        for (int level = 1; level <= 3; ++level) {
            QTest::addRow("Level %d, after a death", level) << level << QStringLiteral("death");
            QTest::addRow("Level %d, after a win", level) << level << QStringLiteral("win");
            QTest::addRow("Level %d, run over by two vehicles in one tick", level)
                << level << QStringLiteral("two vehicles");
        }
    }

    void endingTwiceChangesNothing()
    {
        QFETCH(int, level);
        QFETCH(QString, ending);

        auto game = test::newGame(level);
        test::parkTraffic(*game, level);
        const bool restartOffered = game->isRestartEnabled();
        StateSignals told(*game);
        const auto lanes = test::expectedLanes(level);
        if (ending == QLatin1String("death")) {
            runOver(*game, lanes[0].sprite, lanes[0].index, 2000);
        } else if (ending == QLatin1String("win")) {
            win(*game);
        } else {
            // Both vehicles hold the turtle's corner, so the one check ends the
            // game twice.
            test::sprite(*game, "imgTurtle").moveTo(2000, 2000);
            test::sprite(*game, lanes[0].sprite, lanes[0].index).moveTo(1900, 1900);
            test::sprite(*game, lanes[1].sprite, lanes[1].index).moveTo(1950, 1950);
            game->checkTurtle();
        }
        if (QTest::currentTestFailed())
            return;
        const test::GameState over = test::gameState(*game);
        QVERIFY(!over.checking && !over.keys && over.restart);
        QCOMPARE(over.temp, levels::picture(PictureName::Turtle));
        QCOMPARE(told.playing.count(), 1);
        QCOMPARE(told.playing.first().first().toBool(), false);
        // Level 3 offers Restart from the start, so there is nothing to tell.
        QCOMPARE(told.restartEnabled.count(), restartOffered ? 0 : 1);
        for (const QList<QVariant> &enabled : std::as_const(told.restartEnabled))
            QCOMPARE(enabled.first().toBool(), true);
        const qsizetype wins = told.wins.count();

        game->checkTimer().tick();

        QVERIFY(test::gameState(*game) == over);
        QCOMPARE(told.playing.count(), 1);
        QCOMPARE(told.restartEnabled.count(), restartOffered ? 0 : 1);
        QCOMPARE(told.wins.count(), wins);
    }
};

QTEST_GUILESS_MAIN(Restart)
#include "tst_restart.moc"
