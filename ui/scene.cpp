// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/scene.h"

namespace ui {

// Scene keeps every strip, lane line and sprite in m_elements, front to back, and owns its sprites
// through m_sprites, with m_elements holding only raw pointers to them. addSprite makes the scene
// each sprite's host, so every move, show or hide, or picture swap arrives at spriteChanged, which
// hands the sprite's old and new covered rectangles to each observer in the order they were added.
Scene::Scene(float widthTwips, float heightTwips, Fill background)
    : m_width(widthTwips)
    , m_height(heightTwips)
    , m_background(std::move(background))
{
}

Scene::~Scene() = default;

void Scene::addStrip(const Strip &strip)
{
    m_elements.emplace_back(strip);
}

void Scene::addLaneLine(const LaneLine &line)
{
    m_elements.emplace_back(line);
}

Sprite &Scene::addSprite(std::string name, int index, float left, float top, bool visible, Picture picture)
{
    auto &sprite = m_sprites.emplace_back(
        std::make_unique<Sprite>(std::move(name), index, left, top, visible, std::move(picture)));
    // Without a host, the sprite's changes reach no observer and nothing is repainted.
    sprite->setHost(this);
    // The unique_ptr keeps the sprite's address fixed when m_sprites grows, so this pointer stays
    // valid.
    m_elements.emplace_back(sprite.get());
    return *sprite;
}

Sprite *Scene::sprite(std::string_view name, int index) const
{
    // A linear search that returns the first sprite added under that name and index.
    for (const auto &sprite : m_sprites) {
        if (sprite->name() == name && sprite->index() == index)
            return sprite.get();
    }
    return nullptr;
}

void Scene::addObserver(SceneObserver *observer)
{
    m_observers.push_back(observer);
}

void Scene::removeObserver(SceneObserver *observer)
{
    // Removes every copy of the pointer; removing one never added does nothing.
    std::erase(m_observers, observer);
}

void Scene::spriteChanged(const Sprite &sprite, const QRect &before)
{
    // Empty while the sprite is hidden.
    const QRect after = sprite.coveredRect();
    for (SceneObserver *observer : m_observers)
        observer->sceneChanged(before, after);
}

} // namespace ui
