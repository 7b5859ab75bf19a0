// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

// A level window around its game: real key presses through the playfield (the
// modifiers stripped on the way), the playfield and the Restart button following
// the game, the keyboard focus when a game ends and after Restart, the boxes the
// game asks for as the window shows them with its timers held, and a new game on
// every opening. The rules themselves are tested without a window in tests/engine/.

#include "app/levelwindow.h"
#include "engine/game.h"
#include "levels/pictures.h"
#include "tests/support/lanes.h"
#include "tests/support/levelwindow.h"
#include "ui/playfieldview.h"
#include "ui/timer.h"

#include <QApplication>
#include <QPushButton>
#include <QScopeGuard>
#include <QtTest>

namespace {

using levels::PictureName;

// How far one arrow key moves the turtle, and where Restart puts it, by level.
constexpr float kRestartTop[] = {0, 4320, 4860, 4920};

// Shows the window, active, with every vehicle parked out of the way and the
// traffic held, so that nothing but the test moves.
void showWithoutTraffic(app::LevelWindow &window, int level)
{
    test::parkTraffic(window.game(), level);
    window.game().trafficTimer().hold();
    test::showAndFocus(window);
}

// The same, with the playfield holding the focus and the turtle out on the road
// where no edge or vehicle touches it.
void showForKeys(app::LevelWindow &window, int level)
{
    test::sprite(window, "imgTurtle").moveTo(3000, 3000);
    showWithoutTraffic(window, level);
    if (QTest::currentTestFailed())
        return;
    window.playfield().setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(window.playfield().hasFocus(), 1000);
}

// The vehicle is put over the turtle's column and the check timer ticks.
void runOver(app::LevelWindow &window, const char *vehicle, int index, float left)
{
    ui::Sprite &car = test::sprite(window, vehicle, index);
    car.setLeft(left - 100);
    test::sprite(window, "imgTurtle").moveTo(left, car.top() + 100);
    window.game().checkTimer().tick();
    QVERIFY2(test::sprite(window, "imgTread").isVisible(), "the turtle was not run over");
}

// Ends the game with a vehicle over the turtle where it stands.
void runOverWhereItStands(app::LevelWindow &window, int level)
{
    const test::ExpectedLane &lane = test::expectedLanes(level).front();
    const ui::Sprite &turtle = test::sprite(window, "imgTurtle");
    test::sprite(window, lane.sprite, lane.index).moveTo(turtle.left() - 100, turtle.top() - 100);
    window.game().checkTimer().tick();
    QVERIFY2(test::sprite(window, "imgTread").isVisible(), "the turtle was not run over");
}

QList<float> vehicleLefts(const app::LevelWindow &window, int level)
{
    QList<float> lefts;
    for (const test::ExpectedLane &lane : test::expectedLanes(level))
        lefts.append(test::sprite(window, lane.sprite, lane.index).left());
    return lefts;
}

// What must hold while a box of the window is open: it opens over a running game,
// one at a time, and both timers are held, so that the ticks their clocks try,
// with real time passing, change nothing.
void checkWhileOpen(app::LevelWindow &window, int &openBoxes)
{
    ++openBoxes;
    const auto closing = qScopeGuard([&] { --openBoxes; });
    QCOMPARE(openBoxes, 1);
    engine::Game &game = window.game();
    QVERIFY(game.trafficTimer().isEnabled() && game.trafficTimer().isHeld());
    QVERIFY(game.checkTimer().isEnabled() && game.checkTimer().isHeld());
    QVERIFY(window.playfield().isEnabled());

    const test::SceneState before = test::snapshot(game.scene());
    game.trafficTimer().tick();
    game.checkTimer().tick();
    QTest::qWait(120);
    QVERIFY(test::snapshot(game.scene()) == before);
}

} // namespace

class LevelWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { test::useApplicationName(); }

    void opensWithTheKeysOnTheRoad_data() { test::addRestartAtOpeningRows(); }

    void opensWithTheKeysOnTheRoad()
    {
        QFETCH(int, level);
        QFETCH(bool, restartEnabled);

        auto window = test::loadLevel(level);
        QVERIFY(window->playfield().isEnabled());
        QCOMPARE(window->restartButton().text(), QStringLiteral("Restart"));
        QCOMPARE(window->restartButton().isEnabled(), restartEnabled);

        test::showAndFocus(*window);
        QVERIFY(window->restartButton().isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), &window->playfield(), 1000);
    }

    // Key presses through the window system, on the shown window. Modifiers
    // change nothing: an arrow moves the turtle and P pauses with any of them.
    void realKeyPresses_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<float>("dx");
        QTest::addColumn<float>("dy");
        QTest::addColumn<int>("pauses");

        const struct
        {
            const char *name;
            Qt::KeyboardModifiers bits;
        } modifiers[] = {{"", Qt::NoModifier},
                         {"Shift+", Qt::ShiftModifier},
                         {"Ctrl+", Qt::ControlModifier},
                         {"Alt+", Qt::AltModifier},
                         {"Shift+Ctrl+Alt+", Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier}};
        for (int level = 1; level <= 3; ++level) {
            for (const test::Arrow &arrow : test::kArrows) {
                for (const auto &modifier : modifiers) {
                    QTest::addRow("Level %d %s%s moves %g", level, modifier.name, arrow.name, double(test::kStep[level]))
                        << level << arrow.key << modifier.bits << arrow.dx * test::kStep[level] << arrow.dy * test::kStep[level]
                        << 0;
                }
            }
        }

        const Qt::KeyboardModifiers none = Qt::NoModifier;
        QTest::newRow("Level 1 P") << 1 << Qt::Key_P << none << 0.0f << 0.0f << 1;
        QTest::newRow("Level 1 Shift+P") << 1 << Qt::Key_P << Qt::KeyboardModifiers(Qt::ShiftModifier) << 0.0f
                                         << 0.0f << 1;
        QTest::newRow("Level 2 Pause") << 2 << Qt::Key_Pause << none << 0.0f << 0.0f << 1;
        QTest::newRow("Level 1 A") << 1 << Qt::Key_A << none << 0.0f << 0.0f << 0;
        QTest::newRow("Level 1 7") << 1 << Qt::Key_7 << none << 0.0f << 0.0f << 0;
        QTest::newRow("Level 1 Space") << 1 << Qt::Key_Space << none << 0.0f << 0.0f << 0;
        QTest::newRow("Level 1 Enter") << 1 << Qt::Key_Return << none << 0.0f << 0.0f << 0;
        QTest::newRow("Level 3 Escape") << 3 << Qt::Key_Escape << none << 0.0f << 0.0f << 0;
        for (int level = 1; level <= 3; ++level) {
            QTest::addRow("Level %d Shift+Q", level)
                << level << Qt::Key_Q << Qt::KeyboardModifiers(Qt::ShiftModifier) << 0.0f << 0.0f << 0;
            QTest::addRow("Level %d Ctrl+O", level)
                << level << Qt::Key_O << Qt::KeyboardModifiers(Qt::ControlModifier) << 0.0f << 0.0f << 0;
        }
    }

    void realKeyPresses()
    {
        QFETCH(int, level);
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(float, dx);
        QFETCH(float, dy);
        QFETCH(int, pauses);

        test::RecordedBoxes boxes;
        auto window = test::loadLevel(level);
        showForKeys(*window, level);
        if (QTest::currentTestFailed())
            return;
        ui::Sprite &turtle = test::sprite(*window, "imgTurtle");

        QTest::keyClick(&window->playfield(), key, modifiers);

        QCOMPARE(turtle.left(), 3000 + dx);
        QCOMPARE(turtle.top(), 3000 + dy);
        QCOMPARE(boxes.boxes.size(), pauses);
        for (const test::Box &box : std::as_const(boxes.boxes))
            QCOMPARE(box.text, QStringLiteral("Paused"));
        QVERIFY(window->isVisible());
        QVERIFY(window->playfield().hasFocus());
        QVERIFY(window->playfield().isEnabled());
        QVERIFY(window->game().trafficTimer().isEnabled() && window->game().checkTimer().isEnabled());
    }

    // The box is the whole pause: while it is open both timers are held and
    // deliver nothing, even with real time passing; afterwards they run again.
    void pauseKeyShowsOneBox_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");

        for (int level = 1; level <= 3; ++level) {
            QTest::addRow("Level %d P", level) << level << Qt::Key_P << Qt::KeyboardModifiers();
            QTest::addRow("Level %d Shift+P", level) << level << Qt::Key_P << Qt::KeyboardModifiers(Qt::ShiftModifier);
            QTest::addRow("Level %d Ctrl+P", level) << level << Qt::Key_P << Qt::KeyboardModifiers(Qt::ControlModifier);
            QTest::addRow("Level %d Pause", level) << level << Qt::Key_Pause << Qt::KeyboardModifiers();
        }
    }

    void pauseKeyShowsOneBox()
    {
        QFETCH(int, level);
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);

        auto window = test::loadLevel(level);
        engine::Game &game = window->game();
        ui::Sprite &turtle = test::sprite(*window, "imgTurtle");
        turtle.moveTo(3000, 3000); // on the road: a check tick would find vehicles near
        // Held while the window comes up, so that the traffic stands still until
        // the key.
        game.trafficTimer().hold();
        game.checkTimer().hold();
        test::showAndFocus(*window);
        game.trafficTimer().release();
        game.checkTimer().release();
        if (QTest::currentTestFailed())
            return;
        const float left = turtle.left();
        const float top = turtle.top();
        const QList<float> traffic = vehicleLefts(*window, level);

        test::RecordedBoxes boxes;
        int openBoxes = 0;
        bool checkedWhileOpen = false;
        boxes.whileOpen = [&](const test::Box &) {
            checkWhileOpen(*window, openBoxes);
            QCOMPARE(vehicleLefts(*window, level), traffic);
            QCOMPARE(turtle.left(), left);
            QCOMPARE(turtle.top(), top);
            checkedWhileOpen = true;
        };

        QTest::keyClick(&window->playfield(), key, modifiers);

        QVERIFY(checkedWhileOpen);
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].text, QStringLiteral("Paused"));
        QCOMPARE(boxes.boxes[0].caption, QStringLiteral("Vandrel"));
        QCOMPARE(boxes.boxes[0].icon, QMessageBox::Information);
        QCOMPARE(vehicleLefts(*window, level), traffic);
        QCOMPARE(turtle.left(), left);
        QCOMPARE(turtle.top(), top);

        // Closed: the timers deliver their ticks again.
        QVERIFY(!game.trafficTimer().isHeld());
        QVERIFY(!game.checkTimer().isHeld());
        game.trafficTimer().tick();
        QVERIFY(vehicleLefts(*window, level) != traffic);
    }

    // The "Winner!" box opens before the game ends and before the clamps bring
    // the turtle back onto the playfield; while it is open nothing moves and no
    // second box opens.
    void winnerBoxShowsOnceWhileTheTimersWait_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<float>("topWhileOpen");

        QTest::newRow("Level 1 past the goal line at 0") << 1 << 0.0f;
        QTest::newRow("Level 2 past the goal line at 0") << 2 << 0.0f;
        QTest::newRow("Level 3 past the goal line at -200") << 3 << -200.0f;
    }

    void winnerBoxShowsOnceWhileTheTimersWait()
    {
        QFETCH(int, level);
        QFETCH(float, topWhileOpen);

        test::RecordedBoxes boxes;
        auto window = test::loadLevel(level);
        engine::Game &game = window->game();
        test::parkTraffic(game, level);
        ui::Sprite &turtle = test::sprite(*window, "imgTurtle");
        turtle.moveTo(2000, 300);
        game.handleKey(Qt::Key_Up);

        int openBoxes = 0;
        bool checkedWhileOpen = false;
        boxes.whileOpen = [&](const test::Box &) {
            QCOMPARE(turtle.top(), topWhileOpen);
            checkWhileOpen(*window, openBoxes);
            checkedWhileOpen = true;
        };

        game.checkTimer().tick();

        QVERIFY(checkedWhileOpen);
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].text, QStringLiteral("Winner!"));
        QCOMPARE(boxes.boxes[0].icon, QMessageBox::NoIcon);
        QCOMPARE(boxes.boxes[0].caption, QStringLiteral("Vandrel"));
        QCOMPARE(turtle.top(), 0.0f);
        QVERIFY(!window->playfield().isEnabled());
        QVERIFY(window->restartButton().isEnabled());
        QVERIFY(!game.checkTimer().isEnabled());
    }

    // Once a game has ended the playfield is disabled, and no key reaches the
    // game until Restart, which hands the keys back.
    void keysDoNothingOnceTheGameIsOver_data() { test::addGameKeyRows(); }

    void keysDoNothingOnceTheGameIsOver()
    {
        QFETCH(int, level);
        QFETCH(Qt::Key, key);

        test::RecordedBoxes boxes;
        auto window = test::loadLevel(level);
        showForKeys(*window, level);
        if (QTest::currentTestFailed())
            return;
        ui::Sprite &turtle = test::sprite(*window, "imgTurtle");

        runOverWhereItStands(*window, level);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!window->playfield().isEnabled());
        QTest::keyClick(&window->playfield(), key);

        QCOMPARE(turtle.left(), 3000.0f);
        QCOMPARE(turtle.top(), 3000.0f);
        QVERIFY(boxes.boxes.isEmpty());

        // Restart hands the keys back.
        window->restartButton().click();
        QVERIFY(window->playfield().isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(window->playfield().hasFocus(), 1000);
        const float restartTop = turtle.top();
        QTest::keyClick(&window->playfield(), Qt::Key_Up);
        QCOMPARE(turtle.top(), restartTop - test::kStep[level]);
    }

    // After a death, a click on Restart starts a new game with the playfield
    // enabled, Restart disabled and the keys on the road.
    void restartButtonStartsANewGame_data() { test::addLevelRows(); }

    void restartButtonStartsANewGame()
    {
        QFETCH(int, level);

        auto window = test::loadLevel(level);
        showWithoutTraffic(*window, level);
        if (QTest::currentTestFailed())
            return;
        const test::ExpectedLane &firstLane = test::expectedLanes(level).front();
        runOver(*window, firstLane.sprite, firstLane.index, 2000);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!window->playfield().isEnabled());
        QVERIFY(window->restartButton().isEnabled());

        QTest::mouseClick(&window->restartButton(), Qt::LeftButton);

        QCOMPARE(test::sprite(*window, "imgTurtle").top(), kRestartTop[level]);
        QCOMPARE(test::sprite(*window, "imgTurtle").picture(), levels::picture(PictureName::Turtle));
        QVERIFY(window->game().checkTimer().isEnabled());
        QVERIFY(window->playfield().isEnabled());
        QVERIFY(!window->restartButton().isEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), &window->playfield(), 1000);
    }

    // Clicking Restart with the mouse on the shown window. On Levels 1 and 2 it
    // cannot be clicked during the first game; on Level 3 it can, once.
    void restartButtonDuringTheFirstGame_data() { test::addRestartAtOpeningRows(); }

    void restartButtonDuringTheFirstGame()
    {
        QFETCH(int, level);
        QFETCH(bool, restartEnabled);

        auto window = test::loadLevel(level);
        showWithoutTraffic(*window, level);
        if (QTest::currentTestFailed())
            return;
        ui::Sprite &turtle = test::sprite(*window, "imgTurtle");
        QPushButton &restart = window->restartButton();

        window->game().handleKey(Qt::Key_Up);
        const float stepped = turtle.top();
        QTest::mouseClick(&restart, Qt::LeftButton);
        QCOMPARE(turtle.top(), restartEnabled ? kRestartTop[level] : stepped);
        QVERIFY(!restart.isEnabled());

        // From here on the button waits for the end of the game on every level.
        window->game().handleKey(Qt::Key_Up);
        const float steppedAgain = turtle.top();
        QTest::mouseClick(&restart, Qt::LeftButton);
        QCOMPARE(turtle.top(), steppedAgain);

        runOverWhereItStands(*window, level);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(restart.isEnabled());
        QTest::mouseClick(&restart, Qt::LeftButton);
        QCOMPARE(turtle.top(), kRestartTop[level]);
        QVERIFY(!restart.isEnabled());
        QVERIFY(window->game().checkTimer().isEnabled());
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
        test::parkTraffic(window->game(), level);
        test::showAndFocus(*window);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(QApplication::focusWidget(), &window->playfield());
        if (death) {
            const test::ExpectedLane &firstLane = test::expectedLanes(level).front();
            runOver(*window, firstLane.sprite, firstLane.index, 2000);
        } else {
            test::sprite(*window, "imgTurtle").setTop(0);
            window->game().checkTimer().tick();
            QCOMPARE(boxes.boxes.size(), 1);
        }
        const test::GameState over = test::gameState(*window);
        QVERIFY(!over.checking && !over.keys && over.restart);
        QVERIFY(QApplication::focusWidget() != &window->restartButton());

        const auto pressEverything = [&] {
            for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Up, Qt::Key_P}) {
                QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
                QTest::keyClick(target, key);
            }
        };
        pressEverything();
        QVERIFY(test::gameState(*window) == over);

        // Another window takes the activation, then this one gets it back.
        QWidget other;
        other.show();
        QApplication::setActiveWindow(&other);
        QVERIFY(QTest::qWaitForWindowActive(&other));
        other.hide();
        QApplication::setActiveWindow(window.get());
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QVERIFY(QApplication::focusWidget() != &window->restartButton());
        pressEverything();
        QVERIFY(test::gameState(*window) == over);

        // Tab to Restart and Space: a new game, with the keys back on the road.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window.get(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), &window->restartButton());
        QTest::keyClick(&window->restartButton(), Qt::Key_Space);
        QVERIFY(window->game().checkTimer().isEnabled());
        QCOMPARE(QApplication::focusWidget(), &window->playfield());
    }

    // Closing a level discards its game; opening it again starts a new one from
    // the level's opening state, however the last one went.
    void reopeningStartsANewGame_data() { test::addRestartAtOpeningRows(); }

    void reopeningStartsANewGame()
    {
        QFETCH(int, level);
        QFETCH(bool, restartEnabled);

        auto window = test::loadLevel(level);
        const test::SceneState opening = test::snapshot(window->game().scene());
        for (int tick = 0; tick < 5; ++tick)
            window->game().advanceTraffic();
        test::sprite(*window, "imgTurtle").moveTo(3000, 3000);
        runOverWhereItStands(*window, level);
        if (QTest::currentTestFailed())
            return;

        window->unload();
        QVERIFY(!window->isLoaded());
        window->load();

        QVERIFY(window->isLoaded());
        QVERIFY(test::snapshot(window->game().scene()) == opening);
        QVERIFY(window->game().checkTimer().isEnabled());
        QVERIFY(window->playfield().isEnabled());
        QCOMPARE(window->restartButton().isEnabled(), restartEnabled);
    }
};

QTEST_MAIN(LevelWindowTest)
#include "tst_levelwindow.moc"
