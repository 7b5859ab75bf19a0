// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/game.h"
#include "levels/level.h"
#include "ui/form.h"

#include <memory>

class QPushButton;

namespace ui {
class Playfield;
class Timer;
} // namespace ui

namespace engine {

// A level's window (frmLevel1, frmLevel2, frmLevel3). The window object lives as
// long as the menu; what is on it lives only while it is open: every opening
// builds the scene afresh from the level's layout, and closing discards it, so
// every opening starts a first game from the level's opening state.
class LevelWindow : public ui::ModalForm
{
    Q_OBJECT

public:
    // Traffic ticks every 50 ms; the check runs as often as it can be delivered.
    static constexpr int kTrafficInterval = 50;
    static constexpr int kCheckInterval = 1;

    explicit LevelWindow(const levels::Level &level);
    ~LevelWindow() override;

    const levels::Level &level() const { return m_level; }

    // Builds the window's contents, shows it and returns once the player has
    // closed it; the contents are gone by then.
    void play();

    // Builds the contents in their opening state without showing the window, and
    // discards them. play() does both; tests drive the game in between.
    void load();
    void unload();
    bool isLoaded() const { return m_contents != nullptr; }

    // The contents while loaded.
    Game &game() const;
    ui::Playfield &Picture1() const;
    QPushButton &cmdNewGame() const;
    ui::Timer &Timer1() const;
    ui::Timer &Timer2() const;

protected:
    void done(int result) override;

private:
    struct Contents;

    const levels::Level &m_level;
    std::unique_ptr<Contents> m_contents;
};

} // namespace engine
