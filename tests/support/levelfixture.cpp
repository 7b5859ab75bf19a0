// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/levelfixture.h"

#include "levels/level.h"
#include "ui/messagebox.h"

#include <QtTest>

namespace test {

std::unique_ptr<engine::LevelWindow> loadLevel(int number)
{
    // number is 1-based: 1 reads allLevels()[0].
    auto window = std::make_unique<engine::LevelWindow>(*levels::allLevels()[number - 1]);
    window->load();
    return window;
}

ui::Sprite &sprite(const engine::LevelWindow &window, const char *name, int index)
{
    ui::Sprite *found = window.Picture1().sprite(name, index);
    // Sprites are looked up in the window's Picture1 scene; qFatal stops the whole program.
    if (!found)
        qFatal("level has no sprite %s(%d)", name, index);
    return *found;
}

RecordedBoxes::RecordedBoxes()
{
    // The box is recorded before whileOpen runs, so whileOpen sees it as the last entry of boxes.
    ui::setMsgBoxPresenter([this](QWidget &, const QString &text, int style, const QString &caption) {
        const Box box{text, style, caption};
        boxes.append(box);
        if (whileOpen)
            whileOpen(box);
    });
}

RecordedBoxes::~RecordedBoxes()
{
    // The presenter captures this, so it is cleared before the object is gone.
    ui::setMsgBoxPresenter({});
}

} // namespace test
