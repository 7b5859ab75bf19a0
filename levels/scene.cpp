// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "levels/scene.h"

#include "ui/overloaded.h"
#include "ui/scene.h"

namespace levels {

namespace {

// Strip lettering: 24 points at 96 dots per inch, in the desktop's button-text colour.
constexpr int kLetteringPixels = 32;

} // namespace

// Sizes and fills the scene from the playfield's fields, then adds each element in the order of
// level.elements, so that order is the order the scene receives them.
std::unique_ptr<ui::Scene> openingScene(const Level &level)
{
    auto scene = std::make_unique<ui::Scene>(level.playfieldWidth, level.playfieldHeight, level.playfieldBackground);
    // Overloaded joins the three lambdas so std::visit calls the one matching the alternative an
    // Element holds; each alternative of Element needs one here, or the visit does not compile.
    const auto add = ui::Overloaded{
        [&](const SpriteRow &row) {
            // The sprite keeps the same name and index that Lane and Hazard use as a SpriteRef,
            // and its picture comes from picture(), which decodes each picture once.
            scene->addSprite(row.sprite.name, row.sprite.index, row.left, row.top, row.visible,
                             picture(row.picture));
        },
        [&](const StripRow &row) {
            // Every strip letters its text, empty on some levels, in the desktop's button-text
            // colour at kLetteringPixels.
            scene->addStrip(ui::Strip{.area = row.area,
                                      .background = row.background,
                                      .text = row.text,
                                      .textColour = ui::Fill{.role = ui::kButtonText},
                                      .textPixelSize = kLetteringPixels});
        },
        [&](const LineRow &row) {
            scene->addLaneLine(ui::LaneLine{.x1 = row.x1, .y1 = row.y1, .x2 = row.x2, .y2 = row.y2});
        },
    };
    for (const Element &element : level.elements)
        std::visit(add, element);
    return scene;
}

} // namespace levels
