// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "data/appicon.h"
#include "levels/pictures.h"

#include <QRect>
#include <QSet>
#include <QtTest>

namespace {

// The menu's Turtle icon as plain ARGB, every clear pixel 0.
QImage turtleIcon()
{
    QImage image = levels::picture(levels::PictureName::IconTurtle)->convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) == 0)
                image.setPixel(x, y, 0);
        }
    }
    return image;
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

} // namespace

class AppIcon : public QObject
{
    Q_OBJECT

private slots:
    void everySizeIsCrispAndCentred_data()
    {
        QTest::addColumn<int>("size");
        for (int size : {16, 32, 48, 64, 128, 256})
            QTest::newRow(qPrintable(QStringLiteral("%1 pixels").arg(size))) << size;
    }

    // Only the picture's own colours, each fully opaque, and clear elsewhere: no
    // blended edge anywhere. The turtle sits in the middle of its canvas.
    void everySizeIsCrispAndCentred()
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
                    QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is #%3, not a colour of the picture")
                                         .arg(x).arg(y).arg(pixel, 8, 16, QLatin1Char('0'))));
            }
        }

        const QRect turtle = opaqueRect(icon);
        QVERIFY(!turtle.isEmpty());
        QVERIFY2(qAbs(turtle.left() - (size - 1 - turtle.right())) <= 1, "not centred across");
        QVERIFY2(qAbs(turtle.top() - (size - 1 - turtle.bottom())) <= 1, "not centred down");
    }

    void turtleIsEnlargedByAWholeFactor_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("factor");
        QTest::newRow("32 pixels: the turtle as the menu shows it") << 32 << 1;
        QTest::newRow("48 pixels: too small for twice the turtle, so once with a margin") << 48 << 1;
        QTest::newRow("64 pixels: twice") << 64 << 2;
        QTest::newRow("128 pixels: four times") << 128 << 4;
        QTest::newRow("256 pixels: eight times") << 256 << 8;
    }

    // Every pixel of the turtle becomes a factor x factor block of its colour.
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

    // At 16 pixels the 18 x 30 turtle is halved: each pixel is drawn from the 2 x 2
    // block of the picture it stands for, and the turtle keeps its head, its four
    // legs and its tail.
    void smallestIconIsTheTurtleHalved()
    {
        const QImage source = turtleIcon();
        const QRect figure = opaqueRect(source);
        const QImage icon = desktop::appIcon(16).convertToFormat(QImage::Format_ARGB32);
        const QRect turtle = opaqueRect(icon);
        QCOMPARE(turtle.size(), QSize((figure.width() + 1) / 2, (figure.height() + 1) / 2));

        for (int y = 0; y < turtle.height(); ++y) {
            for (int x = 0; x < turtle.width(); ++x) {
                QRgb pixel = icon.pixel(turtle.left() + x, turtle.top() + y);
                pixel = qAlpha(pixel) == 0 ? 0 : pixel;
                QSet<QRgb> block;
                for (int dy = 0; dy < 2; ++dy) {
                    for (int dx = 0; dx < 2; ++dx)
                        block.insert(source.pixel(figure.left() + 2 * x + dx, figure.top() + 2 * y + dy));
                }
                QVERIFY2(block.contains(pixel),
                         qPrintable(QStringLiteral("pixel (%1, %2) is none of its block's").arg(x).arg(y)));
            }
        }

        const QRgb green = qRgb(0, 128, 0);
        const auto at = [&](int x, int y) { return icon.pixel(turtle.left() + x, turtle.top() + y); };
        const int right = turtle.width() - 1;
        const int bottom = turtle.height() - 1;
        QCOMPARE(at(right / 2, 0), green); // head
        QCOMPARE(at(right / 2, bottom), green); // tail
        bool legs[4] = {};
        for (int y = 0; y < turtle.height(); ++y) {
            const bool front = y < turtle.height() / 2;
            legs[front ? 0 : 2] |= at(0, y) == green;
            legs[front ? 1 : 3] |= at(right, y) == green;
        }
        QVERIFY2(legs[0] && legs[1] && legs[2] && legs[3], "a leg is missing");
    }
};

QTEST_MAIN(AppIcon)
#include "tst_appicon.moc"
