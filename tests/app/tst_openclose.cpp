// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

// A level window is opened and closed many times, from every state a game can be
// in: every opening must start from the level's opening state, and every closing
// must leave the window object as bare as before it was first opened. (Leaks of
// memory proper are LeakSanitizer's to find when the suite runs under it.)

#include "tests/support/levelwindow.h"

#include "engine/game.h"
#include "levels/level.h"
#include "levels/pictures.h"
#include "ui/playfieldview.h"
#include "ui/scene.h"
#include "ui/timer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <variant>

namespace {

constexpr int kOpenings = 1000;

const levels::Level &levelNumber(int number)
{
    return *levels::allLevels()[std::size_t(number - 1)];
}

qsizetype objectsIn(const QObject &window)
{
    return window.findChildren<QObject *>().size();
}

// The first way in which the open window differs from its level's opening state;
// empty when it does not.
QString differenceFromOpening(const app::LevelWindow &window)
{
    const levels::Level &level = window.level();
    if (!window.isLoaded())
        return QStringLiteral("the window has no contents");
    const engine::Game &game = window.game();
    for (const levels::Element &element : level.elements) {
        const auto *row = std::get_if<levels::SpriteRow>(&element);
        if (!row)
            continue;
        const ui::Sprite *sprite = game.scene().sprite(row->sprite.name, row->sprite.index);
        if (!sprite)
            return QStringLiteral("%1(%2) is missing").arg(QLatin1String(row->sprite.name)).arg(row->sprite.index);
        if (sprite->left() != row->left || sprite->top() != row->top || sprite->isVisible() != row->visible
            || sprite->picture() != levels::picture(row->picture))
            return QStringLiteral("%1(%2) is at %3,%4, %5, not at its layout place and look")
                .arg(QLatin1String(row->sprite.name))
                .arg(row->sprite.index)
                .arg(sprite->left())
                .arg(sprite->top())
                .arg(QLatin1String(sprite->isVisible() ? "shown" : "hidden"));
    }
    if (!game.trafficTimer().isEnabled() || game.trafficTimer().isHeld())
        return QStringLiteral("the traffic timer is not running");
    if (!game.checkTimer().isEnabled() || game.checkTimer().isHeld())
        return QStringLiteral("the check timer is not running");
    if (!game.isPlaying())
        return QStringLiteral("the game is not playing");
    if (!window.playfield().isEnabled())
        return QStringLiteral("the playfield is disabled");
    if (window.restartButton().isEnabled() != level.restart.enabled)
        return window.restartButton().isEnabled() ? QStringLiteral("Restart is enabled")
                                                  : QStringLiteral("Restart is disabled");
    return {};
}

// Leaves the open window in one of the states a player can close it in.
void playABit(app::LevelWindow &window, int opening)
{
    engine::Game &game = window.game();
    ui::Sprite &turtle = test::sprite(window, "imgTurtle");
    const levels::SpriteRef &firstVehicle = window.level().rules.lanes.front().sprite;
    switch (opening % 5) {
    case 0: // closed at once
        break;
    case 1: // the turtle walked and the traffic moved on
        QTest::keyClick(&window.playfield(), Qt::Key_Up);
        QTest::keyClick(&window.playfield(), Qt::Key_Right);
        for (int i = 0; i < 7; ++i)
            game.trafficTimer().tick();
        game.checkTimer().tick();
        break;
    case 2: { // run over: the dead turtle and the tread mark are showing
        const ui::Sprite &vehicle = test::sprite(window, firstVehicle.name, firstVehicle.index);
        turtle.moveTo(vehicle.left() + 15, vehicle.top() + 15);
        game.checkTimer().tick();
        break;
    }
    case 3: // won: the "Winner!" box has been closed, the game is over
        turtle.setTop(0);
        game.checkTimer().tick();
        break;
    case 4: { // run over, restarted, and the traffic far from its start
        const ui::Sprite &vehicle = test::sprite(window, firstVehicle.name, firstVehicle.index);
        turtle.moveTo(vehicle.left() + 15, vehicle.top() + 15);
        game.checkTimer().tick();
        window.restartButton().click();
        for (int i = 0; i < 40; ++i)
            game.trafficTimer().tick();
        break;
    }
    }
}

} // namespace

