// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

// The real game on a real X server with a real window manager, driven only the
// way a person drives it (key presses and clicks through XTEST) and checked only
// by what the desktop sees: window titles, sizes and hints, which window is
// active, the menu's icon property over time, and the pixels on the screen. The
// game's own state is never read: where the turtle stands and whether it lives is
// found by looking for its pictures in screenshots.

#include "tests/display/desktop.h"

#include "levels/level.h"
#include "levels/pictures.h"
#include "ui/twips.h"

#include <QElapsedTimer>
#include <QtTest>

#include <algorithm>
#include <memory>

using display::WindowId;

// Runs a helper that checks with QVERIFY, and ends the test where it failed.
#define CHECKED(call)                                                                                        \
    do {                                                                                                     \
        call;                                                                                                \
        if (QTest::currentTestFailed())                                                                      \
            return;                                                                                          \
    } while (false)

namespace {

// The menu's controls, in twips from the top-left corner of its client area.
const QRect kGoPlay = ui::toPixels({.left = 60, .top = 2760, .width = 2715, .height = 435});
const QRect kBanner = ui::toPixels({.left = 60, .top = 60, .width = 2695, .height = 1515});
const QRect kList = ui::toPixels({.left = 60, .top = 1620, .width = 2655, .height = 1035});

constexpr int kWindowTimeoutMs = 20000;

const QString kMenuTitle = QStringLiteral("^Vandrel$"); // the menu, and the game's message boxes

// How the menu is asked to open the level chosen in its list.
enum class Way {
    Enter,
    ClickGoPlay,
    SpaceOnGoPlay,
    DoubleClick,
};

const levels::Level &level(int number)
{
    return *levels::allLevels()[number - 1];
}

float startTop(const levels::Level &level)
{
    for (const levels::Element &element : level.elements) {
        const auto *row = std::get_if<levels::SpriteRow>(&element);
        if (row && row->sprite == levels::SpriteRef{"imgTurtle"})
            return row->top;
    }
    return -1;
}

bool isRunOverIcon(const QList<quint32> &icon)
{
    // Of the two icons, only the run-over turtle has pure red in it.
    return icon.contains(0xffff0000u);
}

} // namespace

Q_DECLARE_METATYPE(Way)

class OnTheDesktop : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void menuIconSwapsOnTheDisplay();
    void eachWayOfTheMenuOpensALevel_data();
    void eachWayOfTheMenuOpensALevel();
    void tabStopsAtTheBannerBeforeTheList();
    void levelListKeepsItsChoice_data();
    void levelListKeepsItsChoice();
    void pauseHoldsTheScene_data();
    void pauseHoldsTheScene();
    void deathEndsTheGameAndNoKeyRestartsIt_data();
    void deathEndsTheGameAndNoKeyRestartsIt();
    void winShowsOneBoxAndNoKeyRestartsIt_data();
    void winShowsOneBoxAndNoKeyRestartsIt();
    void closingTheMenuEndsTheProgram();
    void aCloseRequestWinsOverAKeyQueuedBehindIt_data();
    void aCloseRequestWinsOverAKeyQueuedBehindIt();

private:
    void levels_data();
    void startGame();
    // Closes every window of the game as a player does and expects it to end well.
    void endGame();
    QString gameOutput();

    WindowId waitForWindow(const QString &titlePattern);
    bool noWindowFor(const QString &titlePattern, int ms);
    QPoint onMenu(QPoint client) const { return m_menuRect.topLeft() + client; }
    QPoint listRow(int row);
    // Chooses the level in the list with the keyboard, then opens it the given way;
    // gives the level's window.
    WindowId open(int number, Way way);
    void expectOpenLevel(WindowId window, int number);
    // The message box on top of the menu or a level, if one is open.
    WindowId box();
    std::optional<QPoint> findTurtle(WindowId window, levels::PictureName picture);

    std::unique_ptr<display::Desktop> m_desktop;
    std::unique_ptr<QProcess> m_game;
    WindowId m_menu = 0;
    QRect m_menuRect;
    int m_rowHeight = 0;
};

void OnTheDesktop::initTestCase()
{
    m_desktop = std::make_unique<display::Desktop>();
    QVERIFY2(m_desktop->error().isEmpty(), qPrintable(m_desktop->error()));
}

void OnTheDesktop::init()
{
    CHECKED(startGame());
}

