// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

// What the playfields look like: each level's stacking of sprites, strips and lane
// lines, its colours, and the clipping at the playfield's edges. Each check picks a
// pixel where the picture in question is opaque and reads the colour it expects
// from the picture itself, so the checks hold whatever the artwork looks like.

#include "engine/game.h"
#include "tests/support/levelwindow.h"
#include "ui/playfieldview.h"
#include "ui/scene.h"
#include "ui/twips.h"

#include <QtTest>

#include <cmath>
#include <optional>

namespace {

QImage render(ui::PlayfieldView &playfield)
{
    return playfield.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QRgb at(const QImage &image, QPoint point)
{
    return image.pixel(point) | 0xff000000u;
}

using test::describe;

QString describe(QPoint point)
{
    return QStringLiteral("(%1, %2)").arg(point.x()).arg(point.y());
}

bool isOpaque(const QImage &picture, QPoint pixel)
{
    return qAlpha(picture.pixel(pixel)) == 255;
}

QRgb pictureColour(const ui::Sprite &sprite, QPoint pixel)
{
    return sprite.picture()->pixel(pixel) | 0xff000000u;
}

// Which opaque pixel of a picture to test with.
enum class Pick {
    Centre, // the one nearest the picture's centre
    Top,    // one of the top-most row, so the rest of the sprite lies below it
    Bottom, // one of the bottom-most row, so the rest lies above it
};

// An opaque pixel of the sprite's picture whose colour is not `unlike`.
QPoint opaquePixel(const ui::Sprite &sprite, QRgb unlike, Pick pick = Pick::Centre)
{
    const QImage &picture = *sprite.picture();
    const QPointF centre(picture.width() / 2.0, picture.height() / 2.0);
    const auto better = [&](QPoint a, QPoint b) {
        if (pick == Pick::Top && a.y() != b.y())
            return a.y() < b.y();
        if (pick == Pick::Bottom && a.y() != b.y())
            return a.y() > b.y();
        return QLineF(centre, a).length() < QLineF(centre, b).length();
    };
    std::optional<QPoint> best;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QPoint pixel(x, y);
            if (!isOpaque(picture, pixel) || pictureColour(sprite, pixel) == unlike)
                continue;
            if (!best || better(pixel, *best))
                best = pixel;
        }
    }
    if (!best)
        qFatal("%s has no opaque pixel to test with", sprite.name().c_str());
    return *best;
}

// Moves the sprite so that its picture's pixel lands on a pixel of the playfield.
void putPixelOn(ui::Sprite &sprite, QPoint pixel, QPoint target)
{
    sprite.moveTo(float(target.x() - pixel.x()) * ui::kTwipsPerPixel,
                  float(target.y() - pixel.y()) * ui::kTwipsPerPixel);
    QCOMPARE(sprite.pixelRect().topLeft() + pixel, target);
}

// The first pixel in `area` that shows `colour`.
std::optional<QPoint> findColour(const QImage &image, const QRect &area, QRgb colour)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (at(image, QPoint(x, y)) == colour)
                return QPoint(x, y);
        }
    }
    return std::nullopt;
}

constexpr QRgb kWhite = 0xffffffff;
constexpr QRgb kVerge = 0xff00c000;  // (0, 192, 0)
constexpr QRgb kSand = 0xffffc080;   // (255, 192, 128)
constexpr QRgb kDesert = 0xff404040; // (64, 64, 64)

} // namespace

Q_DECLARE_METATYPE(Pick)

class Render : public QObject
{
    Q_OBJECT

private slots:
    void spriteInFrontOfSprite_data();
    void spriteInFrontOfSprite();
    void spriteAndScenery_data();
    void spriteAndScenery();
    void sidewalksAreLetteredButtonFaceStrips();
    void levelThreeColours();
    void coloursStayWhenTheGameEnds_data();
    void coloursStayWhenTheGameEnds();
    void hiddenSpritesAreNotDrawn_data();
    void hiddenSpritesAreNotDrawn();
    void spritesAreClippedAtTheEdges_data();
    void spritesAreClippedAtTheEdges();
};

