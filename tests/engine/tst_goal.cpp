// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

// The end of every check tick: the goal test (the win is announced, then the
// game ends) and the clamps that bring the turtle back from beyond an edge.

#include "engine/game.h"
#include "levels/pictures.h"
#include "tests/support/game.h"
#include "tests/support/lanes.h"
#include "ui/timer.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Indexed by the level number, so element 0 only pads; each entry is the turtle's Top at the start
// of that level, used as the Top of the left-edge rows.
constexpr float kStartTop[] = {0, 4380, 4860, 4920};

// Ends the game the way a player can without leaving the turtle's column: the
// turtle reaches the far side.
void winInItsColumn(engine::Game &game)
{
    // Top 0 is past the goal line on every level, and the Left is left alone, so the win happens
    // in the turtle's own column.
    test::sprite(game, "imgTurtle").setTop(0);
    game.checkTurtle();
}

} // namespace

// Each slot builds a fresh game, parks the traffic, moves the turtle or presses Up, and watches
// the check timer, the won() signal and the turtle's place.
class Goal : public QObject
{
    Q_OBJECT

private slots:
    // Up is pressed again and again, with a check tick after every press, and no
    // vehicle anywhere near.
    void upPressesToWin_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("restartFirst");
        QTest::addColumn<float>("startTop");
        QTest::addColumn<int>("presses");
        QTest::addColumn<float>("winningTop");
        QTest::addColumn<float>("restingTop");

