// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

// The three level windows as they open: every element of every playfield at its
// place, with its size, visibility, picture or colour and its rank from front to
// back; and each window's caption, size, background, Restart button and timers.
// The figures are written out here from the game's layout tables, not read back
// from the level data, so a slip in either shows up.

#include "engine/game.h"
#include "levels/pictures.h"
#include "tests/support/game.h"
#include "tests/support/levelwindow.h"
#include "ui/playfieldview.h"
#include "ui/scene.h"
#include "ui/timer.h"
#include "ui/twips.h"

#include <QApplication>
#include <QPushButton>
#include <QtTest>

#include <span>
#include <variant>

namespace {

using levels::PictureName;
using enum levels::PictureName;

// Tells element() which alternative of the scene's element variant to expect at the row's rank,
// and so which columns of the row it compares: the box for sprites and strips, the two ends for
// lines.
enum class Kind { Sprite, Strip, Line };

// What a strip is painted with.
enum class Paint { None, Verge, Sidewalk, Sand };

// One row of a layout table. z is the rank from the front (1 is in front of
// everything). Sprites and strips use left/top/width/height, lines x1/y1/x2/y2.
// A sprite's width and height are not in the level's tables: it takes its
// picture's size, and these columns say what that size must come to.
struct Row
{
    // element() reads this as index z - 1 into the scene's element list, so that list must run
    // from front to back. Each table uses every rank from 1 up to its own row count exactly once:
    // 15, 20 and 29 rows.
    int z;
    Kind kind;
    // For sprites this is the name handed to scene.sprite() together with index. For strips and
    // lines it only names the test row.
    const char *element;
    // This is the control-array index. A single sprite keeps the default 0 and is looked up with
    // it, as level 3's imgSportsCar is.
    int index = 0;
    // The box is in twips, and the same four values feed ui::TwipsRect in element(). Sprites
    // compare them with left(), top(), width() and height(); strips compare them with their area.
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
    // Only sprites check this. The dead turtle, imgTemp and imgTread start hidden in every level.
    bool visible = true;
    // Only sprite rows read this. The Turtle default means nothing on a strip or line row.
    PictureName picture = Turtle;
    // Only strip rows read this. A strip row left at None fails the test, so every strip row must
    // name a paint.
    Paint paint = Paint::None;
    // The line ends are in twips. element() accepts them in either order, so level 3's
    // right-to-left lines need not be flipped.
    float x1 = 0;
    float y1 = 0;
    float x2 = 0;
    float y2 = 0;
    // True for a member of a control array (imgCar(0)); false for a single sprite.
    bool indexed = true;
};

// One-letter aliases keep each table row on one line: L stands for a strip and N for a line.
constexpr Kind S = Kind::Sprite;
constexpr Kind L = Kind::Strip;
constexpr Kind N = Kind::Line;

// frmLevel1, "Level 1: Country Highway": five lanes between two green verges.
const Row kLevel1[] = {
    {.z = 1, .kind = S, .element = "imgTurtle", .left = 3540, .top = 4380, .width = 315, .height = 450, .picture = Turtle, .indexed = false},
    {.z = 2, .kind = L, .element = "Label1", .index = 1, .left = 0, .top = 0, .width = 7515, .height = 615, .paint = Paint::Verge},
    {.z = 3, .kind = N, .element = "Line1", .index = 0, .x1 = 120, .y1 = 2760, .x2 = 7380, .y2 = 2760},
    {.z = 4, .kind = N, .element = "Line1", .index = 1, .x1 = 120, .y1 = 1980, .x2 = 7380, .y2 = 1980},
    {.z = 5, .kind = N, .element = "Line1", .index = 2, .x1 = 120, .y1 = 1260, .x2 = 7380, .y2 = 1260},
    {.z = 6, .kind = N, .element = "Line1", .index = 3, .x1 = 120, .y1 = 3540, .x2 = 7380, .y2 = 3540},
    {.z = 7, .kind = L, .element = "Label1", .index = 0, .left = 0, .top = 4260, .width = 7515, .height = 615, .paint = Paint::Verge},
    {.z = 8, .kind = S, .element = "imgSemi", .index = 0, .left = 4020, .top = 540, .width = 990, .height = 735, .picture = Semi},
    {.z = 9, .kind = S, .element = "imgSemi", .index = 1, .left = 6840, .top = 3540, .width = 990, .height = 735, .picture = Semi},
    {.z = 10, .kind = S, .element = "imgSemi", .index = 2, .left = 2460, .top = 1980, .width = 990, .height = 735, .picture = Semi},
    {.z = 11, .kind = S, .element = "imgCar", .index = 0, .left = 60, .top = 1200, .width = 870, .height = 780, .picture = Car},
    {.z = 12, .kind = S, .element = "imgCar", .index = 1, .left = 2340, .top = 2760, .width = 870, .height = 780, .picture = Car},
    {.z = 13, .kind = S, .element = "imgTurtleDead", .left = 5460, .top = 4380, .width = 315, .height = 450, .visible = false, .picture = TurtleDead, .indexed = false},
    {.z = 14, .kind = S, .element = "imgTemp", .left = 1260, .top = 4380, .width = 315, .height = 450, .visible = false, .picture = Turtle, .indexed = false},
    {.z = 15, .kind = S, .element = "imgTread", .left = 3180, .top = -180, .width = 870, .height = 780, .visible = false, .picture = Tread, .indexed = false},
};

// frmLevel2, "Level 2: The Big City": six lanes between two sidewalks.
const Row kLevel2[] = {
    {.z = 1, .kind = S, .element = "imgTurtleDead", .left = 2280, .top = 4860, .width = 315, .height = 450, .visible = false, .picture = TurtleDead, .indexed = false},
    {.z = 2, .kind = S, .element = "imgTemp", .left = 1440, .top = 4920, .width = 315, .height = 450, .visible = false, .picture = Turtle, .indexed = false},
    {.z = 3, .kind = S, .element = "imgCar", .index = 1, .left = 4620, .top = 3420, .width = 870, .height = 780, .picture = Car},
    {.z = 4, .kind = S, .element = "imgCar", .index = 0, .left = 2820, .top = 2040, .width = 870, .height = 780, .picture = Car},
    {.z = 5, .kind = S, .element = "imgSportsCar", .index = 1, .left = 2280, .top = 4200, .width = 1005, .height = 555, .picture = SportsCar},
    {.z = 6, .kind = S, .element = "imgSportsCar", .index = 0, .left = 240, .top = 1320, .width = 1005, .height = 555, .picture = SportsCar},
    {.z = 7, .kind = S, .element = "imgBus", .index = 1, .left = 2520, .top = 2700, .width = 1845, .height = 735, .picture = Bus},
    {.z = 8, .kind = S, .element = "imgBus", .index = 0, .left = 5280, .top = 540, .width = 1845, .height = 735, .picture = Bus},
    {.z = 9, .kind = S, .element = "imgTurtle", .left = 3480, .top = 4860, .width = 315, .height = 450, .picture = Turtle, .indexed = false},
    {.z = 10, .kind = L, .element = "Label1", .index = 0, .left = 0, .top = 0, .width = 7155, .height = 555, .paint = Paint::Sidewalk},
    {.z = 11, .kind = N, .element = "Line1", .index = 4, .x1 = 180, .y1 = 4140, .x2 = 7020, .y2 = 4140},
    {.z = 12, .kind = N, .element = "Line1", .index = 3, .x1 = 180, .y1 = 2700, .x2 = 7020, .y2 = 2700},
    {.z = 13, .kind = N, .element = "Line1", .index = 2, .x1 = 180, .y1 = 3420, .x2 = 7020, .y2 = 3420},
    {.z = 14, .kind = N, .element = "Line1", .index = 1, .x1 = 180, .y1 = 1980, .x2 = 7020, .y2 = 1980},
    {.z = 15, .kind = N, .element = "Line1", .index = 0, .x1 = 180, .y1 = 1260, .x2 = 7020, .y2 = 1260},
    {.z = 16, .kind = S, .element = "imgTread", .left = 4500, .top = 4740, .width = 870, .height = 780, .visible = false, .picture = Tread, .indexed = false},
    {.z = 17, .kind = S, .element = "imgManhole", .index = 1, .left = 1140, .top = 2880, .width = 375, .height = 375, .picture = Manhole},
    {.z = 18, .kind = S, .element = "imgManhole", .index = 2, .left = 3840, .top = 4260, .width = 375, .height = 375, .picture = Manhole},
    {.z = 19, .kind = S, .element = "imgManhole", .index = 0, .left = 5640, .top = 1440, .width = 375, .height = 375, .picture = Manhole},
    {.z = 20, .kind = L, .element = "Label1", .index = 1, .left = 0, .top = 4800, .width = 7155, .height = 555, .paint = Paint::Sidewalk},
};

// frmLevel3, "Level 3: Desert Frenzy": two roads between three sand strips.
const Row kLevel3[] = {
    {.z = 1, .kind = S, .element = "imgTread", .left = 3660, .top = 4500, .width = 870, .height = 780, .visible = false, .picture = Tread, .indexed = false},
    {.z = 2, .kind = S, .element = "imgTurtleDead", .left = 4680, .top = 4980, .width = 315, .height = 450, .visible = false, .picture = TurtleDead, .indexed = false},
    {.z = 3, .kind = S, .element = "imgTemp", .left = 2040, .top = 4980, .width = 315, .height = 450, .visible = false, .picture = Turtle, .indexed = false},
    {.z = 4, .kind = S, .element = "imgSportsCar", .left = 2220, .top = 4080, .width = 1005, .height = 555, .picture = SportsCar, .indexed = false},
    {.z = 5, .kind = S, .element = "imgCar", .left = 540, .top = 3060, .width = 870, .height = 780, .picture = Car, .indexed = false},
    {.z = 6, .kind = S, .element = "imgSemi", .left = 3540, .top = 1620, .width = 990, .height = 735, .picture = Semi, .indexed = false},
    {.z = 7, .kind = S, .element = "imgTruckBoat", .left = 5220, .top = 660, .width = 1770, .height = 780, .picture = TruckBoat, .indexed = false},
    {.z = 8, .kind = S, .element = "imgTurtle", .left = 3420, .top = 4920, .width = 315, .height = 450, .picture = Turtle, .indexed = false},
    {.z = 9, .kind = S, .element = "imgCactus", .index = 15, .left = 3060, .top = 4800, .width = 225, .height = 345, .picture = Cactus},
    {.z = 10, .kind = S, .element = "imgCactus", .index = 14, .left = 5820, .top = 4920, .width = 225, .height = 345, .picture = Cactus},
    {.z = 11, .kind = S, .element = "imgCactus", .index = 13, .left = 4080, .top = 5040, .width = 225, .height = 345, .picture = Cactus},
    {.z = 12, .kind = S, .element = "imgCactus", .index = 12, .left = 1800, .top = 4860, .width = 225, .height = 345, .picture = Cactus},
    {.z = 13, .kind = S, .element = "imgCactus", .index = 11, .left = 1080, .top = 5040, .width = 225, .height = 345, .picture = Cactus},
    {.z = 14, .kind = S, .element = "imgCactus", .index = 10, .left = 240, .top = 4800, .width = 225, .height = 345, .picture = Cactus},
    {.z = 15, .kind = S, .element = "imgCactus", .index = 9, .left = 4140, .top = 2640, .width = 225, .height = 345, .picture = Cactus},
    {.z = 16, .kind = S, .element = "imgCactus", .index = 8, .left = 5580, .top = 2460, .width = 225, .height = 345, .picture = Cactus},
    {.z = 17, .kind = S, .element = "imgCactus", .index = 7, .left = 1560, .top = 2580, .width = 225, .height = 345, .picture = Cactus},
    {.z = 18, .kind = S, .element = "imgCactus", .index = 6, .left = 420, .top = 2400, .width = 225, .height = 345, .picture = Cactus},
    {.z = 19, .kind = S, .element = "imgCactus", .index = 5, .left = 6000, .top = 120, .width = 225, .height = 345, .picture = Cactus},
    {.z = 20, .kind = S, .element = "imgCactus", .index = 4, .left = 3300, .top = 240, .width = 225, .height = 345, .picture = Cactus},
    {.z = 21, .kind = S, .element = "imgCactus", .index = 3, .left = 1860, .top = 120, .width = 225, .height = 345, .picture = Cactus},
    {.z = 22, .kind = S, .element = "imgCactus", .index = 2, .left = 1320, .top = 240, .width = 225, .height = 345, .picture = Cactus},
    {.z = 23, .kind = S, .element = "imgCactus", .index = 1, .left = 4380, .top = 120, .width = 225, .height = 345, .picture = Cactus},
    {.z = 24, .kind = S, .element = "imgCactus", .index = 0, .left = 180, .top = 180, .width = 225, .height = 345, .picture = Cactus},
    {.z = 25, .kind = N, .element = "Line1", .index = 1, .x1 = 6900, .y1 = 3900, .x2 = 0, .y2 = 3900},
    {.z = 26, .kind = N, .element = "Line1", .index = 0, .x1 = 6960, .y1 = 1500, .x2 = 60, .y2 = 1500},
    {.z = 27, .kind = L, .element = "Label1", .index = 2, .left = 0, .top = 4800, .width = 7035, .height = 615, .paint = Paint::Sand},
    {.z = 28, .kind = L, .element = "Label1", .index = 1, .left = 0, .top = 2400, .width = 7035, .height = 615, .paint = Paint::Sand},
    {.z = 29, .kind = L, .element = "Label1", .index = 0, .left = 0, .top = 0, .width = 7035, .height = 615, .paint = Paint::Sand},
};

// This is indexed by level - 1. The spans keep each table's length, which element() compares to
// the number of elements in the scene.
const std::span<const Row> kLayouts[] = {kLevel1, kLevel2, kLevel3};

// The sidewalk paving: eleven bars, four spaces apart.
const QString kPaving = QStringLiteral("|    |    |    |    |    |    |    |    |    |    |");

} // namespace

