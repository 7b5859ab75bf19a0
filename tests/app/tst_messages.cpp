// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

// How a level window answers the end of a game: the "Winner!" box as the player
// sees it, the window's timers held while it is open, one box for one win, and
// the playfield and the Restart button once the game is over.

#include "app/levelwindow.h"
#include "engine/game.h"
#include "tests/support/lanes.h"
#include "tests/support/levelwindow.h"
#include "ui/playfieldview.h"
#include "ui/timer.h"

#include <QPushButton>
#include <QtTest>

class Messages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { test::useApplicationName(); }

    // Up is pressed on the playfield again and again, with a check tick after
    // every press and no vehicle anywhere near, until the turtle has won.
    void winnerBoxHoldsTheWindowUntilItIsRead_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("restartFirst");
        QTest::addColumn<bool>("restartEnabledDuringBox");

        QTest::newRow("Level 1 from its opening") << 1 << false << false;
        QTest::newRow("Level 1 after a Restart") << 1 << true << false;
        QTest::newRow("Level 2 from its opening") << 2 << false << false;
        QTest::newRow("Level 2 after a Restart") << 2 << true << false;
        // Level 3 opens with Restart clickable; Restart itself makes it unclickable.
        QTest::newRow("Level 3 from its opening") << 3 << false << true;
        QTest::newRow("Level 3 after a Restart") << 3 << true << false;
    }

    void winnerBoxHoldsTheWindowUntilItIsRead()
    {
        QFETCH(int, level);
        QFETCH(bool, restartFirst);
        QFETCH(bool, restartEnabledDuringBox);

        test::RecordedBoxes boxes;
        auto window = test::loadLevel(level);
        engine::Game &game = window->game();
        ui::PlayfieldView &playfield = window->playfield();
        QPushButton &restart = window->restartButton();
        test::parkTraffic(game, level);
        if (restartFirst) {
            // A first game won in the turtle's column, then Restart.
            test::sprite(game, "imgTurtle").setTop(0);
            game.checkTurtle();
            QCOMPARE(boxes.boxes.size(), 1);
            QVERIFY(restart.isEnabled());
            restart.click();
            QVERIFY(playfield.isEnabled());
            boxes.boxes.clear();
        }

        int boxesWhileOpen = 0;
        boxes.whileOpen = [&](const test::Box &) {
            ++boxesWhileOpen;
            QVERIFY(game.trafficTimer().isHeld());
            QVERIFY(game.checkTimer().isHeld());
            QVERIFY2(game.checkTimer().isEnabled(), "the game ended before the box was closed");
            QVERIFY(playfield.isEnabled());
            QCOMPARE(restart.isEnabled(), restartEnabledDuringBox);
        };

        // A key reaches the game only while the playfield is enabled, and the
        // playfield stays enabled until the box has been read.
        int presses = 0;
        while (playfield.isEnabled() && presses < 40) {
            QVERIFY2(boxes.boxes.isEmpty(), qPrintable(QStringLiteral("a box before press %1 while the game went on")
                                                           .arg(presses + 1)));
            QTest::keyClick(&playfield, Qt::Key_Up);
            ++presses;
            game.checkTimer().tick();
        }

        QVERIFY2(!playfield.isEnabled(), "forty presses of Up did not end the game");
        QCOMPARE(boxesWhileOpen, 1);
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].text, QStringLiteral("Winner!"));
        QCOMPARE(boxes.boxes[0].icon, QMessageBox::NoIcon);
        QCOMPARE(boxes.boxes[0].caption, QStringLiteral("Vandrel"));

        // Closing the box lets the timers go: the traffic drives on, the check
        // timer is off with the game.
        QVERIFY(!playfield.isEnabled());
        QVERIFY(restart.isEnabled());
        QVERIFY(game.trafficTimer().isEnabled());
        QVERIFY(!game.trafficTimer().isHeld());
        QVERIFY(!game.checkTimer().isHeld());

        // Later ticks and keys show no second box.
        for (int tick = 0; tick < 10; ++tick) {
            QTest::keyClick(&playfield, Qt::Key_Up);
            game.checkTimer().tick();
        }
        QCOMPARE(boxes.boxes.size(), 1);
    }

    // One check tick with the turtle's corner on either side of the goal line.
    void goalLineOnTheWindow_data() { test::addGoalLineRows(); }

    void goalLineOnTheWindow()
    {
        QFETCH(int, level);
        QFETCH(float, top);
        QFETCH(bool, won);

        test::RecordedBoxes boxes;
        auto window = test::loadLevel(level);
        test::parkTraffic(window->game(), level);
        test::sprite(*window, "imgTurtle").moveTo(3000, top);

        window->game().checkTimer().tick();

        QCOMPARE(boxes.boxes.size(), won ? 1 : 0);
        if (won)
            QCOMPARE(boxes.boxes[0].text, QStringLiteral("Winner!"));
        QCOMPARE(window->playfield().isEnabled(), !won);
    }

    // The turtle stands `dy` below the vehicle's Top, 100 twips right of its
    // Left; all other vehicles are parked out of the way. It dies twice, with
    // Restart clicked in between.
    void runOverShowsNoBox_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        QTest::addColumn<float>("dy");
        QTest::addColumn<QString>("alongside");
        QTest::addColumn<int>("alongsideIndex");

        for (int level = 1; level <= 3; ++level) {
            for (const test::ExpectedLane &lane : test::expectedLanes(level)) {
                QTest::addRow("Level %d %s(%d)", level, lane.sprite, lane.index)
                    << level << QString::fromLatin1(lane.sprite) << lane.index << 100.0f << QString() << 0;
            }
        }
        // Top 2760 lies in the lanes of both.
        QTest::newRow("Level 2 imgCar(0) and imgBus(1) in one tick")
            << 2 << "imgCar" << 0 << 720.0f << "imgBus" << 1;
    }

    void runOverShowsNoBox()
    {
        QFETCH(int, level);
        QFETCH(QString, name);
        QFETCH(int, index);
        QFETCH(float, dy);
        QFETCH(QString, alongside);
        QFETCH(int, alongsideIndex);

        test::RecordedBoxes boxes;
        auto window = test::loadLevel(level);
        engine::Game &game = window->game();
        test::parkTraffic(game, level);
        ui::Sprite &car = test::sprite(game, name.toLatin1().constData(), index);
        ui::Sprite &turtle = test::sprite(game, "imgTurtle");
        const ui::Sprite &tread = test::sprite(game, "imgTread");

        for (int death = 1; death <= 2; ++death) {
            car.setLeft(2900);
            if (!alongside.isEmpty())
                test::sprite(game, alongside.toLatin1().constData(), alongsideIndex).setLeft(2900);
            turtle.moveTo(3000, car.top() + dy);

            game.checkTimer().tick();

            QVERIFY2(tread.isVisible(), qPrintable(QStringLiteral("death %1 did not happen").arg(death)));
            QVERIFY(!window->playfield().isEnabled());
            QVERIFY(window->restartButton().isEnabled());
            QVERIFY(boxes.boxes.isEmpty());

            test::parkTraffic(game, level);
            window->restartButton().click();
            QVERIFY(window->playfield().isEnabled());
            QVERIFY(!window->restartButton().isEnabled());
        }
    }
};

QTEST_MAIN(Messages)
#include "tst_messages.moc"
