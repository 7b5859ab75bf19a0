// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

// Level 2: The Big City. A street of six lanes between two sidewalks, with three
// manhole covers; the turtle starts on the lower sidewalk. The vehicles drive in
// front of the turtle and the lane lines; the tread mark lies behind the turtle,
// the vehicles, the upper sidewalk and the lane lines, and in front of the
// manholes and the lower sidewalk.

#include "levels/level.h"

#include <array>

namespace levels {

namespace {

using enum Direction;
using enum PictureName;

const ui::Fill kSidewalk{.role = ui::kButtonFace};
// Paving joints: eleven bars, four spaces apart.
const QString kPaving = QStringLiteral("|    |    |    |    |    |    |    |    |    |    |");

const std::array<Element, 20> kScene{ // front to back
    SpriteRow{.sprite = {"imgTurtleDead"}, .left = 2280, .top = 4860, .visible = false, .picture = TurtleDead},
    SpriteRow{.sprite = {"imgTemp"}, .left = 1440, .top = 4920, .visible = false, .picture = Turtle},
    SpriteRow{.sprite = {"imgCar", 1}, .left = 4620, .top = 3420, .picture = Car},
    SpriteRow{.sprite = {"imgCar", 0}, .left = 2820, .top = 2040, .picture = Car},
    SpriteRow{.sprite = {"imgSportsCar", 1}, .left = 2280, .top = 4200, .picture = SportsCar},
    SpriteRow{.sprite = {"imgSportsCar", 0}, .left = 240, .top = 1320, .picture = SportsCar},
    SpriteRow{.sprite = {"imgBus", 1}, .left = 2520, .top = 2700, .picture = Bus},
    SpriteRow{.sprite = {"imgBus", 0}, .left = 5280, .top = 540, .picture = Bus},
    SpriteRow{.sprite = {"imgTurtle"}, .left = 3480, .top = 4860, .picture = Turtle},
    StripRow{.area = {.left = 0, .top = 0, .width = 7155, .height = 555}, .background = kSidewalk, .text = kPaving},
    LineRow{.x1 = 180, .y1 = 4140, .x2 = 7020, .y2 = 4140},
    LineRow{.x1 = 180, .y1 = 2700, .x2 = 7020, .y2 = 2700},
    LineRow{.x1 = 180, .y1 = 3420, .x2 = 7020, .y2 = 3420},
    LineRow{.x1 = 180, .y1 = 1980, .x2 = 7020, .y2 = 1980},
    LineRow{.x1 = 180, .y1 = 1260, .x2 = 7020, .y2 = 1260},
    SpriteRow{.sprite = {"imgTread"}, .left = 4500, .top = 4740, .visible = false, .picture = Tread},
    SpriteRow{.sprite = {"imgManhole", 1}, .left = 1140, .top = 2880, .picture = Manhole},
    SpriteRow{.sprite = {"imgManhole", 2}, .left = 3840, .top = 4260, .picture = Manhole},
    SpriteRow{.sprite = {"imgManhole", 0}, .left = 5640, .top = 1440, .picture = Manhole},
    StripRow{.area = {.left = 0, .top = 4800, .width = 7155, .height = 555}, .background = kSidewalk, .text = kPaving},
};

const std::array<Lane, 6> kLanes{ // in the order a traffic tick moves them
    Lane{.sprite = {"imgBus", 0}, .direction = Left, .step = 400, .exitLimit = -1845, .reentry = 100},
    Lane{.sprite = {"imgBus", 1}, .direction = Left, .step = 400, .exitLimit = -1845, .reentry = 350},
    Lane{.sprite = {"imgCar", 0}, .direction = Right, .step = 500, .exitLimit = 870, .reentry = -870},
    Lane{.sprite = {"imgCar", 1}, .direction = Right, .step = 500, .exitLimit = 870, .reentry = -1040},
    Lane{.sprite = {"imgSportsCar", 0}, .direction = Right, .step = 650, .exitLimit = 1005, .reentry = -1205},
    Lane{.sprite = {"imgSportsCar", 1}, .direction = Right, .step = 650, .exitLimit = 1005, .reentry = -1500},
};

const std::array<Hazard, 6> kHazards{ // in the order a check tick tests them
    Hazard{.sprite = {"imgCar", 0}, .tread = TreadRule::AtTurtle},
    Hazard{.sprite = {"imgCar", 1}, .tread = TreadRule::AtTurtle},
    Hazard{.sprite = {"imgBus", 0}, .tread = TreadRule::Bus},
    Hazard{.sprite = {"imgBus", 1}, .tread = TreadRule::Bus},
    Hazard{.sprite = {"imgSportsCar", 0}, .tread = TreadRule::AtTurtle},
    Hazard{.sprite = {"imgSportsCar", 1}, .tread = TreadRule::AtTurtle},
};

const Level kLevel{
    .form = "frmLevel2",
    .caption = QStringLiteral("Level 2: The Big City"),
    .clientWidth = 7155,
    .clientHeight = 5340,
    // 15 twips taller than the window: its bottom row is never seen.
    .playfieldWidth = 7155,
    .playfieldHeight = 5355,
    .playfieldBackground = ui::Fill{.role = ui::kAppWorkspace},
    .elements = kScene,
    .restart = ButtonRow{.area = {.left = 6000, .top = 4860, .width = 1095, .height = 435}, .enabled = false},
    .rules = Rules{
        .step = 300,
        .lanes = kLanes,
        .hazards = kHazards,
        .restartTop = 4860,
        .bounds = Bounds{.goalLine = 240, .leftLimit = 0, .bottomLimit = 4920, .topLimit = 0,
                         .rightEdge = RightEdge::WhollyBeyond, .rightInset = 0},
    },
};

} // namespace

const Level &level2()
{
    return kLevel;
}

} // namespace levels