void OnTheDesktop::cleanup()
{
    if (m_game && m_game->state() != QProcess::NotRunning)
        endGame();
    m_game.reset();
}

void OnTheDesktop::startGame()
{
    m_game = std::make_unique<QProcess>();
    m_game->setProcessEnvironment(m_desktop->environment());
    m_game->setProcessChannelMode(QProcess::MergedChannels);
    display::endsWithTheTests(*m_game);
    m_game->start(QStringLiteral(VANDREL_BINARY), {});
    QVERIFY2(m_game->waitForStarted(), qPrintable(m_game->errorString()));
    m_menu = waitForWindow(kMenuTitle);
    QVERIFY2(m_menu, qPrintable(QStringLiteral("no menu window; the game said: %1").arg(gameOutput())));
    QVERIFY(display::waitFor([this] { return m_desktop->activeWindow() == m_menu; }, kWindowTimeoutMs));
    m_menuRect = m_desktop->clientRect(m_menu);
    m_rowHeight = 0;
}

void OnTheDesktop::endGame()
{
    for (WindowId level : m_desktop->windows(QStringLiteral("^Level")))
        m_desktop->requestClose(level);
    QVERIFY2(display::waitFor([this] { return m_desktop->windows(QStringLiteral("^Level")).isEmpty(); },
                              kWindowTimeoutMs),
             "a level window did not close");
    m_desktop->requestClose(m_menu);
    QVERIFY2(m_game->waitForFinished(kWindowTimeoutMs), "the game did not end when its menu was closed");
    QCOMPARE(m_game->exitStatus(), QProcess::NormalExit);
    QVERIFY2(m_game->exitCode() == 0, qPrintable(QStringLiteral("the game ended with status %1 and said: %2")
                                                     .arg(m_game->exitCode())
                                                     .arg(gameOutput())));
    QVERIFY(m_desktop->windows(kMenuTitle).isEmpty());
}

QString OnTheDesktop::gameOutput()
{
    return QString::fromLocal8Bit(m_game->readAll()).trimmed();
}

WindowId OnTheDesktop::waitForWindow(const QString &titlePattern)
{
    WindowId found = 0;
    display::waitFor(
        [&] {
            const QList<WindowId> windows = m_desktop->windows(titlePattern);
            found = windows.isEmpty() ? 0 : windows.first();
            return found != 0;
        },
        kWindowTimeoutMs);
    return found;
}

bool OnTheDesktop::noWindowFor(const QString &titlePattern, int ms)
{
    return !display::waitFor([&] { return !m_desktop->windows(titlePattern).isEmpty(); }, ms);
}

void OnTheDesktop::levels_data()
{
    QTest::addColumn<int>("number");
    QTest::newRow("Level 1") << 1;
    QTest::newRow("Level 2") << 2;
    QTest::newRow("Level 3") << 3;
}

QPoint OnTheDesktop::listRow(int row)
{
    if (!m_rowHeight) {
        // A click near the top of the list chooses its first row; the highlight
        // that appears there shows how tall a row is.
        const QImage before = m_desktop->screenshot(m_menu).copy(kList);
        m_desktop->click(onMenu(kList.topLeft() + QPoint(kList.width() - 12, 8)));
        QImage after;
        display::waitFor(
            [&] {
                after = m_desktop->screenshot(m_menu).copy(kList);
                return after != before;
            },
            kWindowTimeoutMs);
        const int x = kList.width() - 12;
        int first = -1;
        int last = -1;
        for (int y = 0; y < after.height(); ++y) {
            if (after.pixel(x, y) != before.pixel(x, y)) {
                first = first < 0 ? y : first;
                last = y;
            }
        }
        m_rowHeight = last - first + 1;
        if (first < 0 || m_rowHeight < 10)
            qWarning("the list shows no highlighted row");
    }
    return onMenu(kList.topLeft() + QPoint(kList.width() / 2, 3 + row * m_rowHeight + m_rowHeight / 2));
}