// Two sprites made to overlap on one pixel, where both pictures are opaque: the
// one in front shows, whichever of the two moved last.
void Render::spriteInFrontOfSprite_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("front");
    QTest::addColumn<int>("frontIndex");
    QTest::addColumn<QString>("back");
    QTest::addColumn<int>("backIndex");

    QTest::newRow("frmLevel1 the turtle in front of a car") << 1 << "imgTurtle" << 0 << "imgCar" << 1;
    QTest::newRow("frmLevel1 the turtle in front of a semi") << 1 << "imgTurtle" << 0 << "imgSemi" << 2;
    QTest::newRow("frmLevel2 a car in front of the turtle") << 2 << "imgCar" << 1 << "imgTurtle" << 0;
    QTest::newRow("frmLevel2 a bus in front of the turtle") << 2 << "imgBus" << 0 << "imgTurtle" << 0;
    QTest::newRow("frmLevel2 the turtle in front of the tread") << 2 << "imgTurtle" << 0 << "imgTread" << 0;
    QTest::newRow("frmLevel2 a sports car in front of the tread") << 2 << "imgSportsCar" << 1 << "imgTread" << 0;
    QTest::newRow("frmLevel2 the tread in front of a manhole") << 2 << "imgTread" << 0 << "imgManhole" << 2;
    QTest::newRow("frmLevel3 a car in front of the turtle") << 3 << "imgCar" << 0 << "imgTurtle" << 0;
    QTest::newRow("frmLevel3 the tread in front of the turtle") << 3 << "imgTread" << 0 << "imgTurtle" << 0;
    QTest::newRow("frmLevel3 the tread in front of the truck and boat") << 3 << "imgTread" << 0 << "imgTruckBoat" << 0;
    QTest::newRow("frmLevel3 the turtle in front of a cactus") << 3 << "imgTurtle" << 0 << "imgCactus" << 15;
}

void Render::spriteInFrontOfSprite()
{
    QFETCH(int, level);
    QFETCH(QString, front);
    QFETCH(int, frontIndex);
    QFETCH(QString, back);
    QFETCH(int, backIndex);

    const auto window = test::loadLevel(level);
    ui::PlayfieldView &playfield = window->playfield();
    ui::Sprite &frontSprite = test::sprite(*window, qPrintable(front), frontIndex);
    ui::Sprite &backSprite = test::sprite(*window, qPrintable(back), backIndex);
    frontSprite.setVisible(true);
    backSprite.setVisible(true);

    // A pixel of the back sprite that shows where it starts: nothing else covers it.
    const QImage opening = render(playfield);
    std::optional<QPoint> backPixel;
    for (int y = 0; y < backSprite.picture()->height() && !backPixel; ++y) {
        for (int x = 0; x < backSprite.picture()->width() && !backPixel; ++x) {
            const QPoint pixel(x, y);
            const QPoint onPlayfield = backSprite.pixelRect().topLeft() + pixel;
            if (isOpaque(*backSprite.picture(), pixel) && playfield.rect().contains(onPlayfield)
                && at(opening, onPlayfield) == pictureColour(backSprite, pixel))
                backPixel = pixel;
        }
    }
    QVERIFY2(backPixel, "the back sprite shows nowhere where it starts");
    const QPoint target = backSprite.pixelRect().topLeft() + *backPixel;
    const QRgb backColour = pictureColour(backSprite, *backPixel);
    const QPoint frontPixel = opaquePixel(frontSprite, backColour);
    const QRgb frontColour = pictureColour(frontSprite, frontPixel);

    putPixelOn(frontSprite, frontPixel, target);
    QImage scene = render(playfield);
    QVERIFY2(at(scene, target) == frontColour,
             qPrintable(QStringLiteral("at %1: %2, the front sprite's %3, the back one's %4")
                            .arg(describe(target), describe(at(scene, target)), describe(frontColour),
                                 describe(backColour))));

    // The back sprite moving onto the same pixel again stays behind.
    backSprite.moveTo(backSprite.left() + 15, backSprite.top());
    putPixelOn(backSprite, *backPixel, target);
    scene = render(playfield);
    QVERIFY2(at(scene, target) == frontColour,
             qPrintable(QStringLiteral("after the back sprite moved, at %1: %2, expected %3")
                            .arg(describe(target), describe(at(scene, target)), describe(frontColour))));
}

