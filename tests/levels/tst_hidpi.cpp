// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

// The scenes on screens with more than one device pixel to a pixel. The pictures
// are small pixel art: scaled up they must stay blocks of their own colours, never
// smoothed into the road behind them, and the lane lines must stay pure white.

#include "engine/game.h"
#include "levels/level.h"
#include "tests/support/levelwindow.h"
#include "ui/playfieldview.h"
#include "ui/scene.h"
#include "ui/twips.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <variant>

namespace {

// The playfield as a screen of this device pixel ratio shows it.
QImage render(ui::PlayfieldView &playfield, qreal ratio)
{
    const QSize device(static_cast<int>(std::ceil(playfield.width() * ratio)),
                       static_cast<int>(std::ceil(playfield.height() * ratio)));
    QImage image(device, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    playfield.render(&image);
    return image;
}

// The device pixels a rectangle of logical pixels covers, at least partly.
QRect devicePixels(const QRect &logical, qreal ratio)
{
    const int left = static_cast<int>(std::floor(logical.left() * ratio));
    const int top = static_cast<int>(std::floor(logical.top() * ratio));
    const int right = static_cast<int>(std::ceil((logical.right() + 1) * ratio));
    const int bottom = static_cast<int>(std::ceil((logical.bottom() + 1) * ratio));
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

using test::describe;

QString where(const ui::Sprite &sprite, QPoint device)
{
    return QStringLiteral("%1(%2) at device pixel (%3, %4)")
        .arg(QString::fromStdString(sprite.name()))
        .arg(sprite.index())
        .arg(device.x())
        .arg(device.y());
}

} // namespace

class HiDpi : public QObject
{
    Q_OBJECT

private slots:
    void spritesAreWholePixelBlocksAtTwice_data();
    void spritesAreWholePixelBlocksAtTwice();
    void spritesShowNoMixedColoursAtFractionalRatios_data();
    void spritesShowNoMixedColoursAtFractionalRatios();
    void laneLinesStayPureWhite_data();
    void laneLinesStayPureWhite();
};

void HiDpi::spritesAreWholePixelBlocksAtTwice_data()
{
    test::addLevelRows();
}

// At ratio 2 every pixel of a picture is a 2 x 2 block of device pixels: its own
// colour where it is opaque, whatever lies behind the sprite where it is
// transparent. Where something in front of the sprite covers it, the device pixel
// is what the scene shows without the sprite.
void HiDpi::spritesAreWholePixelBlocksAtTwice()
{
    QFETCH(int, level);
    constexpr int ratio = 2;
    const auto window = test::loadLevel(level);
    ui::PlayfieldView &playfield = window->playfield();
    const QRect shown = devicePixels(playfield.rect(), ratio);

    const QImage scene = render(playfield, ratio);
    QCOMPARE(scene.size(), playfield.size() * ratio);

    int sprites = 0;
    for (const auto &sprite : window->game().scene().sprites()) {
        if (!sprite->isVisible())
            continue;
        ++sprites;
        sprite->setVisible(false);
        const QImage behind = render(playfield, ratio);
        sprite->setVisible(true);

        const QImage &picture = *sprite->picture();
        const QRect area = sprite->pixelRect();
        const QRect device = devicePixels(area, ratio) & shown;
        QVERIFY(!device.isEmpty());
        int ownColour = 0;
        for (int y = device.top(); y <= device.bottom(); ++y) {
            for (int x = device.left(); x <= device.right(); ++x) {
                const QPoint source(x / ratio - area.left(), y / ratio - area.top());
                const QRgb want = picture.pixel(source);
                const QRgb got = scene.pixel(x, y);
                const QRgb back = behind.pixel(x, y);
                if (qAlpha(want) == 0 ? got == back : got == want || got == back) {
                    ownColour += got == want;
                    continue;
                }
                QFAIL(qPrintable(QStringLiteral("%1 is %2; its picture's pixel (%3, %4) is %5 and the scene "
                                                "behind it %6")
                                     .arg(where(*sprite, {x, y}), describe(got))
                                     .arg(source.x())
                                     .arg(source.y())
                                     .arg(describe(want), describe(back))));
            }
        }
        QVERIFY2(ownColour > 0, qPrintable(where(*sprite, device.topLeft()) + QStringLiteral(": not drawn")));
    }
    QVERIFY(sprites > 0);
}

void HiDpi::spritesShowNoMixedColoursAtFractionalRatios_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<qreal>("ratio");
    for (qreal ratio : {1.25, 1.5}) {
        for (int level : {1, 2, 3})
            QTest::addRow("Level %d at %g", level, ratio) << level << ratio;
    }
}

// Between whole ratios a picture's pixels become blocks of uneven size, but
// still only of its own colours: no device pixel inside a sprite shows a colour
// that is neither one of its picture's nor what lies behind it.
void HiDpi::spritesShowNoMixedColoursAtFractionalRatios()
{
    QFETCH(int, level);
    QFETCH(qreal, ratio);
    const auto window = test::loadLevel(level);
    ui::PlayfieldView &playfield = window->playfield();
    const QRect shown = devicePixels(playfield.rect(), ratio);
    const QImage scene = render(playfield, ratio);

    for (const auto &sprite : window->game().scene().sprites()) {
        if (!sprite->isVisible())
            continue;
        sprite->setVisible(false);
        const QImage behind = render(playfield, ratio);
        sprite->setVisible(true);

        QSet<QRgb> own;
        const QImage &picture = *sprite->picture();
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                if (qAlpha(picture.pixel(x, y)) == 255)
                    own.insert(picture.pixel(x, y));
            }
        }