// This lets a whole Row be stored in a QTest data column and read back with QFETCH.
Q_DECLARE_METATYPE(Row)

class Layout : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs each _data slot before the slot of the same name and calls that slot once per row
    // it added.
    void element_data();
    void element();
    void window_data();
    void window();
    void playfieldHasTheKeyboardWhenTheWindowIsShown_data();
    void playfieldHasTheKeyboardWhenTheWindowIsShown();
};

// Adds one test row per table entry for all three levels, so each element passes or fails on its
// own.
void Layout::element_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<Row>("row");

    for (int level = 1; level <= 3; ++level) {
        for (const Row &row : kLayouts[level - 1]) {
            // A single sprite is named without an index, as in "frmLevel1 imgTurtle". Strips,
            // lines and array members get one, as in "frmLevel1 Line1(0)".
            if (row.kind == Kind::Sprite && !row.indexed)
                QTest::addRow("frmLevel%d %s", level, row.element) << level << row;
            else
                QTest::addRow("frmLevel%d %s(%d)", level, row.element, row.index) << level << row;
        }
    }
}

void Layout::element()
{
    QFETCH(int, level);
    QFETCH(Row, row);

    const auto game = test::newGame(level);
    const ui::Scene &scene = game->scene();
    const auto &elements = scene.elements();
    // Checking the count first makes the ranks meaningful and catches an extra or missing element.
    // Every data row of a level repeats this check.
    QCOMPARE(elements.size(), kLayouts[level - 1].size());
    // Keeps at() from going out of range when a table row carries a bad rank.
    QVERIFY(row.z >= 1 && row.z <= int(elements.size()));
    const ui::Scene::Element &atRank = elements.at(row.z - 1);

    switch (row.kind) {
    case Kind::Sprite: {
        // For a single sprite, row.index is 0 here.
        const ui::Sprite *sprite = scene.sprite(row.element, row.index);
        QVERIFY2(sprite, "no such sprite");
        const auto *ranked = std::get_if<const ui::Sprite *>(&atRank);
        // The sprite found by name must be the very element at this rank, so a sprite in the wrong
        // place in the stacking order fails even when its box is right.
        QVERIFY2(ranked && *ranked == sprite, "another element has this rank");
        QCOMPARE(sprite->left(), row.left);
        QCOMPARE(sprite->top(), row.top);
        QCOMPARE(sprite->width(), row.width);
        QCOMPARE(sprite->height(), row.height);
        QCOMPARE(sprite->isVisible(), row.visible);
        QVERIFY2(sprite->picture() == levels::picture(row.picture), "shows another picture");
        // The pixel box must come from the twip box. The window table pairs 7515 twips with 501
        // pixels, which is 15 twips to a pixel, so the level 1 turtle at (3540, 4380) of 315 by
        // 450 twips would come out as (236, 292) of 21 by 30 pixels.
        QCOMPARE(sprite->pixelRect(), ui::toPixels(ui::TwipsRect{row.left, row.top, row.width, row.height}));
        break;
    }
    case Kind::Strip: {
        const auto *strip = std::get_if<ui::Strip>(&atRank);
        QVERIFY2(strip, "another kind of element has this rank");
        QCOMPARE(strip->area.left, row.left);
        QCOMPARE(strip->area.top, row.top);
        QCOMPARE(strip->area.width, row.width);
        QCOMPARE(strip->area.height, row.height);
        switch (row.paint) {
        case Paint::Verge:
        case Paint::Sand: {
            const QColor colour = row.paint == Paint::Verge ? QColor(0, 192, 0) : QColor(255, 192, 128);
            // NoRole means the strip carries a fixed colour rather than following the palette.
            // Verges must be this green and sand this orange, with no text.
            QVERIFY2(strip->background.role == QPalette::NoRole && strip->background.rgb == colour,
                     qPrintable(test::describe(strip->background)));
            QVERIFY(strip->text.isEmpty());
            break;
        }
        case Paint::Sidewalk:
            // Sidewalks take their fill from the palette's Button role and their text colour from
            // ButtonText, so they follow the desktop colours.
            QVERIFY2(strip->background.role == QPalette::Button, qPrintable(test::describe(strip->background)));
            QCOMPARE(strip->text, kPaving);
            // Eleven bars with ten gaps of four spaces come to 11 + 40 = 51 characters.
            QCOMPARE(strip->text.size(), 51);
            QCOMPARE(strip->text.count(QLatin1Char('|')), 11);
            QVERIFY2(strip->textColour.role == QPalette::ButtonText, qPrintable(test::describe(strip->textColour)));
            QCOMPARE(strip->textPixelSize, 32); // 24 points at 96 dots per inch
            break;
        case Paint::None:
            // Reached only by a strip row whose paint was left at None.
            QFAIL("a strip needs a paint");
        }
        break;
    }
    case Kind::Line: {
        const auto *line = std::get_if<ui::LaneLine>(&atRank);
        QVERIFY2(line, "another kind of element has this rank");
        // A line is the same whichever end is named first.
        const bool asGiven = line->x1 == row.x1 && line->y1 == row.y1 && line->x2 == row.x2 && line->y2 == row.y2;
        // Reversed matching lets the scene store a line with its ends swapped, as may happen with
        // level 3's lines, whose x1 lies to the right of x2.
        const bool reversed = line->x1 == row.x2 && line->y1 == row.y2 && line->x2 == row.x1 && line->y2 == row.y1;
        // On failure the message shows the ends the scene actually holds.
        QVERIFY2(asGiven || reversed, qPrintable(QStringLiteral("(%1, %2) to (%3, %4)")
                                                     .arg(line->x1)
                                                     .arg(line->y1)
                                                     .arg(line->x2)
                                                     .arg(line->y2)));
        break;
    }
    }
}

