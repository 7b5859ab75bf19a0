// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/levelwindow.h"

#include "engine/game.h"
#include "levels/level.h"
#include "ui/messagebox.h"
#include "ui/playfieldview.h"

#include <QApplication>
#include <QPushButton>
#include <QtTest>

namespace test {

std::unique_ptr<app::LevelWindow> loadLevel(int level)
{
    // level is 1-based, as in newGame.
    auto window = std::make_unique<app::LevelWindow>(*levels::allLevels()[std::size_t(level - 1)]);
    window->load();
    return window;
}

ui::Sprite &sprite(const app::LevelWindow &window, const char *name, int index)
{
    // Delegates to the game overload, so a missing sprite stops the program there.
    return sprite(window.game(), name, index);
}

GameState gameState(const app::LevelWindow &window)
{
    GameState state = gameState(window.game());
    // Only keys and restart are replaced by the widgets' state; every other field comes from the
    // game.
    state.keys = window.playfield().isEnabled();
    state.restart = window.restartButton().isEnabled();
    return state;
}

void showAndFocus(app::LevelWindow &window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    // QVERIFY returns only from this helper, marking the test failed; a caller that must not go on
    // checks QTest::currentTestFailed().
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

RecordedBoxes::RecordedBoxes()
{
    ui::setMessagePresenter([this](QWidget &, const QString &text, QMessageBox::Icon icon, const QString &caption) {
        // Appended before whileOpen runs, so whileOpen sees this box last in boxes; the window
        // argument is ignored.
        const Box box{text, icon, caption};
        boxes.append(box);
        if (whileOpen)
            whileOpen(box);
    });
}

RecordedBoxes::~RecordedBoxes()
{
    // Clearing the presenter keeps later boxes from reaching the lambda that captured this.
    ui::setMessagePresenter({});
}

} // namespace test
