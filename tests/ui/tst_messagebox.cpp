// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

// A window's message boxes are kept and shown again: a new box for every message
// leaves its icons' pixmaps behind in Qt's pixmap cache, about 2 kB a box for as
// long as the program runs (the growth itself is measured by the benchmark's
// message-box row and the soak run). A kept box must still show each message as
// asked, and must not keep what the toolkit builds anew at every showing.

#include "tests/support/game.h"
#include "ui/messagebox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtTest>

#include <memory>

namespace {

// What one box looked like while it was open.
struct ShownBox
{
    QPointer<QMessageBox> box;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    bool modal = false;
};

// Shows one box over `window` through ui::showMessage, reads it while it is open
// and answers it with its OK button.
ShownBox showAndAnswer(QWidget &window, const QString &text, QMessageBox::Icon icon, const QString &caption)
{
    ShownBox shown;
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        answer.stop();
        shown = {box, box->windowTitle(), box->text(), box->icon(), box->standardButtons(), box->isModal()};
        box->button(QMessageBox::Ok)->click();
    });
    answer.start();
    ui::showMessage(window, text, icon, caption);
    return shown;
}

} // namespace

class MessageBoxTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { test::useApplicationName(); }

    // Boxes with and without the information icon in turn over one window, so
    // that a kept box that held on to the last message's text, caption or icon
    // shows.
    void keptBoxShowsEachMessageAsAsked()
    {
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        struct Message
        {
            QString text;
            QMessageBox::Icon icon;
            QString caption;
            QString title;
        };
        const QList<Message> messages = {
            {QStringLiteral("Paused"), QMessageBox::Information, QStringLiteral("Vandrel"), QStringLiteral("Vandrel")},
            {QStringLiteral("Winner!"), QMessageBox::NoIcon, QString(), QStringLiteral("Vandrel")},
            {QStringLiteral("Paused"), QMessageBox::Information, QStringLiteral("Take a break"),
             QStringLiteral("Take a break")},
            {QStringLiteral("Winner!"), QMessageBox::NoIcon, QString(), QStringLiteral("Vandrel")},
        };

        QList<ShownBox> shown;
        for (const Message &message : messages) {
            shown.append(showAndAnswer(window, message.text, message.icon, message.caption));
            QVERIFY2(shown.last().box, qPrintable(message.text));
            QVERIFY(!QApplication::activeModalWidget());
        }

        for (qsizetype i = 0; i < messages.size(); ++i) {
            QCOMPARE(shown[i].text, messages[i].text);
            QCOMPARE(shown[i].title, messages[i].title);
            QCOMPARE(shown[i].icon, messages[i].icon);
            QCOMPARE(shown[i].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
            QVERIFY(shown[i].modal);
            QCOMPARE(shown[i].box->parentWidget(), &window);
        }
        // One box per icon, shown again for every message with that icon.
        QCOMPARE(shown[2].box, shown[0].box);
        QCOMPARE(shown[3].box, shown[1].box);
        QVERIFY(shown[0].box != shown[1].box);
    }

    // Closing a box destroys its native window; the window object Qt leaves
    // behind would collect one focus-tracking connection per showing, so the kept
    // box must let go of it between showings.
    void keptBoxHoldsNoWindowBetweenShowings()
    {
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        for (int showing = 0; showing < 2; ++showing) {
            const ShownBox shown = showAndAnswer(window, QStringLiteral("Paused"), QMessageBox::Information, QString());
            QVERIFY(shown.box);
            QVERIFY(!shown.box->isVisible());
            QCOMPARE(shown.box->windowHandle(), nullptr);
        }
    }

    // The window owns its boxes: they go with it.
    void boxesGoWithTheirWindow()
    {
        auto window = std::make_unique<QWidget>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const ShownBox shown = showAndAnswer(*window, QStringLiteral("Winner!"), QMessageBox::NoIcon, QString());
        QVERIFY(shown.box);
        window.reset();
        QVERIFY(!shown.box);
    }
};

QTEST_MAIN(MessageBoxTest)
#include "tst_messagebox.moc"
