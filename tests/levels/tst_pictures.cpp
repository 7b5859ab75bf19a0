// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

// The picture catalogue: every picture's size, the part of it that is drawn, its
// colours and its mask, written out here from the game's own table of pictures
// rather than read back from the XPM, so that a redrawn picture that drifts from
// the table fails. And every sprite of every level is exactly its picture's size,
// in twips and on screen.

#include "levels/level.h"
#include "levels/pictures.h"
#include "levels/scene.h"
#include "tests/support/game.h"
#include "ui/scene.h"
#include "ui/sprite.h"

#include <QtTest>

#include <algorithm>
#include <variant>

using levels::PictureName;

namespace {

// How a picture is shown, which decides the rules its pixels follow.
enum class Kind {
    Sprite, // transparent white around the figure, never an opaque white pixel
    Banner, // fully opaque; its reds may come in any shade
    Icon,   // 32 x 32, its colours from the standard 16-colour palette
};

constexpr QRgb black = 0xff000000;
constexpr QRgb white = 0xffffffff;
constexpr QRgb maroon = 0xff800000;
constexpr QRgb darkBrown = 0xff502800;
constexpr QRgb brown = 0xff804000;
constexpr QRgb green = 0xff008000;
constexpr QRgb olive = 0xff808000;
constexpr QRgb red = 0xffff0000;
constexpr QRgb darkRed = 0xffe00000;
constexpr QRgb navy = 0xff000080;
constexpr QRgb blue = 0xff0000ff;
constexpr QRgb magenta = 0xffff00ff;
constexpr QRgb cyan = 0xff00ffff;
constexpr QRgb darkTeal = 0xff007078;
constexpr QRgb teal = 0xff008080;
constexpr QRgb grey = 0xff808080;
constexpr QRgb semiGrey = 0xff888888;
constexpr QRgb lightGrey = 0xffb0b0b0;
constexpr QRgb silver = 0xffc0c0c0;

// The 16 colours every standard icon is drawn in.
const QSet<QRgb> kIconPalette{
    black, maroon, green, olive, navy, 0xff800080, teal, silver,
    grey, red, 0xff00ff00, 0xffffff00, blue, magenta, cyan, white,
};

bool isShadeOfRed(QRgb colour)
{
    return qRed(colour) > 0 && qGreen(colour) == 0 && qBlue(colour) == 0;
}

using test::describe;

QString describe(const QSet<QRgb> &colours)
{
    QList<QRgb> sorted(colours.begin(), colours.end());
    std::sort(sorted.begin(), sorted.end());
    QStringList names;
    for (QRgb colour : sorted)
        names.append(describe(colour));
    return names.join(QLatin1Char(' '));
}

// Where the picture with this name sits in the catalogue, or null.
const levels::CatalogueEntry *entry(PictureName name)
{
    for (const levels::CatalogueEntry &entry : levels::catalogue()) {
        if (entry.name == name)
            return &entry;
    }
    return nullptr;
}

} // namespace

Q_DECLARE_METATYPE(PictureName)
Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(levels::SpriteRow)

class Pictures : public QObject
{
    Q_OBJECT

private slots:
    void catalogue_data();
    void catalogue();
    void everySpriteIsItsPicturesSizeInTwips_data();
    void everySpriteIsItsPicturesSizeInTwips();
};

void Pictures::catalogue_data()
{
    QTest::addColumn<PictureName>("name");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("drawn"); // bounding box of the opaque pixels
    // Every opaque colour, each of which must be used. A banner may add any
    // shades of red to these.
    QTest::addColumn<QList<QRgb>>("colours");

    const auto row = [](const char *title, PictureName name, Kind kind, QSize size, QRect drawn,
                        QList<QRgb> colours) {
        QTest::newRow(title) << name << kind << size << drawn << colours;
    };
    using enum PictureName;
    using enum Kind;
    row("Turtle", Turtle, Sprite, {21, 30}, {1, 0, 18, 30}, {darkBrown, green, brown});
    row("Dead turtle", TurtleDead, Sprite, {21, 30}, {0, 0, 21, 30}, {maroon, darkBrown, green, red, brown});
    row("Tread", Tread, Sprite, {58, 52}, {3, 17, 53, 19}, {black, red});
    row("Car", Car, Sprite, {58, 52}, {3, 15, 50, 22}, {black, navy, blue, red, silver});
    row("Semi", Semi, Sprite, {66, 49}, {4, 12, 60, 25},
        {black, maroon, darkRed, red, semiGrey, lightGrey, silver});
    row("Sports car", SportsCar, Sprite, {67, 37}, {10, 6, 49, 24}, {black, red, magenta, cyan});
    row("Bus", Bus, Sprite, {123, 49}, {7, 11, 109, 27}, {black, navy, silver});
    row("Truck and boat", TruckBoat, Sprite, {118, 52}, {6, 10, 109, 29},
        {black, navy, blue, red, darkTeal, teal, grey, silver});
    row("Manhole", Manhole, Sprite, {25, 25}, {2, 2, 21, 21}, {black, grey, silver});
    row("Cactus", Cactus, Sprite, {15, 23}, {2, 1, 12, 21}, {black, green});
    row("Title banner", TitleBanner, Banner, {175, 96}, {0, 0, 175, 96}, {green, grey, white, blue});
    row("Turtle icon", IconTurtle, Icon, {32, 32}, {7, 1, 18, 30}, {olive, maroon, green});
    row("Dead-turtle icon", IconDeadTurtle, Icon, {32, 32}, {6, 1, 21, 30}, {olive, maroon, green, red});
}

