// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QRect>

#include <memory>

namespace ui {

// A decoded bitmap whose transparency is a one-bit mask (every pixel fully opaque
// or fully clear). Pictures are shared, never copied: handing a sprite's picture
// to another sprite or to a window icon hands over the same object, so two
// pictures are "the same" exactly when the pointers are equal.
using Picture = std::shared_ptr<const QImage>;

// Decodes a picture held in the program as XPM text.
Picture pictureFromXpm(const char *const xpm[]);

// The bounding box of the pixels that are not fully transparent, in the image's
// own coordinates; empty for an image with none.
QRect opaqueBounds(const QImage &image);

} // namespace ui
