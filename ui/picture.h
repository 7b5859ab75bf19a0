// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>

#include <memory>

namespace ui {

// A decoded bitmap whose transparency is a one-bit mask (every pixel fully opaque
// or fully clear). Pictures are shared, never copied: handing a sprite's picture
// to another sprite or to a window icon hands over the same object, so two
// pictures are "the same" exactly when the pointers are equal.
using Picture = std::shared_ptr<const QImage>;

// Decodes a picture held in the program as XPM text.
Picture pictureFromXpm(const char *const xpm[]);

} // namespace ui
