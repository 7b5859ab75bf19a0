// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/picture.h"

namespace ui {

Picture pictureFromXpm(const char *const xpm[])
{
    // Premultiplied ARGB is what the raster painter draws fastest.
    return std::make_shared<const QImage>(
        QImage(xpm).convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

} // namespace ui
