// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/menuwindow.h"
#include "app/startup.h"
#include "levels/pictures.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>

#include <optional>

int main(int argc, char *argv[])
{
    // The game repaints a few small rectangles twenty times a second. Through X11
    // shared memory every such repaint costs a round trip to the server and two
    // extra wake-ups of the program; plain requests cost neither. (Other display
    // servers ignore this.)
    qputenv("QT_XCB_NO_MITSHM", "1");
    // On X11, Qt sends a window's new icon to the server only when it next flushes
    // its X connection. Running on the GLib event loop, it flushes only while
    // handling events from the server, so the menu's icon, changed by a timer
    // while nothing else happens, would reach the desktop late and in bursts. Qt's
    // own event loop flushes the connection on every pass, so each change is seen
    // at once. (Other display servers ignore this.)
    qputenv("QT_NO_GLIB", "1");
    app::goWithoutSessionBusUnlessThereIsOne();

    // Without a display: one line and status 1, not Qt's abort.
    std::optional<app::DisplayGuard> displayGuard(std::in_place, argv[0]);
    QApplication application(argc, argv);
    displayGuard.reset();
    QApplication::setApplicationName(QStringLiteral("Vandrel"));
    // The id the desktop entry, the metainfo and the icon are named after
    // (data/CMakeLists.txt). Wayland gives it to the compositor as the app id of
    // every window, so all four of ours are matched to the one desktop entry.
    QGuiApplication::setDesktopFileName(QStringLiteral(VANDREL_APP_ID));
    // For any window without an icon of its own: the installed theme icon, or the
    // turtle the program carries when it runs from the build tree.
    QApplication::setWindowIcon(QIcon::fromTheme(
        QStringLiteral(VANDREL_APP_ID),
        QIcon(QPixmap::fromImage(*levels::picture(levels::PictureName::IconTurtle)))));

    app::MenuWindow menu;
    menu.show();
    return QApplication::exec();
}
