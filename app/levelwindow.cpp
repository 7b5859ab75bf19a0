// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/levelwindow.h"

#include "engine/game.h"
#include "ui/messagebox.h"
#include "ui/playfieldview.h"
#include "ui/twips.h"

#include <QPushButton>

namespace app {

struct LevelWindow::Contents
{
    // Children of the window, deleted with the contents in the reverse order:
    // the view goes before the game whose scene it shows.
    std::unique_ptr<engine::Game> game;
    std::unique_ptr<ui::PlayfieldView> playfield;
    std::unique_ptr<QPushButton> restartButton;
};

LevelWindow::LevelWindow(const levels::Level &level)
    : ui::ModalForm()
    , m_level(level)
{
    setObjectName(QString::fromLatin1(level.form));
    setWindowTitle(level.caption);
    setFixedSize(ui::toPixels(level.clientWidth), ui::toPixels(level.clientHeight));
}

LevelWindow::~LevelWindow() = default;

void LevelWindow::play()
{
    load();
    showModal();
    unload();
}

void LevelWindow::load()
{
    unload();
    auto contents = std::make_unique<Contents>();

    // The game is the window's child, so the window's message boxes hold its timers.
    contents->game = std::make_unique<engine::Game>(m_level, this);
    engine::Game &game = *contents->game;

    contents->playfield = std::make_unique<ui::PlayfieldView>(game.scene(), this);
    ui::PlayfieldView &playfield = *contents->playfield;
    playfield.setObjectName(QStringLiteral("Picture1"));
    playfield.setAccessibleName(tr("Road of %1").arg(m_level.caption));
    playfield.setAccessibleDescription(tr("Arrow keys move the turtle; P pauses"));

    // Created after the playfield, so it lies in front of it and follows it in the
    // tab order.
    contents->restartButton = std::make_unique<QPushButton>(tr("Restart"), this);
    QPushButton &restart = *contents->restartButton;
    restart.setObjectName(QStringLiteral("cmdNewGame"));
    restart.setGeometry(ui::toPixels(m_level.restart.area));
    restart.setAutoDefault(false);
    restart.setAccessibleDescription(tr("Starts a new game on this level"));
    restart.setEnabled(game.isRestartEnabled());

    connect(&playfield, &ui::PlayfieldView::keyPressed, &game, &engine::Game::handleKey);
    connect(&restart, &QPushButton::clicked, this, &LevelWindow::restartGame);
    connect(&game, &engine::Game::playingChanged, this, &LevelWindow::showPlaying);
    connect(&game, &engine::Game::restartEnabledChanged, &restart, &QPushButton::setEnabled);
    connect(&game, &engine::Game::pauseRequested, this, [this] {
        ui::showMessage(*this, QStringLiteral("Paused"), QMessageBox::Information, QStringLiteral("Vandrel"));
    });
    connect(&game, &engine::Game::won, this, [this] { ui::showMessage(*this, QStringLiteral("Winner!")); });

    playfield.show();
    restart.show();
    playfield.setFocus();
    m_contents = std::move(contents);
}

void LevelWindow::unload()
{
    m_contents.reset();
}

void LevelWindow::done(int result)
{
    // A closed level reacts to nothing: a key press or a tick already queued
    // behind the close request finds no game left to act on.
    unload();
    ui::ModalForm::done(result);
}

void LevelWindow::showPlaying(bool playing)
{
    ui::PlayfieldView &view = playfield();
    if (!playing) {
        // A disabled playfield cannot keep the focus. Left to itself, Qt would hand
        // it on to Restart (at once, or when the window is next activated), where
        // Space would throw the finished game away; the window itself keeps it
        // instead, and no key does anything until the player clicks Restart or
        // tabs to it.
        if (focusWidget() == &view)
            setFocus();
    }
    view.setEnabled(playing);
}

void LevelWindow::restartGame()
{
    game().restart();
    // The keys go back to the turtle, from Restart or wherever the focus was.
    playfield().setFocus();
}

engine::Game &LevelWindow::game() const
{
    return *m_contents->game;
}

ui::PlayfieldView &LevelWindow::playfield() const
{
    return *m_contents->playfield;
}

QPushButton &LevelWindow::restartButton() const
{
    return *m_contents->restartButton;
}

} // namespace app