// A sprite moved onto a lane line or a strip: in front of it, its own colour shows
// there; behind it, the line's or the strip's.
void Render::spriteAndScenery_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("sprite");
    QTest::addColumn<int>("index");
    // Where to look for a pixel of the scenery, and the scenery's colour there
    // (an invalid colour stands for the desktop's button face).
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QColor>("scenery");
    QTest::addColumn<bool>("spriteInFront");
    // Behind a strip, the sprite is placed by a pixel at its top or bottom, so that
    // the rest of it lies off the strip and can be seen to be drawn.
    QTest::addColumn<Pick>("pick");

    const QColor white(kWhite);
    const QColor verge(kVerge);
    const QColor sand(kSand);
    // Level 1: the lane lines at 84, 132, 184 and 236 px, the verges above 41 and from 284 down.
    QTest::newRow("frmLevel1 a car behind a lane line") << 1 << "imgCar" << 0 << QRect(300, 184, 100, 1) << white << false << Pick::Centre;
    QTest::newRow("frmLevel1 a semi behind a lane line") << 1 << "imgSemi" << 2 << QRect(300, 132, 100, 1) << white << false << Pick::Centre;
    QTest::newRow("frmLevel1 a car behind the upper verge") << 1 << "imgCar" << 1 << QRect(300, 40, 1, 1) << verge << false << Pick::Top;
    QTest::newRow("frmLevel1 a semi behind the lower verge") << 1 << "imgSemi" << 0 << QRect(100, 284, 1, 1) << verge << false << Pick::Bottom;
    QTest::newRow("frmLevel1 the turtle in front of the lower verge") << 1 << "imgTurtle" << 0 << QRect(300, 300, 1, 1) << verge << true << Pick::Centre;
    QTest::newRow("frmLevel1 the turtle in front of a lane line") << 1 << "imgTurtle" << 0 << QRect(300, 236, 100, 1) << white << true << Pick::Centre;
    // Level 2: the lane lines at 84, 132, 180, 228 and 276 px, the sidewalks above 37 and from 320 down.
    QTest::newRow("frmLevel2 a car in front of a lane line") << 2 << "imgCar" << 0 << QRect(300, 84, 100, 1) << white << true << Pick::Centre;
    QTest::newRow("frmLevel2 a bus in front of the upper sidewalk") << 2 << "imgBus" << 1 << QRect(200, 20, 1, 1) << QColor() << true << Pick::Centre;
    QTest::newRow("frmLevel2 the turtle in front of a lane line") << 2 << "imgTurtle" << 0 << QRect(20, 132, 100, 1) << white << true << Pick::Centre;
    QTest::newRow("frmLevel2 the turtle in front of the upper sidewalk") << 2 << "imgTurtle" << 0 << QRect(300, 10, 40, 20) << QColor() << true << Pick::Centre;
    QTest::newRow("frmLevel2 the tread behind a lane line") << 2 << "imgTread" << 0 << QRect(20, 228, 100, 1) << white << false << Pick::Centre;
    QTest::newRow("frmLevel2 the tread behind the upper sidewalk") << 2 << "imgTread" << 0 << QRect(300, 36, 40, 1) << QColor() << false << Pick::Top;
    QTest::newRow("frmLevel2 the tread in front of the lower sidewalk") << 2 << "imgTread" << 0 << QRect(100, 330, 40, 20) << QColor() << true << Pick::Centre;
    // Level 3: the lane lines at 100 and 260 px, the sand strips at 0, 160 and 320 px, 41 px high.
    QTest::newRow("frmLevel3 a semi in front of a lane line") << 3 << "imgSemi" << 0 << QRect(20, 100, 100, 1) << white << true << Pick::Centre;
    QTest::newRow("frmLevel3 the turtle in front of a sand strip") << 3 << "imgTurtle" << 0 << QRect(100, 180, 40, 10) << sand << true << Pick::Centre;
    QTest::newRow("frmLevel3 the tread in front of a lane line") << 3 << "imgTread" << 0 << QRect(100, 260, 100, 1) << white << true << Pick::Centre;
    QTest::newRow("frmLevel3 the truck and boat in front of a sand strip") << 3 << "imgTruckBoat" << 0 << QRect(60, 20, 40, 10) << sand << true << Pick::Centre;
}

