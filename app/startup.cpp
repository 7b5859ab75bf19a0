// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/startup.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QMutex>
#include <QRegularExpression>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace app {

void goWithoutSessionBusUnlessThereIsOne()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return;
    const QString runtimeDir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtimeDir.isEmpty() && QFileInfo::exists(runtimeDir + QStringLiteral("/bus")))
        return;
    // An address of no transport libdbus knows: every connection fails at once,
    // and quietly.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

namespace {

QString describeDisplay(const QString &platform)
{
    if (platform == QLatin1String("xcb")) {
        const QString display = qEnvironmentVariable("DISPLAY");
        return display.isEmpty() ? QStringLiteral("X11, but DISPLAY is not set")
                                 : QStringLiteral("X11 display \"%1\"").arg(display);
    }
    if (platform.startsWith(QLatin1String("wayland"))) {
        // As libwayland-client finds its socket.
        QString socket = qEnvironmentVariable("WAYLAND_DISPLAY", QStringLiteral("wayland-0"));
        if (QDir::isAbsolutePath(socket))
            return QStringLiteral("Wayland display \"%1\"").arg(socket);
        const QString runtimeDir = qEnvironmentVariable("XDG_RUNTIME_DIR");
        if (runtimeDir.isEmpty())
            return QStringLiteral("Wayland display \"%1\", but XDG_RUNTIME_DIR is not set").arg(socket);
        return QStringLiteral("Wayland display \"%1/%2\"").arg(runtimeDir, socket);
    }
    return QStringLiteral("the \"%1\" platform").arg(platform);
}

// The line for when none of `platforms` (Qt platform plugin names, in the order
// tried) could open its display, read from the environment the plugins read.
QString noDisplayMessage(const QStringList &platforms)
{
    QStringList tried;
    for (const QString &platform : platforms)
        tried.append(describeDisplay(platform));
    return QStringLiteral("no display could be opened (tried %1)").arg(tried.join(QLatin1String(", then ")));
}

// What the guard holds back, with copies of the context's strings: Qt's may not
// outlive the call.
struct HeldMessage
{
    QtMsgType type;
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
};

struct GuardState
{
    QMutex mutex;
    QtMessageHandler previous = nullptr;
    QList<HeldMessage> held;
    QStringList platformsTried;
    QString programName;
};

GuardState &guardState()
{
    static GuardState state;
    return state;
}

// Passes what was held back on to the handler before the guard's; the caller
// holds the state's mutex.
void replayHeld(GuardState &state)
{
    for (const HeldMessage &message : std::as_const(state.held)) {
        const QMessageLogContext context(message.file.constData(), message.line, message.function.constData(),
                                         message.category.constData());
        state.previous(message.type, context, message.text);
    }
    state.held.clear();
}

void holdMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    GuardState &state = guardState();
    QMutexLocker locker(&state.mutex);

    // Qt names every platform plugin it gives up on ("Could not load the Qt
    // platform plugin "xcb" ...") before its fatal verdict.
    static const QRegularExpression pluginName(QStringLiteral("Qt platform plugin \"([^\"]+)\""));
    const QRegularExpressionMatch match = pluginName.match(text);
    if (match.hasMatch() && !state.platformsTried.contains(match.captured(1)))
        state.platformsTried.append(match.captured(1));

    if (type != QtFatalMsg) {
        state.held.append({type, context.file, context.line, context.function, context.category, text});
        return;
    }
    if (!state.platformsTried.isEmpty() && text.contains(QLatin1String("platform plugin"))) {
        const QByteArray line = (state.programName + QStringLiteral(": ")
                                 + noDisplayMessage(state.platformsTried) + QLatin1Char('\n'))
                                    .toLocal8Bit();
        std::fputs(line.constData(), stderr);
        std::fflush(stderr);
        // Nothing of the half-made application may run now, no destructor and no
        // exit handler: leave at once.
        std::_Exit(1);
    }
    // Some other fault: Qt's verdict stands (it aborts once this returns), after
    // everything that was said before it.
    replayHeld(state);
    state.previous(type, context, text);
}

} // namespace

DisplayGuard::DisplayGuard(const char *programPath)
{
    GuardState &state = guardState();
    state.programName = QFileInfo(QString::fromLocal8Bit(programPath)).fileName();
    state.previous = qInstallMessageHandler(holdMessage);
}

DisplayGuard::~DisplayGuard()
{
    GuardState &state = guardState();
    qInstallMessageHandler(state.previous);
    QMutexLocker locker(&state.mutex);
    replayHeld(state);
}

} // namespace app