void Layout::window_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("clientPixels");
    QTest::addColumn<QSizeF>("playfieldTwips");
    QTest::addColumn<QSize>("playfieldPixels");
    // An invalid colour stands for the desktop's application-workspace grey.
    QTest::addColumn<QColor>("background");
    // A point of the playfield where nothing but the background is drawn.
    QTest::addColumn<QPoint>("bareRoad");
    // This is the Restart button's geometry in the window's own pixel coordinates.
    QTest::addColumn<QRect>("restartPixels");
    QTest::addColumn<bool>("restartEnabled");

    // Level 1's window and playfield are both 501 by 325 pixels: 7515 and 4875 twips at 15 to a
    // pixel.
    QTest::newRow("frmLevel1") << 1 << "frmLevel1" << "Level 1: Country Highway" << QSize(501, 325)
                               << QSizeF(7515, 4875) << QSize(501, 325) << QColor() << QPoint(250, 160)
                               << QRect(412, 292, 81, 29) << false;
    // Here the playfield is 357 pixels tall inside a window of 356, so its last row falls outside
    // the client area.
    QTest::newRow("frmLevel2") << 2 << "frmLevel2" << "Level 2: The Big City" << QSize(477, 356)
                               << QSizeF(7155, 5355) << QSize(477, 357) << QColor() << QPoint(40, 160)
                               << QRect(400, 324, 73, 29) << false;
    // Level 3 alone gives the playfield a fixed dark grey, and its Restart button starts enabled.
    // Its playfield is 469 wide inside a 466 window.
    QTest::newRow("frmLevel3") << 3 << "frmLevel3" << "Level 3: Desert Frenzy" << QSize(466, 361)
                               << QSizeF(7035, 5415) << QSize(469, 361) << QColor(64, 64, 64) << QPoint(100, 130)
                               << QRect(384, 324, 81, 33) << true;
}

