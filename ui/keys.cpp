// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/keys.h"

#include <QKeyEvent>

namespace ui {

int gameKeyCode(const QKeyEvent &event)
{
    return gameKeyCode(event.key());
}

// Any key outside the ranges and cases below gives 0, so callers must read 0 as "no game key".
int gameKeyCode(int qtKey)
{
    // Qt numbers letters, digits and Space as ASCII, as the virtual keys do.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        || qtKey == Qt::Key_Space)
        return qtKey;
    switch (qtKey) {
    case Qt::Key_Left: return key::Left;
    case Qt::Key_Up: return key::Up;
    case Qt::Key_Right: return key::Right;
    case Qt::Key_Down: return key::Down;
    case Qt::Key_Pause: return key::Pause;
    // Backspace, Tab, Enter and Escape take their ASCII control codes, so Escape gives 27; Return
    // and keypad Enter both give 13 and cannot be told apart.
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    default: return 0;
    }
}

int shiftState(Qt::KeyboardModifiers modifiers)
{
    // Each modifier sets its own bit, so Shift with Ctrl gives 1 | 2 = 3; other modifiers such as
    // Meta are dropped.
    return (modifiers.testFlag(Qt::ShiftModifier) ? shift::Shift : 0)
        | (modifiers.testFlag(Qt::ControlModifier) ? shift::Ctrl : 0)
        | (modifiers.testFlag(Qt::AltModifier) ? shift::Alt : 0);
}

} // namespace ui
