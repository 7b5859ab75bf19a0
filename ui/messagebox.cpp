// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/messagebox.h"

#include "ui/timer.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

namespace ui {

namespace {

void showRealBox(QWidget &window, const QString &text, int style, const QString &caption)
{
    const auto icon = style == kInformation ? QMessageBox::Information : QMessageBox::NoIcon;
    QMessageBox box(icon, caption, text, QMessageBox::Ok, &window);
    box.exec();
}

MsgBoxPresenter &presenter()
{
    static MsgBoxPresenter current;
    return current;
}

} // namespace

void setMsgBoxPresenter(MsgBoxPresenter replacement)
{
    presenter() = std::move(replacement);
}

void msgBox(QWidget &window, const QString &text, int style, const QString &caption)
{
    const QString title = caption.isEmpty() ? QGuiApplication::applicationDisplayName() : caption;

    QList<QPointer<Timer>> held;
    for (Timer *timer : window.findChildren<Timer *>()) {
        timer->hold();
        held.append(timer);
    }

    if (presenter())
        presenter()(window, text, style, title);
    else
        showRealBox(window, text, style, title);

    for (const QPointer<Timer> &timer : held) {
        if (timer)
            timer->release();
    }
}

} // namespace ui
