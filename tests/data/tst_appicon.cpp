// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

// The application icon that `cmake --install` puts into the desktop's icon theme,
// at every size it installs: the menu's Turtle icon, crisp, centred and filling
// its square, and recognisably the same turtle at every size.

#include "data/appicon.h"
#include "levels/pictures.h"

#include <QRect>
#include <QSet>
#include <QtTest>

#include <algorithm>

#ifndef VANDREL_ICON_SIZES
#error "tests/CMakeLists.txt passes the installed icon sizes as VANDREL_ICON_SIZES"
#endif

namespace {

// The image as plain ARGB, every clear pixel 0.
QImage plain(const QImage &image)
{
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < result.height(); ++y) {
        for (int x = 0; x < result.width(); ++x) {
            if (qAlpha(result.pixel(x, y)) == 0)
                result.setPixel(x, y, 0);
        }
    }
    return result;
}

// The menu's Turtle icon.
QImage turtleIcon()
{
    return plain(*levels::picture(levels::PictureName::IconTurtle));
}

QRect opaqueRect(const QImage &image)
{
    QRect rect;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0)
                rect |= QRect(x, y, 1, 1);
        }
    }
    return rect;
}

// The icon's turtle cut out.
QImage turtleOf(const QImage &icon)
{
    return plain(icon).copy(opaqueRect(icon));
}

const QRgb kOlive = qRgb(128, 128, 0);
const QRgb kMaroon = qRgb(128, 0, 0);
const QRgb kGreen = qRgb(0, 128, 0);

// A row of the turtle as runs of its colours, one letter a run: "." clear,
// "g" green, "m" maroon, "o" olive. "..gggm.." reads ".gm.".
QString colourRuns(const QImage &turtle, int y)
{
    QString runs;
    for (int x = 0; x < turtle.width(); ++x) {
        const QRgb pixel = turtle.pixel(x, y);
        const QChar code = pixel == kMaroon ? u'm' : pixel == kOlive ? u'o' : pixel == kGreen ? u'g' : u'.';
        if (runs.isEmpty() || runs.back() != code)
            runs += code;
    }
    return runs;
}

// One row per size that `cmake --install` puts into the icon theme.
void addInstalledSizes()
{
    QTest::addColumn<int>("size");
    for (int size : {VANDREL_ICON_SIZES})
        QTest::newRow(qPrintable(QStringLiteral("%1 pixels").arg(size))) << size;
}

} // namespace

class AppIcon : public QObject
{
    Q_OBJECT

private slots:
    void installedSizeIsCrisp_data() { addInstalledSizes(); }

