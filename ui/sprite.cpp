// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/sprite.h"

#include "ui/twips.h"

#include <algorithm>

namespace ui {

namespace {

// The bounding box of the pixels that are not fully transparent.
QRect opaqueArea(const QImage &image)
{
    int left = image.width();
    int top = image.height();
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

Sprite::Sprite(std::string name, int index, float left, float top, bool visible, Picture picture)
    : m_name(std::move(name))
    , m_index(index)
    , m_left(left)
    , m_top(top)
    , m_width(static_cast<float>(picture->width()) * kTwipsPerPixel)
    , m_height(static_cast<float>(picture->height()) * kTwipsPerPixel)
    , m_visible(visible)
    , m_picture(std::move(picture))
    , m_opaque(opaqueArea(*m_picture))
{
}

void Sprite::moveTo(float left, float top)
{
    if (left == m_left && top == m_top)
        return;
    const QRect before = coveredRect();
    m_left = left;
    m_top = top;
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
    m_opaque = opaqueArea(*m_picture);
    changed(before);
}

QRect Sprite::pixelRect() const
{
    return toPixels(m_left, m_top, m_width, m_height);
}

QRect Sprite::paintedRect() const
{
    return m_opaque.translated(pixelRect().topLeft());
}

void Sprite::changed(const QRect &before)
{
    if (m_host)
        m_host->spriteChanged(*this, before);
}

} // namespace ui
