// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

// The end of every check tick: the goal test ("Winner!", then the end of the
// game) and the clamps that bring the turtle back from beyond an edge.

#include "levels/pictures.h"
#include "support/lanes.h"
#include "support/levelfixture.h"
#include "ui/keys.h"
#include "ui/messagebox.h"
#include "ui/playfield.h"
#include "ui/timer.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QtTest>

namespace {

constexpr float kStartTop[] = {0, 4380, 4860, 4920};

} // namespace

class Goal : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("Vandrel")); }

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

        QTest::newRow("Level 1 from 4380 wins at the 14th press, at 180")
            << 1 << false << 4380.0f << 14 << 180.0f << 180.0f;
        QTest::newRow("Level 1 after a Restart, from 4320, wins at the 14th, at 120")
            << 1 << true << 4320.0f << 14 << 120.0f << 120.0f;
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

        auto window = test::loadLevel(level);
        test::parkTraffic(*window, level);
        ui::Sprite &turtle = test::sprite(*window, "imgTurtle");
        const float left = turtle.left();
        const bool restartEnabledInGame = level == 3 && !restartFirst;
        if (restartFirst) {
            window->game().endGame();
            window->game().cmdNewGame_Click();
            QCOMPARE(turtle.top(), startTop);
        } else if (turtle.top() != startTop) {
            turtle.setTop(startTop);
        }

        test::RecordedBoxes boxes;
        int pressesMade = 0;
        float topDuringBox = 0;
        boxes.whileOpen = [&](const test::Box &) {
            topDuringBox = turtle.top();
            QVERIFY(window->Timer1().isHeld());
            QVERIFY(window->Timer2().isHeld());
            QVERIFY2(window->Timer2().isEnabled(), "the game ended before the box was closed");
            QVERIFY(window->Picture1().isEnabled());
            QCOMPARE(window->cmdNewGame().isEnabled(), restartEnabledInGame);
        };

        // A key reaches the handler only while the playfield is enabled.
        while (window->Picture1().isEnabled() && pressesMade < 40) {
            window->game().Picture1_KeyDown(ui::key::Up, 0);
            ++pressesMade;
            window->Timer2().tick();
            if (pressesMade < presses)
                QVERIFY2(boxes.boxes.isEmpty(), qPrintable(QStringLiteral("won at press %1").arg(pressesMade)));
        }

        QCOMPARE(pressesMade, presses);
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].text, QStringLiteral("Winner!"));
        QCOMPARE(boxes.boxes[0].style, ui::kOkOnly);
        QCOMPARE(boxes.boxes[0].caption, QStringLiteral("Vandrel"));
        QCOMPARE(topDuringBox, winningTop);

        QVERIFY(!window->Timer2().isEnabled());
        QVERIFY(!window->Picture1().isEnabled());
        QVERIFY(window->cmdNewGame().isEnabled());
        QVERIFY(window->Timer1().isEnabled());
        QCOMPARE(turtle.picture(), levels::picture(levels::PictureName::Turtle));
        QVERIFY(!test::sprite(*window, "imgTread").isVisible());
        QCOMPARE(turtle.top(), restingTop);
        QCOMPARE(turtle.left(), left);

        // The check timer is off now: later ticks show no second box.
        for (int tick = 0; tick < 10; ++tick)
            window->Timer2().tick();
        QCOMPARE(boxes.boxes.size(), 1);
    }

    void goalLine_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<float>("top");
        QTest::addColumn<bool>("won");

        for (int level = 1; level <= 3; ++level) {
            QTest::addRow("Level %d Top 240 has not won", level) << level << 240.0f << false;
            QTest::addRow("Level %d Top 241 has not won", level) << level << 241.0f << false;
            QTest::addRow("Level %d Top 239 has won", level) << level << 239.0f << true;
            QTest::addRow("Level %d Top 0 has won", level) << level << 0.0f << true;
        }
    }

    void goalLine()
    {
        QFETCH(int, level);
        QFETCH(float, top);
        QFETCH(bool, won);

        test::RecordedBoxes boxes;
        auto window = test::loadLevel(level);
        test::parkTraffic(*window, level);
        ui::Sprite &turtle = test::sprite(*window, "imgTurtle");
        turtle.moveTo(3000, top);

        window->Timer2().tick();

        QCOMPARE(boxes.boxes.size(), won ? 1 : 0);
        QCOMPARE(window->Timer2().isEnabled(), !won);
        QCOMPARE(window->Picture1().isEnabled(), !won);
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

        for (int level = 1; level <= 3; ++level) {
            const float top = kStartTop[level];
            const float beyondLeft = level == 3 ? -500 : -300;
            QTest::addRow("Level %d Left -60 comes back to 0", level) << level << -60.0f << top << 0.0f << top;
            QTest::addRow("Level %d Left -1 comes back to 0", level) << level << -1.0f << top << 0.0f << top;
            QTest::addRow("Level %d Left %g comes back to 0", level, double(beyondLeft))
                << level << beyondLeft << top << 0.0f << top;
            QTest::addRow("Level %d Left 0 stays", level) << level << 0.0f << top << 0.0f << top;
        }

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

        QTest::newRow("Level 1 Top 4440 stays") << 1 << 3000.0f << 4440.0f << 3000.0f << 4440.0f;
        QTest::newRow("Level 1 Top 4441 comes back to 4440") << 1 << 3000.0f << 4441.0f << 3000.0f << 4440.0f;
        QTest::newRow("Level 1 Top 4680 comes back to 4440") << 1 << 3000.0f << 4680.0f << 3000.0f << 4440.0f;
        QTest::newRow("Level 2 Top 4920 stays") << 2 << 3000.0f << 4920.0f << 3000.0f << 4920.0f;
        QTest::newRow("Level 2 Top 5160 comes back to 4920") << 2 << 3000.0f << 5160.0f << 3000.0f << 4920.0f;
        QTest::newRow("Level 3 Top 4980 stays") << 3 << 3000.0f << 4980.0f << 3000.0f << 4980.0f;
        QTest::newRow("Level 3 Top 5420 comes back to 4980") << 3 << 3000.0f << 5420.0f << 3000.0f << 4980.0f;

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

        test::RecordedBoxes boxes;
        auto window = test::loadLevel(level);
        test::parkTraffic(*window, level);
        ui::Sprite &turtle = test::sprite(*window, "imgTurtle");
        turtle.moveTo(left, top);

        window->Timer2().tick();

        QCOMPARE(turtle.left(), clampedLeft);
        QCOMPARE(turtle.top(), clampedTop);
        QVERIFY(boxes.boxes.isEmpty());
        QVERIFY(window->Timer2().isEnabled());
    }

    // Once the game is over the check timer is off, and a turtle beyond an edge
    // stays there, however long the window runs. While the game runs, the same
    // turtle is brought back by the running check timer.
    void clampsOnlyWhileTheGameRuns_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("over");
        QTest::addColumn<float>("left");
        QTest::addColumn<float>("top");
        QTest::addColumn<float>("clampedLeft");
        QTest::addColumn<float>("clampedTop");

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

        auto window = test::loadLevel(level);
        test::parkTraffic(*window, level);
        ui::Sprite &turtle = test::sprite(*window, "imgTurtle");
        if (over)
            window->game().endGame();
        turtle.moveTo(left, top);

        if (over) {
            for (int tick = 0; tick < 20; ++tick)
                window->Timer2().tick();
            QTest::qWait(60);
        }
        QTRY_COMPARE_WITH_TIMEOUT(turtle.left(), clampedLeft, 1000);
        QTRY_COMPARE_WITH_TIMEOUT(turtle.top(), clampedTop, 1000);
    }
};

QTEST_MAIN(Goal)
#include "tst_goal.moc"
