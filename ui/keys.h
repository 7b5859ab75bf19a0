// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <Qt>

class QKeyEvent;

namespace ui {

// The game's key codes: the classic desktop virtual-key numbers, so that the
// rules read "38 is Up" whatever toolkit delivers the key.
namespace key {
inline constexpr int Pause = 19;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
inline constexpr int P = 80;
} // namespace key

// Bits of the modifier state that comes with a key code.
namespace shift {
inline constexpr int Shift = 1;
inline constexpr int Ctrl = 2;
inline constexpr int Alt = 4;
} // namespace shift

// The game's key code for a key press, 0 for a key that has none. Letters give
// their capital's code whatever the Shift state, digits their own code.
int gameKeyCode(const QKeyEvent &event);
int gameKeyCode(int qtKey);
int shiftState(Qt::KeyboardModifiers modifiers);

} // namespace ui
