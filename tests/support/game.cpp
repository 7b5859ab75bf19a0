// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/game.h"

#include "levels/level.h"
#include "ui/timer.h"

#include <QCoreApplication>
#include <QtTest>

namespace test {

void useApplicationName()
{
    QCoreApplication::setApplicationName(QStringLiteral("Vandrel"));
}

// Each of the three levels gets one row named by rowFormat filled with its number, so the default
// gives "Level 1" to "Level 3"; the row's only datum is that number.
void addLevelRows(const char *rowFormat)
{
    QTest::addColumn<int>("level");
    for (int level = 1; level <= 3; ++level)
        QTest::addRow(rowFormat, level) << level;
}

void addGameKeyRows()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<Qt::Key>("key");

    // Six keys on each of three levels make 18 rows, each named from the level and the key's name,
    // as in "Level 2 Pause".
    const struct
    {
        const char *name;
        Qt::Key key;
    } keys[] = {{"Up", Qt::Key_Up},       {"Down", Qt::Key_Down}, {"Right", Qt::Key_Right},
                {"Left", Qt::Key_Left}, {"P", Qt::Key_P},       {"Pause", Qt::Key_Pause}};
    for (int level = 1; level <= 3; ++level) {
        for (const auto &key : keys)
            QTest::addRow("Level %d %s", level, key.name) << level << key.key;
    }
}

void addRestartAtOpeningRows()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("restartEnabled");

    QTest::newRow("Level 1: Restart disabled") << 1 << false;
    QTest::newRow("Level 2: Restart disabled") << 2 << false;
    QTest::newRow("Level 3: Restart already enabled") << 3 << true;
}

void addGoalLineRows()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<float>("top");
    QTest::addColumn<bool>("won");

    // Rows sit on both sides of 240: Tops 241 and 240 must not win while 239 and 0 must, so a win
    // needs Top strictly below 240.
    for (int level = 1; level <= 3; ++level) {
        QTest::addRow("Level %d Top 240 has not won", level) << level << 240.0f << false;
        QTest::addRow("Level %d Top 241 has not won", level) << level << 241.0f << false;
        QTest::addRow("Level %d Top 239 has won", level) << level << 239.0f << true;
        QTest::addRow("Level %d Top 0 has won", level) << level << 0.0f << true;
    }
}

std::unique_ptr<engine::Game> newGame(int level)
{
    // Level numbers start at 1 while the list starts at 0: level 2 builds its game from
    // allLevels()[1].
    return std::make_unique<engine::Game>(*levels::allLevels()[std::size_t(level - 1)]);
}

ui::Sprite &sprite(const engine::Game &game, const char *name, int index)
{
    ui::Sprite *found = game.scene().sprite(name, index);
    // qFatal ends the whole test program, not just the current test, so this returns only a sprite
    // that was found.
    if (!found)
        qFatal("level has no sprite %s(%d)", name, index);
    return *found;
}

SpriteState snapshot(const ui::Sprite &sprite)
{
    // Values go in the order SpriteState declares its fields, so a new field must take the same
    // place here.
    return {sprite.left(), sprite.top(), sprite.width(), sprite.height(), sprite.isVisible(), sprite.picture()};
}

SceneState snapshot(const ui::Scene &scene)
{
    SceneState states;
    for (const auto &sprite : scene.sprites())
        states[{sprite->name(), sprite->index()}] = snapshot(*sprite);
    return states;
}

GameState gameState(const engine::Game &game)
{
    const ui::Sprite &turtle = sprite(game, "imgTurtle");
    const ui::Sprite &tread = sprite(game, "imgTread");
    return {game.checkTimer().isEnabled(),
            game.isPlaying(),
            game.isRestartEnabled(),
            turtle.left(),
            turtle.top(),
            turtle.picture(),
            tread.isVisible(),
            tread.left(),
            tread.top(),
            sprite(game, "imgTemp").picture()};
}

QString describe(const ui::Fill &fill)
{
    return QStringLiteral("rgb %1 role %2").arg(fill.rgb.name()).arg(int(fill.role));
}

QString describe(QRgb colour)
{
    // Eight hex digits padded with zeros keep alpha and leading zeros: 0x00ff0000 gives
    // "#00ff0000", not "#ff0000".
    return QStringLiteral("#%1").arg(colour, 8, 16, QLatin1Char('0'));
}

} // namespace test