void Layout::window()
{
    QFETCH(int, level);
    QFETCH(QString, form);
    QFETCH(QString, caption);
    QFETCH(QSize, clientPixels);
    QFETCH(QSizeF, playfieldTwips);
    QFETCH(QSize, playfieldPixels);
    QFETCH(QColor, background);
    QFETCH(QPoint, bareRoad);
    QFETCH(QRect, restartPixels);
    QFETCH(bool, restartEnabled);

    const auto window = test::loadLevel(level);

    // The window's object name is the form name, frmLevelN.
    QCOMPARE(window->objectName(), form);
    QCOMPARE(window->windowTitle(), caption);
    // A fixed dialog frame with a close box only.
    QCOMPARE(window->size(), clientPixels);
    // Equal minimum and maximum sizes keep the window from being resized.
    QCOMPARE(window->minimumSize(), clientPixels);
    QCOMPARE(window->maximumSize(), clientPixels);
    QCOMPARE(window->windowType(), Qt::Dialog);
    QVERIFY(window->windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!(window->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));

    // The playfield Picture1 shows the game's own scene.
    engine::Game &game = window->game();
    ui::PlayfieldView &playfield = window->playfield();
    QCOMPARE(playfield.objectName(), QStringLiteral("Picture1"));
    QCOMPARE(&playfield.scene(), &game.scene());
    QCOMPARE(playfield.parentWidget(), window.get());
    // The scene keeps its size in twips; the pixel size of the view is checked separately below.
    QCOMPARE(game.scene().width(), float(playfieldTwips.width()));
    QCOMPARE(game.scene().height(), float(playfieldTwips.height()));
    // The playfield sits at the window's top-left corner.
    QCOMPARE(playfield.geometry(), QRect(QPoint(0, 0), playfieldPixels));

    // grab() renders the view at its own size, which must be the size from the table.
    const QImage scene = playfield.grab().toImage();
    QCOMPARE(scene.size(), playfieldPixels);
    const QColor bare = scene.pixelColor(bareRoad);
    if (background.isValid()) {
        // name() gives #rrggbb, so alpha plays no part in the comparison.
        QCOMPARE(bare.name(), background.name());
    } else {
        // The desktop's workspace colour: a mid grey.
        QCOMPARE(bare.name(), playfield.palette().color(QPalette::Dark).name());
        QVERIFY2(bare.red() == bare.green() && bare.green() == bare.blue() && bare.red() >= 64 && bare.red() <= 192,
                 qPrintable(bare.name()));
    }

    QPushButton &restart = window->restartButton();
    QCOMPARE(restart.objectName(), QStringLiteral("cmdNewGame"));
    QCOMPARE(restart.text(), QStringLiteral("Restart"));
    QCOMPARE(restart.parentWidget(), window.get());
    QCOMPARE(restart.geometry(), restartPixels);
    QCOMPARE(restart.isEnabled(), restartEnabled);
    // The game's restart flag and the button must agree from the start.
    QCOMPARE(game.isRestartEnabled(), restartEnabled);
    QVERIFY(restart.isVisibleTo(window.get()));
    // Over the playfield's bottom-right corner, in front of it.
    QVERIFY(restartPixels.intersects(playfield.geometry()));
    // childAt() at the button's centre returns the button, not the playfield, which shows the
    // button lies above the playfield where the two overlap.
    QCOMPARE(window->childAt(restartPixels.center()), &restart);

    // The traffic timer Timer1 and the check timer Timer2 belong to the window
    // through its game, so that its message boxes hold them.
    QCOMPARE(game.trafficTimer().objectName(), QStringLiteral("Timer1"));
    // The traffic timer's interval is 50; the check timer's below is 1.
    QCOMPARE(game.trafficTimer().interval(), 50);
    QVERIFY(game.trafficTimer().isEnabled());
    QCOMPARE(game.checkTimer().objectName(), QStringLiteral("Timer2"));
    QCOMPARE(game.checkTimer().interval(), 1);
    QVERIFY(game.checkTimer().isEnabled());
    // Timers belong to the game and the game to the window, so Qt's parent ownership deletes all
    // of them with the window.
    QCOMPARE(game.trafficTimer().parent(), &game);
    QCOMPARE(game.checkTimer().parent(), &game);
    QCOMPARE(game.parent(), window.get());

    // The tab order: the playfield, then Restart.
    QVERIFY(playfield.focusPolicy() & Qt::TabFocus);
    QList<QWidget *> tabOrder;
    // The walk starts after the window and stops when the focus chain wraps back to it. Only
    // widgets that accept Tab focus are kept, so any other tabbable child would break the expected
    // list.
    for (QWidget *next = window->nextInFocusChain(); next != window.get(); next = next->nextInFocusChain()) {
        if (next->focusPolicy() & Qt::TabFocus)
            tabOrder.append(next);
    }
    // Exactly the playfield and then Restart, in that order, with nothing else.
    QCOMPARE(tabOrder, (QList<QWidget *>{&playfield, &restart}));
}

void Layout::playfieldHasTheKeyboardWhenTheWindowIsShown_data()
{
    // One row per level, each named with this format.
    test::addLevelRows("frmLevel%d");
}

void Layout::playfieldHasTheKeyboardWhenTheWindowIsShown()
{
    QFETCH(int, level);

    const auto window = test::loadLevel(level);
    // A failed check inside the helper only returns from the helper, so the test must stop here
    // rather than check focus on a window that never got it.
    test::showAndFocus(*window);
    if (QTest::currentTestFailed())
        return;
    // The playfield, not Restart, must take the keyboard when the window first opens.
    QCOMPARE(QApplication::focusWidget(), &window->playfield());
    // Hides the window so it does not stay on screen for the rows that follow.
    window->hide();
}

// Creates the application object QtTest needs and runs every private slot. The .moc include
// supplies the meta-object code for a Q_OBJECT class defined in a .cpp file.
QTEST_MAIN(Layout)
#include "tst_layout.moc"
