// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>

namespace desktop {

// The application icon at size x size pixels, for the desktop's icon theme: the
// menu's Turtle icon, as crisp as the game draws it, filling the square about as
// much as other desktop icons do. The turtle is the largest that leaves a
// twentieth of the side clear: either the Turtle icon enlarged by a whole factor
// (every pixel becomes a square block) or one of the turtles drawn by hand in
// data/icons/ for the sizes between (16, 22, 24 and 48 pixels). It sits in the
// middle of a clear canvas.
//
// Every pixel of the result is one of the Turtle icon's colours, fully opaque, or
// fully clear. size > 0; a square smaller than 16 pixels shows only the middle
// of the 16-pixel turtle.
QImage appIcon(int size);

} // namespace desktop
