// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "levels/pictures.h"

#include "levels/pictures/bus.xpm"
#include "levels/pictures/cactus.xpm"
#include "levels/pictures/car.xpm"
#include "levels/pictures/icon_dead_turtle.xpm"
#include "levels/pictures/icon_turtle.xpm"
#include "levels/pictures/manhole.xpm"
#include "levels/pictures/semi.xpm"
#include "levels/pictures/sports_car.xpm"
#include "levels/pictures/title_banner.xpm"
#include "levels/pictures/tread.xpm"
#include "levels/pictures/truck_boat.xpm"
#include "levels/pictures/turtle.xpm"
#include "levels/pictures/turtle_dead.xpm"

#include <array>

namespace levels {

namespace {

// Entries sit in the order of PictureName's values, so an entry's position is its name's value:
// Cactus, the tenth name, is kCatalogue[9]. A new PictureName needs its entry at the matching
// place, or the check below stops the build. Each entry pairs the name with a readable title and
// the XPM text from the included pictures.
constexpr std::array kCatalogue{
    CatalogueEntry{PictureName::Turtle, "Turtle", turtle_xpm},
    CatalogueEntry{PictureName::TurtleDead, "Dead turtle", turtle_dead_xpm},
    CatalogueEntry{PictureName::Tread, "Tread", tread_xpm},
    CatalogueEntry{PictureName::Car, "Car", car_xpm},
    CatalogueEntry{PictureName::Semi, "Semi", semi_xpm},
    CatalogueEntry{PictureName::SportsCar, "Sports car", sports_car_xpm},
    CatalogueEntry{PictureName::Bus, "Bus", bus_xpm},
    CatalogueEntry{PictureName::TruckBoat, "Truck and boat", truck_boat_xpm},
    CatalogueEntry{PictureName::Manhole, "Manhole", manhole_xpm},
    CatalogueEntry{PictureName::Cactus, "Cactus", cactus_xpm},
    CatalogueEntry{PictureName::TitleBanner, "Title banner", title_banner_xpm},
    CatalogueEntry{PictureName::IconTurtle, "Turtle icon", icon_turtle_xpm},
    CatalogueEntry{PictureName::IconDeadTurtle, "Dead-turtle icon", icon_dead_turtle_xpm},
};

// picture() finds an entry by its name's value.
static_assert([] {
    // Runs at compile time inside the lambda; the first entry whose name's value differs from its
    // position makes the static_assert fail.
    for (std::size_t i = 0; i < kCatalogue.size(); ++i) {
        if (static_cast<std::size_t>(kCatalogue[i].name) != i)
            return false;
    }
    return true;
}());

} // namespace

std::span<const CatalogueEntry> catalogue()
{
    return kCatalogue;
}

// Looks a picture up by the name's value alone, relying on the order checked above. The
// function-local array holds one slot per entry. A slot stays empty until its picture is first
// asked for, when the XPM text is decoded into it; later calls return what that slot holds.
ui::Picture picture(PictureName name)
{
    static std::array<ui::Picture, kCatalogue.size()> decoded;
    const auto slot = static_cast<std::size_t>(name);
    if (!decoded[slot])
        decoded[slot] = ui::pictureFromXpm(kCatalogue[slot].xpm);
    return decoded[slot];
}

} // namespace levels
