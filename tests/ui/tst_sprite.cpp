// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "levels/pictures.h"
#include "ui/sprite.h"

#include <QtTest>

using levels::PictureName;

// A sprite repaints only the part of its rectangle its picture covers: what the
// transparent margin shows is never changed by the sprite.
class SpriteTest : public QObject
{
    Q_OBJECT

private slots:
    void paintedRectIsThePicturesOpaqueBox_data()
    {
        QTest::addColumn<PictureName>("picture");
        QTest::addColumn<QRect>("painted"); // for a sprite at Left 60, Top 1200: pixel 4, 80

        QTest::newRow("car: 50 x 22 from 3, 15") << PictureName::Car << QRect(7, 95, 50, 22);
        QTest::newRow("bus: 109 x 27 from 7, 11") << PictureName::Bus << QRect(11, 91, 109, 27);
        QTest::newRow("tread: 53 x 19 from 3, 17") << PictureName::Tread << QRect(7, 97, 53, 19);
        QTest::newRow("dead turtle fills its picture") << PictureName::TurtleDead << QRect(4, 80, 21, 30);
    }

    void paintedRectIsThePicturesOpaqueBox()
    {
        QFETCH(PictureName, picture);
        QFETCH(QRect, painted);

        const ui::Sprite sprite("imgCar", 0, 60, 1200, true, levels::picture(picture));
        QCOMPARE(sprite.paintedRect(), painted);
    }

    void paintedRectFollowsMovesAndPictures()
    {
        ui::Sprite turtle("imgTurtle", 0, 3540, 4380, true, levels::picture(PictureName::Turtle));
        QCOMPARE(turtle.paintedRect(), QRect(237, 292, 18, 30)); // the live turtle leaves column 0 clear

        turtle.moveTo(3840, 4080);
        QCOMPARE(turtle.paintedRect(), QRect(257, 272, 18, 30));

        turtle.setPicture(levels::picture(PictureName::TurtleDead));
        QCOMPARE(turtle.paintedRect(), QRect(256, 272, 21, 30));
    }

    void aClearPictureHasNothingToPaint()
    {
        QImage clear(4, 4, QImage::Format_ARGB32_Premultiplied);
        clear.fill(Qt::transparent);
        const ui::Sprite sprite("imgTread", 0, 0, 0, true, std::make_shared<const QImage>(clear));
        QVERIFY(sprite.paintedRect().isEmpty());
    }
};

QTEST_MAIN(SpriteTest)
#include "tst_sprite.moc"