void Render::spriteAndScenery()
{
    QFETCH(int, level);
    QFETCH(QString, sprite);
    QFETCH(int, index);
    QFETCH(QRect, area);
    QFETCH(QColor, scenery);
    QFETCH(bool, spriteInFront);
    QFETCH(Pick, pick);

    const auto window = test::loadLevel(level);
    ui::PlayfieldView &playfield = window->playfield();
    ui::Sprite &mover = test::sprite(*window, qPrintable(sprite), index);
    mover.setVisible(true);
    const QRgb sceneryColour = scenery.isValid() ? scenery.rgb() : playfield.palette().color(QPalette::Button).rgb();

    const QImage opening = render(playfield);
    const std::optional<QPoint> target = findColour(opening, area, sceneryColour);
    QVERIFY2(target, qPrintable("no scenery pixel of " + describe(sceneryColour) + " in the area"));

    const QPoint pixel = opaquePixel(mover, sceneryColour, pick);
    const QRgb spriteColour = pictureColour(mover, pixel);
    putPixelOn(mover, pixel, *target);
    const QImage scene = render(playfield);

    const QRgb expected = spriteInFront ? spriteColour : sceneryColour;
    QVERIFY2(at(scene, *target) == expected,
             qPrintable(QStringLiteral("at %1: %2, expected %3 (the sprite's colour is %4, the scenery's %5)")
                            .arg(describe(*target), describe(at(scene, *target)), describe(expected),
                                 describe(spriteColour), describe(sceneryColour))));
    // Behind the scenery, the sprite is still drawn: one of its pixels off the
    // scenery shows.
    if (!spriteInFront) {
        bool shows = false;
        for (int y = 0; y < mover.picture()->height() && !shows; ++y) {
            for (int x = 0; x < mover.picture()->width() && !shows; ++x) {
                const QPoint onPlayfield = mover.pixelRect().topLeft() + QPoint(x, y);
                shows = isOpaque(*mover.picture(), QPoint(x, y)) && playfield.rect().contains(onPlayfield)
                    && at(scene, onPlayfield) == pictureColour(mover, QPoint(x, y))
                    && at(opening, onPlayfield) != at(scene, onPlayfield);
            }
        }
        QVERIFY2(shows, "the sprite shows nowhere");
    }
}

