// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

// The playfield repaints only what a change touched. What the player then sees
// must still be exactly the whole scene drawn afresh: no trail left where a
// vehicle was, no missing piece where it now is. The test also runs at scale
// factors 1.25 and 2 (tests/CMakeLists.txt), where logical rectangles land on
// fractions of device pixels.

#include "tests/support/lanes.h"
#include "tests/support/levelwindow.h"

#include "engine/game.h"
#include "ui/playfieldview.h"
#include "ui/timer.h"

#include <QPaintEvent>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

enum class Play { Traffic, Walk, RunOverAndRestart, WinAndRestart };

// Keeps the region of every paint event the playfield gets while recording.
class PaintRecorder : public QObject
{
public:
    explicit PaintRecorder(QWidget &playfield) { playfield.installEventFilter(this); }

    QRegion painted;
    bool recording = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (recording && event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent *>(event)->region();
        return false;
    }
};

// A level window on screen, its game's timers held so that only the test changes
// it.
struct ShownLevel
{
    explicit ShownLevel(int level)
        : window(test::loadLevel(level))
        , game(window->game())
        , playfield(window->playfield())
        , recorder(playfield)
    {
        game.trafficTimer().hold();
        game.checkTimer().hold();
        window->show();
    }

    // The part of the playfield the window shows (a playfield may reach past the
    // window's edge), in logical pixels of the window.
    QRect shownArea() const
    {
        return QRect(playfield.mapTo(window.get(), QPoint(0, 0)), playfield.size()) & window->rect();
    }

    // What the screen shows of the playfield now, in device pixels.
    QImage onScreen() const
    {
        const QRect area = shownArea();
        return window->screen()
            ->grabWindow(window->winId(), area.x(), area.y(), area.width(), area.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    // Lets the playfield paint what the last change damaged, and returns where it
    // painted.
    QRegion paintDamage()
    {
        recorder.painted = QRegion();
        recorder.recording = true;
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        recorder.recording = false;
        return recorder.painted;
    }

    std::unique_ptr<app::LevelWindow> window;
    engine::Game &game;
    ui::PlayfieldView &playfield;
    PaintRecorder recorder;
};

QString firstDifference(const QImage &seen, const QImage &fresh)
{
    if (seen.size() != fresh.size())
        return QStringLiteral("sizes differ");
    for (int y = 0; y < seen.height(); ++y) {
        for (int x = 0; x < seen.width(); ++x) {
            if (seen.pixel(x, y) != fresh.pixel(x, y)) {
                return QStringLiteral("device pixel (%1, %2) shows #%3, the scene has #%4")
                    .arg(x)
                    .arg(y)
                    .arg(seen.pixel(x, y) & 0xffffff, 6, 16, QLatin1Char('0'))
                    .arg(fresh.pixel(x, y) & 0xffffff, 6, 16, QLatin1Char('0'));
            }
        }
    }
    return {};
}

} // namespace

Q_DECLARE_METATYPE(Play)

class Repaint : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { test::useApplicationName(); }

