// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/levelwindow.h"
#include "app/menuwindow.h"
#include "levels/level.h"
#include "tests/support/levelwindow.h"
#include "ui/messagebox.h"

#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// What a screen reader is told about one control.
struct Node
{
    // The role and the Name and Description texts the accessible interface reports.
    QAccessible::Role role;
    QString name;
    QString description;
};

// Every node of the accessible tree under `root`, depth first.
QList<Node> accessibleTree(QObject *root)
{
    QList<Node> nodes;
    // Held in a std::function so the lambda can call itself for each child; children with no
    // interface are skipped.
    std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *iface) {
        nodes.append({iface->role(), iface->text(QAccessible::Name), iface->text(QAccessible::Description)});
        for (int i = 0; i < iface->childCount(); ++i) {
            if (QAccessibleInterface *child = iface->child(i))
                walk(child);
        }
    };
    // If root has no accessible interface, the list comes back empty.
    if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(root))
        walk(iface);
    return nodes;
}

// Formats each node as its role's number and its quoted name and description, one per line, for
// the failure message below.
QString listed(const QList<Node> &nodes)
{
    QStringList lines;
    for (const Node &node : nodes)
        lines << QStringLiteral("%1 \"%2\" \"%3\"").arg(node.role).arg(node.name, node.description);
    return lines.join(QLatin1Char('\n'));
}

// Fails unless the tree holds a node of this role and name, with this description
// when one is given.
void expectNode(const QList<Node> &tree, QAccessible::Role role, const QString &name, const QString &description)
{
    // Only the first node with the wanted role and name is checked; an empty description means any
    // description passes.
    for (const Node &node : tree) {
        if (node.role == role && node.name == name) {
            if (!description.isEmpty())
                QCOMPARE(node.description, description);
            return;
        }
    }
    // The message lists the whole tree so a failing run shows what was there instead.
    QFAIL(qPrintable(QStringLiteral("no node of role %1 named \"%2\" in\n%3").arg(role).arg(name, listed(tree))));
}

} // namespace

