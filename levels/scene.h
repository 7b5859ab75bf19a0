// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "levels/level.h"

#include <memory>

namespace ui {
class Scene;
}

namespace levels {

// A level's playfield in its opening state: its strips, lane lines and sprites in
// the level's drawing order, each at its opening place.
std::unique_ptr<ui::Scene> openingScene(const Level &level);

} // namespace levels
