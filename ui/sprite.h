// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/picture.h"
#include "ui/twips.h"

#include <QRect>

#include <string>

namespace ui {

class Sprite;

// Told whenever a sprite changes, so that exactly the pixels it left and the pixels
// it now covers get painted again. before is what it covered on screen before the
// change: its coveredRect().
class SpriteHost
{
public:
    virtual void spriteChanged(const Sprite &sprite, const QRect &before) = 0;

protected:
    ~SpriteHost() = default;
};

// A picture placed on a playfield. A plain object: the rules read and write its
// properties, the playfield draws it. Its size is its picture's pixel size times
// 15 and never changes, not even when it is given another picture.
class Sprite
{
public:
    Sprite(std::string name, int index, float left, float top, bool visible, Picture picture);

    // The sprite's name in the level's tables, and its index in the array of
    // sprites of that name (0 for a sprite that stands alone).
    const std::string &name() const { return m_name; }
    int index() const { return m_index; }

    float left() const { return m_geometry.left; }
    float top() const { return m_geometry.top; }
    float width() const { return m_geometry.width; }
    float height() const { return m_geometry.height; }
    const TwipsRect &geometry() const { return m_geometry; }
    bool isVisible() const { return m_visible; }
    const Picture &picture() const { return m_picture; }

    void setLeft(float left) { moveTo(left, top()); }
    void setTop(float top) { moveTo(left(), top); }
    // Both coordinates change together, in one repaint.
    void moveTo(float left, float top);
    void setVisible(bool visible);
    void setPicture(Picture picture);

    // The rectangle it is drawn in, in logical pixels of its playfield.
    QRect pixelRect() const { return toPixels(m_geometry); }
    // The part of pixelRect() that its picture covers. The transparent margin
    // around a picture shows only what lies behind it, so a change of the sprite
    // never needs it painted again.
    QRect paintedRect() const { return m_opaque.translated(pixelRect().topLeft()); }
    // What it shows on screen: paintedRect() while visible, nothing while hidden.
    QRect coveredRect() const { return m_visible ? paintedRect() : QRect(); }

    void setHost(SpriteHost *host) { m_host = host; }

private:
    void changed(const QRect &before);

    std::string m_name;
    int m_index;
    TwipsRect m_geometry;
    bool m_visible;
    Picture m_picture;
    QRect m_opaque; // the picture's opaque pixels, in its own coordinates
    SpriteHost *m_host = nullptr;
};

} // namespace ui
