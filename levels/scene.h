// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "levels/level.h"

namespace ui {
class Playfield;
}

namespace levels {

// Fills an empty playfield with a level's strips, lane lines and sprites, in the
// level's drawing order, each at its opening position.
void buildScene(const Level &level, ui::Playfield &playfield);

} // namespace levels