WindowId OnTheDesktop::open(int number, Way way)
{
    if (way == Way::DoubleClick) {
        m_desktop->click(listRow(number - 1), 1, 2);
        return waitForWindow(QStringLiteral("^Level"));
    }
    // Tab past the banner into the list, whose cursor is then on the first row with
    // nothing chosen: Space chooses the first level, Down each one after it.
    QStringList keys{QStringLiteral("Tab"), QStringLiteral("Tab")};
    keys << (number == 1 ? QStringList{QStringLiteral("space")} : QStringList(number - 1, QStringLiteral("Down")));
    m_desktop->keys(keys);
    switch (way) {
    case Way::Enter:
        m_desktop->keys({QStringLiteral("Return")});
        break;
    case Way::ClickGoPlay:
        m_desktop->click(onMenu(kGoPlay.center()));
        break;
    case Way::SpaceOnGoPlay:
        m_desktop->keys({QStringLiteral("Tab"), QStringLiteral("space")});
        break;
    case Way::DoubleClick:
        break;
    }
    return waitForWindow(QStringLiteral("^Level"));
}

void OnTheDesktop::expectOpenLevel(WindowId window, int number)
{
    const levels::Level &layout = level(number);
    QVERIFY2(window, "no level window opened");
    QCOMPARE(m_desktop->title(window), layout.caption);
    QCOMPARE(m_desktop->windows(QStringLiteral("^Level")).size(), 1);
    QCOMPARE(m_desktop->clientRect(window).size(),
             QSize(ui::toPixels(layout.clientWidth), ui::toPixels(layout.clientHeight)));
    QVERIFY(display::waitFor([&] { return m_desktop->activeWindow() == window; }, kWindowTimeoutMs));

    // Modal, with no owner window: the window manager places it where it places any
    // new window, and it stays out of the task bar as a dialog of the program.
    const QString state = m_desktop->property(window, QStringLiteral("_NET_WM_STATE"));
    QVERIFY2(state.contains(QLatin1String("_NET_WM_STATE_MODAL")), qPrintable(state));
    const QString hints = m_desktop->property(window, QStringLiteral("WM_NORMAL_HINTS"));
    QVERIFY2(!hints.contains(QLatin1String("location")), qPrintable(hints));
    const QString owner = m_desktop->property(window, QStringLiteral("WM_TRANSIENT_FOR"));
    QVERIFY2(owner.contains(QLatin1String("window id")), qPrintable(owner));
    QVERIFY2(!owner.endsWith(QStringLiteral("0x%1").arg(m_menu, 0, 16)), qPrintable(owner));
    QVERIFY2(hints.contains(QLatin1String("minimum size")) && hints.contains(QLatin1String("maximum size")),
             qPrintable(hints));
}

WindowId OnTheDesktop::box()
{
    for (WindowId window : m_desktop->windows(kMenuTitle)) {
        if (window != m_menu)
            return window;
    }
    return 0;
}

std::optional<QPoint> OnTheDesktop::findTurtle(WindowId window, levels::PictureName picture)
{
    // A run-over turtle may lie partly under the tread mark.
    const double missing = picture == levels::PictureName::TurtleDead ? 0.3 : 0.1;
    return display::find(m_desktop->screenshot(window), *levels::picture(picture), missing);
}

// The icon property on the X server alternates twice a second, as the player sees
// it in the task bar: each change arrives on time, not held back and sent in a
// burst with the next thing the program says to the server.
void OnTheDesktop::menuIconSwapsOnTheDisplay()
{
    const auto watchIcon = [this](int ms) {
        QList<qint64> changes;
        QList<quint32> seen = m_desktop->icon(m_menu);
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms) {
            const QList<quint32> now = m_desktop->icon(m_menu);
            if (now.size() < 2 + 32 * 32)
                return QStringLiteral("the menu has no icon of 32 x 32 pixels");
            if (now != seen) {
                if (isRunOverIcon(now) == isRunOverIcon(seen))
                    return QStringLiteral("the icon changed to a third picture");
                changes.append(clock.elapsed());
                seen = now;
            }
            QTest::qWait(20);
        }
        if (changes.size() < ms / 500 - 1)
            return QStringLiteral("%1 changes of the icon in %2 ms").arg(changes.size()).arg(ms);
        for (qsizetype i = 1; i < changes.size(); ++i) {
            const qint64 gap = changes[i] - changes[i - 1];
            if (gap < 350 || gap > 700)
                return QStringLiteral("%1 ms between two changes of the icon").arg(gap);
        }
        return QString();
    };

    const QString idle = watchIcon(3000);
    QVERIFY2(idle.isEmpty(), qPrintable(QStringLiteral("with the menu alone: %1").arg(idle)));

    // Under a level with its "Paused" box open, nothing but the icon changes.
    CHECKED(expectOpenLevel(open(1, Way::DoubleClick), 1));
    m_desktop->keys({QStringLiteral("p")});
    QVERIFY(display::waitFor([this] { return box() != 0; }, kWindowTimeoutMs));
    const QString paused = watchIcon(2000);
    QVERIFY2(paused.isEmpty(), qPrintable(QStringLiteral("with a level paused: %1").arg(paused)));
    m_desktop->keys({QStringLiteral("Return")});
    QVERIFY(display::waitFor([this] { return box() == 0; }, kWindowTimeoutMs));
}

