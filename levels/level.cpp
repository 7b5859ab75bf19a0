// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "levels/level.h"

#include <array>

namespace levels {

std::span<const Level *const> allLevels()
{
    static const std::array<const Level *, 3> levels{&level1(), &level2(), &level3()};
    return levels;
}

} // namespace levels
