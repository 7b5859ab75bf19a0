// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "data/appicon.h"

#include "levels/pictures.h"

#include <QHash>
#include <QPainter>
#include <QRect>

#include <algorithm>

namespace desktop {

namespace {

constexpr QRgb kClear = 0;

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

// The smallest rectangle that holds every opaque pixel.
QRect figureRect(const QImage &image)
{
    QRect rect;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != kClear)
                rect |= QRect(x, y, 1, 1);
        }
    }
    return rect;
}

// Half the size: each 2 x 2 block, counted from the figure's top-left corner so
// that a symmetric figure stays symmetric, becomes one pixel of its most common
// colour. A tie goes to an opaque colour over clear, so thin legs and the tail
// survive, and between two colours to the one the whole figure has less of: that
// keeps the rim and the seams of the shell instead of flooding it with its fill.
QImage halved(const QImage &figure)
{
    QHash<QRgb, int> amount;
    for (int y = 0; y < figure.height(); ++y) {
        for (int x = 0; x < figure.width(); ++x)
            ++amount[figure.pixel(x, y)];
    }
    const auto preferred = [&amount](QRgb a, QRgb b) {
        if (a == kClear || b == kClear)
            return b == kClear;
        return amount.value(a) != amount.value(b) ? amount.value(a) < amount.value(b) : a < b;
    };

    QImage result((figure.width() + 1) / 2, (figure.height() + 1) / 2, QImage::Format_ARGB32);
    for (int y = 0; y < result.height(); ++y) {
        for (int x = 0; x < result.width(); ++x) {
            QHash<QRgb, int> votes;
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx)
                    ++votes[figure.valid(2 * x + dx, 2 * y + dy) ? figure.pixel(2 * x + dx, 2 * y + dy) : kClear];
            }
            QRgb winner = kClear;
            int most = 0;
            for (auto it = votes.cbegin(); it != votes.cend(); ++it) {
                if (it.value() > most || (it.value() == most && preferred(it.key(), winner))) {
                    winner = it.key();
                    most = it.value();
                }
            }
            result.setPixel(x, y, winner);
        }
    }
    return result;
}

} // namespace

QImage appIcon(int size)
{
    const QImage picture = plain(*levels::picture(levels::PictureName::IconTurtle));
    QImage figure = picture.copy(figureRect(picture));
    while (std::max(figure.width(), figure.height()) > size)
        figure = halved(figure);
    const int factor = size / std::max(figure.width(), figure.height());

    QImage icon(size, size, QImage::Format_ARGB32);
    icon.fill(kClear);
    const QImage enlarged = figure.scaled(figure.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QPainter painter(&icon);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage((size - enlarged.width()) / 2, (size - enlarged.height()) / 2, enlarged);
    return icon;
}

} // namespace desktop
