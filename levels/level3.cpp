// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

// Level 3: Desert Frenzy. Two roads of two lanes each, separated and edged by
// three sand strips, with sixteen cacti; the turtle starts on the lowest sand
// strip and steps further than on the other levels. The vehicles drive in front
// of the turtle, and the tread mark is in front of everything.

#include "levels/level.h"

#include <array>

namespace levels {

namespace {

using enum Direction;
using enum PictureName;

const ui::Fill kSand = ui::rgb(255, 192, 128);

// The cacti, imgCactus(0) to imgCactus(15), differ only in their place.
constexpr SpriteRow cactus(int index, float left, float top)
{
    return SpriteRow{.sprite = {"imgCactus", index}, .left = left, .top = top, .picture = Cactus};
}

const std::array<Element, 29> kScene{ // front to back
    SpriteRow{.sprite = {"imgTread"}, .left = 3660, .top = 4500, .visible = false, .picture = Tread},
    SpriteRow{.sprite = {"imgTurtleDead"}, .left = 4680, .top = 4980, .visible = false, .picture = TurtleDead},
    SpriteRow{.sprite = {"imgTemp"}, .left = 2040, .top = 4980, .visible = false, .picture = Turtle},
    SpriteRow{.sprite = {"imgSportsCar"}, .left = 2220, .top = 4080, .picture = SportsCar},
    SpriteRow{.sprite = {"imgCar"}, .left = 540, .top = 3060, .picture = Car},
    SpriteRow{.sprite = {"imgSemi"}, .left = 3540, .top = 1620, .picture = Semi},
    SpriteRow{.sprite = {"imgTruckBoat"}, .left = 5220, .top = 660, .picture = TruckBoat},
    SpriteRow{.sprite = {"imgTurtle"}, .left = 3420, .top = 4920, .picture = Turtle},
    cactus(15, 3060, 4800),
    cactus(14, 5820, 4920),
    cactus(13, 4080, 5040),
    cactus(12, 1800, 4860),
    cactus(11, 1080, 5040),
    cactus(10, 240, 4800),
    cactus(9, 4140, 2640),
    cactus(8, 5580, 2460),
    cactus(7, 1560, 2580),
    cactus(6, 420, 2400),
    cactus(5, 6000, 120),
    cactus(4, 3300, 240),
    cactus(3, 1860, 120),
    cactus(2, 1320, 240),
    cactus(1, 4380, 120),
    cactus(0, 180, 180),
    LineRow{.x1 = 6900, .y1 = 3900, .x2 = 0, .y2 = 3900},
    LineRow{.x1 = 6960, .y1 = 1500, .x2 = 60, .y2 = 1500},
    StripRow{.area = {.left = 0, .top = 4800, .width = 7035, .height = 615}, .background = kSand},
    StripRow{.area = {.left = 0, .top = 2400, .width = 7035, .height = 615}, .background = kSand},
    StripRow{.area = {.left = 0, .top = 0, .width = 7035, .height = 615}, .background = kSand},
};

const std::array<Lane, 4> kLanes{ // in the order a traffic tick moves them
    Lane{.sprite = {"imgTruckBoat"}, .direction = Left, .step = 400, .exitLimit = -1770, .reentry = 1770},
    Lane{.sprite = {"imgSemi"}, .direction = Left, .step = 350, .exitLimit = -990, .reentry = 1010},
    Lane{.sprite = {"imgSportsCar"}, .direction = Right, .step = 500, .exitLimit = 1005, .reentry = -1205},
    Lane{.sprite = {"imgCar"}, .direction = Right, .step = 425, .exitLimit = 900, .reentry = -750},
};

// Every vehicle is a hazard, as on the other levels: the two that drive right
// leave the tread where the turtle is, the two that drive left shift it to the
// left of the turtle. The cacti only stand in the sand.
const std::array<Hazard, 4> kHazards{ // in the order a check tick tests them
    Hazard{.sprite = {"imgCar"}, .tread = TreadRule::AtTurtle},
    Hazard{.sprite = {"imgSportsCar"}, .tread = TreadRule::AtTurtle},
    Hazard{.sprite = {"imgSemi"}, .tread = TreadRule::Semi},
    Hazard{.sprite = {"imgTruckBoat"}, .tread = TreadRule::Bus},
};

const Level kLevel{
    .form = "frmLevel3",
    .caption = QStringLiteral("Level 3: Desert Frenzy"),
    .clientWidth = 6990,
    .clientHeight = 5415,
    // 45 twips wider than the window: its right-most strip is never seen.
    .playfieldWidth = 7035,
    .playfieldHeight = 5415,
    .playfieldBackground = ui::rgb(64, 64, 64),
    .elements = kScene,
    .restart = ButtonRow{.area = {.left = 5760, .top = 4860, .width = 1215, .height = 495}, .enabled = true},
    .rules = Rules{
        .step = 500,
        .lanes = kLanes,
        .hazards = kHazards,
        // Where the first game starts, on the lowest sand strip, below every lane.
        .restartTop = 4920,
        // The same goal line as the other levels: ten steps up from the start, the
        // last one from the safety of the upper sand strip. The bottom limit lets
        // the lowest 15 twips hang below the playfield, as elsewhere. The right
        // edge keeps the whole turtle in sight: the playfield's last 45 twips lie
        // beyond the window, and a 500-twip step would otherwise let it vanish.
        .bounds = Bounds{.goalLine = 240, .leftLimit = 0, .bottomLimit = 4980, .topLimit = 0,
                         .rightEdge = RightEdge::PartlyBeyond, .rightInset = 45},
    },
};

} // namespace

const Level &level3()
{
    return kLevel;
}

} // namespace levels