        const QRect device = devicePixels(sprite->pixelRect(), ratio) & shown;
        for (int y = device.top(); y <= device.bottom(); ++y) {
            for (int x = device.left(); x <= device.right(); ++x) {
                const QRgb got = scene.pixel(x, y);
                if (!own.contains(got) && got != behind.pixel(x, y))
                    QFAIL(qPrintable(QStringLiteral("%1 is %2, neither the picture's nor the scene's behind it (%3)")
                                         .arg(where(*sprite, {x, y}), describe(got), describe(behind.pixel(x, y)))));
            }
        }
    }
}

void HiDpi::laneLinesStayPureWhite_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<qreal>("ratio");
    for (qreal ratio : {1.0, 1.25, 1.5, 2.0}) {
        for (int level : {1, 2, 3})
            QTest::addRow("Level %d at %g", level, ratio) << level << ratio;
    }
}

// With every sprite hidden, the band a lane line runs through holds nothing but
// the road and the line, and the line is pure white: no grey fringe along it.
void HiDpi::laneLinesStayPureWhite()
{
    QFETCH(int, level);
    QFETCH(qreal, ratio);
    const auto window = test::loadLevel(level);
    ui::PlayfieldView &playfield = window->playfield();
    for (const auto &sprite : window->game().scene().sprites())
        sprite->setVisible(false);
    const QImage scene = render(playfield, ratio);
    const QRgb road = window->level().playfieldBackground.role == QPalette::NoRole
                          ? window->level().playfieldBackground.rgb.rgba()
                          : playfield.palette().color(window->level().playfieldBackground.role).rgba();
    const QRgb white = qRgb(255, 255, 255);
    QVERIFY(road != white);

    int lines = 0;
    for (const ui::Scene::Element &element : window->game().scene().elements()) {
        const auto *line = std::get_if<ui::LaneLine>(&element);
        if (!line)
            continue;
        ++lines;
        // Lane lines are named by how far down the playfield they run.
        const QString name = QStringLiteral("the lane line at %1 twips").arg(line->y1);
        // Lane lines run across the road; a few logical pixels either side of one
        // are road.
        const QRect logical = QRect(QPoint(ui::toPixels(std::min(line->x1, line->x2)), ui::toPixels(line->y1) - 3),
                                    QPoint(ui::toPixels(std::max(line->x1, line->x2)), ui::toPixels(line->y1) + 3));
        const QRect band = devicePixels(logical, ratio) & scene.rect();
        int whitePixels = 0;
        for (int y = band.top(); y <= band.bottom(); ++y) {
            for (int x = band.left(); x <= band.right(); ++x) {
                const QRgb got = scene.pixel(x, y);
                if (got == white) {
                    ++whitePixels;
                    continue;
                }
                if (got != road)
                    QFAIL(qPrintable(QStringLiteral("%1 at device pixel (%2, %3) is %4, neither white nor "
                                                    "the road (%5)")
                                         .arg(name)
                                         .arg(x)
                                         .arg(y)
                                         .arg(describe(got), describe(road))));
            }
        }
        // At least half the line's length is painted, at least one device row thick.
        QVERIFY2(whitePixels >= band.width() / 2,
                 qPrintable(QStringLiteral("%1 has only %2 white device pixels").arg(name).arg(whitePixels)));
    }
    QVERIFY(lines > 0);
}

QTEST_MAIN(HiDpi)
#include "tst_hidpi.moc"
