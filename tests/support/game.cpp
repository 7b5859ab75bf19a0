// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/game.h"

#include "levels/level.h"

#include <QCoreApplication>
#include <QtTest>

namespace test {

void useApplicationName()
{
    QCoreApplication::setApplicationName(QStringLiteral("Vandrel"));
}

void addLevelRows(const char *rowFormat)
{
    QTest::addColumn<int>("level");
    for (int level = 1; level <= 3; ++level)
        QTest::addRow(rowFormat, level) << level;
}

std::unique_ptr<engine::Game> newGame(int level)
{
    return std::make_unique<engine::Game>(*levels::allLevels()[std::size_t(level - 1)]);
}

ui::Sprite &sprite(const engine::Game &game, const char *name, int index)
{
    ui::Sprite *found = game.scene().sprite(name, index);
    if (!found)
        qFatal("level has no sprite %s(%d)", name, index);
    return *found;
}

SpriteState snapshot(const ui::Sprite &sprite)
{
    return {sprite.left(), sprite.top(), sprite.width(), sprite.height(), sprite.isVisible(), sprite.picture()};
}

SceneState snapshot(const ui::Scene &scene)
{
    SceneState states;
    for (const auto &sprite : scene.sprites())
        states[{sprite->name(), sprite->index()}] = snapshot(*sprite);
    return states;
}

QString describe(const ui::Fill &fill)
{
    return QStringLiteral("rgb %1 role %2").arg(fill.rgb.name()).arg(int(fill.role));
}

} // namespace test
