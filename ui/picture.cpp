// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/picture.h"

#include <algorithm>

namespace ui {

Picture pictureFromXpm(const char *const xpm[])
{
    // Premultiplied ARGB is what the raster painter draws fastest.
    return std::make_shared<const QImage>(
        QImage(xpm).convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

QRect opaqueBounds(const QImage &picture)
{
    // Read as 32-bit ARGB, line by line: every sprite of a level is measured as
    // the level opens.
    const bool argb = picture.format() == QImage::Format_ARGB32
        || picture.format() == QImage::Format_ARGB32_Premultiplied;
    const QImage image = argb ? picture : picture.convertToFormat(QImage::Format_ARGB32);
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

} // namespace ui
