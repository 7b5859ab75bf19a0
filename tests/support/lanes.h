// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "tests/support/game.h"

#include <span>

namespace test {

// How each vehicle is meant to drive, written out from the game's design with the
// layout widths of the playfields (7515, 7155 and 7035) already added in, so that
// a test compares the level data and the traffic tick against numbers of its own.
struct ExpectedLane
{
    const char *sprite;
    int index;
    int direction; // -1: Left decreases, +1: Left increases
    float step;
    // Left-moving: wraps once its Left is below this. Right-moving: once above it.
    float limit;
    float reentry; // the Left it wraps to
};

inline constexpr ExpectedLane kLevel1Lanes[] = {
    {"imgSemi", 0, -1, 500, -990, 7515 + 100},
    {"imgSemi", 1, -1, 500, -990, 7515 + 990},
    {"imgSemi", 2, -1, 500, -990, 9015},
    {"imgCar", 0, +1, 500, 7515, -990},
    {"imgCar", 1, +1, 500, 7515, -1500},
};

inline constexpr ExpectedLane kLevel2Lanes[] = {
    {"imgBus", 0, -1, 400, -1845, 7155 + 100},
    {"imgBus", 1, -1, 400, -1845, 7505},
    {"imgCar", 0, +1, 500, 7155 + 870, -870},
    {"imgCar", 1, +1, 500, 7155 + 870, -1040},
    {"imgSportsCar", 0, +1, 650, 7155 + 1005, -1205},
    {"imgSportsCar", 1, +1, 650, 7155 + 1005, -1500},
};

inline constexpr ExpectedLane kLevel3Lanes[] = {
    {"imgTruckBoat", 0, -1, 400, -1770, 8805},
    {"imgSemi", 0, -1, 350, -990, 7035 + 1010},
    {"imgSportsCar", 0, +1, 500, 7035 + 1005, -1205},
    // Re-enters with its right-hand 120 twips already on the playfield.
    {"imgCar", 0, +1, 425, 7035 + 900, -750},
};

inline std::span<const ExpectedLane> expectedLanes(int level)
{
    switch (level) {
    case 1: return kLevel1Lanes;
    case 2: return kLevel2Lanes;
    default: return kLevel3Lanes;
    }
}

// Where one traffic tick should leave a vehicle that stands at `left`.
inline float expectedNextLeft(const ExpectedLane &lane, float left)
{
    const float moved = left + static_cast<float>(lane.direction) * lane.step;
    const bool beyond = lane.direction < 0 ? moved < lane.limit : moved > lane.limit;
    return beyond ? lane.reentry : moved;
}

// Parks every vehicle of the level far to the left of the playfield, where no
// turtle can meet it. Only for tests that do not run the traffic tick, which would
// bring the left-moving ones back in from the right.
inline void parkTraffic(const engine::Game &game, int level)
{
    for (const ExpectedLane &lane : expectedLanes(level))
        sprite(game, lane.sprite, lane.index).setLeft(-5000);
}

} // namespace test
