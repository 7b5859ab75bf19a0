#include "ui/sprite.h"

#include "ui/twips.h"

namespace ui {

Sprite::Sprite(std::string name, int index, float left, float top, bool visible, Picture picture)
    : m_name(std::move(name))
    , m_index(index)
    , m_left(left)
    , m_top(top)
    , m_width(static_cast<float>(picture->width()) * kTwipsPerPixel)
    , m_height(static_cast<float>(picture->height()) * kTwipsPerPixel)
    , m_visible(visible)
    , m_picture(std::move(picture))
{
}

void Sprite::moveTo(float left, float top)
{
    if (left == m_left && top == m_top)
        return;
    const QRect before = pixelRect();
    m_left = left;
    m_top = top;
    changed(before);
}

void Sprite::setVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    changed(pixelRect());
}

void Sprite::setPicture(Picture picture)
{
    if (picture == m_picture)
        return;
    m_picture = std::move(picture);
    changed(pixelRect());
}

QRect Sprite::pixelRect() const
{
    return toPixels(m_left, m_top, m_width, m_height);
}

void Sprite::changed(const QRect &before)
{
    if (m_host)
        m_host->spriteChanged(*this, before);
}

} // namespace ui
