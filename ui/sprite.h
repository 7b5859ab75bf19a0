// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/picture.h"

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

    const std::string &name() const { return m_name; }
    int index() const { return m_index; }

    float left() const { return m_left; }
    float top() const { return m_top; }
    float width() const { return m_width; }
    float height() const { return m_height; }
    bool isVisible() const { return m_visible; }
    const Picture &picture() const { return m_picture; }

    void setLeft(float left) { moveTo(left, m_top); }
    void setTop(float top) { moveTo(m_left, top); }
    // Both coordinates change together, in one repaint.
    void moveTo(float left, float top);
    void setVisible(bool visible);
    void setPicture(Picture picture);

    // The rectangle it is drawn in, in logical pixels of its playfield.
    QRect pixelRect() const;
    // The part of pixelRect() that its picture covers. The transparent margin
    // around a picture shows only what lies behind it, so a change of the sprite
    // never needs it painted again.
    QRect paintedRect() const;
    // What it shows on screen: paintedRect() while visible, nothing while hidden.
    QRect coveredRect() const { return m_visible ? paintedRect() : QRect(); }

    void setHost(SpriteHost *host) { m_host = host; }

private:
    void changed(const QRect &before);

    std::string m_name;
    int m_index;
    float m_left;
    float m_top;
    float m_width;
    float m_height;
    bool m_visible;
    Picture m_picture;
    QRect m_opaque; // the picture's opaque pixels, in its own coordinates
    SpriteHost *m_host = nullptr;
};

} // namespace ui
