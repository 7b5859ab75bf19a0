// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

// The menu window: its list of levels, "Go Play!", the level windows it opens
// modally (and opens afresh every time), and its alternating icon. Input reaches
// the menu the way the player's does, through the window system, so that a window
// blocked by a modal level window really gets none of it.

#include "app/levelwindow.h"
#include "app/menuwindow.h"
#include "engine/game.h"
#include "levels/level.h"
#include "levels/pictures.h"
#include "tests/support/levelwindow.h"
#include "ui/listbox.h"
#include "ui/playfieldview.h"
#include "ui/sprite.h"
#include "ui/timer.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <memory>
#include <string_view>
#include <variant>

namespace {

// Watches for the windows a test opens while it waits inside one. For each dialog
// window that opens it runs `whileOpen` from inside the window's event loop, then
// closes the window (unless `whileOpen` did), so that the call that opened it
// returns. A window that opens without being modal is noted, and closed all the
// same, so a test fails instead of waiting for ever.
// Runs `shown` for every level window as it is shown, before the window's event
// loop runs a single timer.
class LevelWindowShowWatch : public QObject
{
public:
    explicit LevelWindowShowWatch(std::function<void(app::LevelWindow &)> shown)
        : m_shown(std::move(shown))
    {
        qApp->installEventFilter(this);
    }
    ~LevelWindowShowWatch() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            auto *window = qobject_cast<app::LevelWindow *>(watched);
            if (window && window->isLoaded())
                m_shown(*window);
        }
        return false;
    }

private:
    std::function<void(app::LevelWindow &)> m_shown;
};

class ModalWatch
{
public:
    explicit ModalWatch(std::function<void(QWidget *)> whileOpen = {})
        : m_whileOpen(std::move(whileOpen))
    {
        m_poll.setInterval(10);
        QObject::connect(&m_poll, &QTimer::timeout, &m_poll, [this] { poll(); });
        m_poll.start();
        // A timer is not run again while its own handler runs, so the windows
        // that open during `whileOpen` need a timer of their own.
        m_guard.setInterval(10);
        QObject::connect(&m_guard, &QTimer::timeout, &m_guard, [this] { closeIntruders(); });
        m_guard.start();
    }

    QList<QPointer<QWidget>> openings;
    QStringList titles;
    // Windows that opened without being the application's modal window.
    int notModal = 0;
    // Windows that opened over one already being handled: none should.
    int intruders = 0;

private:
    // The modal window first, then any other dialog window on screen.
    static QList<QWidget *> openDialogs()
    {
        QList<QWidget *> open;
        if (QWidget *modal = QApplication::activeModalWidget())
            open.append(modal);
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && qobject_cast<QDialog *>(window) && !open.contains(window))
                open.append(window);
        }
        return open;
    }

    void closeIntruders()
    {
        if (!m_current)
            return;
        for (QWidget *window : openDialogs()) {
            if (window != m_current) {
                ++intruders;
                window->close();
            }
        }
    }

    void poll()
    {
        const QList<QWidget *> open = openDialogs();
        if (open.isEmpty())
            return;
        QWidget *window = open.first();
        m_current = window;
        openings.append(window);
        titles.append(window->windowTitle());
        if (window != QApplication::activeModalWidget())
            ++notModal;
        if (m_whileOpen)
            m_whileOpen(window);
        if (window->isVisible())
            window->close();
        m_current = nullptr;
    }

    std::function<void(QWidget *)> m_whileOpen;
    QTimer m_poll;
    QTimer m_guard;
    QWidget *m_current = nullptr;
};

enum class Action {
    ClickGoPlay,
    EnterOnGoPlay,
    SpaceOnGoPlay,
    EnterInList,
    DoubleClickBelowItems,
    SelectLevel1ThenClickGoPlay,
    SelectLevel2ThenEnter,
    SelectLevel3ThenSpaceOnGoPlay,
    DoubleClickLevel3,
    SelectLevel2ThenDoubleClickBelowItems,
};

// What the player does in the level list once a level is chosen.
enum class Gesture {
    ClickBelowRows,
    CtrlClickLevel2,
    CtrlSpace,
    DragBelowRows,
    ClickLevel3,
    CtrlClickLevel1,
    Up,
};

