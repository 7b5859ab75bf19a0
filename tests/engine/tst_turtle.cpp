// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

// The game's key handler: one step of the turtle per arrow key, and a request for
// the "Paused" box for P or Pause; nothing for any other key, and nothing at all
// once the game is over. (That modifiers change nothing is the playfield's part:
// it passes on the bare key. tests/app/tst_levelwindow.cpp presses real keys.)

#include "tests/support/game.h"
#include "tests/support/lanes.h"
#include "ui/timer.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// How far one arrow key moves the turtle, by level.

QList<float> vehicleLefts(const engine::Game &game, int level)
{
    QList<float> lefts;
    for (const test::ExpectedLane &lane : test::expectedLanes(level))
        lefts.append(test::sprite(game, lane.sprite, lane.index).left());
    return lefts;
}

// The boxes a game asks its window for.
struct BoxRequests
{
    explicit BoxRequests(engine::Game &game)
        : pauses(&game, &engine::Game::pauseRequested)
        , wins(&game, &engine::Game::won)
    {
    }

    QSignalSpy pauses;
    QSignalSpy wins;
};

// Ends the game the way a vehicle does: it is put over the turtle where the
// turtle stands, and the check runs. The turtle keeps its place.
void runOverWhereItStands(engine::Game &game, int level)
{
    const test::ExpectedLane &lane = test::expectedLanes(level).front();
    const ui::Sprite &turtle = test::sprite(game, "imgTurtle");
    test::sprite(game, lane.sprite, lane.index).moveTo(turtle.left() - 100, turtle.top() - 100);
    game.checkTurtle();
    QVERIFY2(!game.isPlaying(), "the turtle was not run over");
}

} // namespace

class Turtle : public QObject
{
    Q_OBJECT

private slots:
    // An arrow moves the turtle one step its way, and nothing else; every other
    // key but P and Pause does nothing at all. No key asks for a box or ends the
    // game.
    void keyMovesTheTurtle_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<float>("dx");
        QTest::addColumn<float>("dy");