void OnTheDesktop::eachWayOfTheMenuOpensALevel_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<Way>("way");
    const QList<std::pair<const char *, Way>> ways{{"Enter", Way::Enter},
                                                   {"a click on Go Play!", Way::ClickGoPlay},
                                                   {"Space on Go Play!", Way::SpaceOnGoPlay},
                                                   {"a double-click", Way::DoubleClick}};
    for (int number = 1; number <= 3; ++number) {
        for (const auto &[name, way] : ways)
            QTest::addRow("Level %d by %s", number, name) << number << way;
    }
}

void OnTheDesktop::eachWayOfTheMenuOpensALevel()
{
    QFETCH(int, number);
    QFETCH(Way, way);

    const WindowId window = open(number, way);
    CHECKED(expectOpenLevel(window, number));

    // The menu takes no input while the level is open: Enter and a click on Go
    // Play! open no second window.
    m_desktop->activate(m_menu);
    m_desktop->keys({QStringLiteral("Return")});
    m_desktop->click(onMenu(kGoPlay.center()));
    QTest::qWait(300);
    QCOMPARE(m_desktop->windows(QStringLiteral("^Level")), QList<WindowId>{window});

    // Closed with its close box, the level goes and the menu is back.
    m_desktop->requestClose(window);
    QVERIFY(display::waitFor([this] { return m_desktop->windows(QStringLiteral("^Level")).isEmpty(); },
                             kWindowTimeoutMs));
    QVERIFY(display::waitFor([this] { return m_desktop->activeWindow() == m_menu; }, kWindowTimeoutMs));

    // The choice is kept: Enter opens the same level again.
    m_desktop->keys({QStringLiteral("Return")});
    CHECKED(expectOpenLevel(waitForWindow(QStringLiteral("^Level")), number));
}

void OnTheDesktop::tabStopsAtTheBannerBeforeTheList()
{
    // The first Tab from Go Play! lands on the banner, which shows the focus; Down
    // there chooses no level, so Enter opens nothing.
    const QImage banner = m_desktop->screenshot(m_menu).copy(kBanner);
    m_desktop->keys({QStringLiteral("Tab")});
    QVERIFY2(display::waitFor([&] { return m_desktop->screenshot(m_menu).copy(kBanner) != banner; },
                              kWindowTimeoutMs),
             "the banner shows no focus after one Tab");
    m_desktop->keys({QStringLiteral("Down"), QStringLiteral("Return")});
    QVERIFY2(noWindowFor(QStringLiteral("^Level"), 700), "a level opened with none chosen");

    // The second Tab reaches the list: Down chooses Level 2.
    m_desktop->keys({QStringLiteral("Tab"), QStringLiteral("Down"), QStringLiteral("Return")});
    CHECKED(expectOpenLevel(waitForWindow(QStringLiteral("^Level")), 2));
}

void OnTheDesktop::levelListKeepsItsChoice_data()
{
    // After Level 1 is chosen with a click: what the player does in the list, and
    // whether that opens Level 1 at once; if not, Enter opens it afterwards.
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<bool>("opens");
    QTest::newRow("a click below the rows") << "click below" << false;
    QTest::newRow("Ctrl+click on the chosen row") << "ctrl+click" << false;
    QTest::newRow("a double-click below the rows") << "double-click below" << true;
    QTest::newRow("a right double-click on the chosen row") << "right double-click" << false;
    QTest::newRow("a middle double-click on the chosen row") << "middle double-click" << false;
}

