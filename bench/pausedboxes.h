// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/levelwindow.h"
#include "engine/game.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

// The "Paused" box over a shown level, opened with P and answered with OK as soon
// as it is on screen, as a player does: what the box cycle costs and leaves behind.
class PausedBoxes
{
public:
    explicit PausedBoxes(app::LevelWindow &window)
        : m_window(window)
    {
        // The answer comes from inside the box's own event loop.
        m_answer.setInterval(0);
        QObject::connect(&m_answer, &QTimer::timeout, [] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (box && box->windowHandle() && box->windowHandle()->isExposed())
                box->button(QMessageBox::Ok)->click();
        });
        m_answer.start();
    }

    // Returns once the box has been answered. The window must be loaded.
    void open() { m_window.game().handleKey(Qt::Key_P); }

private:
    app::LevelWindow &m_window;
    QTimer m_answer;
};
