// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

// A level whose lanes name a sprite its playfield does not have. The game must
// refuse to start with a message that names the level and the sprite, in every
// build type, instead of playing on with a lane that moves nothing. CTest checks
// the message (tests/CMakeLists.txt); getting to the end of main() is the fault.

#include "engine/game.h"
#include "levels/level.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);

    static const levels::Lane lanes[] = {
        {.sprite = {"imgSemi", 0}, .direction = levels::Direction::Left, .step = 500, .exitLimit = -990, .reentry = 100},
        {.sprite = {"imgSemi", 7}, .direction = levels::Direction::Left, .step = 500, .exitLimit = -990, .reentry = 100},
    };
    levels::Level broken = levels::level1();
    broken.form = "frmBroken";
    broken.rules.lanes = lanes;

    engine::Game game(broken);
    std::puts("the game started without imgSemi(7)");
    return 0;
}
