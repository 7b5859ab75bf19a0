// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "data/appicon.h"

#include "data/icons/turtle_16.xpm"
#include "data/icons/turtle_22.xpm"
#include "data/icons/turtle_24.xpm"
#include "data/icons/turtle_48.xpm"
#include "levels/pictures.h"
#include "ui/picture.h"

#include <QPainter>
#include <QRect>

#include <algorithm>
#include <array>

namespace desktop {

namespace {

constexpr QRgb kClear = 0;

// Turtles drawn pixel by pixel for the icon sizes that no whole multiple of the
// Turtle icon fills: 30 pixels tall, it fits 48 once with a wide margin and
// 16, 22 and 24 not at all. Smallest first.
constexpr std::array kDrawings{turtle_16_xpm, turtle_22_xpm, turtle_24_xpm, turtle_48_xpm};

// The picture as plain ARGB, every clear pixel the same value.
QImage plain(const QImage &image)
{
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < result.height(); ++y) {
        for (int x = 0; x < result.width(); ++x) {
            if (qAlpha(result.pixel(x, y)) == 0)
                result.setPixel(x, y, kClear);
        }
    }
    return result;
}

// The turtle cut from its picture: the smallest rectangle that holds every opaque
// pixel.
QImage figure(const QImage &picture)
{
    return plain(picture).copy(ui::opaqueBounds(picture));
}

// Desktop icons keep a little of their square clear around the figure; a
// twentieth of the side is as close to the edge as the turtle may come.
bool leavesMargin(int longerSide, int size)
{
    return 20 * longerSide <= 19 * size;
}

} // namespace

QImage appIcon(int size)
{
    const auto longerSide = [](const QImage &turtle) { return std::max(turtle.width(), turtle.height()); };

    // The largest turtle that leaves the margin: one of the drawings, or the
    // Turtle icon enlarged by a whole factor. Where none does, the smallest
    // drawing as it is.
    QImage chosen = figure(QImage(kDrawings.front()));
    const auto consider = [&](const QImage &turtle) {
        if (leavesMargin(longerSide(turtle), size) && longerSide(turtle) > longerSide(chosen))
            chosen = turtle;
    };
    for (const auto *drawing : kDrawings)
        consider(figure(QImage(drawing)));
    const QImage turtleIcon = figure(*levels::picture(levels::PictureName::IconTurtle));
    const int factor = std::max(1, 19 * size / (20 * longerSide(turtleIcon)));
    consider(turtleIcon.scaled(turtleIcon.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation));

    QImage icon(size, size, QImage::Format_ARGB32);
    icon.fill(kClear);
    QPainter painter(&icon);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage((size - chosen.width()) / 2, (size - chosen.height()) / 2, chosen);
    return icon;
}

} // namespace desktop