const QStringList kLevelCaptions{
    QStringLiteral("Level 1: Country Highway"),
    QStringLiteral("Level 2: The Big City"),
    QStringLiteral("Level 3: Desert Frenzy"),
};

} // namespace

Q_DECLARE_METATYPE(Action)
Q_DECLARE_METATYPE(Gesture)
Q_DECLARE_METATYPE(ui::Picture)

class Menu : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void window();
    void controlsStayPutWhenTheWindowIsResized();
    void levelList();
    void keyboardStartsOnGoPlayThenTabsToTheBannerAndTheList();
    void selectionChangesOnlyToAnotherLevel_data();
    void selectionChangesOnlyToAnotherLevel();
    void onlyThePrimaryButtonsDoubleClickPlays_data();
    void onlyThePrimaryButtonsDoubleClickPlays();
    void choosingNothingOpensNothing_data();
    void choosingNothingOpensNothing();
    void choosingALevelOpensItsWindowModally_data();
    void choosingALevelOpensItsWindowModally();
    void everyOpeningStartsAfresh_data();
    void everyOpeningStartsAfresh();
    void iconStartsAsTheLiveTurtle();
    void iconSwapsByIdentity_data();
    void iconSwapsByIdentity();
    void levelWindowsKeepTheirIconWhileTheMenusSwaps();

private:
    QWindow *handle() const { return m_menu->windowHandle(); }
    // The centre of a list row, or a point in the list below all rows, in the
    // menu window's coordinates.
    QPoint listRow(int row) const;
    QPoint belowItems() const;
    void act(Action action);

    std::unique_ptr<app::MenuWindow> m_menu;
    // The menu's controls, found by their names.
    QPushButton *m_playButton = nullptr; // cmdPlay, "Go Play!"
    QLabel *m_banner = nullptr;          // Picture1, the title banner
    ui::ListBox *m_levelList = nullptr;  // List1
    ui::Timer *m_iconTimer = nullptr;    // Timer1, which swaps the icon
};

void Menu::init()
{
    // As the program starts: the menu shown, "Go Play!" with the focus.
    m_menu = std::make_unique<app::MenuWindow>();
    m_playButton = m_menu->findChild<QPushButton *>(QStringLiteral("cmdPlay"));
    m_banner = m_menu->findChild<QLabel *>(QStringLiteral("Picture1"));
    m_levelList = m_menu->findChild<ui::ListBox *>(QStringLiteral("List1"));
    m_iconTimer = m_menu->findChild<ui::Timer *>(QStringLiteral("Timer1"));
    QVERIFY(m_playButton);
    QVERIFY(m_banner);
    QVERIFY(m_levelList);
    QVERIFY(m_iconTimer);
    m_menu->show();
    m_playButton->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(m_menu.get()));
}

void Menu::cleanup()
{
    m_playButton = nullptr;
    m_banner = nullptr;
    m_levelList = nullptr;
    m_iconTimer = nullptr;
    m_menu.reset();
}

QPoint Menu::listRow(int row) const
{
    const QRect rect = m_levelList->visualItemRect(m_levelList->item(row));
    return m_levelList->viewport()->mapTo(m_menu.get(), rect.center());
}

QPoint Menu::belowItems() const
{
    QWidget *viewport = m_levelList->viewport();
    const QRect last = m_levelList->visualItemRect(m_levelList->item(m_levelList->count() - 1));
    const QPoint below(last.center().x(), last.bottom() + 3);
    if (!viewport->rect().contains(below))
        return {};
    return viewport->mapTo(m_menu.get(), below);
}

