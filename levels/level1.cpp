// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

// Level 1: Country Highway. A road of five lanes between two green verges; the
// turtle starts on the lower verge. Here the turtle is in front of everything, and
// the vehicles drive behind the lane lines and the verges.

#include "levels/level.h"

#include <array>

namespace levels {

namespace {

using enum Direction;
using enum PictureName;

const ui::Fill kVerge = ui::rgb(0, 192, 0);

const std::array<Element, 15> kScene{ // front to back
    SpriteRow{.sprite = {"imgTurtle"}, .left = 3540, .top = 4380, .picture = Turtle},
    StripRow{.area = {.left = 0, .top = 0, .width = 7515, .height = 615}, .background = kVerge},
    LineRow{.x1 = 120, .y1 = 2760, .x2 = 7380, .y2 = 2760},
    LineRow{.x1 = 120, .y1 = 1980, .x2 = 7380, .y2 = 1980},
    LineRow{.x1 = 120, .y1 = 1260, .x2 = 7380, .y2 = 1260},
    LineRow{.x1 = 120, .y1 = 3540, .x2 = 7380, .y2 = 3540},
    StripRow{.area = {.left = 0, .top = 4260, .width = 7515, .height = 615}, .background = kVerge},
    SpriteRow{.sprite = {"imgSemi", 0}, .left = 4020, .top = 540, .picture = Semi},
    SpriteRow{.sprite = {"imgSemi", 1}, .left = 6840, .top = 3540, .picture = Semi},
    SpriteRow{.sprite = {"imgSemi", 2}, .left = 2460, .top = 1980, .picture = Semi},
    SpriteRow{.sprite = {"imgCar", 0}, .left = 60, .top = 1200, .picture = Car},
    SpriteRow{.sprite = {"imgCar", 1}, .left = 2340, .top = 2760, .picture = Car},
    SpriteRow{.sprite = {"imgTurtleDead"}, .left = 5460, .top = 4380, .visible = false, .picture = TurtleDead},
    SpriteRow{.sprite = {"imgTemp"}, .left = 1260, .top = 4380, .visible = false, .picture = Turtle},
    SpriteRow{.sprite = {"imgTread"}, .left = 3180, .top = -180, .visible = false, .picture = Tread},
};

const std::array<Lane, 5> kLanes{ // in the order a traffic tick moves them
    Lane{.sprite = {"imgSemi", 0}, .direction = Left, .step = 500, .exitLimit = -990, .reentry = 100},
    Lane{.sprite = {"imgSemi", 1}, .direction = Left, .step = 500, .exitLimit = -990, .reentry = 990},
    Lane{.sprite = {"imgSemi", 2}, .direction = Left, .step = 500, .exitLimit = -990, .reentry = 1500},
    Lane{.sprite = {"imgCar", 0}, .direction = Right, .step = 500, .exitLimit = 0, .reentry = -990},
    Lane{.sprite = {"imgCar", 1}, .direction = Right, .step = 500, .exitLimit = 0, .reentry = -1500},
};

const std::array<Hazard, 5> kHazards{ // in the order a check tick tests them
    Hazard{.sprite = {"imgCar", 0}, .tread = TreadRule::AtTurtle},
    Hazard{.sprite = {"imgCar", 1}, .tread = TreadRule::AtTurtle},
    Hazard{.sprite = {"imgSemi", 0}, .tread = TreadRule::Semi},
    Hazard{.sprite = {"imgSemi", 1}, .tread = TreadRule::Semi},
    Hazard{.sprite = {"imgSemi", 2}, .tread = TreadRule::Semi},
};

const Level kLevel{
    .form = "frmLevel1",
    .caption = QStringLiteral("Level 1: Country Highway"),
    .clientWidth = 7515,
    .clientHeight = 4875,
    .playfieldWidth = 7515,
    .playfieldHeight = 4875,
    .playfieldBackground = ui::Fill{.role = ui::kAppWorkspace},
    .elements = kScene,
    .restart = ButtonRow{.area = {.left = 6180, .top = 4380, .width = 1215, .height = 435}, .enabled = false},
    .rules = Rules{
        .step = 300,
        .lanes = kLanes,
        .hazards = kHazards,
        // 60 twips above where the first game starts.
        .restartTop = 4320,
        // The bottom limit lets the turtle's lowest 15 twips hang below the playfield.
        .bounds = Bounds{.goalLine = 240, .leftLimit = 0, .bottomLimit = 4440, .topLimit = 0,
                         .rightEdge = RightEdge::WhollyBeyond, .rightInset = 0},
    },
};

} // namespace

const Level &level1()
{
    return kLevel;
}

} // namespace levels
