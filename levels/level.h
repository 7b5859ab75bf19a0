// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "levels/pictures.h"
#include "ui/scene.h"
#include "ui/twips.h"

#include <QString>

#include <span>
#include <string_view>
#include <variant>

namespace levels {

// A sprite by its name in the level's tables and its index in the array of
// sprites of that name: imgSemi(1) is {"imgSemi", 1}; a sprite that stands alone
// has index 0.
struct SpriteRef
{
    const char *name;
    int index = 0;

    bool operator==(const SpriteRef &other) const
    {
        return std::string_view(name) == other.name && index == other.index;
    }
};

// ---- The scene: what a level window looks like when it opens --------------------

// A picture on the playfield at its opening place. Its size is its picture's.
struct SpriteRow
{
    SpriteRef sprite;
    float left = 0;
    float top = 0;
    bool visible = true;
    PictureName picture;
};

// A coloured strip along the road (verge, sidewalk, sand): a member of the
// original form's label array Label1.
struct StripRow
{
    ui::TwipsRect area;
    ui::Fill background;
    QString text = {};
};

// A white lane line: a member of the original form's line array Line1.
struct LineRow
{
    float x1 = 0;
    float y1 = 0;
    float x2 = 0;
    float y2 = 0;
};

using Element = std::variant<SpriteRow, StripRow, LineRow>;

// The Restart button's place, and whether it can be clicked as the level opens.
struct ButtonRow
{
    ui::TwipsRect area;
    bool enabled = false;
};

// ---- The rules' values ----------------------------------------------------------

enum class Direction { Left, Right };

// One vehicle's lane. A left-moving vehicle wraps when its Left is below
// exitLimit and re-enters at the playfield's Width + reentry. A right-moving one
// wraps when its Left is above the Width + exitLimit (a margin) and re-enters at
// reentry itself.
struct Lane
{
    SpriteRef sprite;
    Direction direction;
    float step;
    float exitLimit;
    float reentry;
};

// Where the tread mark goes when a vehicle runs the turtle over; its Top is always
// the vehicle's Top.
enum class TreadRule {
    AtTurtle, // Left = the turtle's Left
    Semi,     // Left = the turtle's Left + 150 - the semi's Width
    Bus,      // Left = the turtle's Left - the tread's Width + 150
};

// A vehicle that can run the turtle over, in the order the vehicles are tested.
struct Hazard
{
    SpriteRef sprite;
    TreadRule tread;
};

// How the right edge holds the turtle: pulled back once it is wholly beyond the
// edge, or as soon as any part of it is.
enum class RightEdge { WhollyBeyond, PartlyBeyond };

struct Bounds
{
    float goalLine;    // the turtle has won when its Top is less than this
    float leftLimit;   // smallest Left kept
    float bottomLimit; // largest Top kept
    float topLimit;    // smallest Top kept
    RightEdge rightEdge;
    float rightInset;  // the right edge lies this far inside the playfield's Width
};

struct Rules
{
    float step; // how far one arrow key moves the turtle
    std::span<const Lane> lanes;
    std::span<const Hazard> hazards;
    float restartTop;
    Bounds bounds;
};

// ---- A level --------------------------------------------------------------------

struct Level
{
    const char *form;
    QString caption;
    float clientWidth;
    float clientHeight;
    // The playfield Picture1 lies at the window's top-left corner; it may reach
    // beyond the window.
    float playfieldWidth;
    float playfieldHeight;
    ui::Fill playfieldBackground;
    std::span<const Element> elements; // front to back
    ButtonRow restart;
    Rules rules;
};

const Level &level1();
const Level &level2();
const Level &level3();

// The menu's levels, in the order of its list.
std::span<const Level *const> allLevels();

} // namespace levels
