// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace display {

using WindowId = quint32;

// An X server of the tests' own (Xvfb) with a real window manager (openbox), and
// the desktop's own tools to act on it the way a person does and to look at it the
// way the desktop does: key presses and clicks through XTEST (xdotool), window
// properties (xprop, xwininfo), close requests through the window manager
// (wmctrl) and screenshots (import).
class Desktop
{
public:
    Desktop();
    ~Desktop();
    Desktop(const Desktop &) = delete;
    Desktop &operator=(const Desktop &) = delete;

    // Empty once the server and the window manager run; otherwise what failed.
    QString error() const { return m_error; }
    // The environment of a program on this desktop: the display, and the X11
    // platform whatever the tests themselves run on.
    QProcessEnvironment environment() const;

    // Runs one of the desktop's tools and gives what it printed; an empty string
    // when it failed.
    QString run(const QString &program, const QStringList &arguments) const;
    // Runs a program on this desktop and gives its exit status (-1 if it crashed or
    // hung).
    int execute(const QString &program, const QStringList &arguments) const;

    // The mapped top-level windows whose title matches the pattern.
    QList<WindowId> windows(const QString &titlePattern) const;
    WindowId activeWindow() const;
    QString title(WindowId window) const;
    // The window's client area, in screen coordinates.
    QRect clientRect(WindowId window) const;
    // The text xprop prints for the property, e.g. "WM_TRANSIENT_FOR(WINDOW): ...".
    QString property(WindowId window, const QString &name) const;
    // The _NET_WM_ICON property as its 32-bit cardinals; empty when there is none.
    QList<quint32> icon(WindowId window) const;

    QImage screenshot() const;
    QImage screenshot(WindowId window) const; // its client area

    // Key names as xdotool spells them ("Return", "Tab", "ctrl+space"), pressed and
    // released one after the other into whichever window has the focus.
    void keys(const QStringList &names, int delayMs = 25) const;
    void keyDown(const QString &name) const;
    void keyUp(const QString &name) const;
    // A click, or several, of a mouse button at a point on the screen.
    void click(QPoint at, int button = 1, int repeat = 1, const QString &modifier = {}) const;
    // Asks the window manager to close the window, as its close box does.
    void requestClose(WindowId window) const;
    void activate(WindowId window) const;

private:
    // Starts the server and the window manager; what failed, or an empty string.
    QString start();
    void stop();

    QProcess m_server;
    QProcess m_windowManager;
    QString m_display;
    QString m_error;
};

// Makes the process end when the tests end, even when they are killed.
void endsWithTheTests(QProcess &process);

// Polls `condition` until it holds or `timeoutMs` have passed; the last answer.
bool waitFor(const std::function<bool()> &condition, int timeoutMs);

// Where the picture's opaque pixels appear in the image (top-left corner of the
// picture), allowing `missing` of them to differ, for vehicles driving over it.
std::optional<QPoint> find(const QImage &image, const QImage &picture, double missing = 0.1);

} // namespace display