void Menu::act(Action action)
{
    switch (action) {
    case Action::ClickGoPlay:
        QTest::mouseClick(handle(), Qt::LeftButton, {}, m_playButton->geometry().center());
        break;
    case Action::EnterOnGoPlay:
        QCOMPARE(QApplication::focusWidget(), m_playButton);
        QTest::keyClick(handle(), Qt::Key_Return);
        break;
    case Action::SpaceOnGoPlay:
        m_playButton->setFocus();
        QTest::keyClick(handle(), Qt::Key_Space);
        break;
    case Action::EnterInList:
        // Tabbing into the list (past the banner) puts its cursor on the first row,
        // which selects nothing.
        QTest::keyClick(handle(), Qt::Key_Tab);
        QTest::keyClick(handle(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), m_levelList);
        QTest::keyClick(handle(), Qt::Key_Return);
        break;
    case Action::DoubleClickBelowItems: {
        const QPoint below = belowItems();
        QVERIFY2(!below.isNull(), "the list has no empty part below its rows");
        QTest::mouseDClick(handle(), Qt::LeftButton, {}, below);
        break;
    }
    case Action::SelectLevel1ThenClickGoPlay:
        QTest::mouseClick(handle(), Qt::LeftButton, {}, listRow(0));
        QCOMPARE(m_levelList->selectedRow(), 0);
        QTest::mouseClick(handle(), Qt::LeftButton, {}, m_playButton->geometry().center());
        break;
    case Action::SelectLevel2ThenEnter:
        QTest::mouseClick(handle(), Qt::LeftButton, {}, listRow(1));
        QCOMPARE(m_levelList->selectedRow(), 1);
        QCOMPARE(QApplication::focusWidget(), m_levelList);
        QTest::keyClick(handle(), Qt::Key_Return);
        break;
    case Action::SelectLevel3ThenSpaceOnGoPlay:
        QTest::mouseClick(handle(), Qt::LeftButton, {}, listRow(2));
        QCOMPARE(m_levelList->selectedRow(), 2);
        m_playButton->setFocus();
        QTest::keyClick(handle(), Qt::Key_Space);
        break;
    case Action::DoubleClickLevel3:
        QTest::mouseDClick(handle(), Qt::LeftButton, {}, listRow(2));
        break;
    case Action::SelectLevel2ThenDoubleClickBelowItems: {
        const QPoint below = belowItems();
        QVERIFY2(!below.isNull(), "the list has no empty part below its rows");
        QTest::mouseClick(handle(), Qt::LeftButton, {}, listRow(1));
        QTest::mouseDClick(handle(), Qt::LeftButton, {}, below);
        break;
    }
    }
}

void Menu::window()
{
    QCOMPARE(m_menu->windowTitle(), QStringLiteral("Vandrel"));
    QCOMPARE(m_menu->objectName(), QStringLiteral("frmMain"));
    QCOMPARE(m_menu->size(), QSize(186, 216)); // 2790 x 3240 twips
    QVERIFY(m_menu->isWindow());
    // A sizable frame with close and minimize boxes but no maximize box.
    const Qt::WindowFlags flags = m_menu->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(m_menu->minimumSize() != m_menu->maximumSize());

    QCOMPARE(m_playButton->text(), QStringLiteral("Go Play!"));
    QVERIFY(m_playButton->isDefault());
    QVERIFY(!m_banner->pixmap().isNull());
    QCOMPARE(m_banner->pixmap().size(), QSize(175, 96));

    QCOMPARE(m_iconTimer->interval(), 500);
    QVERIFY(m_iconTimer->isEnabled());
    QCOMPARE(m_iconTimer->parent(), m_menu.get());
}

void Menu::controlsStayPutWhenTheWindowIsResized()
{
    const QList<QWidget *> controls{m_banner, m_levelList, m_playButton};
    const QList<QRect> layout{
        QRect(4, 4, 180, 101),  // Picture1: 60, 60, 2695 x 1515 twips
        QRect(4, 108, 177, 69), // List1: 60, 1620, 2655 x 1035
        QRect(4, 184, 181, 29), // cmdPlay: 60, 2760, 2715 x 435
    };
    for (qsizetype i = 0; i < controls.size(); ++i)
        QCOMPARE(controls[i]->geometry(), layout[i]);

    for (const QSize size : {QSize(400, 320), QSize(120, 90), QSize(186, 216)}) {
        m_menu->resize(size);
        QTRY_COMPARE(m_menu->size(), size);
        for (qsizetype i = 0; i < controls.size(); ++i)
            QCOMPARE(controls[i]->geometry(), layout[i]);
    }
}

