// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/playfieldview.h"

#include "ui/overloaded.h"
#include "ui/twips.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>

namespace ui {

PlayfieldView::PlayfieldView(Scene &scene, QWidget *parent)
    : QWidget(parent)
    , m_scene(scene)
{
    setFixedSize(toPixels(scene.width()), toPixels(scene.height()));
    setFocusPolicy(Qt::StrongFocus);
    // Everything is painted here, opaque, so Qt need not clear behind us.
    setAttribute(Qt::WA_OpaquePaintEvent);
    scene.addObserver(this);
}

PlayfieldView::~PlayfieldView()
{
    m_scene.removeObserver(this);
}

QColor PlayfieldView::colour(const Fill &fill) const
{
    // Always the active group's colour: the road keeps its colour when the game
    // ends (and the playfield is disabled) or the window loses the focus.
    return fill.role == QPalette::NoRole ? fill.rgb : palette().color(QPalette::Active, fill.role);
}

void PlayfieldView::paintEvent(QPaintEvent *event)
{
    // Only what lies in the damaged region is drawn: a traffic tick damages a few
    // small rectangles, and most of the scene is never touched.
    const QRegion &dirty = event->region();
    QPainter painter(this);
    for (const QRect &rect : dirty)
        painter.fillRect(rect, colour(m_scene.background()));

    const auto draw = Overloaded{
        [&](const Strip &strip) {
            const QRect area = toPixels(strip.area);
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
    const auto &elements = m_scene.elements();
    for (auto element = elements.rbegin(); element != elements.rend(); ++element)
        std::visit(draw, *element);
}

void PlayfieldView::keyPressEvent(QKeyEvent *event)
{
    // The playfield keeps every key: none of them may reach the window (where
    // Escape would close it).
    event->accept();
    emit keyPressed(static_cast<Qt::Key>(event->key()));
}

void PlayfieldView::sceneChanged(const QRect &before, const QRect &after)
{
    // A vehicle's step is shorter than the vehicle, so where it was and where it
    // is overlap: one rectangle covers both, and is one update instead of two.
    // (An empty rectangle, that of a hidden sprite, updates nothing.)
    if (before.intersects(after)) {
        update(before | after);
    } else {
        update(before);
        update(after);
    }
}

} // namespace ui