class Accessibility : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The name main() gives the program, shown in the title of every message box.
        test::useApplicationName();
    }

    // The role travels as an int and is cast back to QAccessible::Role when fetched. An empty
    // description only checks that the node is there.
    void menuControlsAreNamed_data()
    {
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::newRow("the menu is a window named Vandrel") << int(QAccessible::Window) << "Vandrel" << "";
        QTest::newRow("the title banner") << int(QAccessible::Graphic) << "Vandrel" << "";
        QTest::newRow("the level list") << int(QAccessible::List) << "Levels"
                                        << "Choose a level, then press Go Play!";
        QTest::newRow("level 1 in the list") << int(QAccessible::ListItem) << "Level 1: Country Highway" << "";
        QTest::newRow("level 2 in the list") << int(QAccessible::ListItem) << "Level 2: The Big City" << "";
        QTest::newRow("level 3 in the list") << int(QAccessible::ListItem) << "Level 3: Desert Frenzy" << "";
        QTest::newRow("Go Play!") << int(QAccessible::Button) << "Go Play!" << "Opens the level chosen in the list";
    }

    void menuControlsAreNamed()
    {
        QFETCH(int, role);
        QFETCH(QString, name);
        QFETCH(QString, description);
        // The menu is shown before its tree is walked.
        app::MenuWindow menu;
        menu.show();
        expectNode(accessibleTree(&menu), QAccessible::Role(role), name, description);
    }

    void levelControlsAreNamed_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        const QString keys = QStringLiteral("Arrow keys move the turtle; P pauses");
        const QString restart = QStringLiteral("Starts a new game on this level");
        const QStringList captions = {QStringLiteral("Level 1: Country Highway"), QStringLiteral("Level 2: The Big City"),
                                      QStringLiteral("Level 3: Desert Frenzy")};
        // Three rows per level, nine in all; captions[level - 1] gives the caption of level 1 to
        // 3.
        for (int level = 1; level <= 3; ++level) {
            const QString caption = captions[level - 1];
            QTest::addRow("level %d: the window, named by its caption", level)
                << level << int(QAccessible::Dialog) << caption << "";
            // The road is named after the caption, e.g. "Road of Level 2: The Big City".
            QTest::addRow("level %d: the road, with the keys that play it", level)
                << level << int(QAccessible::Client) << QStringLiteral("Road of %1").arg(caption) << keys;
            QTest::addRow("level %d: Restart", level) << level << int(QAccessible::Button) << "Restart" << restart;
        }
    }

    void levelControlsAreNamed()
    {
        QFETCH(int, level);
        QFETCH(int, role);
        QFETCH(QString, name);
        QFETCH(QString, description);
        // test::loadLevel opens the level by its number, 1 to 3.
        auto window = test::loadLevel(level);
        window->show();
        expectNode(accessibleTree(window.get()), QAccessible::Role(role), name, description);
    }

    void messageBoxIsReadLikeAnyOther_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QMessageBox::Icon>("icon");
        QTest::newRow("Paused, with the information icon") << "Paused" << QMessageBox::Information;
        QTest::newRow("Winner!, with no icon") << "Winner!" << QMessageBox::NoIcon;
    }

    // The game's boxes are the desktop's own: an alert named by its title, its text
    // and its OK button readable, and no replacement presenter in between.
    void messageBoxIsReadLikeAnyOther()
    {
        QFETCH(QString, text);
        QFETCH(QMessageBox::Icon, icon);
        auto window = test::loadLevel(1);
        window->show();

        QList<Node> tree;
        // Posted before the box opens, so it fires in the event loop that runs while
        // ui::showMessage's box is up: it reads the box's tree and closes it, which lets
        // showMessage return. If no modal widget is active then, tree stays empty and the check
        // below fails.
        QTimer::singleShot(0, [&tree] {
            QWidget *box = QApplication::activeModalWidget();
            if (!box)
                return;
            tree = accessibleTree(box);
            box->close();
        });
        ui::showMessage(*window, text, icon);

        QVERIFY2(!tree.isEmpty(), "no message box was open");
        // The first node is the box itself, the root of the walk.
        QCOMPARE(tree.first().role, QAccessible::AlertMessage);
        QCOMPARE(tree.first().name, QStringLiteral("Vandrel"));
        // The description {} is empty, so only the role and name are checked.
        expectNode(tree, QAccessible::StaticText, text, {});
        expectNode(tree, QAccessible::Button, QStringLiteral("OK"), {});
    }

    void menuIsUsableFromTheKeyboard_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QStringList>("opened");
        // With no key yet pressed the focus is on Go Play!, so Return presses it while no level is
        // chosen.
        QTest::newRow("Enter with no level chosen opens nothing") << QList<int>{Qt::Key_Return} << QStringList{};
        QTest::newRow("one Tab reaches the banner, where Down chooses nothing")
            << QList<int>{Qt::Key_Tab, Qt::Key_Down, Qt::Key_Return} << QStringList{};
        QTest::newRow("Tab past the banner to the list, Space chooses the first level, Enter plays it")
            << QList<int>{Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Space, Qt::Key_Return}
            << QStringList{"Level 1: Country Highway"};
        QTest::newRow("Tab past the banner to the list, Down chooses level 2, keypad Enter plays it")
            << QList<int>{Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Down, Qt::Key_Enter} << QStringList{"Level 2: The Big City"};
        QTest::newRow("Down, Down, Up in the list lands on level 2")
            << QList<int>{Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Return}
            << QStringList{"Level 2: The Big City"};
        QTest::newRow("End chooses level 3, Tab back to Go Play!, Space presses it")
            << QList<int>{Qt::Key_Tab, Qt::Key_Tab, Qt::Key_End, Qt::Key_Tab, Qt::Key_Space}
            << QStringList{"Level 3: Desert Frenzy"};
        // Shift+Tab from Go Play! reaches the list in one move, where two Tabs are needed going
        // forwards past the banner.
        QTest::newRow("Shift+Tab also reaches the list")
            << QList<int>{Qt::Key_Backtab, Qt::Key_End, Qt::Key_Return} << QStringList{"Level 3: Desert Frenzy"};
    }

    // Keys go wherever the focus is, as they do for a player without a mouse; each
    // level window that opens is noted and closed again.
    void menuIsUsableFromTheKeyboard()
    {
        QFETCH(QList<int>, keys);
        QFETCH(QStringList, opened);
        app::MenuWindow menu;
        // Found by its object name; giving it the focus gives every row the same starting point.
        auto *playButton = menu.findChild<QPushButton *>(QStringLiteral("cmdPlay"));
        QVERIFY(playButton);
        menu.show();
        // The menu is made active and waited for, so key clicks reach the focused widget.
        QApplication::setActiveWindow(&menu);
        QVERIFY(QTest::qWaitForWindowActive(&menu));
        playButton->setFocus();
        QCOMPARE(QApplication::focusWidget(), playButton);

        QStringList titles;
        // With an interval of 0 the closer fires on each pass of whatever event loop is running,
        // so a level window that is active and modal is caught, its title noted and the window
        // closed.
        QTimer closer;
        closer.setInterval(0);
        connect(&closer, &QTimer::timeout, &menu, [&titles] {
            if (QWidget *level = QApplication::activeModalWidget()) {
                titles << level->windowTitle();
                level->close();
            }
        });
        closer.start();
        // The focus is read again before each key, since Tab, Shift+Tab and the arrows move it.
        for (int key : keys) {
            QWidget *focus = QApplication::focusWidget();
            QVERIFY2(focus, "nothing has the keyboard focus");
            // Qt::Key_Backtab is sent with Shift, as the keyboard gives it.
            const auto modifiers = key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier;
            QTest::keyClick(focus, Qt::Key(key), modifiers);
        }
        closer.stop();
        // Compares titles in the order they opened; rows that open nothing expect an empty list.
        QCOMPARE(titles, opened);
    }
};

// Creates the application and runs each private slot as a test, feeding every _data slot's rows to
// the slot of the same name.
QTEST_MAIN(Accessibility)
#include "tst_accessibility.moc"