void Menu::levelList()
{
    ui::ListBox *list = m_levelList;
    QCOMPARE(list->count(), 3);
    for (int row = 0; row < 3; ++row)
        QCOMPARE(list->item(row)->text(), kLevelCaptions[row]);
    QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
    QVERIFY(!list->isSortingEnabled());
    QCOMPARE(list->selectedRow(), -1);
    QVERIFY(list->selectedItems().isEmpty());

    // One selection at a time.
    QTest::mouseClick(handle(), Qt::LeftButton, {}, listRow(2));
    QCOMPARE(list->selectedRow(), 2);
    QTest::mouseClick(handle(), Qt::LeftButton, {}, listRow(0));
    QCOMPARE(list->selectedRow(), 0);
    QCOMPARE(list->selectedItems().size(), 1);
}

void Menu::keyboardStartsOnGoPlayThenTabsToTheBannerAndTheList()
{
    QCOMPARE(QApplication::focusWidget(), m_playButton);
    QTest::keyClick(handle(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), m_banner);
    QTest::keyClick(handle(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), m_levelList);
    QTest::keyClick(handle(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), m_playButton);
    // A click on the banner leaves the focus where it was.
    QTest::mouseClick(handle(), Qt::LeftButton, {}, m_banner->geometry().center());
    QCOMPARE(QApplication::focusWidget(), m_playButton);
}

void Menu::selectionChangesOnlyToAnotherLevel_data()
{
    // After Level 2 has been chosen with a click: what the player does next, and
    // the row that is selected then.
    QTest::addColumn<Gesture>("gesture");
    QTest::addColumn<int>("selected");
    QTest::newRow("a click below the rows keeps Level 2") << Gesture::ClickBelowRows << 1;
    QTest::newRow("Ctrl+click on Level 2 keeps it") << Gesture::CtrlClickLevel2 << 1;
    QTest::newRow("Ctrl+Space on Level 2 keeps it") << Gesture::CtrlSpace << 1;
    QTest::newRow("a drag from Level 2 to below the rows keeps Level 2") << Gesture::DragBelowRows << 1;
    QTest::newRow("a click on Level 3 chooses Level 3") << Gesture::ClickLevel3 << 2;
    QTest::newRow("Ctrl+click on Level 1 chooses Level 1") << Gesture::CtrlClickLevel1 << 0;
    QTest::newRow("Up chooses Level 1") << Gesture::Up << 0;
}

// Like a classic list box: nothing the player does leaves no level chosen.
void Menu::selectionChangesOnlyToAnotherLevel()
{
    QFETCH(Gesture, gesture);
    QFETCH(int, selected);
    const QPoint below = belowItems();
    QVERIFY2(!below.isNull(), "the list has no empty part below its rows");

    QTest::mouseClick(handle(), Qt::LeftButton, {}, listRow(1));
    QCOMPARE(m_levelList->selectedRow(), 1);
    QCOMPARE(QApplication::focusWidget(), m_levelList);
    switch (gesture) {
    case Gesture::ClickBelowRows:
        QTest::mouseClick(handle(), Qt::LeftButton, {}, below);
        break;
    case Gesture::CtrlClickLevel2:
        QTest::mouseClick(handle(), Qt::LeftButton, Qt::ControlModifier, listRow(1));
        break;
    case Gesture::CtrlSpace:
        QTest::keyClick(handle(), Qt::Key_Space, Qt::ControlModifier);
        break;
    case Gesture::DragBelowRows:
        QTest::mousePress(handle(), Qt::LeftButton, {}, listRow(1));
        QTest::mouseMove(handle(), below);
        QTest::mouseRelease(handle(), Qt::LeftButton, {}, below);
        break;
    case Gesture::ClickLevel3:
        QTest::mouseClick(handle(), Qt::LeftButton, {}, listRow(2));
        break;
    case Gesture::CtrlClickLevel1:
        QTest::mouseClick(handle(), Qt::LeftButton, Qt::ControlModifier, listRow(0));
        break;
    case Gesture::Up:
        QTest::keyClick(handle(), Qt::Key_Up);
        break;
    }
    QCOMPARE(m_levelList->selectedRow(), selected);
    QCOMPARE(m_levelList->selectedItems().size(), 1);
}

