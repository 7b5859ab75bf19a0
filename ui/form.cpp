// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/form.h"

#include <QIcon>
#include <QKeyEvent>
#include <QPixmap>

namespace ui {

Form::Form(QWidget *parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
{
}

void Form::setIcon(Picture icon)
{
    m_icon = std::move(icon);
    setWindowIcon(m_icon ? iconFor(m_icon) : QIcon());
}

const QIcon &Form::iconFor(const Picture &picture)
{
    for (const auto &[known, icon] : m_madeIcons) {
        if (known == picture)
            return icon;
    }
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(*picture));
    // Icons are pixel art. On a screen with more device pixels than pixels the
    // desktop would smooth the icon as it enlarged it, so there it is offered
    // doubled in whole pixels as well. Elsewhere it is not: every icon change
    // then costs the window system twice the data and the program extra wake-ups.
    if (devicePixelRatioF() > 1.0) {
        icon.addPixmap(QPixmap::fromImage(picture->scaled(picture->size() * 2, Qt::IgnoreAspectRatio,
                                                          Qt::FastTransformation)));
    }
    return m_madeIcons.emplace_back(picture, icon).second;
}

ModalForm::ModalForm()
    : QDialog(nullptr,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setSizeGripEnabled(false);
}

void ModalForm::showEvent(QShowEvent *event)
{
    // QDialog would centre the window on the screen and hand the window system
    // that position; the window system's own placement is wanted instead.
    QWidget::showEvent(event);
}

void ModalForm::keyPressEvent(QKeyEvent *event)
{
    // A dialog closes on Escape and clicks its default button on Enter; a level
    // window does neither.
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

} // namespace ui