// Level 2's sidewalks: strips of the desktop's button face carrying dark paving
// bars from the strip's left end across its whole width, as high as the strip.
void Render::sidewalksAreLetteredButtonFaceStrips()
{
    const auto window = test::loadLevel(2);
    ui::PlayfieldView &playfield = window->playfield();
    test::sprite(*window, "imgTurtle").setVisible(false); // it stands on the lower sidewalk
    const QImage scene = render(playfield);
    const QRgb face = playfield.palette().color(QPalette::Button).rgb();
    const QRgb text = playfield.palette().color(QPalette::ButtonText).rgb();
    QVERIFY(qGray(text) < qGray(face) - 64);
    const auto isBar = [&](QPoint point) { return qGray(at(scene, point)) < (qGray(text) + qGray(face)) / 2; };

    for (const QRect strip : {QRect(0, 0, 477, 37), QRect(0, 320, 477, 37)}) {
        const QString name = strip.top() == 0 ? QStringLiteral("upper") : QStringLiteral("lower");
        int faces = 0;
        for (int y = strip.top(); y <= strip.bottom(); ++y) {
            for (int x = strip.left(); x <= strip.right(); ++x)
                faces += at(scene, QPoint(x, y)) == face;
        }
        QVERIFY2(faces > strip.width() * strip.height() / 2, qPrintable(name + ": not mostly button face"));

        // The bars along the row where the text is darkest.
        int bestRow = strip.top();
        int bestDark = -1;
        for (int y = strip.top(); y <= strip.bottom(); ++y) {
            int dark = 0;
            for (int x = 0; x < strip.width(); ++x)
                dark += isBar(QPoint(x, y));
            if (dark > bestDark) {
                bestDark = dark;
                bestRow = y;
            }
        }
        QList<int> bars; // left end of each dark run
        for (int x = 0; x < strip.width(); ++x) {
            if (isBar(QPoint(x, bestRow)) && (x == 0 || !isBar(QPoint(x - 1, bestRow))))
                bars.append(x);
        }
        QVERIFY2(bars.size() >= 5, qPrintable(QStringLiteral("%1: %2 bars").arg(name).arg(bars.size())));
        QVERIFY2(bars.first() < 16, qPrintable(QStringLiteral("%1: first bar at %2").arg(name).arg(bars.first())));
        QVERIFY2(bars.last() > strip.width() * 3 / 4,
                 qPrintable(QStringLiteral("%1: last bar at %2").arg(name).arg(bars.last())));
        // Evenly spaced: four spaces between each two bars.
        for (qsizetype i = 2; i < bars.size(); ++i)
            QVERIFY(std::abs((bars[i] - bars[i - 1]) - (bars[1] - bars[0])) <= 2);

        // The first bar fills most of the strip's height.
        int barRows = 0;
        for (int y = strip.top(); y <= strip.bottom(); ++y) {
            bool dark = false;
            for (int x = bars.first(); x < bars.first() + 4 && !dark; ++x)
                dark = isBar(QPoint(x, y));
            barRows += dark;
        }
        QVERIFY2(barRows >= strip.height() * 3 / 5, qPrintable(QStringLiteral("%1: bar %2 px high").arg(name).arg(barRows)));
    }
}

void Render::levelThreeColours()
{
    const auto window = test::loadLevel(3);
    const QImage scene = render(window->playfield());

    // Bare sand on each strip, bare road between them.
    for (const QPoint sand : {QPoint(440, 20), QPoint(100, 190), QPoint(440, 340)})
        QCOMPARE(describe(at(scene, sand)), describe(kSand));
    for (const QPoint road : {QPoint(100, 130), QPoint(420, 220)})
        QCOMPARE(describe(at(scene, road)), describe(kDesert));
}

void Render::coloursStayWhenTheGameEnds_data()
{
    test::addLevelRows();
}

// Ending a game takes the keys away from the playfield, which a disabled widget
// would paint in the desktop's disabled colours; the road, the strips and their
// lettering look just as they did. The game here ends with a win, and the turtle
// is put back where it stood, so that the whole playfield must match.
void Render::coloursStayWhenTheGameEnds()
{
    QFETCH(int, level);
    const auto window = test::loadLevel(level);
    const QImage playing = render(window->playfield());

    ui::Sprite &turtle = test::sprite(*window, "imgTurtle");
    const QPointF start(turtle.left(), turtle.top());
    test::RecordedBoxes boxes;
    turtle.setTop(-1000); // far beyond the goal line
    window->game().checkTurtle();
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes.first().text, QStringLiteral("Winner!"));
    QVERIFY(!window->game().isPlaying());
    QVERIFY(!window->playfield().isEnabled());

    turtle.moveTo(float(start.x()), float(start.y()));
    QVERIFY(render(window->playfield()) == playing);
}

// A hidden sprite leaves the scene exactly as if it were not there; shown, it
// appears within its own rectangle and nowhere else.
void Render::hiddenSpritesAreNotDrawn_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("sprite");
    // Where to put it first, in twips; a null point leaves it where it starts.
    QTest::addColumn<QPointF>("place");

    for (int level = 1; level <= 3; ++level) {
        // Level 1 keeps its holders behind the lower verge and its tread behind the
        // upper one, where they could not be seen even if shown: bring them out on
        // the road.
        const QPointF place = level == 1 ? QPointF(3180, 1500) : QPointF();
        for (const char *name : {"imgTemp", "imgTurtleDead", "imgTread"})
            QTest::addRow("frmLevel%d %s", level, name) << level << QString::fromLatin1(name) << place;
    }
}

