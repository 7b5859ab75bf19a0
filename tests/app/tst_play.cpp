// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

// Whole moments of play on a shown level window, with its real timers and the
// real message box, closed by the test as a player would close it.

#include "tests/support/lanes.h"
#include "tests/support/levelwindow.h"

#include "engine/game.h"
#include "levels/pictures.h"
#include "ui/playfieldview.h"
#include "ui/timer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// Looks for an open message box every 20 ms, as a player's eye would, and clicks
// its OK button once it has been open for keepOpenMs.
class BoxWatcher : public QObject
{
public:
    struct Seen
    {
        QString text;
        QString title;
        QMessageBox::Icon icon;
    };

    explicit BoxWatcher(int keepOpenMs)
        : m_keepOpenMs(keepOpenMs)
    {
        m_poll.setInterval(20);
        connect(&m_poll, &QTimer::timeout, this, &BoxWatcher::poll);
        m_poll.start();
    }

    QList<Seen> seen;
    std::function<void()> onOpen;
    std::function<void()> beforeClose;

private:
    void poll()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || box == m_current)
            return;
        m_current = box;
        seen.append({box->text(), box->windowTitle(), box->icon()});
        if (onOpen)
            onOpen();
        QTimer::singleShot(m_keepOpenMs, box, [this, box] {
            if (beforeClose)
                beforeClose();
            box->button(QMessageBox::Ok)->click();
        });
    }

    int m_keepOpenMs;
    QTimer m_poll;
    QPointer<QMessageBox> m_current;
};

QList<float> vehicleLefts(const app::LevelWindow &window, int level)
{
    QList<float> lefts;
    for (const test::ExpectedLane &lane : test::expectedLanes(level))
        lefts.append(test::sprite(window, lane.sprite, lane.index).left());
    return lefts;
}

} // namespace

class Play : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { test::useApplicationName(); }

    // P stops the traffic for as long as the box is open; afterwards it goes on
    // from where it stood, one step at the next tick.
    void pauseHoldsTheTraffic()
    {
        const int level = 1;
        auto window = test::loadLevel(level);
        const auto lanes = test::expectedLanes(level);

        // Every traffic tick leaves a record of where it put the vehicles: this slot
        // is connected after the game's own, so it runs once the traffic has moved.
        QList<QList<float>> afterTick;
        connect(&window->game().trafficTimer(), &ui::Timer::timeout, window.get(),
                [&] { afterTick.append(vehicleLefts(*window, level)); });

        test::showAndFocus(*window);
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY_WITH_TIMEOUT(window->playfield().hasFocus(), 1000);
        QTRY_VERIFY_WITH_TIMEOUT(afterTick.size() >= 2, 2000);

        BoxWatcher watcher(500);
        QList<float> atOpen;
        QList<float> atClose;
        qsizetype ticksAtOpen = -1;
        qsizetype ticksAtClose = -1;
        QElapsedTimer open;
        watcher.onOpen = [&] {
            open.start();
            atOpen = vehicleLefts(*window, level);
            ticksAtOpen = afterTick.size();
        };
        watcher.beforeClose = [&] {
            atClose = vehicleLefts(*window, level);
            ticksAtClose = afterTick.size();
        };

        const QList<float> atPress = vehicleLefts(*window, level);
        const qsizetype ticksAtPress = afterTick.size();
        QTest::keyClick(&window->playfield(), Qt::Key_P);
        const QList<float> atReturn = vehicleLefts(*window, level);
        const qsizetype ticksAtReturn = afterTick.size();

        QCOMPARE(watcher.seen.size(), 1);
        QCOMPARE(watcher.seen[0].text, QStringLiteral("Paused"));
        QCOMPARE(watcher.seen[0].title, QStringLiteral("Vandrel"));
        QCOMPARE(watcher.seen[0].icon, QMessageBox::Information);
        QVERIFY(open.elapsed() >= 450);

        QCOMPARE(ticksAtOpen, ticksAtPress);
        QCOMPARE(ticksAtClose, ticksAtPress);
        QCOMPARE(ticksAtReturn, ticksAtPress);
        QCOMPARE(atOpen, atPress);
        QCOMPARE(atClose, atPress);
        QCOMPARE(atReturn, atPress);

        // The first tick after the box: every vehicle exactly one step on.
        QTRY_VERIFY_WITH_TIMEOUT(afterTick.size() > ticksAtReturn, 2000);
        const QList<float> &first = afterTick[ticksAtReturn];
        for (qsizetype i = 0; i < first.size(); ++i)
            QCOMPARE(first[i], test::expectedNextLeft(lanes[i], atReturn[i]));
        QVERIFY(window->game().checkTimer().isEnabled());
    }

    // One win, one "Winner!" box, however many check ticks fall due while it is
    // open; after it the game is over.
    void oneWinnerBoxPerWin()
    {
        const int level = 1;
        auto window = test::loadLevel(level);
        test::showAndFocus(*window);
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY_WITH_TIMEOUT(window->playfield().hasFocus(), 1000);
        // Top 300 and the 0 one step above lie on the upper verge, above every lane.
        ui::Sprite &turtle = test::sprite(*window, "imgTurtle");
        turtle.moveTo(3000, 300);
        QTest::qWait(30);
        QVERIFY(window->game().checkTimer().isEnabled());

        BoxWatcher watcher(300);
        QList<float> atOpen;
        QList<float> atClose;
        bool checkingWhileOpen = false;
        bool playingWhileOpen = false;
        watcher.onOpen = [&] {
            atOpen = vehicleLefts(*window, level);
            checkingWhileOpen = window->game().checkTimer().isEnabled();
            playingWhileOpen = window->game().isPlaying();
        };
        watcher.beforeClose = [&] { atClose = vehicleLefts(*window, level); };

        window->game().handleKey(Qt::Key_Up);
        QCOMPARE(turtle.top(), 0.0f);

        QTRY_VERIFY_WITH_TIMEOUT(!window->game().checkTimer().isEnabled(), 3000);
        QTest::qWait(300); // time enough for a second box to show

        QCOMPARE(watcher.seen.size(), 1);
        QCOMPARE(watcher.seen[0].text, QStringLiteral("Winner!"));
        QCOMPARE(watcher.seen[0].title, QStringLiteral("Vandrel"));
        QCOMPARE(watcher.seen[0].icon, QMessageBox::NoIcon);
        QVERIFY2(checkingWhileOpen, "the game ended before the box was closed");
        QVERIFY2(playingWhileOpen, "the game ended before the box was closed");
        QCOMPARE(atClose, atOpen);

        QVERIFY(!window->game().isPlaying());
        QVERIFY(!window->playfield().isEnabled());
        QVERIFY(window->restartButton().isEnabled());
        QCOMPARE(turtle.picture(), levels::picture(levels::PictureName::Turtle));
        QCOMPARE(turtle.top(), 0.0f);
        QCOMPARE(turtle.left(), 3000.0f);
        QVERIFY(vehicleLefts(*window, level) != atClose);
    }
};

QTEST_MAIN(Play)
#include "tst_play.moc"