        for (int level = 1; level <= 3; ++level) {
            for (const test::Arrow &arrow : test::kArrows) {
                QTest::addRow("Level %d %s moves %g", level, arrow.name, double(test::kStep[level]))
                    << level << arrow.key << arrow.dx * test::kStep[level] << arrow.dy * test::kStep[level];
            }
            const auto addKey = [level](const char *name, Qt::Key key) {
                QTest::addRow("Level %d %s does nothing", level, name) << level << key << 0.0f << 0.0f;
            };
            for (char letter = 'A'; letter <= 'Z'; ++letter) {
                if (letter != 'P')
                    addKey(QByteArray(1, letter).constData(), Qt::Key(Qt::Key_A + (letter - 'A')));
            }
            for (char digit = '0'; digit <= '9'; ++digit)
                addKey(QByteArray(1, digit).constData(), Qt::Key(Qt::Key_0 + (digit - '0')));
            addKey("Space", Qt::Key_Space);
            addKey("Return", Qt::Key_Return);
            addKey("Enter", Qt::Key_Enter);
            addKey("Escape", Qt::Key_Escape);
            addKey("Tab", Qt::Key_Tab);
            addKey("Backspace", Qt::Key_Backspace);
            addKey("F1", Qt::Key_F1);
            addKey("a key Qt does not know", Qt::Key_unknown);
            // Qt numbers Left, Up, Right and Down one after another, with Home and
            // End just below and Page Up and Page Down just above, and Pause beside
            // Insert, Delete and Print: a range test instead of a comparison
            // would catch these.
            addKey("Home", Qt::Key_Home);
            addKey("End", Qt::Key_End);
            addKey("Page Up", Qt::Key_PageUp);
            addKey("Page Down", Qt::Key_PageDown);
            addKey("Delete", Qt::Key_Delete);
            addKey("Print", Qt::Key_Print);
            // The modifier keys arrive as keys of their own.
            addKey("Shift", Qt::Key_Shift);
            addKey("Control", Qt::Key_Control);
            addKey("Alt", Qt::Key_Alt);
        }
    }

    void keyMovesTheTurtle()
    {
        QFETCH(int, level);
        QFETCH(Qt::Key, key);
        QFETCH(float, dx);
        QFETCH(float, dy);

        auto game = test::newGame(level);
        BoxRequests boxes(*game);
        ui::Sprite &turtle = test::sprite(*game, "imgTurtle");
        const float left = turtle.left();
        const float top = turtle.top();

        game->handleKey(key);

        QCOMPARE(turtle.left(), left + dx);
        QCOMPARE(turtle.top(), top + dy);
        QCOMPARE(boxes.pauses.count(), 0);
        QCOMPARE(boxes.wins.count(), 0);
        QVERIFY(game->trafficTimer().isEnabled() && game->checkTimer().isEnabled());
        QVERIFY(game->isPlaying());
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

        auto game = test::newGame(level);
        game->handleKey(Qt::Key_Up);
        QCOMPARE(test::sprite(*game, "imgTurtle").left(), left);
        QCOMPARE(test::sprite(*game, "imgTurtle").top(), top);
    }

    // Walks that end where they began.
    void walkThereAndBackAgain_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QList<Qt::Key>>("keys");

        using enum Qt::Key;
        for (int level = 1; level <= 3; ++level) {
            QTest::addRow("Level %d Right then Left", level) << level << QList{Key_Right, Key_Left};
            QTest::addRow("Level %d Left then Right", level) << level << QList{Key_Left, Key_Right};
            QTest::addRow("Level %d Up then Down", level) << level << QList{Key_Up, Key_Down};
            QTest::addRow("Level %d round a square", level) << level << QList{Key_Up, Key_Right, Key_Down, Key_Left};
            QTest::addRow("Level %d three right, three left", level)
                << level << QList{Key_Right, Key_Right, Key_Right, Key_Left, Key_Left, Key_Left};
        }
    }

    void walkThereAndBackAgain()
    {
        QFETCH(int, level);
        QFETCH(QList<Qt::Key>, keys);

        auto game = test::newGame(level);
        ui::Sprite &turtle = test::sprite(*game, "imgTurtle");
        turtle.moveTo(3000, 3000);
        for (Qt::Key key : keys)
            game->handleKey(key);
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

        auto game = test::newGame(level);
        ui::Sprite &turtle = test::sprite(*game, "imgTurtle");
        turtle.moveTo(1000, 240);
        game->handleKey(Qt::Key_Up);
        QCOMPARE(turtle.top(), top);
        QCOMPARE(turtle.left(), 1000.0f);
    }

    // P and Pause ask for one "Paused" box and change nothing else: the box is
    // the whole pause, and the game goes on once it is closed. (That the window
    // shows the box and holds the timers while it is open is the window's part.)
    void pauseKeyAsksForOneBox_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<Qt::Key>("key");

        for (int level = 1; level <= 3; ++level) {
            QTest::addRow("Level %d P", level) << level << Qt::Key_P;
            QTest::addRow("Level %d Pause", level) << level << Qt::Key_Pause;
        }
    }

    void pauseKeyAsksForOneBox()
    {
        QFETCH(int, level);
        QFETCH(Qt::Key, key);

        auto game = test::newGame(level);
        ui::Sprite &turtle = test::sprite(*game, "imgTurtle");
        turtle.moveTo(3000, 3000); // on the road: a check tick would find vehicles near
        const float left = turtle.left();
        const float top = turtle.top();
        const QList<float> traffic = vehicleLefts(*game, level);

        BoxRequests boxes(*game);
        bool checkedWhileOpen = false;
        connect(game.get(), &engine::Game::pauseRequested, this, [&] {
            // The box opens over a game that goes on.
            QVERIFY(game->isPlaying());
            QVERIFY(game->trafficTimer().isEnabled() && game->checkTimer().isEnabled());
            QCOMPARE(vehicleLefts(*game, level), traffic);
            QCOMPARE(turtle.left(), left);
            QCOMPARE(turtle.top(), top);
            checkedWhileOpen = true;
        });

        game->handleKey(key);

        QVERIFY(checkedWhileOpen);
        QCOMPARE(boxes.pauses.count(), 1);
        QCOMPARE(boxes.wins.count(), 0);
        QCOMPARE(vehicleLefts(*game, level), traffic);
        QCOMPARE(turtle.left(), left);
        QCOMPARE(turtle.top(), top);
        QVERIFY(game->isPlaying());

        // Closed: the timers deliver their ticks again.
        QVERIFY(!game->trafficTimer().isHeld());
        QVERIFY(!game->checkTimer().isHeld());
        game->trafficTimer().tick();
        QVERIFY(vehicleLefts(*game, level) != traffic);
    }

    // Once a game has ended no key does anything until Restart.
    void keysDoNothingOnceTheGameIsOver_data() { test::addGameKeyRows(); }

    void keysDoNothingOnceTheGameIsOver()
    {
        QFETCH(int, level);
        QFETCH(Qt::Key, key);

        auto game = test::newGame(level);
        test::parkTraffic(*game, level);
        ui::Sprite &turtle = test::sprite(*game, "imgTurtle");
        turtle.moveTo(3000, 3000);
        runOverWhereItStands(*game, level);
        if (QTest::currentTestFailed())
            return;
        BoxRequests boxes(*game);

        game->handleKey(key);

        QCOMPARE(turtle.left(), 3000.0f);
        QCOMPARE(turtle.top(), 3000.0f);
        QCOMPARE(boxes.pauses.count(), 0);
        QCOMPARE(boxes.wins.count(), 0);

        // Restart hands the keys back.
        game->restart();
        QVERIFY(game->isPlaying());
        const float restartTop = turtle.top();
        game->handleKey(Qt::Key_Up);
        QCOMPARE(turtle.top(), restartTop - test::kStep[level]);
    }
};

QTEST_GUILESS_MAIN(Turtle)
#include "tst_turtle.moc"
