// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace app {

// Keeps the D-Bus library from starting a session bus of its own. Qt's
// accessibility bridge asks for the session bus as the first window is built;
// with no address in DBUS_SESSION_BUS_ADDRESS and no bus at the user's standard
// place ($XDG_RUNTIME_DIR/bus), libdbus would "autolaunch" one: fork and run
// dbus-launch from the PATH. Where there is no bus, this names an address no bus
// can have, and the game goes without one. Where there is a bus, it changes
// nothing, so a screen reader still reaches the game. Call before the
// application is made.
void goWithoutSessionBusUnlessThereIsOne();

// While alive, watches the making of the application for the one fatal error a
// player can cause: no display to open. Qt's own answer is a page of advice
// ("Reinstalling the application may fix this problem") and abort(), which crash
// reporters collect as a crash; instead the guard prints one line saying which
// display was tried and exits with status 1. Qt's other messages in the meantime
// are held back and passed on when the guard goes, once the application stands.
class DisplayGuard
{
public:
    // The line starts with the name of the program at `programPath` (argv[0]).
    explicit DisplayGuard(const char *programPath);
    ~DisplayGuard();
    DisplayGuard(const DisplayGuard &) = delete;
    DisplayGuard &operator=(const DisplayGuard &) = delete;
};

} // namespace app