void OnTheDesktop::levelListKeepsItsChoice()
{
    QFETCH(QString, gesture);
    QFETCH(bool, opens);

    const QPoint row = listRow(0); // also chooses Level 1
    const QPoint below = onMenu(kList.bottomLeft() + QPoint(kList.width() / 2, -5));
    QVERIFY2(below.y() > onMenu(kList.topLeft()).y() + 3 + 3 * m_rowHeight, "the list has no room below its rows");
    if (gesture == QLatin1String("click below"))
        m_desktop->click(below);
    else if (gesture == QLatin1String("ctrl+click"))
        m_desktop->click(row, 1, 1, QStringLiteral("ctrl"));
    else if (gesture == QLatin1String("double-click below"))
        m_desktop->click(below, 1, 2);
    else if (gesture == QLatin1String("right double-click"))
        m_desktop->click(row, 3, 2);
    else if (gesture == QLatin1String("middle double-click"))
        m_desktop->click(row, 2, 2);

    if (!opens) {
        QVERIFY2(noWindowFor(QStringLiteral("^Level"), 700), "the gesture opened a level");
        // A right click may open a menu of the desktop's; Escape leaves it.
        m_desktop->keys({QStringLiteral("Escape"), QStringLiteral("Return")});
    }
    CHECKED(expectOpenLevel(waitForWindow(QStringLiteral("^Level")), 1));
}

void OnTheDesktop::pauseHoldsTheScene_data()
{
    levels_data();
}

void OnTheDesktop::pauseHoldsTheScene()
{
    QFETCH(int, number);
    const WindowId window = open(number, Way::DoubleClick);
    CHECKED(expectOpenLevel(window, number));

    m_desktop->keys({QStringLiteral("p")});
    QVERIFY2(display::waitFor([this] { return box() != 0; }, kWindowTimeoutMs), "P showed no box");
    QCOMPARE(m_desktop->title(box()), QStringLiteral("Vandrel"));
    const QImage held = m_desktop->screenshot(window);
    QTest::qWait(400);
    QVERIFY2(m_desktop->screenshot(window) == held, "the traffic moved while the game was paused");

    m_desktop->keys({QStringLiteral("Return")});
    QVERIFY(display::waitFor([this] { return box() == 0; }, kWindowTimeoutMs));
    QVERIFY2(display::waitFor([&] { return m_desktop->screenshot(window) != held; }, 2000),
             "the traffic did not move on after the box was closed");
    QCOMPARE(m_desktop->activeWindow(), window);
}

void OnTheDesktop::deathEndsTheGameAndNoKeyRestartsIt_data()
{
    levels_data();
}

