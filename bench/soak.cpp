// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

// A long game with real timers while keys arrive at the keyboard's auto-repeat
// rate: does memory stay flat, and does the traffic keep its pace?
//
//   vandrel_soak [level 1-3] [minutes]     (any Qt platform; offscreen is fine)
//
// Every traffic tick is watched: each vehicle must have moved by exactly one step
// or wrapped. Every minute it prints the resident memory. The first two minutes
// are the warm-up: the first "Winner!" box loads the message box's code, style and
// fonts once, about a megabyte. At the end it prints the growth since the warm-up
// and the number of ticks.
//
// Then it pauses the game ten thousand times, each "Paused" box shown and answered
// at once, and prints the memory the boxes added after the first one.
//
// It exits 1 when memory grew by more than 1 MB after the warm-up or over the
// boxes, or a tick went wrong. The boxes are worth running on a real X server as
// well (QT_QPA_PLATFORM=xcb under Xvfb and a window manager): that is where each
// box gets a native window and painted icons.

#include "app/levelwindow.h"
#include "bench/pausedboxes.h"
#include "bench/rss.h"
#include "engine/game.h"
#include "levels/level.h"
#include "ui/playfieldview.h"
#include "ui/scene.h"
#include "ui/sprite.h"
#include "ui/timer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <vector>

namespace {

// Opens and answers `count` "Paused" boxes over the level, as fast as they come up
// on screen, and returns the growth of the resident memory in kB since the first.
long boxCycleGrowthKb(app::LevelWindow &window, int count)
{
    window.load();
    window.show();
    PausedBoxes boxes(window);
    boxes.open();
    const long baselineKb = residentKb();
    for (int i = 1; i < count; ++i)
        boxes.open();
    const long growth = residentKb() - baselineKb;
    window.hide();
    window.unload();
    return growth;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vandrel"));
    const QStringList args = QApplication::arguments();
    const int level = args.size() > 1 ? args[1].toInt() : 1;
    const int minutes = args.size() > 2 ? args[2].toInt() : 10;
    constexpr int kWarmUpMinutes = 2;
    if (level < 1 || level > 3 || minutes <= kWarmUpMinutes) {
        std::fprintf(stderr, "usage: vandrel_soak [level 1-3] [minutes, more than 2]\n");
        return 2;
    }

    const levels::Level &data = *levels::allLevels()[static_cast<std::size_t>(level - 1)];
    app::LevelWindow window(data);
    long ticks = 0;
    long faults = 0;
    long baselineKb = 0;
    long lastKb = 0;

    // Watch every traffic tick, once play() has loaded the level: a slot on the
    // traffic timer, connected after the game's own, sees where each tick left the
    // vehicles. Nothing but the traffic tick moves them, so each must be one step
    // on from where the tick before left it, or wrapped.
    std::vector<float> before;
    QTimer::singleShot(0, &window, [&] {
        const engine::Game &game = window.game();
        const ui::Scene &scene = game.scene();
        const auto laneLefts = [&scene, &data] {
            std::vector<float> lefts;
            for (const levels::Lane &lane : data.rules.lanes)
                lefts.push_back(scene.sprite(lane.sprite.name, lane.sprite.index)->left());
            return lefts;
        };
        before = laneLefts();
        ui::Timer &traffic = game.trafficTimer();
        QObject::connect(&traffic, &ui::Timer::timeout, &traffic, [&, laneLefts] {
            const std::vector<float> after = laneLefts();
            ++ticks;
            const float width = scene.width();
            for (std::size_t i = 0; i < after.size(); ++i) {
                const levels::Lane &lane = data.rules.lanes[i];
                const float step = lane.direction == levels::Direction::Left ? -lane.step : lane.step;
                const bool wrapped = after[i] == (lane.direction == levels::Direction::Left ? width + lane.reentry
                                                                                            : lane.reentry);
                if (after[i] != before[i] + step && !wrapped)
                    ++faults;
            }
            before = after;
        });
    });

    // Keys at auto-repeat rate (30 a second): mostly arrows, now and then Restart.
    QTimer keys;
    int pressed = 0;
    const int arrows[] = {Qt::Key_Up, Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down, Qt::Key_Up};
    QObject::connect(&keys, &QTimer::timeout, &window, [&] {
        if (!window.isLoaded())
            return;
        if (window.restartButton().isEnabled() && pressed % 90 == 0)
            window.restartButton().click();
        QKeyEvent press(QEvent::KeyPress, arrows[pressed % 6], Qt::NoModifier, QString(), pressed % 3 != 0);
        if (window.playfield().isEnabled())
            QApplication::sendEvent(&window.playfield(), &press);
        ++pressed;
    });
    keys.start(33);

    // Winner! boxes are closed after a moment, as a player would.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            box->accept();
    });
    closer.start(400);

    int minute = 0;
    QTimer clock;
    QObject::connect(&clock, &QTimer::timeout, [&] {
        ++minute;
        lastKb = residentKb();
        if (minute == kWarmUpMinutes)
            baselineKb = lastKb;
        std::printf("minute %d: RSS %ld kB, %ld traffic ticks, %ld key presses\n", minute, lastKb, ticks, long(pressed));
        std::fflush(stdout);
        if (minute >= minutes)
            window.close();
    });
    clock.start(60 * 1000);

    window.play();
    keys.stop();
    closer.stop();
    clock.stop();

    const long growth = lastKb - baselineKb;
    std::printf("level %d, %d minutes: %ld traffic ticks (%.1f a second), %ld faulty, RSS growth %ld kB after the warm-up\n",
                level, minutes, ticks, ticks / (minutes * 60.0), faults, growth);
    std::fflush(stdout);

    constexpr int kBoxes = 10000;
    const long boxGrowth = boxCycleGrowthKb(window, kBoxes);
    std::printf("level %d, %d \"Paused\" boxes opened and answered: RSS growth %ld kB after the first\n", level, kBoxes,
                boxGrowth);
    return faults == 0 && growth <= 1024 && boxGrowth <= 1024 ? 0 : 1;
}
