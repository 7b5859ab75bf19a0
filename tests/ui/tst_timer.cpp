// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

// The window timers and the message box: a box of a window holds every timer that
// window owns, directly or through its children (a level's timers belong to its
// game, which belongs to the window): none ticks while it is open, and the ticks
// that fell due are not made up afterwards, while other windows' timers go on; and
// the wake-on-change timer that the check timer uses.

#include "tests/support/game.h"
#include "ui/messagebox.h"
#include "ui/timer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QWidget>
#include <QtTest>

#include <functional>

namespace {

// Counts the ticks of a timer and remembers when each came.
struct TickLog
{
    explicit TickLog(ui::Timer &timer)
    {
        clock.start();
        connection = QObject::connect(&timer, &ui::Timer::timeout, [this] { times.append(clock.elapsed()); });
    }
    ~TickLog() { QObject::disconnect(connection); }
    TickLog(const TickLog &) = delete;
    TickLog &operator=(const TickLog &) = delete;

    int count() const { return int(times.size()); }
    int countSince(qint64 ms) const
    {
        return int(std::count_if(times.cbegin(), times.cend(), [ms](qint64 t) { return t >= ms; }));
    }

    QElapsedTimer clock;
    QList<qint64> times;
    QMetaObject::Connection connection;
};

// A message box that stays open for `ms` while the event loop goes on, as a real
// one does while the player reads it; `whileOpen` runs just before it closes.
void presentFor(int ms, std::function<void()> whileOpen = {})
{
    ui::setMessagePresenter([ms, whileOpen](QWidget &, const QString &, QMessageBox::Icon, const QString &) {
        QTest::qWait(ms);
        if (whileOpen)
            whileOpen();
    });
}

// Runs `handle` on the first modal window that opens, from inside its event loop.
void whenModalOpens(std::function<void(QWidget *)> handle)
{
    auto *poll = new QTimer(qApp);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, handle] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            poll->stop();
            poll->deleteLater();
            handle(modal);
        }
    });
    poll->start();
}

} // namespace

class TimerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { test::useApplicationName(); }

    void cleanup() { ui::setMessagePresenter({}); }

    void enabledTimerTicksAtItsInterval()
    {
        QWidget window;
        ui::Timer timer(20, true, &window);
        TickLog log(timer);

        QTRY_VERIFY_WITH_TIMEOUT(log.count() >= 3, 2000);
        // Never faster than the interval allows (a tick may come a little late).
        QVERIFY(log.times.at(2) >= 2 * 20);
        QCOMPARE(timer.interval(), 20);
        QVERIFY(timer.isEnabled());
    }

    void disabledTimerNeverTicks()
    {
        QWidget window;
        ui::Timer neverEnabled(5, false, &window);
        ui::Timer switchedOff(5, true, &window);
        switchedOff.setEnabled(false);
        TickLog neverLog(neverEnabled);
        TickLog offLog(switchedOff);

        QTest::qWait(150);
        QCOMPARE(neverLog.count(), 0);
        QCOMPARE(offLog.count(), 0);

        switchedOff.setEnabled(true);
        QTRY_VERIFY_WITH_TIMEOUT(offLog.count() >= 1, 2000);
    }

    // Both of a level's timers, the 50 ms traffic timer and the 1 ms check timer,
    // are silent for the whole time the box is open, whether the window owns them
    // itself or through a child, as it owns its game's.
    void messageBoxHoldsEveryTimerOfItsWindow_data()
    {
        QTest::addColumn<bool>("throughChild");
        QTest::newRow("timers of the window itself") << false;
        QTest::newRow("timers of a child of the window, as the game's are") << true;
    }

    void messageBoxHoldsEveryTimerOfItsWindow()
    {
        QFETCH(bool, throughChild);

        QWidget window;
        QObject child(&window);
        QObject *owner = throughChild ? &child : static_cast<QObject *>(&window);
        ui::Timer traffic(50, true, owner);
        ui::Timer check(1, true, owner);
        TickLog trafficLog(traffic);
        TickLog checkLog(check);
        QTRY_VERIFY_WITH_TIMEOUT(trafficLog.count() >= 1 && checkLog.count() >= 1, 2000);

        int trafficBefore = 0;
        int checkBefore = 0;
        int trafficDuring = -1;
        int checkDuring = -1;
        bool heldDuring = false;
        ui::setMessagePresenter([&](QWidget &, const QString &, QMessageBox::Icon, const QString &) {
            trafficBefore = trafficLog.count();
            checkBefore = checkLog.count();
            QTest::qWait(300);
            trafficDuring = trafficLog.count() - trafficBefore;
            checkDuring = checkLog.count() - checkBefore;
            heldDuring = traffic.isHeld() && check.isHeld() && traffic.isEnabled() && check.isEnabled();
        });
        ui::showMessage(window, QStringLiteral("Paused"));

        QCOMPARE(trafficDuring, 0);
        QCOMPARE(checkDuring, 0);
        QVERIFY(heldDuring);
        QVERIFY(!traffic.isHeld());
        QVERIFY(!check.isHeld());
        QTRY_VERIFY_WITH_TIMEOUT(trafficLog.count() > trafficBefore && checkLog.count() > checkBefore, 2000);
    }

    // Six ticks of a 50 ms timer fall due during a 300 ms box; none of them is
    // delivered when it closes: the next tick comes an interval after the close.
    void ticksThatFellDueDuringTheBoxAreDropped()
    {
        QWidget window;
        ui::Timer traffic(50, true, &window);
        TickLog log(traffic);

        qint64 closedAt = -1;
        presentFor(300, [&] { closedAt = log.clock.elapsed(); });
        ui::showMessage(window, QStringLiteral("Paused"));
        QVERIFY(closedAt >= 300);

        QTRY_VERIFY_WITH_TIMEOUT(log.countSince(closedAt) >= 2, 2000);
        const qint64 first = log.times.at(log.count() - log.countSince(closedAt));
        const qint64 second = log.times.at(log.count() - log.countSince(closedAt) + 1);
        QVERIFY2(first - closedAt >= 40,
                 qPrintable(QStringLiteral("first tick %1 ms after the box closed").arg(first - closedAt)));
        // No burst: the two ticks after the box are a whole interval apart (a
        // late tick may bring the one after it a little closer).
        QVERIFY2(second - first >= 20,
                 qPrintable(QStringLiteral("second tick %1 ms after the first").arg(second - first)));
    }

    void timersOfOtherWindowsKeepTicking()
    {
        QWidget level;
        QWidget menu;
        ui::Timer held(50, true, &level);
        ui::Timer icon(50, true, &menu);
        TickLog heldLog(held);
        TickLog iconLog(icon);

        int heldDuring = -1;
        int iconDuring = -1;
        ui::setMessagePresenter([&](QWidget &, const QString &, QMessageBox::Icon, const QString &) {
            const int heldBefore = heldLog.count();
            const int iconBefore = iconLog.count();
            QTest::qWait(300);
            heldDuring = heldLog.count() - heldBefore;
            iconDuring = iconLog.count() - iconBefore;
        });
        ui::showMessage(level, QStringLiteral("Winner!"));

        QCOMPARE(heldDuring, 0);
        QVERIFY2(iconDuring >= 2, qPrintable(QStringLiteral("%1 ticks in 300 ms").arg(iconDuring)));
        QVERIFY(!icon.isHeld());
    }

    // Enabling a held timer leaves it held; it starts only when the box closes.
    void enablingAHeldTimerWaitsForTheRelease()
    {
        QWidget window;
        ui::Timer timer(10, false, &window);
        TickLog log(timer);

        timer.hold();
        timer.setEnabled(true);
        QTest::qWait(150);
        QCOMPARE(log.count(), 0);

        timer.release();
        QTRY_VERIFY_WITH_TIMEOUT(log.count() >= 1, 2000);
    }

    void holdsNest()
    {
        QWidget window;
        ui::Timer timer(10, true, &window);
        TickLog log(timer);

        timer.hold();
        timer.hold();
        timer.release();
        QVERIFY(timer.isHeld());
        QTest::qWait(100);
        QCOMPARE(log.count(), 0);

        timer.release();
        QVERIFY(!timer.isHeld());
        QTRY_VERIFY_WITH_TIMEOUT(log.count() >= 1, 2000);
    }

    // A timer that wakes on change ticks once an interval after something changed,
    // then sleeps until the next change. Being switched on or released from a hold
    // counts as a change; nothing wakes a disabled or held timer.
    void wakeOnChange_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QList<int>>("ticksAfterEachStep");

        QTest::newRow("ticks once when it starts waking on change, then sleeps")
            << QStringList{"wait"} << QList<int>{1};
        QTest::newRow("one wake gives one tick")
            << QStringList{"wait", "wake", "wait", "wait"} << QList<int>{1, 1, 2, 2};
        QTest::newRow("several wakes before the tick give one tick")
            << QStringList{"wait", "wake", "wake", "wake", "wait"} << QList<int>{1, 1, 1, 1, 2};
        QTest::newRow("a wake while disabled gives nothing, switching on gives one tick")
            << QStringList{"wait", "disable", "wake", "wait", "enable", "wait"} << QList<int>{1, 1, 1, 1, 1, 2};
        QTest::newRow("a wake while held waits for the release, which gives one tick")
            << QStringList{"wait", "hold", "wake", "wait", "release", "wait"} << QList<int>{1, 1, 1, 1, 1, 2};
        QTest::newRow("a release without a wake still gives one tick")
            << QStringList{"wait", "hold", "wait", "release", "wait", "wait"} << QList<int>{1, 1, 1, 1, 2, 2};
        QTest::newRow("switching off and on again without a wake gives one tick")
            << QStringList{"wait", "disable", "enable", "wait", "wait"} << QList<int>{1, 1, 1, 2, 2};
    }

    void wakeOnChange()
    {
        QFETCH(QStringList, steps);
        QFETCH(QList<int>, ticksAfterEachStep);
        QCOMPARE(steps.size(), ticksAfterEachStep.size());

        QWidget window;
        ui::Timer timer(5, true, &window);
        TickLog log(timer);
        timer.setWakeOnChange(true);
        QVERIFY(timer.wakesOnChange());

        for (qsizetype i = 0; i < steps.size(); ++i) {
            const QString &step = steps.at(i);
            if (step == "wait")
                QTest::qWait(100); // twenty intervals
            else if (step == "wake")
                timer.wake();
            else if (step == "disable")
                timer.setEnabled(false);
            else if (step == "enable")
                timer.setEnabled(true);
            else if (step == "hold")
                timer.hold();
            else if (step == "release")
                timer.release();
            else
                QFAIL(qPrintable("unknown step " + step));
            QVERIFY2(log.count() == ticksAfterEachStep.at(i),
                     qPrintable(QStringLiteral("after step %1 (%2): %3 ticks, expected %4")
                                    .arg(i)
                                    .arg(step)
                                    .arg(log.count())
                                    .arg(ticksAfterEachStep.at(i))));
        }
    }

    // The check timer's handler moves sprites, which wakes it again; a wake from
    // inside its own tick must arm the next tick.
    void wakeFromInsideTheHandlerArmsTheNextTick()
    {
        QWidget window;
        ui::Timer timer(5, true, &window);
        timer.setWakeOnChange(true);
        int ticks = 0;
        connect(&timer, &ui::Timer::timeout, &timer, [&] {
            if (++ticks < 3)
                timer.wake();
        });

        QTRY_COMPARE_WITH_TIMEOUT(ticks, 3, 2000);
        QTest::qWait(100);
        QCOMPARE(ticks, 3);
    }

    // The real box: the caption, the icon and the single OK button, closed from
    // inside its own event loop as the player would close it.
    void realMessageBox_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QMessageBox::Icon>("icon");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("title");

        QTest::newRow("no caption shows the application's name, with the information icon")
            << "Winner!" << QMessageBox::Information << QString() << "Vandrel";
        QTest::newRow("no icon asked, none shown") << "Paused" << QMessageBox::NoIcon << QString() << "Vandrel";
        QTest::newRow("a caption given is the title") << "Paused" << QMessageBox::NoIcon << "Break" << "Break";
    }

    void realMessageBox()
    {
        QFETCH(QString, text);
        QFETCH(QMessageBox::Icon, icon);
        QFETCH(QString, caption);
        QFETCH(QString, title);

        QWidget window;
        ui::Timer traffic(20, true, &window);
        TickLog log(traffic);

        // Read while the box is open, checked once it has closed.
        bool seen = false;
        bool isMessageBox = false;
        QString shownTitle;
        QString shownText;
        int shownIcon = -1;
        QMessageBox::StandardButtons buttons;
        int ticksWhileOpen = -1;
        whenModalOpens([&](QWidget *modal) {
            seen = true;
            auto *box = qobject_cast<QMessageBox *>(modal);
            isMessageBox = box != nullptr;
            if (!box) {
                modal->close();
                return;
            }
            shownTitle = box->windowTitle();
            shownText = box->text();
            shownIcon = int(box->icon());
            buttons = box->standardButtons();
            const int before = log.count();
            QTest::qWait(150);
            ticksWhileOpen = log.count() - before;
            box->button(QMessageBox::Ok)->click();
        });
        ui::showMessage(window, text, icon, caption);

        QVERIFY(seen);
        QVERIFY(isMessageBox);
        QCOMPARE(shownTitle, title);
        QCOMPARE(shownText, text);
        QCOMPARE(shownIcon, int(icon));
        QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(ticksWhileOpen, 0);
        QVERIFY(!QApplication::activeModalWidget());
        QTRY_VERIFY_WITH_TIMEOUT(log.count() >= 1, 2000);
    }
};

QTEST_MAIN(TimerTest)
#include "tst_timer.moc"