void OnTheDesktop::deathEndsTheGameAndNoKeyRestartsIt()
{
    QFETCH(int, number);
    const levels::Level &layout = level(number);
    const WindowId window = open(number, Way::DoubleClick);
    CHECKED(expectOpenLevel(window, number));
    // The scenery: the pixels the traffic leaves alone for a moment.
    const QImage opening = m_desktop->screenshot(window);
    QTest::qWait(300);
    const QImage later = m_desktop->screenshot(window);

    // Up, a step at a time, until the traffic runs the turtle over.
    std::optional<QPoint> dead;
    for (int step = 0; step < 20 && !dead; ++step) {
        m_desktop->keys({QStringLiteral("Up")});
        display::waitFor([&] { return (dead = findTurtle(window, levels::PictureName::TurtleDead)).has_value(); },
                         2500);
        QVERIFY2(!box(), "the turtle crossed the road without being run over");
    }
    QVERIFY2(dead, "the turtle was never run over");

    // The scenery keeps its colours: the road, the strips and their lettering. (Only
    // the turtle, the tread mark and the traffic may have changed a pixel of it.)
    const QImage over = m_desktop->screenshot(window);
    qsizetype scenery = 0;
    qsizetype changed = 0;
    for (int y = 0; y < opening.height(); ++y) {
        for (int x = 0; x < opening.width(); ++x) {
            if (opening.pixel(x, y) != later.pixel(x, y))
                continue;
            ++scenery;
            changed += over.pixel(x, y) != opening.pixel(x, y);
        }
    }
    QVERIFY2(changed * 10 < scenery,
             qPrintable(QStringLiteral("%1 of %2 pixels of scenery changed colour when the game ended")
                            .arg(changed)
                            .arg(scenery)));

    // No key does anything now, not even held down: the turtle lies where it died.
    // (A vehicle may be driving over it at the moment of a screenshot.)
    const auto stillDead = [&](const char *when) {
        QTest::qWait(300);
        QVERIFY2(!findTurtle(window, levels::PictureName::Turtle),
                 qPrintable(QStringLiteral("the live turtle came back %1").arg(QLatin1String(when))));
        QVERIFY2(display::waitFor([&] { return findTurtle(window, levels::PictureName::TurtleDead) == dead; }, 3000),
                 qPrintable(QStringLiteral("the run-over turtle moved %1").arg(QLatin1String(when))));
        QVERIFY2(!box(), qPrintable(QStringLiteral("a box opened %1").arg(QLatin1String(when))));
    };
    m_desktop->keys({QStringLiteral("space"), QStringLiteral("Return"), QStringLiteral("Up"), QStringLiteral("p")});
    CHECKED(stillDead("on Space, Enter, Up and P"));
    m_desktop->keyDown(QStringLiteral("space"));
    QTest::qWait(700);
    m_desktop->keyUp(QStringLiteral("space"));
    CHECKED(stillDead("while Space was held"));

    // Nor after another window has had the activation and this one has it back.
    QProcess other;
    other.setProcessEnvironment(m_desktop->environment());
    other.start(QStringLiteral("xmessage"), {QStringLiteral("-geometry"), QStringLiteral("+0+0"),
                                             QStringLiteral("another window")});
    const WindowId another = waitForWindow(QStringLiteral("^xmessage$"));
    QVERIFY2(another, "xmessage showed no window");
    m_desktop->activate(another);
    QVERIFY(display::waitFor([&] { return m_desktop->activeWindow() == another; }, kWindowTimeoutMs));
    m_desktop->activate(window);
    QVERIFY(display::waitFor([&] { return m_desktop->activeWindow() == window; }, kWindowTimeoutMs));
    other.kill();
    other.waitForFinished();
    m_desktop->keys({QStringLiteral("space")});
    CHECKED(stillDead("on Space once the window was activated again"));

    // Tab to Restart and Space: the live turtle, in the column where it died.
    m_desktop->keys({QStringLiteral("Tab"), QStringLiteral("space")});
    std::optional<QPoint> alive;
    QVERIFY2(display::waitFor([&] { return (alive = findTurtle(window, levels::PictureName::Turtle)).has_value(); },
                              kWindowTimeoutMs),
             "Tab and Space did not restart the game");
    QCOMPARE(alive->x(), dead->x());
    QCOMPARE(alive->y(), ui::toPixels(layout.rules.restartTop));
}

void OnTheDesktop::winShowsOneBoxAndNoKeyRestartsIt_data()
{
    levels_data();
}

void OnTheDesktop::winShowsOneBoxAndNoKeyRestartsIt()
{
    QFETCH(int, number);
    const levels::Level &layout = level(number);
    const WindowId window = open(number, Way::DoubleClick);
    CHECKED(expectOpenLevel(window, number));
    const QRect restart = ui::toPixels(layout.restart.area);

    // A quick run of Up presses crosses the road between two checks of the traffic,
    // most times; a run that ends under a vehicle is restarted and tried again.
    const int presses = static_cast<int>((startTop(layout) - layout.rules.bounds.goalLine) / layout.rules.step) + 2;
    bool won = false;
    for (int attempt = 0; attempt < 8 && !won; ++attempt) {
        m_desktop->keys(QStringList(presses, QStringLiteral("Up")), 0);
        won = display::waitFor([this] { return box() != 0; }, 1500);
        if (!won)
            m_desktop->click(m_desktop->clientRect(window).topLeft() + restart.center());
    }
    QVERIFY2(won, "no run of Up presses reached the goal");

    // Exactly one "Winner!" box, however long it stays open.
    const WindowId winner = box();
    QCOMPARE(m_desktop->title(winner), QStringLiteral("Vandrel"));
    QTest::qWait(600);
    QCOMPARE(m_desktop->windows(kMenuTitle).size(), 2);

    // Dismissed with Space; Space again, held, and every other key do nothing.
    m_desktop->keys({QStringLiteral("space")});
    QVERIFY(display::waitFor([this] { return box() == 0; }, kWindowTimeoutMs));
    std::optional<QPoint> atGoal;
    QVERIFY(display::waitFor([&] { return (atGoal = findTurtle(window, levels::PictureName::Turtle)).has_value(); },
                             kWindowTimeoutMs));
    QVERIFY(atGoal->y() < ui::toPixels(layout.rules.bounds.goalLine));
    m_desktop->keys({QStringLiteral("space"), QStringLiteral("Return"), QStringLiteral("Down"), QStringLiteral("p")});
    m_desktop->keyDown(QStringLiteral("space"));
    QTest::qWait(700);
    m_desktop->keyUp(QStringLiteral("space"));
    QTest::qWait(300);
    QVERIFY2(!box(), "a key after the win opened a box");
    QVERIFY2(findTurtle(window, levels::PictureName::Turtle) == atGoal, "a key after the win moved the turtle");

    // A click on Restart starts the next game below the traffic.
    m_desktop->click(m_desktop->clientRect(window).topLeft() + restart.center());
    QVERIFY2(display::waitFor(
                 [&] {
                     const std::optional<QPoint> turtle = findTurtle(window, levels::PictureName::Turtle);
                     return turtle && turtle->y() == ui::toPixels(layout.rules.restartTop);
                 },
                 kWindowTimeoutMs),
             "Restart did not bring the turtle back");
}