void Render::hiddenSpritesAreNotDrawn()
{
    QFETCH(int, level);
    QFETCH(QString, sprite);
    QFETCH(QPointF, place);

    const auto window = test::loadLevel(level);
    ui::PlayfieldView &playfield = window->playfield();
    ui::Sprite &hidden = test::sprite(*window, qPrintable(sprite));
    QVERIFY(!hidden.isVisible());
    if (!place.isNull())
        hidden.moveTo(float(place.x()), float(place.y()));

    const QImage without = render(playfield);
    hidden.setVisible(true);
    const QImage with = render(playfield);

    int shown = 0;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            const QPoint point(x, y);
            if (at(with, point) == at(without, point))
                continue;
            QVERIFY2(hidden.pixelRect().contains(point), qPrintable("changed outside the sprite at " + describe(point)));
            const QPoint pixel = point - hidden.pixelRect().topLeft();
            QVERIFY2(at(with, point) == pictureColour(hidden, pixel), qPrintable("not the picture at " + describe(point)));
            ++shown;
        }
    }
    QVERIFY2(shown > 0, "the hidden sprite was drawn already");
}

// A sprite partly beyond an edge of the playfield shows the part inside, each
// pixel where it belongs.
void Render::spritesAreClippedAtTheEdges_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("sprite");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("move");
    QTest::addColumn<QPointF>("position"); // twips

    // Nothing is in front of Level 2's imgCar(1) but the hidden holders.
    QTest::newRow("frmLevel1 imgSemi(1) beyond the right edge where it starts")
        << 1 << "imgSemi" << 1 << false << QPointF();
    QTest::newRow("frmLevel2 a car beyond the left edge") << 2 << "imgCar" << 1 << true << QPointF(-300, 3420);
    QTest::newRow("frmLevel2 a car beyond the right edge") << 2 << "imgCar" << 1 << true << QPointF(6720, 3420);
    QTest::newRow("frmLevel2 a car beyond the top edge") << 2 << "imgCar" << 1 << true << QPointF(4620, -300);
    QTest::newRow("frmLevel2 a car beyond the bottom edge") << 2 << "imgCar" << 1 << true << QPointF(4620, 5055);
    QTest::newRow("frmLevel3 a car beyond the right edge, in the part the window never shows")
        << 3 << "imgCar" << 0 << true << QPointF(6600, 3060);
}

void Render::spritesAreClippedAtTheEdges()
{
    QFETCH(int, level);
    QFETCH(QString, sprite);
    QFETCH(int, index);
    QFETCH(bool, move);
    QFETCH(QPointF, position);

    const auto window = test::loadLevel(level);
    ui::PlayfieldView &playfield = window->playfield();
    ui::Sprite &clipped = test::sprite(*window, qPrintable(sprite), index);
    if (move)
        clipped.moveTo(float(position.x()), float(position.y()));
    const QImage scene = render(playfield);
    QCOMPARE(scene.size(), playfield.size());

    int inside = 0;
    int outside = 0;
    const QImage &picture = *clipped.picture();
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QPoint pixel(x, y);
            if (!isOpaque(picture, pixel))
                continue;
            const QPoint onPlayfield = clipped.pixelRect().topLeft() + pixel;
            if (!playfield.rect().contains(onPlayfield)) {
                ++outside;
                continue;
            }
            ++inside;
            QVERIFY2(at(scene, onPlayfield) == pictureColour(clipped, pixel),
                     qPrintable(QStringLiteral("picture pixel %1 at %2 shows %3, expected %4")
                                    .arg(describe(pixel), describe(onPlayfield), describe(at(scene, onPlayfield)),
                                         describe(pictureColour(clipped, pixel)))));
        }
    }
    QVERIFY2(inside > 0 && outside > 0, qPrintable(QStringLiteral("%1 inside, %2 outside").arg(inside).arg(outside)));
}

QTEST_MAIN(Render)
#include "tst_render.moc"
