// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

// The playfield's key handler: one step of the turtle per arrow key, whatever the
// modifiers, and the "Paused" box for P or Pause; nothing for any other key.

#include "support/lanes.h"
#include "support/levelfixture.h"
#include "ui/keys.h"
#include "ui/messagebox.h"
#include "ui/playfield.h"
#include "ui/timer.h"

#include <QApplication>
#include <QPushButton>
#include <QtTest>

namespace {

using namespace ui::key;
using ui::shift::Alt;
using ui::shift::Ctrl;
using ui::shift::Shift;

constexpr float kStep[] = {0, 300, 300, 500};

QList<float> vehicleLefts(const engine::LevelWindow &window, int level)
{
    QList<float> lefts;
    for (const test::ExpectedLane &lane : test::expectedLanes(level))
        lefts.append(test::sprite(window, lane.sprite, lane.index).left());
    return lefts;
}

// Shows the window with the playfield holding the focus, the traffic parked and
// held, and the turtle out on the road where no edge or vehicle touches it.
void showForKeys(engine::LevelWindow &window, int level)
{
    test::parkTraffic(window, level);
    window.Timer1().hold();
    test::sprite(window, "imgTurtle").moveTo(3000, 3000);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.Picture1().setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(window.Picture1().hasFocus(), 1000);
}

} // namespace

