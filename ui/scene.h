// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/sprite.h"
#include "ui/twips.h"

#include <QColor>
#include <QPalette>
#include <QRect>
#include <QString>

#include <memory>
#include <string_view>
#include <variant>
#include <vector>

namespace ui {

// A colour given either as RGB or as one of the desktop's own colours, looked up
// when it is drawn so that it follows the desktop's palette.
struct Fill
{
    QColor rgb = {};
    QPalette::ColorRole role = QPalette::NoRole;
};

inline Fill rgb(int r, int g, int b) { return Fill{QColor(r, g, b)}; }
inline constexpr QPalette::ColorRole kButtonFace = QPalette::Button;
inline constexpr QPalette::ColorRole kButtonText = QPalette::ButtonText;
// The mid grey of an application's empty workspace.
inline constexpr QPalette::ColorRole kAppWorkspace = QPalette::Dark;

// An opaque rectangle, optionally carrying one line of text from its top-left corner.
struct Strip
{
    TwipsRect area;
    Fill background;
    QString text;
    Fill textColour;
    int textPixelSize = 0;
};

// A straight white lane marking.
struct LaneLine
{
    float x1 = 0;
    float y1 = 0;
    float x2 = 0;
    float y2 = 0;
};

// Told of every change of a scene's sprites: before is what the sprite covered on
// screen, in logical pixels, and after is what it covers now. It is told for every
// step of every vehicle, a hundred times a second and more, so it is a plain call
// rather than a signal.
class SceneObserver
{
public:
    virtual void sceneChanged(const QRect &before, const QRect &after) = 0;

protected:
    ~SceneObserver() = default;
};

// Everything on a playfield, as plain data: its size and background, and its
// strips, lane lines and sprites in their drawing order. The rules move the
// sprites; whoever shows the scene paints it and hears of every change.
class Scene : private SpriteHost
{
public:
    // The playfield's own size; it may reach beyond the window that shows it.
    Scene(float widthTwips, float heightTwips, Fill background);
    ~Scene();
    Scene(const Scene &) = delete;
    Scene &operator=(const Scene &) = delete;

    // The playfield's Width in twips: the right edge the traffic and the turtle's
    // bounds refer to.
    float width() const { return m_width; }
    float height() const { return m_height; }
    const Fill &background() const { return m_background; }

    // Elements are added front to back: each one is drawn behind all earlier ones.
    void addStrip(const Strip &strip);
    void addLaneLine(const LaneLine &line);
    Sprite &addSprite(std::string name, int index, float left, float top, bool visible, Picture picture);

    // The member `index` of the sprite array `name` (0 for a single sprite);
    // nullptr when there is none.
    Sprite *sprite(std::string_view name, int index = 0) const;
    const std::vector<std::unique_ptr<Sprite>> &sprites() const { return m_sprites; }

    using Element = std::variant<Strip, LaneLine, const Sprite *>;
    // Every strip, lane line and sprite, front to back: the order they are drawn
    // in, reversed.
    const std::vector<Element> &elements() const { return m_elements; }

    // An observer is told of every change until it is removed; one that is
    // destroyed before the scene must remove itself.
    void addObserver(SceneObserver *observer);
    void removeObserver(SceneObserver *observer);

private:
    void spriteChanged(const Sprite &sprite, const QRect &before) override;

    float m_width;
    float m_height;
    Fill m_background;
    std::vector<Element> m_elements; // front to back
    std::vector<std::unique_ptr<Sprite>> m_sprites;
    std::vector<SceneObserver *> m_observers;
};

} // namespace ui
