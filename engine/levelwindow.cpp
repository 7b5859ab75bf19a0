// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/levelwindow.h"

#include "levels/scene.h"
#include "ui/playfield.h"
#include "ui/timer.h"
#include "ui/twips.h"

#include <QPushButton>

namespace engine {

struct LevelWindow::Contents
{
    // Children of the window, deleted with the contents.
    std::unique_ptr<ui::Playfield> Picture1;
    std::unique_ptr<QPushButton> cmdNewGame;
    std::unique_ptr<ui::Timer> Timer1;
    std::unique_ptr<ui::Timer> Timer2;
    std::unique_ptr<Game> game;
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

    contents->Picture1 = std::make_unique<ui::Playfield>(m_level.playfieldWidth, m_level.playfieldHeight,
                                                        m_level.playfieldBackground, this);
    contents->Picture1->setObjectName(QStringLiteral("Picture1"));
    contents->Picture1->setAccessibleName(tr("Road of %1").arg(m_level.caption));
    contents->Picture1->setAccessibleDescription(tr("Arrow keys move the turtle; P pauses"));
    levels::buildScene(m_level, *contents->Picture1);

    // Created after the playfield, so it lies in front of it and follows it in the
    // tab order.
    const levels::ButtonRow &restart = m_level.restart;
    contents->cmdNewGame = std::make_unique<QPushButton>(tr("Restart"), this);
    contents->cmdNewGame->setObjectName(QStringLiteral("cmdNewGame"));
    contents->cmdNewGame->setGeometry(ui::toPixels(restart.left, restart.top, restart.width, restart.height));
    contents->cmdNewGame->setAutoDefault(false);
    contents->cmdNewGame->setAccessibleDescription(tr("Starts a new game on this level"));
    contents->cmdNewGame->setEnabled(restart.enabled);

    contents->Timer1 = std::make_unique<ui::Timer>(this, kTrafficInterval, true);
    contents->Timer2 = std::make_unique<ui::Timer>(this, kCheckInterval, true);

    contents->game = std::make_unique<Game>(m_level.rules, Controls{.form = *this,
                                                                    .Picture1 = *contents->Picture1,
                                                                    .cmdNewGame = *contents->cmdNewGame,
                                                                    .Timer1 = *contents->Timer1,
                                                                    .Timer2 = *contents->Timer2});
    Game &game = *contents->game;
    contents->Timer1->onTimer = [&game] { game.Timer1_Timer(); };
    contents->Timer2->onTimer = [&game] { game.Timer2_Timer(); };
    contents->Picture1->onKeyDown = [&game](int keyCode, int shift) { game.Picture1_KeyDown(keyCode, shift); };
    connect(contents->cmdNewGame.get(), &QPushButton::clicked, this, [&game] { game.cmdNewGame_Click(); });

    // A check tick in which nothing on the playfield has moved or changed finds
    // what the tick before it found and changes nothing, so the check timer sleeps
    // until something changes instead of waking every millisecond.
    ui::Timer &check = *contents->Timer2;
    check.setWakeOnChange(true);
    contents->Picture1->onSceneChanged = [&check] { check.wake(); };

    contents->Picture1->show();
    contents->cmdNewGame->show();
    contents->Picture1->setFocus();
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

Game &LevelWindow::game() const
{
    return *m_contents->game;
}

ui::Playfield &LevelWindow::Picture1() const
{
    return *m_contents->Picture1;
}

QPushButton &LevelWindow::cmdNewGame() const
{
    return *m_contents->cmdNewGame;
}

ui::Timer &LevelWindow::Timer1() const
{
    return *m_contents->Timer1;
}

ui::Timer &LevelWindow::Timer2() const
{
    return *m_contents->Timer2;
}

} // namespace engine
