// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/sprite.h"

namespace ui {

// Sprite fixes its size once from the first picture: 32 by 16 pixels give 480 by 240 twips. It
// also caches the picture's opaque bounds. Each setter returns early when nothing changes.
// Otherwise it takes coveredRect() before the change and passes it to changed(), so the host
// learns both the area left and the area now covered.
Sprite::Sprite(std::string name, int index, float left, float top, bool visible, Picture picture)
    : m_name(std::move(name))
    , m_index(index)
    , m_geometry{.left = left,
                 .top = top,
                 .width = static_cast<float>(picture->width()) * kTwipsPerPixel,
                 .height = static_cast<float>(picture->height()) * kTwipsPerPixel}
    , m_visible(visible)
    , m_picture(std::move(picture))
    , m_opaque(opaqueBounds(*m_picture))
{
}

void Sprite::moveTo(float left, float top)
{
    if (left == m_geometry.left && top == m_geometry.top)
        return;
    const QRect before = coveredRect();
    m_geometry.left = left;
    m_geometry.top = top;
    changed(before);
}

void Sprite::setVisible(bool visible)
{
    if (visible == m_visible)
        return;
    const QRect before = coveredRect();
    m_visible = visible;
    changed(before);
}

void Sprite::setPicture(Picture picture)
{
    if (picture == m_picture)
        return;
    const QRect before = coveredRect();
    m_picture = std::move(picture);
    // Only the opaque bounds follow the new picture; the geometry keeps its first size.
    m_opaque = opaqueBounds(*m_picture);
    changed(before);
}

void Sprite::changed(const QRect &before)
{
    // Without a host, the change is kept but no one is told.
    if (m_host)
        m_host->spriteChanged(*this, before);
}

} // namespace ui