        // Each press on Levels 1 and 2 moves the turtle 300 twips up, and on Level 3 500 twips:
        // 4380 minus 14 times 300 is 180. A turtle at 180 has won on Level 1, while 240 (the 14th
        // press from 4440) has not yet.
        QTest::newRow("Level 1 from 4380 wins at the 14th press, at 180")
            << 1 << false << 4380.0f << 14 << 180.0f << 180.0f;
        // A Restart on Level 1 puts the turtle at 4320 and not at 4380; on Levels 2 and 3 it puts
        // it back at the same start.
        QTest::newRow("Level 1 after a Restart, from 4320, wins at the 14th, at 120")
            << 1 << true << 4320.0f << 14 << 120.0f << 120.0f;
        // -60 lies beyond the top edge: the tick that announces the win still clamps the turtle
        // back to 0.
        QTest::newRow("Level 1 from the bottom limit 4440 wins at the 15th, at -60, and rests at 0")
            << 1 << false << 4440.0f << 15 << -60.0f << 0.0f;
        QTest::newRow("Level 2 from 4860 wins at the 16th press, at 60")
            << 2 << false << 4860.0f << 16 << 60.0f << 60.0f;
        QTest::newRow("Level 2 after a Restart, from 4860, the same")
            << 2 << true << 4860.0f << 16 << 60.0f << 60.0f;
        QTest::newRow("Level 3 from 4920 wins at the 10th press, at -80, and rests at 0")
            << 3 << false << 4920.0f << 10 << -80.0f << 0.0f;
        QTest::newRow("Level 3 after a Restart, from 4920, the same")
            << 3 << true << 4920.0f << 10 << -80.0f << 0.0f;
    }

    void upPressesToWin()
    {
        QFETCH(int, level);
        QFETCH(bool, restartFirst);
        QFETCH(float, startTop);
        QFETCH(int, presses);
        QFETCH(float, winningTop);
        QFETCH(float, restingTop);

        auto game = test::newGame(level);
        test::parkTraffic(*game, level);
        ui::Sprite &turtle = test::sprite(*game, "imgTurtle");
        const float left = turtle.left();
        // Restart is expected to be enabled during play only on Level 3 before any Restart; in
        // every other row it is disabled until the game ends.
        const bool restartEnabledInGame = level == 3 && !restartFirst;
        // With restartFirst the game is won once and restarted, and the Restart itself must put
        // the turtle at startTop.
        if (restartFirst) {
            winInItsColumn(*game);
            QVERIFY(!game->isPlaying());
            game->restart();
            QCOMPARE(turtle.top(), startTop);
        } else if (turtle.top() != startTop) {
            turtle.setTop(startTop);
        }

        // The slot connected to won() shows "Winner!": until it returns, the game
        // is still on.
        QSignalSpy wins(game.get(), &engine::Game::won);
        int pressesMade = 0;
        float topAtWin = 0;
        // This slot is connected after the spy and runs inside the tick, so it sees the turtle's
        // Top at the moment of the win and the state before the game ends.
        connect(game.get(), &engine::Game::won, game.get(), [&] {
            topAtWin = turtle.top();
            QVERIFY2(game->checkTimer().isEnabled(), "the game ended before the win was announced");
            QVERIFY(game->isPlaying());
            QCOMPARE(game->isRestartEnabled(), restartEnabledInGame);
        });

        // A key acts only while the game is playing.
        while (game->isPlaying() && pressesMade < 40) {
            game->handleKey(Qt::Key_Up);
            ++pressesMade;
            // A check tick after every press is what runs the goal test and the clamps.
            game->checkTimer().tick();
            // Before the expected press no win may be announced, which pins the goal line between
            // two press positions.
            if (pressesMade < presses)
                QVERIFY2(wins.isEmpty(), qPrintable(QStringLiteral("won at press %1").arg(pressesMade)));
        }

        QCOMPARE(pressesMade, presses);
        QCOMPARE(wins.count(), 1);
        QCOMPARE(topAtWin, winningTop);

        QVERIFY(!game->checkTimer().isEnabled());
        QVERIFY(!game->isPlaying());
        QVERIFY(game->isRestartEnabled());
        QVERIFY(game->trafficTimer().isEnabled());
        // A win leaves the live picture and no tread, unlike a death.
        QCOMPARE(turtle.picture(), levels::picture(levels::PictureName::Turtle));
        QVERIFY(!test::sprite(*game, "imgTread").isVisible());
        // restingTop differs from winningTop only where the win lay beyond the top edge and was
        // clamped.
        QCOMPARE(turtle.top(), restingTop);
        QCOMPARE(turtle.left(), left);

        // The check timer is off now: later ticks announce no second win.
        for (int tick = 0; tick < 10; ++tick)
            game->checkTimer().tick();
        QCOMPARE(wins.count(), 1);
    }

    // The rows come from test::addGoalLineRows and must give the level, top and won columns
    // fetched below.
    void goalLine_data() { test::addGoalLineRows(); }

    void goalLine()
    {
        QFETCH(int, level);
        QFETCH(float, top);
        QFETCH(bool, won);

        auto game = test::newGame(level);
        QSignalSpy wins(game.get(), &engine::Game::won);
        test::parkTraffic(*game, level);
        ui::Sprite &turtle = test::sprite(*game, "imgTurtle");
        // Left 3000 keeps the turtle clear of both side clamps.
        turtle.moveTo(3000, top);

        game->checkTimer().tick();

        QCOMPARE(wins.count(), won ? 1 : 0);
        QCOMPARE(game->checkTimer().isEnabled(), !won);
        QCOMPARE(game->isPlaying(), !won);
        // The Top must not change, so every row's Top lies where no clamp moves it.
        QCOMPARE(turtle.top(), top);
    }

    // One check tick with the turtle where a key step may have taken it.
    void edgeClamps_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<float>("left");
        QTest::addColumn<float>("top");
        QTest::addColumn<float>("clampedLeft");
        QTest::addColumn<float>("clampedTop");

        // Each level gets the same four left-edge rows: any negative Left comes back to 0, and 0
        // itself stays.
        for (int level = 1; level <= 3; ++level) {
            const float top = kStartTop[level];
            const float beyondLeft = level == 3 ? -500 : -300;
            QTest::addRow("Level %d Left -60 comes back to 0", level) << level << -60.0f << top << 0.0f << top;
            QTest::addRow("Level %d Left -1 comes back to 0", level) << level << -1.0f << top << 0.0f << top;
            QTest::addRow("Level %d Left %g comes back to 0", level, double(beyondLeft))
                << level << beyondLeft << top << 0.0f << top;
            QTest::addRow("Level %d Left 0 stays", level) << level << 0.0f << top << 0.0f << top;
        }

        // The right limit is a hard border: Level 1 keeps 7515 and sends 7516 back to 7200, 315
        // twips short of the limit; Level 2 does the same with 7155 and 6840, while Level 3 sends
        // 6676 back to its limit, 6675.
        QTest::newRow("Level 1 Left 7200 stays") << 1 << 7200.0f << 4380.0f << 7200.0f << 4380.0f;
        QTest::newRow("Level 1 Left 7440, partly beyond, stays") << 1 << 7440.0f << 4380.0f << 7440.0f << 4380.0f;
        QTest::newRow("Level 1 Left 7500, 15 twips left in sight, stays")
            << 1 << 7500.0f << 4380.0f << 7500.0f << 4380.0f;
        QTest::newRow("Level 1 Left 7515, on the edge, stays") << 1 << 7515.0f << 4380.0f << 7515.0f << 4380.0f;
        QTest::newRow("Level 1 Left 7516 comes back to 7200") << 1 << 7516.0f << 4380.0f << 7200.0f << 4380.0f;
        QTest::newRow("Level 1 Left 7740 comes back to 7200") << 1 << 7740.0f << 4380.0f << 7200.0f << 4380.0f;
        QTest::newRow("Level 2 Left 7155, on the edge, stays") << 2 << 7155.0f << 4860.0f << 7155.0f << 4860.0f;
        QTest::newRow("Level 2 Left 7156 comes back to 6840") << 2 << 7156.0f << 4860.0f << 6840.0f << 4860.0f;
        QTest::newRow("Level 2 Left 7440 comes back to 6840") << 2 << 7440.0f << 4860.0f << 6840.0f << 4860.0f;
        QTest::newRow("Level 3 Left 6675 stays") << 3 << 6675.0f << 4920.0f << 6675.0f << 4920.0f;
        QTest::newRow("Level 3 Left 6676 comes back to 6675") << 3 << 6676.0f << 4920.0f << 6675.0f << 4920.0f;
        QTest::newRow("Level 3 Left 7175 comes back to 6675") << 3 << 7175.0f << 4920.0f << 6675.0f << 4920.0f;

        // Below the bottom limit the turtle comes back to the limit itself: 4440, 4920 and 4980 on
        // Levels 1 to 3.
        QTest::newRow("Level 1 Top 4440 stays") << 1 << 3000.0f << 4440.0f << 3000.0f << 4440.0f;
        QTest::newRow("Level 1 Top 4441 comes back to 4440") << 1 << 3000.0f << 4441.0f << 3000.0f << 4440.0f;
        QTest::newRow("Level 1 Top 4680 comes back to 4440") << 1 << 3000.0f << 4680.0f << 3000.0f << 4440.0f;
        QTest::newRow("Level 2 Top 4920 stays") << 2 << 3000.0f << 4920.0f << 3000.0f << 4920.0f;
        QTest::newRow("Level 2 Top 5160 comes back to 4920") << 2 << 3000.0f << 5160.0f << 3000.0f << 4920.0f;
        QTest::newRow("Level 3 Top 4980 stays") << 3 << 3000.0f << 4980.0f << 3000.0f << 4980.0f;
        QTest::newRow("Level 3 Top 5420 comes back to 4980") << 3 << 3000.0f << 5420.0f << 3000.0f << 4980.0f;

        // Beyond a corner both clamps act in the same tick.
        QTest::newRow("Level 1 beyond the bottom-left corner comes back to it")
            << 1 << -60.0f << 4680.0f << 0.0f << 4440.0f;
        QTest::newRow("Level 2 beyond the bottom-right corner comes back to it")
            << 2 << 7455.0f << 5220.0f << 6840.0f << 4920.0f;
        QTest::newRow("Level 3 beyond the bottom-right corner comes back to it")
            << 3 << 7175.0f << 5420.0f << 6675.0f << 4980.0f;
    }

    void edgeClamps()
    {
        QFETCH(int, level);
        QFETCH(float, left);
        QFETCH(float, top);
        QFETCH(float, clampedLeft);
        QFETCH(float, clampedTop);

        auto game = test::newGame(level);
        QSignalSpy wins(game.get(), &engine::Game::won);
        QSignalSpy pauses(game.get(), &engine::Game::pauseRequested);
        test::parkTraffic(*game, level);
        ui::Sprite &turtle = test::sprite(*game, "imgTurtle");
        turtle.moveTo(left, top);

        // The tick goes through the check timer, so the clamps run as part of the full check.
        game->checkTimer().tick();

        QCOMPARE(turtle.left(), clampedLeft);
        QCOMPARE(turtle.top(), clampedTop);
        // A clamp asks for no box.
        QVERIFY(wins.isEmpty());
        QVERIFY(pauses.isEmpty());
        QVERIFY(game->checkTimer().isEnabled());
    }

    // Once the game is over the check timer is off, and a turtle beyond an edge
    // stays there, however long the timers run. While the game runs, the same
    // turtle is brought back by the running check timer.
    void clampsOnlyWhileTheGameRuns_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("over");
        QTest::addColumn<float>("left");
        QTest::addColumn<float>("top");
        QTest::addColumn<float>("clampedLeft");
        QTest::addColumn<float>("clampedTop");

        // The rows come in pairs: the same place is clamped while the game runs and kept once it
        // is over.
        QTest::newRow("Level 1 Left -60, game running") << 1 << false << -60.0f << 4380.0f << 0.0f << 4380.0f;
        QTest::newRow("Level 1 Left -60, game over") << 1 << true << -60.0f << 4380.0f << -60.0f << 4380.0f;
        QTest::newRow("Level 1 Top 4680, game running") << 1 << false << 3000.0f << 4680.0f << 3000.0f << 4440.0f;
        QTest::newRow("Level 1 Top 4680, game over") << 1 << true << 3000.0f << 4680.0f << 3000.0f << 4680.0f;
        QTest::newRow("Level 2 Left 7740, game running") << 2 << false << 7740.0f << 4860.0f << 6840.0f << 4860.0f;
        QTest::newRow("Level 2 Left 7740, game over") << 2 << true << 7740.0f << 4860.0f << 7740.0f << 4860.0f;
        QTest::newRow("Level 3 Left 6990, game running") << 3 << false << 6990.0f << 4920.0f << 6675.0f << 4920.0f;
        QTest::newRow("Level 3 Left 6990, game over") << 3 << true << 6990.0f << 4920.0f << 6990.0f << 4920.0f;
        QTest::newRow("Level 3 Top 5420, game over") << 3 << true << 3000.0f << 5420.0f << 3000.0f << 5420.0f;
    }

    void clampsOnlyWhileTheGameRuns()
    {
        QFETCH(int, level);
        QFETCH(bool, over);
        QFETCH(float, left);
        QFETCH(float, top);
        QFETCH(float, clampedLeft);
        QFETCH(float, clampedTop);

        auto game = test::newGame(level);
        test::parkTraffic(*game, level);
        ui::Sprite &turtle = test::sprite(*game, "imgTurtle");
        // Winning first turns the check timer off before the turtle is moved beyond an edge.
        if (over) {
            winInItsColumn(*game);
            QVERIFY(!game->isPlaying());
        }
        turtle.moveTo(left, top);

        // Manual ticks and a short real wait give the stopped game every chance to clamp; the
        // turtle must not move.
        if (over) {
            for (int tick = 0; tick < 20; ++tick)
                game->checkTimer().tick();
            QTest::qWait(60);
        }
        // In the running rows nothing here ticks the timer, so the clamp must come from the real
        // check timer firing within the second; in the over rows the values already match and the
        // comparison passes at once.
        QTRY_COMPARE_WITH_TIMEOUT(turtle.left(), clampedLeft, 1000);
        QTRY_COMPARE_WITH_TIMEOUT(turtle.top(), clampedTop, 1000);
    }
};

// The slots run under a QCoreApplication, with no window system.
QTEST_GUILESS_MAIN(Goal)
#include "tst_goal.moc"