void OnTheDesktop::closingTheMenuEndsTheProgram()
{
    CHECKED(expectOpenLevel(open(3, Way::DoubleClick), 3));
    endGame();
}

void OnTheDesktop::aCloseRequestWinsOverAKeyQueuedBehindIt_data()
{
    QTest::addColumn<bool>("closeTheMenu");
    QTest::newRow("the menu closed with Enter behind the request") << true;
    QTest::newRow("a level closed with P behind the request") << false;
}

// The close request and the key reach the program in one flush, so that it finds
// them waiting together. Closing wins: the menu ends the program without opening
// the chosen level, and a closed level shows no "Paused" box.
void OnTheDesktop::aCloseRequestWinsOverAKeyQueuedBehindIt()
{
    QFETCH(bool, closeTheMenu);
    constexpr int kRuns = 20;

    for (int run = 1; run <= kRuns; ++run) {
        if (closeTheMenu) {
            if (run > 1)
                CHECKED(startGame());
            listRow(0); // chooses Level 1
            QCOMPARE(m_desktop->execute(QStringLiteral(CLOSE_AND_KEY), {QString::number(m_menu), QStringLiteral("0xff0d")}), 0);
            bool levelShown = false;
            const bool ended = display::waitFor(
                [&] {
                    levelShown = levelShown || !m_desktop->windows(QStringLiteral("^Level")).isEmpty();
                    return m_game->state() == QProcess::NotRunning;
                },
                kWindowTimeoutMs);
            QVERIFY2(!levelShown, qPrintable(QStringLiteral("run %1: the level opened after the menu closed").arg(run)));
            QVERIFY2(ended, qPrintable(QStringLiteral("run %1: the program outlived its menu").arg(run)));
            QCOMPARE(m_game->exitStatus(), QProcess::NormalExit);
            QCOMPARE(m_game->exitCode(), 0);
        } else {
            const WindowId window = run == 1 ? open(1, Way::DoubleClick) : (m_desktop->keys({QStringLiteral("Return")}),
                                                                      waitForWindow(QStringLiteral("^Level")));
            QVERIFY2(window, qPrintable(QStringLiteral("run %1: the level did not open").arg(run)));
            QVERIFY(display::waitFor([&] { return m_desktop->activeWindow() == window; }, kWindowTimeoutMs));
            QCOMPARE(m_desktop->execute(QStringLiteral(CLOSE_AND_KEY), {QString::number(window), QStringLiteral("0x70")}), 0);
            QVERIFY2(display::waitFor([this] { return m_desktop->windows(QStringLiteral("^Level")).isEmpty(); },
                                      kWindowTimeoutMs),
                     qPrintable(QStringLiteral("run %1: the level did not close").arg(run)));
            QVERIFY2(!display::waitFor([this] { return box() != 0; }, 500),
                     qPrintable(QStringLiteral("run %1: \"Paused\" opened without its level").arg(run)));
            QVERIFY(display::waitFor([this] { return m_desktop->activeWindow() == m_menu; }, kWindowTimeoutMs));
        }
    }
}

QTEST_GUILESS_MAIN(OnTheDesktop)
#include "tst_display.moc"
