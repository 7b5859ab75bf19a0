// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

// What one tick, one key press and one repaint of each level cost.
//
//   build/bench/bench/vandrel_bench            (QT_QPA_PLATFORM=offscreen)
//
// The game's slots are called directly on a loaded, unshown level window, as the
// timers and the playfield's keys would call them; renders go into an image at a
// device pixel ratio of 1 or 2, the way the playfield repaints on screen.
//
// The message-box row is worth reading on a real X server as well
// (QT_QPA_PLATFORM=xcb under Xvfb and a window manager): that is where each box
// gets a native window and painted icons.

#include "app/levelwindow.h"
#include "bench/pausedboxes.h"
#include "bench/rss.h"
#include "engine/game.h"
#include "levels/level.h"
#include "ui/playfieldview.h"
#include "ui/scene.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QRegion>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

std::unique_ptr<app::LevelWindow> loadedLevel(int index)
{
    auto window = std::make_unique<app::LevelWindow>(*levels::allLevels()[static_cast<std::size_t>(index)]);
    window->load();
    return window;
}

void BM_TrafficTick(benchmark::State &state)
{
    auto window = loadedLevel(static_cast<int>(state.range(0)));
    for (auto _ : state)
        window->game().advanceTraffic();
}

void BM_CheckTick(benchmark::State &state)
{
    auto window = loadedLevel(static_cast<int>(state.range(0)));
    for (auto _ : state)
        window->game().checkTurtle();
}

void BM_KeyDown(benchmark::State &state)
{
    auto window = loadedLevel(static_cast<int>(state.range(0)));
    engine::Game &game = window->game();
    // Right and Left in turn: the turtle stays where it is on the whole.
    for (auto _ : state) {
        game.handleKey(Qt::Key_Right);
        game.handleKey(Qt::Key_Left);
    }
    state.SetItemsProcessed(state.iterations() * 2);
}

QImage canvasFor(const ui::PlayfieldView &playfield, qreal ratio)
{
    QImage image(playfield.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    return image;
}

void BM_RenderWhole(benchmark::State &state)
{
    auto window = loadedLevel(static_cast<int>(state.range(0)));
    ui::PlayfieldView &playfield = window->playfield();
    QImage image = canvasFor(playfield, static_cast<qreal>(state.range(1)));
    for (auto _ : state) {
        QPainter painter(&image);
        playfield.render(&painter);
    }
}

// One traffic tick and the repaint it causes: the rectangles every sprite left
// and entered.
void BM_RenderTrafficTick(benchmark::State &state)
{
    auto window = loadedLevel(static_cast<int>(state.range(0)));
    ui::PlayfieldView &playfield = window->playfield();
    engine::Game &game = window->game();
    const ui::Scene &scene = game.scene();
    QImage image = canvasFor(playfield, static_cast<qreal>(state.range(1)));
    for (auto _ : state) {
        std::vector<QRect> before;
        for (const auto &sprite : scene.sprites())
            before.push_back(sprite->paintedRect());
        game.advanceTraffic();
        QRegion dirty;
        for (std::size_t i = 0; i < before.size(); ++i) {
            const QRect after = scene.sprites()[i]->paintedRect();
            if (after != before[i])
                dirty += before[i].united(after);
        }
        QPainter painter(&image);
        playfield.render(&painter, QPoint(), dirty);
    }
}

// Opening a level as the menu does (build the scene, show the window, let it
// paint) and closing it again. The resident memory after a thousand openings,
// against the memory after the first, shows whether closing gives everything back.
void BM_OpenAndClose(benchmark::State &state)
{
    app::LevelWindow window(*levels::allLevels()[static_cast<std::size_t>(state.range(0))]);
    const auto openAndClose = [&window] {
        window.load();
        window.show();
        QCoreApplication::processEvents();
        window.hide();
        window.unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    openAndClose();
    const long baseline = residentKb();
    for (auto _ : state)
        openAndClose();
    state.counters["rss_growth_kb"] = static_cast<double>(residentKb() - baseline);
}

// The "Paused" box over a level, opened and answered as a player does: shown and
// painted, then OK. The resident memory after ten thousand boxes, against the
// memory after the first, shows whether a box leaves anything behind.
void BM_MessageBoxCycle(benchmark::State &state)
{
    auto window = loadedLevel(0);
    window->show();
    PausedBoxes boxes(*window);
    boxes.open();
    const long baseline = residentKb();
    for (auto _ : state)
        boxes.open();
    state.counters["rss_growth_kb"] = static_cast<double>(residentKb() - baseline);
}

void levels123(benchmark::internal::Benchmark *b)
{
    b->ArgName("level")->DenseRange(0, 2);
}

void levelsAndRatios(benchmark::internal::Benchmark *b)
{
    b->ArgNames({"level", "ratio"});
    for (int level = 0; level < 3; ++level) {
        for (int ratio : {1, 2})
            b->Args({level, ratio});
    }
}

BENCHMARK(BM_TrafficTick)->Apply(levels123);
BENCHMARK(BM_CheckTick)->Apply(levels123);
BENCHMARK(BM_KeyDown)->Apply(levels123);
BENCHMARK(BM_OpenAndClose)->Apply(levels123)->Iterations(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MessageBoxCycle)->Iterations(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderWhole)->Apply(levelsAndRatios)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderTrafficTick)->Apply(levelsAndRatios)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
