// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/playfield.h"

#include "ui/keys.h"
#include "ui/overloaded.h"
#include "ui/twips.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>

namespace ui {

Playfield::Playfield(float widthTwips, float heightTwips, Fill background, QWidget *parent)
    : QWidget(parent)
    , m_widthTwips(widthTwips)
    , m_heightTwips(heightTwips)
    , m_background(std::move(background))
{
    setFixedSize(toPixels(widthTwips), toPixels(heightTwips));
    setFocusPolicy(Qt::StrongFocus);
    // Everything is painted here, opaque, so Qt need not clear behind us.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

Playfield::~Playfield() = default;

void Playfield::addStrip(const Strip &strip)
{
    m_elements.emplace_back(strip);
}

void Playfield::addLaneLine(const LaneLine &line)
{
    m_elements.emplace_back(line);
}

Sprite &Playfield::addSprite(std::string name, int index, float left, float top, bool visible, Picture picture)
{
    auto &sprite = m_sprites.emplace_back(
        std::make_unique<Sprite>(std::move(name), index, left, top, visible, std::move(picture)));
    sprite->setHost(this);
    m_elements.emplace_back(sprite.get());
    return *sprite;
}

Sprite *Playfield::sprite(std::string_view name, int index) const
{
    for (const auto &sprite : m_sprites) {
        if (sprite->name() == name && sprite->index() == index)
            return sprite.get();
    }
    return nullptr;
}

QColor Playfield::colour(const Fill &fill) const
{
    // Always the active group's colour: the road keeps its colour when the game
    // ends (and the playfield is disabled) or the window loses the focus.
    return fill.role == QPalette::NoRole ? fill.rgb : palette().color(QPalette::Active, fill.role);
}

void Playfield::paintEvent(QPaintEvent *event)
{
    // Only what lies in the damaged region is drawn: a traffic tick damages a few
    // small rectangles, and most of the scene is never touched.
    const QRegion &dirty = event->region();
    QPainter painter(this);
    for (const QRect &rect : dirty)
        painter.fillRect(rect, colour(m_background));

    const auto draw = Overloaded{
        [&](const Strip &strip) {
            const QRect area = toPixels(strip.left, strip.top, strip.width, strip.height);
            if (!dirty.intersects(area))
                return;
            painter.fillRect(area, colour(strip.background));
            if (strip.text.isEmpty())
                return;
            QFont font(QStringList{QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans")});
            font.setPixelSize(strip.textPixelSize);
            painter.save();
            painter.setClipRect(area);
            painter.setFont(font);
            painter.setPen(colour(strip.textColour));
            painter.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, strip.text);
            painter.restore();
        },
        [&](const LaneLine &line) {
            const QLine pixels(toPixels(line.x1), toPixels(line.y1), toPixels(line.x2), toPixels(line.y2));
            const QRect reach = QRect(pixels.p1(), pixels.p2()).normalized().adjusted(-1, -1, 1, 1);
            if (!dirty.intersects(reach))
                return;
            painter.setPen(QPen(Qt::white, 1, Qt::DashLine, Qt::FlatCap));
            painter.drawLine(pixels);
        },
        [&](const Sprite *sprite) {
            const QRect area = sprite->pixelRect();
            if (sprite->isVisible() && dirty.intersects(area))
                painter.drawImage(area, *sprite->picture());
        },
    };
    for (auto element = m_elements.rbegin(); element != m_elements.rend(); ++element)
        std::visit(draw, *element);
}

void Playfield::keyPressEvent(QKeyEvent *event)
{
    // The playfield keeps every key: none of them may reach the window (where
    // Escape would close it).
    event->accept();
    if (onKeyDown)
        onKeyDown(gameKeyCode(*event), shiftState(event->modifiers()));
}

void Playfield::spriteChanged(const Sprite &sprite, const QRect &before)
{
    // A vehicle's step is shorter than the vehicle, so where it was and where it
    // is overlap: one rectangle covers both, and is one update instead of two.
    // (An empty rectangle, that of a hidden sprite, updates nothing.)
    const QRect after = sprite.coveredRect();
    if (before.intersects(after)) {
        update(before | after);
    } else {
        update(before);
        update(after);
    }
    if (onSceneChanged)
        onSceneChanged();
}

} // namespace ui
