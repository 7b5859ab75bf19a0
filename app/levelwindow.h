// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "levels/level.h"
#include "ui/form.h"

#include <memory>

class QPushButton;

namespace engine {
class Game;
}

namespace ui {
class PlayfieldView;
}

namespace app {

// A level's window (frmLevel1, frmLevel2, frmLevel3): the playfield Picture1 and
// the Restart button cmdNewGame, over a game of the level. The window object lives
// as long as the menu; what is on it lives only while it is open: every opening
// starts a new game from the level's opening state, and closing discards it.
class LevelWindow : public ui::ModalForm
{
    Q_OBJECT

public:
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
    engine::Game &game() const;
    ui::PlayfieldView &playfield() const;
    QPushButton &restartButton() const;

protected:
    void done(int result) override;

private:
    struct Contents;

    void showPlaying(bool playing);
    void restartGame();

    const levels::Level &m_level;
    std::unique_ptr<Contents> m_contents;
};

} // namespace app
