// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/sprite.h"

#include <QColor>
#include <QPalette>
#include <QString>
#include <QWidget>

#include <functional>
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
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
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

// The picture box a level is played on: it holds every strip, lane line and sprite
// of the scene, draws them back to front and clips them at its edges. It passes
// key-down events on as the game's key codes, and only while it is enabled and has
// the focus (a disabled widget receives no keys and cannot hold the focus).
class Playfield : public QWidget, private SpriteHost
{
    Q_OBJECT

public:
    // widthTwips x heightTwips is the playfield's own size; it may reach beyond the
    // window that holds it.
    Playfield(float widthTwips, float heightTwips, Fill background, QWidget *parent = nullptr);
    ~Playfield() override;

    // The playfield's Width in twips: the right edge the traffic and the turtle's
    // bounds refer to.
    float twipWidth() const { return m_widthTwips; }
    float twipHeight() const { return m_heightTwips; }

    // Elements are added front to back: each one is drawn behind all earlier ones.
    void addStrip(const Strip &strip);
    void addLaneLine(const LaneLine &line);
    Sprite &addSprite(std::string name, int index, float left, float top, bool visible, Picture picture);

    // The member `index` of the sprite array `name` (0 for a single sprite);
    // nullptr when there is none.
    Sprite *sprite(std::string_view name, int index = 0) const;
    const std::vector<std::unique_ptr<Sprite>> &sprites() const { return m_sprites; }

    using Element = std::variant<Strip, LaneLine, const Sprite *>;
    // Every strip, lane line and sprite, front to back: the order they are drawn in,
    // reversed.
    const std::vector<Element> &elements() const { return m_elements; }

    // keyCode is the game's key code (keys.h), shift the Shift/Ctrl/Alt bits.
    std::function<void(int keyCode, int shift)> onKeyDown;
    // Called after any sprite has moved or changed its look or visibility.
    std::function<void()> onSceneChanged;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void spriteChanged(const Sprite &sprite, const QRect &before) override;
    QColor colour(const Fill &fill) const;

    float m_widthTwips;
    float m_heightTwips;
    Fill m_background;
    std::vector<Element> m_elements; // front to back
    std::vector<std::unique_ptr<Sprite>> m_sprites;
};

} // namespace ui