    // Only the Turtle icon's own colours, each fully opaque, and clear elsewhere:
    // no blended edge anywhere, and no colour the game does not draw.
    void installedSizeIsCrisp()
    {
        QFETCH(int, size);
        const QImage source = turtleIcon();
        QSet<QRgb> palette;
        for (int y = 0; y < source.height(); ++y) {
            for (int x = 0; x < source.width(); ++x) {
                if (source.pixel(x, y) != 0)
                    palette.insert(source.pixel(x, y));
            }
        }

        const QImage icon = desktop::appIcon(size).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(icon.size(), QSize(size, size));
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const QRgb pixel = icon.pixel(x, y);
                if (qAlpha(pixel) != 0 && !palette.contains(pixel))
                    QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is #%3, not a colour of the Turtle icon")
                                         .arg(x).arg(y).arg(pixel, 8, 16, QLatin1Char('0'))));
            }
        }
    }

    void installedSizeFillsItsSquare_data() { addInstalledSizes(); }

    // The turtle's longer side takes 85 to 95 % of the square, as the figures of
    // other games' icons beside it do, and the turtle sits in the middle.
    void installedSizeFillsItsSquare()
    {
        QFETCH(int, size);
        const QRect turtle = opaqueRect(desktop::appIcon(size));
        QVERIFY(!turtle.isEmpty());
        const int longer = std::max(turtle.width(), turtle.height());
        QVERIFY2(100 * longer >= 85 * size && 100 * longer <= 95 * size,
                 qPrintable(QStringLiteral("the turtle is %1 x %2 pixels, %3 % of the square")
                                .arg(turtle.width()).arg(turtle.height()).arg(100.0 * longer / size, 0, 'f', 1)));
        QVERIFY2(qAbs(turtle.left() - (size - 1 - turtle.right())) <= 1, "not centred across");
        QVERIFY2(qAbs(turtle.top() - (size - 1 - turtle.bottom())) <= 1, "not centred down");
    }

    void installedSizeShowsTheWholeTurtle_data() { addInstalledSizes(); }

    // Enlarged or drawn by hand, every size keeps what makes the figure the
    // Turtle icon: a green head at the top with two maroon eyes, four green legs
    // reaching the sides, a shell of olive plates and maroon seams, a green tail,
    // and both halves mirror images of each other.
    void installedSizeShowsTheWholeTurtle()
    {
        QFETCH(int, size);
        const QImage turtle = turtleOf(desktop::appIcon(size));
        const int width = turtle.width();
        const int height = turtle.height();
        const auto at = [&](int x, int y) { return turtle.pixel(x, y); };

        // The one part off the middle is the tail's tip: the Turtle icon's last
        // row, as many rows tall as the icon enlarges it.
        int tip = 1;
        while (tip < height && turtle.copy(0, height - 1 - tip, width, 1) == turtle.copy(0, height - 1, width, 1))
            ++tip;
        for (int y = 0; y < height - tip; ++y) {
            for (int x = 0; x < width / 2; ++x) {
                if (at(x, y) != at(width - 1 - x, y))
                    QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is not the mirror image of (%3, %2)")
                                         .arg(x).arg(y).arg(width - 1 - x)));
            }
        }

        QCOMPARE(at(width / 2 - 1, 0), kGreen); // head
        QCOMPARE(at(width / 2 - 1, height - 1), kGreen); // tail

        int eyesRow = 0;
        while (eyesRow < height && !colourRuns(turtle, eyesRow).contains(u'm'))
            ++eyesRow;
        QCOMPARE(colourRuns(turtle, eyesRow), QStringLiteral(".gmgmg."));

        bool legs[4] = {};
        for (int y = 0; y < height; ++y) {
            const bool front = y < height / 2;
            legs[front ? 0 : 2] |= at(0, y) == kGreen;
            legs[front ? 1 : 3] |= at(width - 1, y) == kGreen;
        }
        QVERIFY2(legs[0] && legs[1] && legs[2] && legs[3], "a leg is missing");

        // Across the middle: green leg or clear, maroon rim, then plates and seams.
        const QString across = colourRuns(turtle, height / 2);
        QVERIFY2(across.startsWith(QStringLiteral(".mo")) && across.contains(QStringLiteral("omo")),
                 qPrintable(QStringLiteral("the shell across the middle runs %1").arg(across)));
    }

    void turtleIsEnlargedByAWholeFactor_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("factor");
        QTest::newRow("32 pixels: the turtle as the menu shows it") << 32 << 1;
        QTest::newRow("64 pixels: twice") << 64 << 2;
        QTest::newRow("96 pixels: three times") << 96 << 3;
        QTest::newRow("128 pixels: four times") << 128 << 4;
        QTest::newRow("256 pixels: eight times") << 256 << 8;
    }

    // Where a whole multiple of the Turtle icon fills the square, every pixel of
    // its turtle becomes a factor x factor block of its colour.
    void turtleIsEnlargedByAWholeFactor()
    {
        QFETCH(int, size);
        QFETCH(int, factor);
        const QImage source = turtleIcon();
        const QRect figure = opaqueRect(source);

        const QImage icon = desktop::appIcon(size).convertToFormat(QImage::Format_ARGB32);
        const QRect turtle = opaqueRect(icon);
        QCOMPARE(turtle.size(), figure.size() * factor);
        for (int y = 0; y < turtle.height(); ++y) {
            for (int x = 0; x < turtle.width(); ++x) {
                const QRgb expected = source.pixel(figure.left() + x / factor, figure.top() + y / factor);
                const QRgb actual = icon.pixel(turtle.left() + x, turtle.top() + y);
                if ((qAlpha(actual) == 0 ? 0 : actual) != expected)
                    QFAIL(qPrintable(QStringLiteral("turtle pixel (%1, %2) differs from the picture").arg(x).arg(y)));
            }
        }
    }
};

QTEST_MAIN(AppIcon)
#include "tst_appicon.moc"
