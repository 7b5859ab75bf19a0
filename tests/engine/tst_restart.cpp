// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

// The states of a game: how a level window opens, how a game ends, and what
// Restart puts back (and what it leaves alone).

#include "levels/pictures.h"
#include "support/lanes.h"
#include "support/levelfixture.h"
#include "ui/keys.h"
#include "ui/playfield.h"
#include "ui/timer.h"

#include <QApplication>
#include <QPushButton>
#include <QtTest>

namespace {

using levels::PictureName;

constexpr float kRestartTop[] = {0, 4320, 4860, 4920};

void showAndFocus(engine::LevelWindow &window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

// The vehicle is put over the turtle's column and the check tick runs.
void runOver(engine::LevelWindow &window, const char *vehicle, int index, float left)
{
    ui::Sprite &car = test::sprite(window, vehicle, index);
    car.setLeft(left - 100);
    test::sprite(window, "imgTurtle").moveTo(left, car.top() + 100);
    window.Timer2().tick();
    QVERIFY2(test::sprite(window, "imgTread").isVisible(), "the turtle was not run over");
}

struct GameState
{
    bool checking;
    bool keys;
    bool restart;
    float left;
    float top;
    ui::Picture picture;
    bool tread;
    float treadLeft;
    float treadTop;
    ui::Picture temp;

    bool operator==(const GameState &) const = default;
};

GameState gameState(const engine::LevelWindow &window)
{
    const ui::Sprite &turtle = test::sprite(window, "imgTurtle");
    const ui::Sprite &tread = test::sprite(window, "imgTread");
    return {window.Timer2().isEnabled(),
            window.Picture1().isEnabled(),
            window.cmdNewGame().isEnabled(),
            turtle.left(),
            turtle.top(),
            turtle.picture(),
            tread.isVisible(),
            tread.left(),
            tread.top(),
            test::sprite(window, "imgTemp").picture()};
}

} // namespace

class Restart : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("Vandrel")); }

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

        auto window = test::loadLevel(level);
        QVERIFY(window->Timer1().isEnabled());
        QCOMPARE(window->Timer1().interval(), 50);
        QVERIFY(window->Timer2().isEnabled());
        QCOMPARE(window->Timer2().interval(), 1);
        QVERIFY(window->Picture1().isEnabled());
        QCOMPARE(window->cmdNewGame().text(), QStringLiteral("Restart"));
        QCOMPARE(window->cmdNewGame().isEnabled(), restartEnabled);

        const ui::Picture live = levels::picture(PictureName::Turtle);
        const ui::Picture dead = levels::picture(PictureName::TurtleDead);
        const ui::Sprite &turtle = test::sprite(*window, "imgTurtle");
        QCOMPARE(turtle.picture(), live);
        QVERIFY(turtle.isVisible());
        QCOMPARE(turtle.left(), left);
        QCOMPARE(turtle.top(), top);
        QVERIFY(!test::sprite(*window, "imgTread").isVisible());
        QCOMPARE(test::sprite(*window, "imgTemp").picture(), live);
        QVERIFY(!test::sprite(*window, "imgTemp").isVisible());
        QCOMPARE(test::sprite(*window, "imgTurtleDead").picture(), dead);
        QVERIFY(!test::sprite(*window, "imgTurtleDead").isVisible());

        showAndFocus(*window);
        QVERIFY(window->cmdNewGame().isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), &window->Picture1(), 1000);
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

        auto window = test::loadLevel(level);
        test::parkTraffic(*window, level);
        window->Timer1().hold();
        showAndFocus(*window);
        runOver(*window, vehicle.toLatin1().constData(), index, left);
        if (QTest::currentTestFailed())
            return;
        const ui::Sprite &tread = test::sprite(*window, "imgTread");
        const float treadLeft = tread.left();
        const float treadTop = tread.top();
        QVERIFY(window->cmdNewGame().isEnabled());

        QTest::mouseClick(&window->cmdNewGame(), Qt::LeftButton);

        const ui::Sprite &turtle = test::sprite(*window, "imgTurtle");
        QCOMPARE(turtle.picture(), levels::picture(PictureName::Turtle));
        QVERIFY(!tread.isVisible());
        QCOMPARE(tread.left(), treadLeft);
        QCOMPARE(tread.top(), treadTop);
        QCOMPARE(turtle.top(), kRestartTop[level]);
        QCOMPARE(turtle.left(), column);
        QCOMPARE(test::sprite(*window, "imgTemp").picture(), levels::picture(PictureName::Turtle));
        QVERIFY(window->Timer2().isEnabled());
        QVERIFY(window->Picture1().isEnabled());
        QVERIFY(!window->cmdNewGame().isEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), &window->Picture1(), 1000);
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

        test::RecordedBoxes boxes;
        auto window = test::loadLevel(level);
        test::parkTraffic(*window, level);
        ui::Sprite &turtle = test::sprite(*window, "imgTurtle");
        turtle.moveTo(left, 300);
        window->game().Picture1_KeyDown(ui::key::Up, 0);
        window->Timer2().tick();
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(turtle.top(), wonAt);
        QVERIFY(window->cmdNewGame().isEnabled());

        window->game().cmdNewGame_Click();

        QCOMPARE(turtle.top(), kRestartTop[level]);
        QCOMPARE(turtle.left(), left);
        QCOMPARE(turtle.picture(), levels::picture(PictureName::Turtle));
        QVERIFY(!test::sprite(*window, "imgTread").isVisible());
        QVERIFY(window->Timer2().isEnabled());
        QVERIFY(window->Picture1().isEnabled());
        QVERIFY(!window->cmdNewGame().isEnabled());
        window->Timer2().tick();
        QCOMPARE(boxes.boxes.size(), 1);
    }

    void restartLeavesTheTrafficAlone_data()
    {
        QTest::addColumn<int>("level");
        QTest::newRow("Level 1") << 1;
        QTest::newRow("Level 2") << 2;
        QTest::newRow("Level 3") << 3;
    }

    void restartLeavesTheTrafficAlone()
    {
        QFETCH(int, level);
        auto window = test::loadLevel(level);
        const auto lanes = test::expectedLanes(level);
        QList<float> start;
        for (const test::ExpectedLane &lane : lanes)
            start.append(test::sprite(*window, lane.sprite, lane.index).left());

        for (int tick = 0; tick < 37; ++tick)
            window->game().Timer1_Timer();
        window->game().endGame();
        QList<float> before;
        for (const test::ExpectedLane &lane : lanes)
            before.append(test::sprite(*window, lane.sprite, lane.index).left());
        QVERIFY(before != start);

        window->game().cmdNewGame_Click();

        for (qsizetype i = 0; i < before.size(); ++i)
            QCOMPARE(test::sprite(*window, lanes[i].sprite, lanes[i].index).left(), before[i]);
        window->game().Timer1_Timer();
        for (qsizetype i = 0; i < before.size(); ++i) {
            QCOMPARE(test::sprite(*window, lanes[i].sprite, lanes[i].index).left(),
                     test::expectedNextLeft(lanes[i], before[i]));
        }
    }

    // Clicking Restart with the mouse on the shown window. On Levels 1 and 2 it
    // cannot be clicked during the first game; on Level 3 it can, once.
    void restartButtonDuringTheFirstGame_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("clickable");

        QTest::newRow("Level 1: not during the first game") << 1 << false;
        QTest::newRow("Level 2: not during the first game") << 2 << false;
        QTest::newRow("Level 3: during the first game") << 3 << true;
    }

    void restartButtonDuringTheFirstGame()
    {
        QFETCH(int, level);
        QFETCH(bool, clickable);

        auto window = test::loadLevel(level);
        test::parkTraffic(*window, level);
        window->Timer1().hold();
        showAndFocus(*window);
        ui::Sprite &turtle = test::sprite(*window, "imgTurtle");
        QPushButton &restart = window->cmdNewGame();

        window->game().Picture1_KeyDown(ui::key::Up, 0);
        const float stepped = turtle.top();
        QTest::mouseClick(&restart, Qt::LeftButton);
        QCOMPARE(turtle.top(), clickable ? kRestartTop[level] : stepped);
        QVERIFY(!restart.isEnabled());

        // From here on the button waits for the end of the game on every level.
        window->game().Picture1_KeyDown(ui::key::Up, 0);
        const float steppedAgain = turtle.top();
        QTest::mouseClick(&restart, Qt::LeftButton);
        QCOMPARE(turtle.top(), steppedAgain);

        window->game().endGame();
        QVERIFY(restart.isEnabled());
        QTest::mouseClick(&restart, Qt::LeftButton);
        QCOMPARE(turtle.top(), kRestartTop[level]);
        QVERIFY(!restart.isEnabled());
        QVERIFY(window->Timer2().isEnabled());
    }

    // Ending a game that has already ended changes nothing at all.
    void endingTwiceChangesNothing_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("death");

        for (int level = 1; level <= 3; ++level) {
            QTest::addRow("Level %d, after a death", level) << level << true;
            QTest::addRow("Level %d, after a plain end", level) << level << false;
        }
    }

    void endingTwiceChangesNothing()
    {
        QFETCH(int, level);
        QFETCH(bool, death);

        auto window = test::loadLevel(level);
        test::parkTraffic(*window, level);
        const test::ExpectedLane &firstLane = test::expectedLanes(level).front();
        if (death)
            runOver(*window, firstLane.sprite, firstLane.index, 2000);
        else
            window->game().endGame();
        const GameState over = gameState(*window);
        QVERIFY(!over.checking && !over.keys && over.restart);

        window->game().endGame();
        QVERIFY(gameState(*window) == over);
    }

    // Once a game has ended, the keys a player may still be pressing do nothing:
    // not at once, and not after the window has been left and activated again.
    // Only a click on Restart, or Tab to it and Space, starts a new game.
    void noKeyRestartsAFinishedGame_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("death");
        for (int level = 1; level <= 3; ++level) {
            QTest::addRow("Level %d, after a death", level) << level << true;
            QTest::addRow("Level %d, after a win", level) << level << false;
        }
    }

    void noKeyRestartsAFinishedGame()
    {
        QFETCH(int, level);
        QFETCH(bool, death);

        test::RecordedBoxes boxes;
        auto window = test::loadLevel(level);
        test::parkTraffic(*window, level);
        showAndFocus(*window);
        QCOMPARE(QApplication::focusWidget(), &window->Picture1());
        if (death) {
            const test::ExpectedLane &firstLane = test::expectedLanes(level).front();
            runOver(*window, firstLane.sprite, firstLane.index, 2000);
        } else {
            test::sprite(*window, "imgTurtle").setTop(0);
            window->Timer2().tick();
            QCOMPARE(boxes.boxes.size(), 1);
        }
        const GameState over = gameState(*window);
        QVERIFY(!over.checking && !over.keys && over.restart);
        QVERIFY(QApplication::focusWidget() != &window->cmdNewGame());

        const auto pressEverything = [&] {
            for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Up, Qt::Key_P}) {
                QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
                QTest::keyClick(target, key);
            }
        };
        pressEverything();
        QVERIFY(gameState(*window) == over);

        // Another window takes the activation, then this one gets it back.
        QWidget other;
        other.show();
        QApplication::setActiveWindow(&other);
        QVERIFY(QTest::qWaitForWindowActive(&other));
        other.hide();
        QApplication::setActiveWindow(window.get());
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QVERIFY(QApplication::focusWidget() != &window->cmdNewGame());
        pressEverything();
        QVERIFY(gameState(*window) == over);

        // Tab to Restart and Space: a new game, with the keys back on the road.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window.get(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), &window->cmdNewGame());
        QTest::keyClick(&window->cmdNewGame(), Qt::Key_Space);
        QVERIFY(window->Timer2().isEnabled());
        QCOMPARE(QApplication::focusWidget(), &window->Picture1());
    }
};

QTEST_MAIN(Restart)
#include "tst_restart.moc"