void Menu::onlyThePrimaryButtonsDoubleClickPlays_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("plays");
    QTest::newRow("left") << Qt::LeftButton << true;
    QTest::newRow("right") << Qt::RightButton << false;
    QTest::newRow("middle") << Qt::MiddleButton << false;
}

void Menu::onlyThePrimaryButtonsDoubleClickPlays()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, plays);

    QTest::mouseClick(handle(), Qt::LeftButton, {}, listRow(2));
    ModalWatch watch;
    QTest::mouseDClick(handle(), button, {}, listRow(2));
    QTest::qWait(50);
    QCOMPARE(watch.titles, plays ? QStringList{kLevelCaptions[2]} : QStringList());
}

void Menu::choosingNothingOpensNothing_data()
{
    QTest::addColumn<Action>("action");
    QTest::newRow("clicking Go Play!") << Action::ClickGoPlay;
    QTest::newRow("Enter on Go Play!") << Action::EnterOnGoPlay;
    QTest::newRow("Space on Go Play!") << Action::SpaceOnGoPlay;
    QTest::newRow("Enter in the list with its cursor on a row but none selected") << Action::EnterInList;
    QTest::newRow("double-clicking the list below its rows") << Action::DoubleClickBelowItems;
}

void Menu::choosingNothingOpensNothing()
{
    QFETCH(Action, action);

    ModalWatch watch;
    act(action);
    QTest::qWait(50);
    QCOMPARE(watch.titles, QStringList());
    QCOMPARE(m_levelList->selectedRow(), -1);
    QVERIFY(m_menu->isVisible());
}

void Menu::choosingALevelOpensItsWindowModally_data()
{
    QTest::addColumn<Action>("action");
    QTest::addColumn<int>("level"); // its row in the list

    QTest::newRow("selecting Level 1 and clicking Go Play!") << Action::SelectLevel1ThenClickGoPlay << 0;
    QTest::newRow("selecting Level 2 and pressing Enter") << Action::SelectLevel2ThenEnter << 1;
    QTest::newRow("selecting Level 3 and pressing Space on Go Play!") << Action::SelectLevel3ThenSpaceOnGoPlay << 2;
    QTest::newRow("double-clicking Level 3") << Action::DoubleClickLevel3 << 2;
    QTest::newRow("selecting Level 2 and double-clicking below the rows")
        << Action::SelectLevel2ThenDoubleClickBelowItems << 1;
}

void Menu::choosingALevelOpensItsWindowModally()
{
    QFETCH(Action, action);
    QFETCH(int, level);

    // What is seen while the level window is open, checked once it has closed.
    struct Seen
    {
        bool levelIsLoaded = false;
        bool playfieldHasFocus = false;
        int selectionAfterClicks = -2;
        QString modalAfterInput;
        bool iconAlternated = false;
    } seen;
    const QString caption = kLevelCaptions[level];

    ModalWatch watch([&](QWidget *modal) {
        auto *window = qobject_cast<app::LevelWindow *>(modal);
        if (!window)
            return;
        seen.levelIsLoaded = window->isLoaded();
        // The window system activates a new window a moment after showing it.
        seen.playfieldHasFocus = window->isLoaded() && QTest::qWaitFor([window] {
            return QApplication::focusWidget() == &window->playfield();
        }, 2000);

        // The menu takes no input: clicks on another level and on Go Play!, and
        // Enter, all reach nothing.
        const int other = (level + 1) % 3;
        QTest::mouseClick(handle(), Qt::LeftButton, {}, listRow(other));
        QTest::mouseDClick(handle(), Qt::LeftButton, {}, listRow(other));
        QTest::mouseClick(handle(), Qt::LeftButton, {}, m_playButton->geometry().center());
        QTest::keyClick(handle(), Qt::Key_Return);
        QTest::qWait(30);
        seen.selectionAfterClicks = m_levelList->selectedRow();
        seen.modalAfterInput = QApplication::activeModalWidget() ? QApplication::activeModalWidget()->windowTitle()
                                                                 : QString();

        // The icon goes on alternating under the level window.
        const ui::Picture before = m_menu->icon();
        seen.iconAlternated = QTest::qWaitFor([&] { return m_menu->icon() != before; }, 1500);
    });
    act(action);

    QCOMPARE(watch.titles, QStringList{caption});
    QCOMPARE(watch.notModal, 0);
    QCOMPARE(watch.intruders, 0);
    app::LevelWindow *window = m_menu->levelWindow(level);
    QCOMPARE(watch.openings.first().data(), static_cast<QWidget *>(window));
    QCOMPARE(window->windowTitle(), caption);
    QVERIFY(seen.levelIsLoaded);
    QVERIFY(seen.playfieldHasFocus);
    QCOMPARE(seen.selectionAfterClicks, level);
    QCOMPARE(seen.modalAfterInput, caption);
    QVERIFY(seen.iconAlternated);

    // Back in the menu: the level window is closed and emptied, the selection kept.
    QVERIFY(!window->isVisible());
    QVERIFY(!window->isLoaded());
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(m_levelList->selectedRow(), level);
}