void Pictures::catalogue()
{
    QFETCH(PictureName, name);
    QFETCH(Kind, kind);
    QFETCH(QSize, size);
    QFETCH(QRect, drawn);
    QFETCH(QList<QRgb>, colours);

    const levels::CatalogueEntry *listed = entry(name);
    QVERIFY2(listed, "the picture is missing from the catalogue");
    // Each row is named by the picture's title in the catalogue.
    QCOMPARE(QString::fromUtf8(listed->title), QString::fromUtf8(QTest::currentDataTag()));

    const ui::Picture picture = levels::picture(name);
    QVERIFY(picture && !picture->isNull());
    QCOMPARE(levels::picture(name), picture); // decoded once, then shared
    const QImage &image = *picture;
    QCOMPARE(image.size(), size);

    QRect opaque;
    QSet<QRgb> used;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            const int alpha = qAlpha(pixel);
            if (alpha != 0 && alpha != 255)
                QFAIL(qPrintable(QStringLiteral("(%1, %2) is partly transparent, alpha %3: the mask must be "
                                                "one bit")
                                     .arg(x)
                                     .arg(y)
                                     .arg(alpha)));
            if (alpha == 0)
                continue;
            if (kind == Kind::Sprite && pixel == white)
                QFAIL(qPrintable(QStringLiteral("(%1, %2) is opaque white, which a sprite shows as a hole")
                                     .arg(x)
                                     .arg(y)));
            opaque |= QRect(x, y, 1, 1);
            used.insert(pixel);
        }
    }
    QCOMPARE(opaque, drawn);
    if (kind == Kind::Banner)
        QCOMPARE(opaque, image.rect()); // no transparent pixel anywhere

    QSet<QRgb> expected(colours.begin(), colours.end());
    if (kind == Kind::Banner) {
        QSet<QRgb> reds;
        for (QRgb colour : std::as_const(used)) {
            if (!expected.contains(colour) && isShadeOfRed(colour))
                reds.insert(colour);
        }
        QVERIFY2(!reds.isEmpty(), "the banner's title is drawn in red");
        expected.unite(reds);
    }
    QVERIFY2(used == expected,
             qPrintable(QStringLiteral("uses %1, should use %2").arg(describe(used), describe(expected))));

    if (kind == Kind::Icon) {
        const QSet<QRgb> outside = used - kIconPalette;
        QVERIFY2(outside.isEmpty(),
                 qPrintable(QStringLiteral("not in the 16-colour palette: %1").arg(describe(outside))));
    }
}

void Pictures::everySpriteIsItsPicturesSizeInTwips_data()
{
    QTest::addColumn<int>("level"); // its place in the menu's list
    QTest::addColumn<levels::SpriteRow>("row");

    const auto all = levels::allLevels();
    for (std::size_t level = 0; level < all.size(); ++level) {
        for (const levels::Element &element : all[level]->elements) {
            if (const auto *row = std::get_if<levels::SpriteRow>(&element)) {
                QTest::addRow("%s %s(%d)", all[level]->form, row->sprite.name, row->sprite.index)
                    << int(level) << *row;
            }
        }
    }
}

// The level's tables give a sprite only its picture; on the playfield it is 15
// twips to each of the picture's pixels, and drawn at the picture's own size.
void Pictures::everySpriteIsItsPicturesSizeInTwips()
{
    QFETCH(int, level);
    QFETCH(levels::SpriteRow, row);

    const auto scene = levels::openingScene(*levels::allLevels()[std::size_t(level)]);
    const ui::Sprite *sprite = scene->sprite(row.sprite.name, row.sprite.index);
    QVERIFY2(sprite, "the playfield lacks the sprite");
    QVERIFY2(sprite->picture() == levels::picture(row.picture), "shows another picture");

    const QSize pixels = levels::picture(row.picture)->size();
    QCOMPARE(sprite->width(), static_cast<float>(pixels.width()) * 15);
    QCOMPARE(sprite->height(), static_cast<float>(pixels.height()) * 15);
    QCOMPARE(sprite->pixelRect().size(), pixels);
}

QTEST_MAIN(Pictures)
#include "tst_pictures.moc"
