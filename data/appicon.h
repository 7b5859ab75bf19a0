// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>

namespace desktop {

// The application icon at size x size pixels, for the desktop's icon theme. It is
// the menu's Turtle icon and stays as crisp as the game draws it: the turtle is
// cut from its picture, enlarged by the largest whole factor that fits (every
// pixel becomes a square block) and centred on a clear canvas. Where the turtle
// does not fit even at its own size (16 pixels), it is first halved: every 2 x 2
// block of it becomes one pixel of the block's most common colour.
//
// Every pixel of the result is one of the picture's own colours, fully opaque, or
// fully clear. size > 0.
QImage appIcon(int size);

} // namespace desktop
