// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QRect>

#include <cmath>

namespace ui {

// Every position and size in the game is in twips: 1/1440 inch, 15 to a pixel at
// 96 dots per inch. The game keeps them as float; every value it uses is a whole
// number of twips, so every sum it forms is exact.
inline constexpr float kTwipsPerPixel = 15.0f;

// Twips to logical pixels, rounded to the nearest pixel so that pictures land on
// whole pixels and stay crisp.
inline int toPixels(float twips)
{
    return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}

inline QRect toPixels(float left, float top, float width, float height)
{
    return QRect(toPixels(left), toPixels(top), toPixels(width), toPixels(height));
}

} // namespace ui