void Menu::everyOpeningStartsAfresh_data()
{
    QTest::addColumn<int>("level");
    QTest::newRow("Level 1") << 0;
    QTest::newRow("Level 2") << 1;
    QTest::newRow("Level 3") << 2;
}

// Play a level, lose, close it and choose it again: the window object is the same,
// but everything on it is back in the level's opening state.
void Menu::everyOpeningStartsAfresh()
{
    QFETCH(int, level);
    const levels::Level &layout = *levels::allLevels()[level];

    int opening = 0;
    QPointer<QWidget> first;
    float movedTop = 0;
    bool lost = false;
    QStringList afresh; // what was not as it opens, on the second opening

    // The traffic starts as the window is shown, and however slow the machine, a
    // vehicle's first step must not pass for a leftover of the last game: it
    // waits until the window has been looked at.
    LevelWindowShowWatch holdTraffic([](app::LevelWindow &window) { window.game().trafficTimer().hold(); });

    ModalWatch watch([&](QWidget *modal) {
        auto *window = qobject_cast<app::LevelWindow *>(modal);
        if (!window || !window->isLoaded())
            return;
        ++opening;
        ui::Sprite &turtle = test::sprite(*window, "imgTurtle");
        if (opening == 1) {
            first = window;
            // Step up, let the traffic drive, lose the game.
            QTest::keyClick(window->windowHandle(), Qt::Key_Up);
            movedTop = turtle.top();
            engine::Game &game = window->game();
            for (int tick = 0; tick < 5; ++tick)
                game.advanceTraffic();
            // A car drives onto the turtle.
            ui::Sprite &car = test::sprite(game, "imgCar");
            car.moveTo(turtle.left() - 15, turtle.top() - 15);
            game.checkTurtle();
            lost = !game.isPlaying() && turtle.picture() != levels::picture(levels::PictureName::Turtle)
                && test::sprite(game, "imgTread").isVisible();
            game.trafficTimer().release();
            return;
        }
        for (const levels::Element &element : layout.elements) {
            const auto *row = std::get_if<levels::SpriteRow>(&element);
            if (!row)
                continue;
            const ui::Sprite &sprite = test::sprite(*window, row->sprite.name, row->sprite.index);
            if (sprite.left() != row->left || sprite.top() != row->top || sprite.isVisible() != row->visible
                || sprite.picture() != levels::picture(row->picture))
                afresh.append(
                    QStringLiteral("%1(%2)").arg(QString::fromLatin1(row->sprite.name)).arg(row->sprite.index));
        }
        if (turtle.picture() != levels::picture(levels::PictureName::Turtle))
            afresh.append(QStringLiteral("the turtle's picture"));
        if (window->restartButton().isEnabled() != layout.restart.enabled)
            afresh.append(QStringLiteral("Restart"));
        if (!window->game().isPlaying() || !window->playfield().isEnabled())
            afresh.append(QStringLiteral("the playfield"));
        if (QApplication::focusWidget() != &window->playfield())
            afresh.append(QStringLiteral("the focus"));
        if (!window->game().trafficTimer().isEnabled() || !window->game().checkTimer().isEnabled())
            afresh.append(QStringLiteral("the timers"));
        window->game().trafficTimer().release();
    });

    QTest::mouseClick(handle(), Qt::LeftButton, {}, listRow(level));
    QTest::mouseClick(handle(), Qt::LeftButton, {}, m_playButton->geometry().center());
    QCOMPARE(opening, 1);
    // The first game was played: the turtle had stepped up, then a car ran it over.
    QVERIFY(lost);
    float openingTop = 0;
    for (const levels::Element &element : layout.elements) {
        const auto *row = std::get_if<levels::SpriteRow>(&element);
        if (row && std::string_view(row->sprite.name) == "imgTurtle")
            openingTop = row->top;
    }
    QCOMPARE(movedTop, openingTop - layout.rules.step);
    // The selection is kept: Enter opens the same level again.
    QTest::keyClick(handle(), Qt::Key_Return);
    QCOMPARE(opening, 2);

    QCOMPARE(afresh, QStringList());
    QCOMPARE(watch.openings.size(), 2);
    QCOMPARE(watch.notModal, 0);
    QCOMPARE(watch.openings.at(1).data(), first.data());
    QCOMPARE(first.data(), static_cast<QWidget *>(m_menu->levelWindow(level)));
}

