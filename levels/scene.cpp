// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "levels/scene.h"

#include "ui/playfield.h"
#include "ui/overloaded.h"

#include <array>

namespace levels {

namespace {

// Strip lettering: 24 points at 96 dots per inch, in the desktop's button-text colour.
constexpr int kLetteringPixels = 32;

} // namespace

void buildScene(const Level &level, ui::Playfield &playfield)
{
    const auto add = ui::Overloaded{
        [&](const SpriteRow &row) {
            playfield.addSprite(row.name, row.index, row.left, row.top, row.visible, picture(row.picture));
        },
        [&](const StripRow &row) {
            playfield.addStrip(ui::Strip{.left = row.left,
                                         .top = row.top,
                                         .width = row.width,
                                         .height = row.height,
                                         .background = row.background,
                                         .text = row.text,
                                         .textColour = ui::Fill{.role = ui::kButtonText},
                                         .textPixelSize = kLetteringPixels});
        },
        [&](const LineRow &row) {
            playfield.addLaneLine(ui::LaneLine{.x1 = row.x1, .y1 = row.y1, .x2 = row.x2, .y2 = row.y2});
        },
    };
    for (const Element &element : level.elements)
        std::visit(add, element);
}

std::span<const Level *const> allLevels()
{
    static const std::array<const Level *, 3> levels{&level1(), &level2(), &level3()};
    return levels;
}

} // namespace levels