    void screenShowsTheSceneAfterEveryChange_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<Play>("play");
        for (int level = 1; level <= 3; ++level) {
            const QByteArray name = "Level " + QByteArray::number(level);
            QTest::newRow(name + ": traffic ticks, every vehicle wrapping") << level << Play::Traffic;
            QTest::newRow(name + ": the turtle walks to every edge") << level << Play::Walk;
            QTest::newRow(name + ": run over, then Restart") << level << Play::RunOverAndRestart;
            QTest::newRow(name + ": \"Winner!\", then Restart") << level << Play::WinAndRestart;
        }
    }

    void screenShowsTheSceneAfterEveryChange()
    {
        QFETCH(int, level);
        QFETCH(Play, play);

        test::RecordedBoxes boxes;
        ShownLevel shown(level);
        QVERIFY(QTest::qWaitForWindowExposed(shown.window.get()));
        engine::Game &game = shown.game;
        ui::Sprite &turtle = test::sprite(*shown.window, "imgTurtle");

        int step = 0;
        // After each change, what the screen shows once the damage is painted must
        // equal the playfield painted again in full.
        const auto screenFault = [&](const char *what) -> QString {
            ++step;
            shown.paintDamage();
            const QImage seen = shown.onScreen();
            if (seen.width() < shown.shownArea().width() || seen.height() < shown.shownArea().height())
                return QStringLiteral("the screen shows no playfield");
            shown.playfield.repaint();
            const QImage fresh = shown.onScreen();
            if (seen == fresh)
                return {};
            return QStringLiteral("after step %1 (%2): %3")
                .arg(step)
                .arg(QLatin1String(what), firstDifference(seen, fresh));
        };
        QString fault;
        // Each key press is followed by a check tick, as the check timer would make.
        const auto walk = [&](Qt::Key key, int presses) {
            for (int i = 0; i < presses && fault.isEmpty(); ++i) {
                game.handleKey(key);
                game.checkTurtle();
                fault = screenFault("a key and a check tick");
            }
        };

        switch (play) {
        case Play::Traffic: {
            int wraps = 0;
            for (int tick = 0; tick < 60; ++tick) {
                std::vector<float> before;
                for (const test::ExpectedLane &lane : test::expectedLanes(level))
                    before.push_back(test::sprite(*shown.window, lane.sprite, lane.index).left());
                game.advanceTraffic();
                QVERIFY2((fault = screenFault("a traffic tick")).isEmpty(), qPrintable(fault));
                std::size_t i = 0;
                for (const test::ExpectedLane &lane : test::expectedLanes(level)) {
                    const float moved = test::sprite(*shown.window, lane.sprite, lane.index).left() - before[i++];
                    wraps += moved * static_cast<float>(lane.direction) < 0 ? 1 : 0;
                }
            }
            QVERIFY2(wraps >= static_cast<int>(test::expectedLanes(level).size()), "not every vehicle wrapped");
            break;
        }
        case Play::Walk:
            test::parkTraffic(game, level);
            QVERIFY2((fault = screenFault("parking the traffic")).isEmpty(), qPrintable(fault));
            walk(Qt::Key_Left, 20);
            walk(Qt::Key_Right, 40);
            walk(Qt::Key_Down, 5);
            walk(Qt::Key_Up, 4);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
            break;
        case Play::RunOverAndRestart: {
            const test::ExpectedLane &lane = test::expectedLanes(level).front();
            const ui::Sprite &vehicle = test::sprite(*shown.window, lane.sprite, lane.index);
            turtle.moveTo(vehicle.left() + 1, vehicle.top() + 1);
            game.checkTurtle();
            QVERIFY2(test::sprite(*shown.window, "imgTread").isVisible(), "the turtle was not run over");
            QVERIFY2((fault = screenFault("the turtle run over")).isEmpty(), qPrintable(fault));
            game.advanceTraffic();
            QVERIFY2((fault = screenFault("a traffic tick over the dead turtle")).isEmpty(), qPrintable(fault));
            shown.window->restartButton().click();
            QVERIFY2(game.isPlaying(), "Restart started no new game");
            QVERIFY2((fault = screenFault("Restart")).isEmpty(), qPrintable(fault));
            break;
        }
        case Play::WinAndRestart:
            test::parkTraffic(game, level);
            turtle.setTop(120);
            game.checkTurtle();
            QCOMPARE(boxes.boxes.size(), 1);
            QVERIFY2((fault = screenFault("the win")).isEmpty(), qPrintable(fault));
            shown.window->restartButton().click();
            QVERIFY2(game.isPlaying(), "Restart started no new game");
            QVERIFY2((fault = screenFault("Restart")).isEmpty(), qPrintable(fault));
            break;
        }
    }

    // A traffic tick repaints where the vehicles were and where they are, and
    // nothing else of the playfield.
    void trafficTickPaintsOnlyTheVehicles_data() { test::addLevelRows(); }

    void trafficTickPaintsOnlyTheVehicles()
    {
        QFETCH(int, level);

        ShownLevel shown(level);
        QVERIFY(QTest::qWaitForWindowExposed(shown.window.get()));
        shown.paintDamage();
        for (int tick = 0; tick < 40; ++tick) {
            QRegion vehicles;
            for (const test::ExpectedLane &lane : test::expectedLanes(level))
                vehicles += test::sprite(*shown.window, lane.sprite, lane.index).pixelRect();
            shown.game.advanceTraffic();
            for (const test::ExpectedLane &lane : test::expectedLanes(level))
                vehicles += test::sprite(*shown.window, lane.sprite, lane.index).pixelRect();

            const QRegion painted = shown.paintDamage();
            QVERIFY2(!painted.isEmpty(), "nothing was painted");
            const QRegion outside = painted - vehicles;
            const QRect box = outside.boundingRect();
            QVERIFY2(outside.isEmpty(),
                     qPrintable(QStringLiteral("tick %1 painted away from the vehicles, within %2 x %3 at (%4, %5)")
                                    .arg(tick)
                                    .arg(box.width())
                                    .arg(box.height())
                                    .arg(box.x())
                                    .arg(box.y())));
        }
    }
};

QTEST_MAIN(Repaint)
#include "tst_repaint.moc"
