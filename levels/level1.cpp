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
    SpriteRow{.name = "imgTurtle", .left = 3540, .top = 4380, .width = 315, .height = 450, .picture = Turtle},
    StripRow{.index = 1, .left = 0, .top = 0, .width = 7515, .height = 615, .background = kVerge},
    LineRow{.index = 0, .x1 = 120, .y1 = 2760, .x2 = 7380, .y2 = 2760},
    LineRow{.index = 1, .x1 = 120, .y1 = 1980, .x2 = 7380, .y2 = 1980},
    LineRow{.index = 2, .x1 = 120, .y1 = 1260, .x2 = 7380, .y2 = 1260},
    LineRow{.index = 3, .x1 = 120, .y1 = 3540, .x2 = 7380, .y2 = 3540},
    StripRow{.index = 0, .left = 0, .top = 4260, .width = 7515, .height = 615, .background = kVerge},
    SpriteRow{.name = "imgSemi", .index = 0, .left = 4020, .top = 540, .width = 990, .height = 735, .picture = Semi},
    SpriteRow{.name = "imgSemi", .index = 1, .left = 6840, .top = 3540, .width = 990, .height = 735, .picture = Semi},
    SpriteRow{.name = "imgSemi", .index = 2, .left = 2460, .top = 1980, .width = 990, .height = 735, .picture = Semi},
    SpriteRow{.name = "imgCar", .index = 0, .left = 60, .top = 1200, .width = 870, .height = 780, .picture = Car},
    SpriteRow{.name = "imgCar", .index = 1, .left = 2340, .top = 2760, .width = 870, .height = 780, .picture = Car},
    SpriteRow{.name = "imgTurtleDead", .left = 5460, .top = 4380, .width = 315, .height = 450, .visible = false, .picture = TurtleDead},
    SpriteRow{.name = "imgTemp", .left = 1260, .top = 4380, .width = 315, .height = 450, .visible = false, .picture = Turtle},
    SpriteRow{.name = "imgTread", .left = 3180, .top = -180, .width = 870, .height = 780, .visible = false, .picture = Tread},
};

const std::array<Lane, 5> kLanes{ // in the order a traffic tick moves them
    Lane{.sprite = "imgSemi", .index = 0, .direction = Left, .step = 500, .exitLimit = -990, .reentry = 100},
    Lane{.sprite = "imgSemi", .index = 1, .direction = Left, .step = 500, .exitLimit = -990, .reentry = 990},
    Lane{.sprite = "imgSemi", .index = 2, .direction = Left, .step = 500, .exitLimit = -990, .reentry = 1500},
    Lane{.sprite = "imgCar", .index = 0, .direction = Right, .step = 500, .exitLimit = 0, .reentry = -990},
    Lane{.sprite = "imgCar", .index = 1, .direction = Right, .step = 500, .exitLimit = 0, .reentry = -1500},
};

const std::array<Hazard, 5> kHazards{ // in the order a check tick tests them
    Hazard{.sprite = "imgCar", .index = 0, .tread = TreadRule::AtTurtle},
    Hazard{.sprite = "imgCar", .index = 1, .tread = TreadRule::AtTurtle},
    Hazard{.sprite = "imgSemi", .index = 0, .tread = TreadRule::Semi},
    Hazard{.sprite = "imgSemi", .index = 1, .tread = TreadRule::Semi},
    Hazard{.sprite = "imgSemi", .index = 2, .tread = TreadRule::Semi},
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
    .restart = ButtonRow{.left = 6180, .top = 4380, .width = 1215, .height = 435, .enabled = false},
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
