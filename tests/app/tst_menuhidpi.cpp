// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

// The menu window's pictures on a screen with two device pixels to a pixel: the
// title banner and the window icon are pixel art and must be enlarged into whole
// blocks of their own colours, never smoothed.

#include "app/menuwindow.h"
#include "levels/pictures.h"
#include "tests/support/game.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QtTest>

namespace {

using test::describe;

// The first pixel of `large` that is not its 2 x 2 block of `small`, or a null
// string when `large` is `small` with every pixel doubled. `large` is read from
// `origin` on.
QString firstBlockFault(const QImage &small, const QImage &large, QPoint origin)
{
    for (int y = 0; y < small.height() * 2; ++y) {
        for (int x = 0; x < small.width() * 2; ++x) {
            const QRgb want = small.pixel(x / 2, y / 2);
            const QRgb got = large.pixel(origin + QPoint(x, y));
            // A transparent pixel may show anything behind it.
            if (qAlpha(want) == 255 && got != want)
                return QStringLiteral("device pixel (%1, %2) is %3; the picture's pixel (%4, %5) is %6")
                    .arg(x)
                    .arg(y)
                    .arg(describe(got))
                    .arg(x / 2)
                    .arg(y / 2)
                    .arg(describe(want));
        }
    }
    return {};
}

} // namespace

class MenuHiDpi : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCOMPARE(qApp->devicePixelRatio(), 2.0);
    }

    void bannerIsEnlargedInWholePixels()
    {
        app::MenuWindow menu;
        auto *bannerLabel = menu.findChild<QLabel *>(QStringLiteral("Picture1"));
        QVERIFY(bannerLabel);
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));

        const QImage shot = bannerLabel->grab().toImage();
        QCOMPARE(shot.devicePixelRatio(), 2.0);
        const QImage &banner = *levels::picture(levels::PictureName::TitleBanner);
        // The banner sits in the top-left corner inside the label's frame.
        const QString fault = firstBlockFault(banner, shot, bannerLabel->contentsRect().topLeft() * 2);
        QVERIFY2(fault.isNull(), qPrintable(fault));
    }

    // A desktop asking for the icon at twice its size gets it enlarged in whole
    // pixels, whichever of the two icons the window shows.
    void windowIconHasAWholePixelEnlargement()
    {
        app::MenuWindow menu;
        for (int swap = 0; swap < 2; ++swap) {
            const QImage &icon = *menu.icon();
            const QIcon shown = menu.windowIcon();
            QVERIFY(shown.availableSizes().contains(icon.size()));
            QVERIFY(shown.availableSizes().contains(icon.size() * 2));
            const QImage large = shown.pixmap(icon.size() * 2, 1.0).toImage();
            QCOMPARE(large.size(), icon.size() * 2);
            const QString fault = firstBlockFault(icon, large, {0, 0});
            QVERIFY2(fault.isNull(), qPrintable(fault));
            // Outside the figure the enlargement stays transparent.
            QCOMPARE(qAlpha(large.pixel(0, 0)), 0);
            menu.swapIcon();
        }
        QCOMPARE(menu.icon(), levels::picture(levels::PictureName::IconTurtle));
    }
};

int main(int argc, char *argv[])
{
    // Every window of this test is on a screen with two device pixels to a pixel.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication application(argc, argv);
    MenuHiDpi test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_menuhidpi.moc"