class OpenClose : public QObject
{
    Q_OBJECT

private slots:
    void everyOpeningStartsAfreshAndClosingLeavesNothing_data() { test::addLevelRows(); }
    void everyOpeningStartsAfreshAndClosingLeavesNothing()
    {
        QFETCH(int, level);
        test::RecordedBoxes boxes;
        app::LevelWindow window(levelNumber(level));
        const qsizetype bare = objectsIn(window);

        for (int opening = 1; opening <= kOpenings; ++opening) {
            window.load();
            const QString difference = differenceFromOpening(window);
            QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("opening %1: %2").arg(opening).arg(difference)));
            QVERIFY2(objectsIn(window) > bare, "an open window holds its playfield, button and timers");

            playABit(window, opening);
            window.unload();
            QVERIFY2(!window.isLoaded(), qPrintable(QStringLiteral("closing %1 kept the contents").arg(opening)));
            QVERIFY2(objectsIn(window) == bare,
                     qPrintable(QStringLiteral("closing %1 left %2 objects behind")
                                    .arg(opening)
                                    .arg(objectsIn(window) - bare)));
        }

        // The runs above went through their states: a death and a win.
        const auto wins = std::count_if(boxes.boxes.cbegin(), boxes.boxes.cend(),
                                        [](const test::Box &box) { return box.text == QLatin1String("Winner!"); });
        QCOMPARE(wins, qsizetype(kOpenings / 5));
    }

    // The window shown modally, as from the menu, its timers on the real clock, and
    // closed with its close box.
    void playsOnItsOwnClockAndClosesCleanly_data() { test::addLevelRows(); }
    void playsOnItsOwnClockAndClosesCleanly()
    {
        QFETCH(int, level);
        app::LevelWindow window(levelNumber(level));
        const qsizetype bare = objectsIn(window);
        const levels::SpriteRef &firstVehicle = window.level().rules.lanes.front().sprite;

        for (int cycle = 1; cycle <= 3; ++cycle) {
            QString whileOpen; // what was wrong while the window was open
            float startLeft = 0;
            bool first = true;
            bool trafficMoved = false;
            QElapsedTimer open;
            open.start();

            // Looks at the open window now and then; closes it once its traffic
            // timer has moved a vehicle, or after five seconds.
            std::function<void()> look = [&] {
                QWidget *modal = QApplication::activeModalWidget();
                if (modal != &window) {
                    whileOpen = QStringLiteral("the level window is not the modal window");
                    if (modal)
                        modal->close();
                    return;
                }
                const ui::Sprite &vehicle = test::sprite(window, firstVehicle.name, firstVehicle.index);
                if (first) {
                    first = false;
                    startLeft = vehicle.left();
                    const ui::Sprite &turtle = test::sprite(window, "imgTurtle");
                    if (!window.isVisible() || !window.game().checkTimer().isEnabled() || !window.game().isPlaying()
                        || !window.playfield().isEnabled()
                        || turtle.picture() != levels::picture(levels::PictureName::Turtle)
                        || test::sprite(window, "imgTread").isVisible())
                        whileOpen = QStringLiteral("the window did not open shown, with a game running");
                }
                trafficMoved = vehicle.left() != startLeft;
                if (trafficMoved || open.elapsed() > 5000) {
                    QApplication::activeModalWidget()->close();
                    return;
                }
                QTimer::singleShot(10, look);
            };
            QTimer::singleShot(0, look);
            window.play();

            QVERIFY2(whileOpen.isEmpty(), qPrintable(QStringLiteral("cycle %1: %2").arg(cycle).arg(whileOpen)));
            QVERIFY2(trafficMoved, "the traffic did not move on the real clock within five seconds");
            QVERIFY(!window.isVisible());
            QVERIFY(!window.isLoaded());
            QCOMPARE(objectsIn(window), bare);
        }
    }
};

QTEST_MAIN(OpenClose)
#include "tst_openclose.moc"
