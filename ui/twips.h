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

// A rectangle in twips: a sprite's place and size, a strip, a button, a playfield.
struct TwipsRect
{
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;

    constexpr float right() const { return left + width; }
    constexpr float bottom() const { return top + height; }
    // Strictly inside: a point on the border is outside.
    constexpr bool containsStrictly(float x, float y) const
    {
        return left < x && x < right() && top < y && y < bottom();
    }
    bool operator==(const TwipsRect &) const = default;
};

// Twips to logical pixels, rounded to the nearest pixel so that pictures land on
// whole pixels and stay crisp.
inline int toPixels(float twips)
{
    return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}

inline QRect toPixels(const TwipsRect &rect)
{
    return QRect(toPixels(rect.left), toPixels(rect.top), toPixels(rect.width), toPixels(rect.height));
}

} // namespace ui
