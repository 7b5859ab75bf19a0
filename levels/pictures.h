// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/picture.h"

#include <span>

namespace levels {

// Every picture the game shows. They are drawn as XPM text in pictures/ and
// compiled into the program.
enum class PictureName {
    Turtle,
    TurtleDead,
    Tread,
    Car,
    Semi,
    SportsCar,
    Bus,
    TruckBoat,
    Manhole,
    Cactus,
    TitleBanner,
    IconTurtle,
    IconDeadTurtle,
};

// The decoded picture. Each is decoded once and then shared by everything that
// shows it.
ui::Picture picture(PictureName name);

struct CatalogueEntry
{
    PictureName name;
    const char *title;
    const char *const *xpm;
};
std::span<const CatalogueEntry> catalogue();

} // namespace levels