// The menu's two icons are the catalogue's own pictures, shared rather than copied,
// so the menu can tell them apart by identity.
void Menu::iconStartsAsTheLiveTurtle()
{
    QVERIFY(m_menu->icon() == levels::picture(levels::PictureName::IconTurtle));
    QVERIFY(!m_menu->windowIcon().isNull());
}

void Menu::iconSwapsByIdentity_data()
{
    // Which picture the icon shows before the swap: "live" (the live turtle),
    // "dead" (the run-over turtle), or another picture given in the row.
    QTest::addColumn<QString>("before");
    QTest::addColumn<ui::Picture>("other");
    QTest::addColumn<QString>("after");

    const ui::Picture live = levels::picture(levels::PictureName::IconTurtle);
    QTest::newRow("the live turtle becomes the run-over turtle") << "live" << ui::Picture() << "dead";
    QTest::newRow("the run-over turtle becomes the live turtle") << "dead" << ui::Picture() << "live";
    QTest::newRow("a copy of the live turtle is another picture, so becomes the live turtle")
        << "other" << std::make_shared<const QImage>(live->copy()) << "live";
    QTest::newRow("a sprite's picture becomes the live turtle")
        << "other" << levels::picture(levels::PictureName::Turtle) << "live";
    QTest::newRow("no icon becomes the live turtle") << "other" << ui::Picture() << "live";
}

void Menu::iconSwapsByIdentity()
{
    QFETCH(QString, before);
    QFETCH(ui::Picture, other);
    QFETCH(QString, after);

    const ui::Picture live = levels::picture(levels::PictureName::IconTurtle);
    const ui::Picture dead = levels::picture(levels::PictureName::IconDeadTurtle);
    const auto named = [&](const QString &name) {
        return name == "live" ? live : name == "dead" ? dead : other;
    };
    m_menu->setIcon(named(before));
    m_menu->swapIcon();
    QVERIFY(m_menu->icon() == named(after));
    QVERIFY(!m_menu->windowIcon().isNull());

    // And on: the two icons take turns.
    m_menu->swapIcon();
    QVERIFY(m_menu->icon() == (after == "live" ? dead : live));
}

void Menu::levelWindowsKeepTheirIconWhileTheMenusSwaps()
{
    app::LevelWindow *level = m_menu->levelWindow(0);
    const qint64 before = level->windowIcon().cacheKey();
    m_iconTimer->tick();
    QVERIFY(m_menu->icon() == levels::picture(levels::PictureName::IconDeadTurtle));
    QCOMPARE(level->windowIcon().cacheKey(), before);
    m_iconTimer->tick();
    QVERIFY(m_menu->icon() == levels::picture(levels::PictureName::IconTurtle));
    QCOMPARE(level->windowIcon().cacheKey(), before);
}

QTEST_MAIN(Menu)
#include "tst_menu.moc"
