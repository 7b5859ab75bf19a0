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

// The toolkit's message box, kept by its window and shown again for every message
// with the same icon.
//
// A box made afresh for every message costs memory that never comes back (about
// 2 kB a box on an X server): the new box loads its icon and its OK button's icon
// anew, and the pixmaps painted from them stay in Qt's pixmap cache under keys
// nobody asks for again, until the cache's 10 MB limit pushes them out. A kept
// box loads its icons once.
//
// Closing a box destroys its native window (Qt closes dialogs since 6.4); the
// window object left behind would gain, at every showing, one more connection to
// the application's focus tracking that its destruction never took back. So after
// each showing the box lets go of that object too; the next showing makes new
// ones, as it would have anyway.
class KeptMessageBox : public QMessageBox
{
    Q_OBJECT

public:
    KeptMessageBox(Icon icon, QWidget &window)
        : QMessageBox(icon, QString(), QString(), QMessageBox::Ok, &window)
    {
    }

    // Shows the box modally and returns once it is closed. The box may be gone by
    // then, deleted with its window while it was open.
    static void showModal(QPointer<KeptMessageBox> box, const QString &text, const QString &caption)
    {
        box->setWindowTitle(caption);
        box->setText(text);
        box->exec();
        if (box)
            box->destroy();
    }
};

QString objectNameFor(QMessageBox::Icon icon)
{
    return icon == QMessageBox::Information ? QStringLiteral("msgBoxInformation") : QStringLiteral("msgBoxOkOnly");
}

void showRealBox(QWidget &window, const QString &text, QMessageBox::Icon icon, const QString &caption)
{
    const QString name = objectNameFor(icon);
    auto *box = window.findChild<KeptMessageBox *>(name, Qt::FindDirectChildrenOnly);
    if (!box) {
        box = new KeptMessageBox(icon, window);
        box->setObjectName(name);
    }
    KeptMessageBox::showModal(box, text, caption);
}

MessagePresenter &presenter()
{
    static MessagePresenter current;
    return current;
}

} // namespace

void setMessagePresenter(MessagePresenter replacement)
{
    presenter() = std::move(replacement);
}

void showMessage(QWidget &window, const QString &text, QMessageBox::Icon icon, const QString &caption)
{
    const QString title = caption.isEmpty() ? QGuiApplication::applicationDisplayName() : caption;

    QList<QPointer<Timer>> held;
    for (Timer *timer : window.findChildren<Timer *>()) {
        timer->hold();
        held.append(timer);
    }

    if (presenter())
        presenter()(window, text, icon, title);
    else
        showRealBox(window, text, icon, title);

    for (const QPointer<Timer> &timer : held) {
        if (timer)
            timer->release();
    }
}

} // namespace ui

#include "messagebox.moc"