class Turtle : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("Vandrel")); }

    void arrowKeyMovesOneStep_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("shift");
        QTest::addColumn<float>("dx");
        QTest::addColumn<float>("dy");

        const struct
        {
            const char *name;
            int code;
            float dx;
            float dy;
        } arrows[] = {{"Up", Up, 0, -1}, {"Down", Down, 0, 1}, {"Right", Right, 1, 0}, {"Left", Left, -1, 0}};
        const struct
        {
            const char *name;
            int bits;
        } modifiers[] = {{"", 0},
                         {"Shift+", Shift},
                         {"Ctrl+", Ctrl},
                         {"Alt+", Alt},
                         {"Shift+Ctrl+Alt+", Shift | Ctrl | Alt}};
        for (int level = 1; level <= 3; ++level) {
            for (const auto &arrow : arrows) {
                for (const auto &modifier : modifiers) {
                    QTest::addRow("Level %d %s%s moves %g", level, modifier.name, arrow.name, double(kStep[level]))
                        << level << arrow.code << modifier.bits << arrow.dx * kStep[level] << arrow.dy * kStep[level];
                }
            }
        }
    }

    void arrowKeyMovesOneStep()
    {
        QFETCH(int, level);
        QFETCH(int, key);
        QFETCH(int, shift);
        QFETCH(float, dx);
        QFETCH(float, dy);

        test::RecordedBoxes boxes;
        auto window = test::loadLevel(level);
        ui::Sprite &turtle = test::sprite(*window, "imgTurtle");
        const float left = turtle.left();
        const float top = turtle.top();

        window->game().Picture1_KeyDown(key, shift);

        QCOMPARE(turtle.left(), left + dx);
        QCOMPARE(turtle.top(), top + dy);
        QVERIFY(boxes.boxes.isEmpty());
    }

    void upFromTheStart_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<float>("left");
        QTest::addColumn<float>("top");

        QTest::newRow("Level 1 from 4380 to 4080") << 1 << 3540.0f << 4080.0f;
        QTest::newRow("Level 2 from 4860 to 4560") << 2 << 3480.0f << 4560.0f;
        QTest::newRow("Level 3 from 4920 to 4420") << 3 << 3420.0f << 4420.0f;
    }

    void upFromTheStart()
    {
        QFETCH(int, level);
        QFETCH(float, left);
        QFETCH(float, top);

        auto window = test::loadLevel(level);
        window->game().Picture1_KeyDown(Up, 0);
        QCOMPARE(test::sprite(*window, "imgTurtle").left(), left);
        QCOMPARE(test::sprite(*window, "imgTurtle").top(), top);
    }

    // Walks that end where they began.
    void walkThereAndBackAgain_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QList<int>>("keys");

        for (int level = 1; level <= 3; ++level) {
            QTest::addRow("Level %d Right then Left", level) << level << QList<int>{Right, Left};
            QTest::addRow("Level %d Left then Right", level) << level << QList<int>{Left, Right};
            QTest::addRow("Level %d Up then Down", level) << level << QList<int>{Up, Down};
            QTest::addRow("Level %d round a square", level) << level << QList<int>{Up, Right, Down, Left};
            QTest::addRow("Level %d three right, three left", level)
                << level << QList<int>{Right, Right, Right, Left, Left, Left};
        }
    }

    void walkThereAndBackAgain()
    {
        QFETCH(int, level);
        QFETCH(QList<int>, keys);

        auto window = test::loadLevel(level);
        ui::Sprite &turtle = test::sprite(*window, "imgTurtle");
        turtle.moveTo(3000, 3000);
        for (int key : keys)
            window->game().Picture1_KeyDown(key, 0);
        QCOMPARE(turtle.left(), 3000.0f);
        QCOMPARE(turtle.top(), 3000.0f);
    }

    // The key handler stops nothing: a step may take the turtle above the top of
    // the playfield, and the next check tick decides what follows.
    void upFromTheGoalLineLeavesThePlayfield_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<float>("top");

        QTest::newRow("Level 1 from 240 to -60") << 1 << -60.0f;
        QTest::newRow("Level 2 from 240 to -60") << 2 << -60.0f;
        QTest::newRow("Level 3 from 240 to -260") << 3 << -260.0f;
    }

    void upFromTheGoalLineLeavesThePlayfield()
    {
        QFETCH(int, level);
        QFETCH(float, top);

        auto window = test::loadLevel(level);
        ui::Sprite &turtle = test::sprite(*window, "imgTurtle");
        turtle.moveTo(1000, 240);
        window->game().Picture1_KeyDown(Up, 0);
        QCOMPARE(turtle.top(), top);
        QCOMPARE(turtle.left(), 1000.0f);
    }

    void otherKeysDoNothing_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("shift");

        for (char letter = 'A'; letter <= 'Z'; ++letter) {
            if (letter != 'P')
                QTest::addRow("%c", letter) << int(letter) << 0;
        }
        QTest::newRow("Shift+Q") << int('Q') << Shift;
        QTest::newRow("Ctrl+O") << int('O') << Ctrl;
        for (char digit = '0'; digit <= '9'; ++digit)
            QTest::addRow("%c", digit) << int(digit) << 0;
        QTest::newRow("Space") << 32 << 0;
        QTest::newRow("Enter") << 13 << 0;
        QTest::newRow("Escape") << 27 << 0;
        QTest::newRow("Tab") << 9 << 0;
        QTest::newRow("Backspace") << 8 << 0;
        QTest::newRow("a key the game has no code for") << 0 << 0;
        QTest::newRow("F1, whose code is lower-case p's") << 112 << 0;
    }

    void otherKeysDoNothing()
    {
        QFETCH(int, key);
        QFETCH(int, shift);

        for (int level = 1; level <= 3; ++level) {
            test::RecordedBoxes boxes;
            auto window = test::loadLevel(level);
            ui::Sprite &turtle = test::sprite(*window, "imgTurtle");
            const float left = turtle.left();
            const float top = turtle.top();

            window->game().Picture1_KeyDown(key, shift);

            QCOMPARE(turtle.left(), left);
            QCOMPARE(turtle.top(), top);
            QVERIFY(boxes.boxes.isEmpty());
            QVERIFY(window->Timer1().isEnabled() && window->Timer2().isEnabled());
            QVERIFY(window->Picture1().isEnabled());
        }
    }

    // The box is the whole pause: while it is open both timers are held and
    // deliver nothing, even with real time passing; afterwards they run again.
    void pauseKeyShowsOneBox_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("shift");

        for (int level = 1; level <= 3; ++level) {
            QTest::addRow("Level %d P", level) << level << int(P) << 0;
            QTest::addRow("Level %d Shift+P", level) << level << int(P) << Shift;
            QTest::addRow("Level %d Ctrl+P", level) << level << int(P) << Ctrl;
            QTest::addRow("Level %d Pause", level) << level << int(Pause) << 0;
        }
    }

    void pauseKeyShowsOneBox()
    {
        QFETCH(int, level);
        QFETCH(int, key);
        QFETCH(int, shift);

        auto window = test::loadLevel(level);
        ui::Sprite &turtle = test::sprite(*window, "imgTurtle");
        turtle.moveTo(3000, 3000); // on the road: a check tick would find vehicles near
        const float left = turtle.left();
        const float top = turtle.top();
        const QList<float> traffic = vehicleLefts(*window, level);

        test::RecordedBoxes boxes;
        bool checkedWhileOpen = false;
        boxes.whileOpen = [&](const test::Box &) {
            QVERIFY(window->Timer1().isEnabled() && window->Timer1().isHeld());
            QVERIFY(window->Timer2().isEnabled() && window->Timer2().isHeld());
            window->Timer1().tick();
            window->Timer2().tick();
            QTest::qWait(120);
            QCOMPARE(vehicleLefts(*window, level), traffic);
            QCOMPARE(turtle.left(), left);
            QCOMPARE(turtle.top(), top);
            checkedWhileOpen = true;
        };

        window->game().Picture1_KeyDown(key, shift);

        QVERIFY(checkedWhileOpen);
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].text, QStringLiteral("Paused"));
        QCOMPARE(boxes.boxes[0].caption, QStringLiteral("Vandrel"));
        QCOMPARE(boxes.boxes[0].style, ui::kInformation);
        QCOMPARE(boxes.boxes[0].style, 64);
        QCOMPARE(vehicleLefts(*window, level), traffic);
        QCOMPARE(turtle.left(), left);
        QCOMPARE(turtle.top(), top);

        // Closed: the timers deliver their ticks again.
        QVERIFY(!window->Timer1().isHeld());
        QVERIFY(!window->Timer2().isHeld());
        window->Timer1().tick();
        QVERIFY(vehicleLefts(*window, level) != traffic);
    }

    // Key presses through the window system, on the shown window.
    void realKeyPresses_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<float>("dx");
        QTest::addColumn<float>("dy");
        QTest::addColumn<int>("pauses");

        const Qt::KeyboardModifiers none = Qt::NoModifier;
        QTest::newRow("Level 1 Up") << 1 << int(Qt::Key_Up) << none << 0.0f << -300.0f << 0;
        QTest::newRow("Level 1 Down") << 1 << int(Qt::Key_Down) << none << 0.0f << 300.0f << 0;
        QTest::newRow("Level 1 Right") << 1 << int(Qt::Key_Right) << none << 300.0f << 0.0f << 0;
        QTest::newRow("Level 1 Left") << 1 << int(Qt::Key_Left) << none << -300.0f << 0.0f << 0;
        QTest::newRow("Level 1 Shift+Up") << 1 << int(Qt::Key_Up) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                          << 0.0f << -300.0f << 0;
        QTest::newRow("Level 1 Ctrl+Left") << 1 << int(Qt::Key_Left) << Qt::KeyboardModifiers(Qt::ControlModifier)
                                           << -300.0f << 0.0f << 0;
        QTest::newRow("Level 2 Alt+Down") << 2 << int(Qt::Key_Down) << Qt::KeyboardModifiers(Qt::AltModifier)
                                          << 0.0f << 300.0f << 0;
        QTest::newRow("Level 3 Up") << 3 << int(Qt::Key_Up) << none << 0.0f << -500.0f << 0;
        QTest::newRow("Level 3 Right") << 3 << int(Qt::Key_Right) << none << 500.0f << 0.0f << 0;
        QTest::newRow("Level 1 P") << 1 << int(Qt::Key_P) << none << 0.0f << 0.0f << 1;
        QTest::newRow("Level 1 Shift+P") << 1 << int(Qt::Key_P) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                         << 0.0f << 0.0f << 1;
        QTest::newRow("Level 2 Pause") << 2 << int(Qt::Key_Pause) << none << 0.0f << 0.0f << 1;
        QTest::newRow("Level 1 A") << 1 << int(Qt::Key_A) << none << 0.0f << 0.0f << 0;
        QTest::newRow("Level 1 7") << 1 << int(Qt::Key_7) << none << 0.0f << 0.0f << 0;
        QTest::newRow("Level 1 Space") << 1 << int(Qt::Key_Space) << none << 0.0f << 0.0f << 0;
        QTest::newRow("Level 1 Enter") << 1 << int(Qt::Key_Return) << none << 0.0f << 0.0f << 0;
        QTest::newRow("Level 3 Escape") << 3 << int(Qt::Key_Escape) << none << 0.0f << 0.0f << 0;
    }

    void realKeyPresses()
    {
        QFETCH(int, level);
        QFETCH(int, qtKey);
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

        QTest::keyClick(&window->Picture1(), Qt::Key(qtKey), modifiers);

        QCOMPARE(turtle.left(), 3000 + dx);
        QCOMPARE(turtle.top(), 3000 + dy);
        QCOMPARE(boxes.boxes.size(), pauses);
        for (const test::Box &box : boxes.boxes)
            QCOMPARE(box.text, QStringLiteral("Paused"));
        QVERIFY(window->isVisible());
        QVERIFY(window->Picture1().hasFocus());
    }

    // Once a game has ended the playfield is disabled, and no key reaches the
    // handler until Restart.
    void keysDoNothingOnceTheGameIsOver_data()
    {
        QTest::addColumn<int>("qtKey");
        QTest::newRow("Up") << int(Qt::Key_Up);
        QTest::newRow("Down") << int(Qt::Key_Down);
        QTest::newRow("Right") << int(Qt::Key_Right);
        QTest::newRow("Left") << int(Qt::Key_Left);
        QTest::newRow("P") << int(Qt::Key_P);
        QTest::newRow("Pause") << int(Qt::Key_Pause);
    }

    void keysDoNothingOnceTheGameIsOver()
    {
        QFETCH(int, qtKey);

        for (int level = 1; level <= 3; ++level) {
            test::RecordedBoxes boxes;
            auto window = test::loadLevel(level);
            showForKeys(*window, level);
            if (QTest::currentTestFailed())
                return;
            ui::Sprite &turtle = test::sprite(*window, "imgTurtle");

            window->game().endGame();
            QTest::keyClick(&window->Picture1(), Qt::Key(qtKey));

            QCOMPARE(turtle.left(), 3000.0f);
            QCOMPARE(turtle.top(), 3000.0f);
            QVERIFY(boxes.boxes.isEmpty());

            // Restart hands the keys back.
            window->game().cmdNewGame_Click();
            QTRY_VERIFY_WITH_TIMEOUT(window->Picture1().hasFocus(), 1000);
            const float restartTop = turtle.top();
            QTest::keyClick(&window->Picture1(), Qt::Key_Up);
            QCOMPARE(turtle.top(), restartTop - kStep[level]);
        }
    }
};

QTEST_MAIN(Turtle)
#include "tst_turtle.moc"
