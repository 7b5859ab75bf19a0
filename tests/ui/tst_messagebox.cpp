// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

// A window's message boxes are kept and shown again: a new box for every message
// leaves its icons' pixmaps behind in Qt's pixmap cache, about 2 kB a box for as
// long as the program runs (the growth itself is measured by the benchmark's
// message-box row and the soak run). A kept box must still show each message as
// asked, and must not keep what the toolkit builds anew at every showing.

#include "ui/messagebox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtTest>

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

// Shows one box over `window` through ui::msgBox, reads it while it is open and
// answers it with its OK button.
ShownBox showAndAnswer(QWidget &window, const QString &text, int style, const QString &caption)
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
    ui::msgBox(window, text, style, caption);
    return shown;
}

} // namespace

class MessageBoxTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setApplicationName(QStringLiteral("Vandrel")); }

    // Boxes of both styles in turn over one window, so that a kept box that held
    // on to the last message's text, caption or icon shows.
    void keptBoxShowsEachMessageAsAsked()
    {
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        struct Message
        {
            QString text;
            int style;
            QString caption;
            QString title;
            QMessageBox::Icon icon;
        };
        const QList<Message> messages = {
            {QStringLiteral("Paused"), ui::kInformation, QStringLiteral("Vandrel"), QStringLiteral("Vandrel"),
             QMessageBox::Information},
            {QStringLiteral("Winner!"), ui::kOkOnly, QString(), QStringLiteral("Vandrel"), QMessageBox::NoIcon},
            {QStringLiteral("Paused"), ui::kInformation, QStringLiteral("Take a break"),
             QStringLiteral("Take a break"), QMessageBox::Information},
            {QStringLiteral("Winner!"), ui::kOkOnly, QString(), QStringLiteral("Vandrel"), QMessageBox::NoIcon},
        };

        QList<ShownBox> shown;
        for (const Message &message : messages) {
            shown.append(showAndAnswer(window, message.text, message.style, message.caption));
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
            const ShownBox shown = showAndAnswer(window, QStringLiteral("Paused"), ui::kInformation, QString());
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
        const ShownBox shown = showAndAnswer(*window, QStringLiteral("Winner!"), ui::kOkOnly, QString());
        QVERIFY(shown.box);
        window.reset();
        QVERIFY(!shown.box);
    }
};

QTEST_MAIN(MessageBoxTest)
#include "tst_messagebox.moc"
