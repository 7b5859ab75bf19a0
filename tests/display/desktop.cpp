// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/display/desktop.h"

#include <QRegularExpression>
#include <QtTest>

#include <csignal>
#include <sys/prctl.h>

namespace display {

namespace {

// Every wait on a helper process (starting, reading output, finishing) is bounded by this; only
// openbox's takeover of the display gets twice as long.
constexpr int kToolTimeoutMs = 15000;

// Formats an id as a C hex number, e.g. 4194310 gives "0x400006", the form passed to xwininfo,
// xprop and wmctrl; xdotool is given decimal ids instead.
QString hex(WindowId window)
{
    return QStringLiteral("0x%1").arg(window, 0, 16);
}

} // namespace

// Up to three tries, each failure stopping whatever did start before the next; after three
// failures m_error keeps the last message, and an empty m_error means the desktop is up.
Desktop::Desktop()
{
    // A display that another X server still half holds, or a window manager that
    // cannot take over, is given up for a fresh server.
    for (int attempt = 1; attempt <= 3; ++attempt) {
        m_error = start();
        if (m_error.isEmpty())
            return;
        stop();
    }
}

// Returns an empty string on success or a message naming the step that failed; the server must
// come first, because the window manager's environment needs m_display.
QString Desktop::start()
{
    // Xvfb picks a free display itself and writes its number to standard output.
    endsWithTheTests(m_server);
    m_server.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                            QStringLiteral("0"), QStringLiteral("1280x1024x24"),
                                            QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!m_server.waitForStarted(kToolTimeoutMs))
        return QStringLiteral("Xvfb did not start: %1").arg(m_server.errorString());
    QByteArray number;
    // The number can arrive in pieces, so output is gathered until a newline comes or a wait times
    // out; "1\n" becomes the display ":1".
    while (!number.contains('\n') && m_server.waitForReadyRead(kToolTimeoutMs))
        number += m_server.readAllStandardOutput();
    if (!number.contains('\n'))
        return QStringLiteral("Xvfb named no display");
    m_display = QLatin1Char(':') + QString::fromLatin1(number.trimmed());

    // environment() reads m_display, so this has to follow the line above.
    m_windowManager.setProcessEnvironment(environment());
    endsWithTheTests(m_windowManager);
    m_windowManager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    if (!m_windowManager.waitForStarted(kToolTimeoutMs))
        return QStringLiteral("openbox did not start: %1").arg(m_windowManager.errorString());
    // A window manager announces itself on the root window once it manages it.
    const bool managed = waitFor(
        [this] {
            // If openbox exits, this stays false and the wait runs to its full timeout; openbox's
            // own output then goes into the message.
            return m_windowManager.state() == QProcess::Running
                && run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                       .contains(QLatin1String("window id"));
        },
        2 * kToolTimeoutMs);
    if (!managed)
        return QStringLiteral("openbox did not take over the display %1: %2")
            .arg(m_display, QString::fromLocal8Bit(m_windowManager.readAll()));
    return {};
}

// Ends the window manager before the server: politely first, then killed after 5 s. Processes not
// running are skipped, so calling this twice does no harm.
void Desktop::stop()
{
    for (QProcess *process : {&m_windowManager, &m_server}) {
        if (process->state() == QProcess::NotRunning)
            continue;
        process->terminate();
        if (!process->waitForFinished(5000)) {
            process->kill();
            process->waitForFinished(5000);
        }
    }
}

Desktop::~Desktop()
{
    stop();
}

// Points programs at the Xvfb display, forces Qt's xcb platform and drops WAYLAND_DISPLAY so that
// nothing reaches a Wayland session instead.
QProcessEnvironment Desktop::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return environment;
}

// Returns standard output, or an empty string on timeout, crash or non-zero exit, so callers
// cannot tell failure from a tool that printed nothing.
QString Desktop::run(const QString &program, const QStringList &arguments) const
{
    QProcess tool;
    tool.setProcessEnvironment(environment());
    tool.start(program, arguments);
    if (!tool.waitForFinished(kToolTimeoutMs)) {
        tool.kill();
        tool.waitForFinished();
        return {};
    }
    if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(tool.readAllStandardOutput());
}

// xdotool prints one decimal id per line; a line that does not parse becomes 0.
QList<WindowId> Desktop::windows(const QString &titlePattern) const
{
    QList<WindowId> found;
    const QString listed = run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                           QStringLiteral("--name"), titlePattern});
    for (const QString &line : listed.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        found.append(line.toUInt());
    return found;
}

WindowId Desktop::activeWindow() const
{
    // When xdotool fails, the empty output turns into 0.
    return run(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")}).trimmed().toUInt();
}

QString Desktop::title(WindowId window) const
{
    return run(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), QString::number(window)}).trimmed();
}

// Each field is read from xwininfo's text, e.g. "Width: 640" gives 640; a field that is not found
// becomes -1.
QRect Desktop::clientRect(WindowId window) const
{
    const QString info = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), hex(window)});
    const auto field = [&info](const char *name) {
        const QRegularExpression pattern(QStringLiteral("%1:\\s+(-?\\d+)").arg(QLatin1String(name)));
        const QRegularExpressionMatch match = pattern.match(info);
        return match.hasMatch() ? match.captured(1).toInt() : -1;
    };
    return QRect(field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height"));
}

QString Desktop::property(WindowId window, const QString &name) const
{
    return run(QStringLiteral("xprop"), {QStringLiteral("-id"), hex(window), name}).trimmed();
}

QList<quint32> Desktop::icon(WindowId window) const
{
    // The 32c format with " = $0+" prints every value after one "=", separated by commas: EWMH's
    // width, height, then ARGB pixels.
    const QString text = run(QStringLiteral("xprop"), {QStringLiteral("-id"), hex(window), QStringLiteral("-f"),
                                                       QStringLiteral("_NET_WM_ICON"), QStringLiteral("32c"),
                                                       QStringLiteral(" = $0+\n"), QStringLiteral("_NET_WM_ICON")});
    QList<quint32> values;
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    // No "=" means the tool failed or the window has no icon; the list stays empty.
    if (equals < 0)
        return values;
    for (const QString &value : text.mid(equals + 1).split(QLatin1Char(','), Qt::SkipEmptyParts))
        values.append(value.trimmed().toUInt());
    return values;
}

QImage Desktop::screenshot() const
{
    // Returns a null image on timeout or if the PNG cannot be decoded; the exit code is not
    // checked.
    QProcess import;
    import.setProcessEnvironment(environment());
    import.start(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("png:-")});
    if (!import.waitForFinished(kToolTimeoutMs))
        return {};
    return QImage::fromData(import.readAllStandardOutput(), "PNG").convertToFormat(QImage::Format_RGB32);
}

QImage Desktop::screenshot(WindowId window) const
{
    // Crops the whole screen to the window's client area in root coordinates.
    return screenshot().copy(clientRect(window));
}

void Desktop::keys(const QStringList &names, int delayMs) const
{
    // xdotool waits delayMs between the named keys.
    run(QStringLiteral("xdotool"), QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QString::number(delayMs)} + names);
}

void Desktop::keyDown(const QString &name) const
{
    run(QStringLiteral("xdotool"), {QStringLiteral("keydown"), name});
}

void Desktop::keyUp(const QString &name) const
{
    run(QStringLiteral("xdotool"), {QStringLiteral("keyup"), name});
}

void Desktop::click(QPoint at, int button, int repeat, const QString &modifier) const
{
    // The server takes XTEST's motion and clicks in the order they are sent, so the
    // click lands where the pointer was moved to. (mousemove --sync would wait for
    // ever when the pointer is there already.)
    QStringList arguments{QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())};
    // The modifier is held down only around the clicks, all in the same xdotool call.
    if (!modifier.isEmpty())
        arguments << QStringLiteral("keydown") << modifier;
    arguments << QStringLiteral("click") << QStringLiteral("--repeat") << QString::number(repeat)
              << QStringLiteral("--delay") << QStringLiteral("80") << QString::number(button);
    if (!modifier.isEmpty())
        arguments << QStringLiteral("keyup") << modifier;
    run(QStringLiteral("xdotool"), arguments);
}

// Unlike run, the tool's output goes straight to the tests' own channels, and the exit code is
// returned, or -1 on timeout or crash.
int Desktop::execute(const QString &program, const QStringList &arguments) const
{
    QProcess tool;
    tool.setProcessEnvironment(environment());
    tool.setProcessChannelMode(QProcess::ForwardedChannels);
    tool.start(program, arguments);
    if (!tool.waitForFinished(kToolTimeoutMs)) {
        tool.kill();
        tool.waitForFinished();
        return -1;
    }
    return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
}

void Desktop::requestClose(WindowId window) const
{
    // wmctrl asks the window manager to close the window, as its close button would.
    run(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-c"), hex(window)});
}

void Desktop::activate(WindowId window) const
{
    // --sync makes xdotool return only once the window is active.
    run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(window)});
}

void endsWithTheTests(QProcess &process)
{
    // Should the tests themselves be killed, the kernel ends the process too, so
    // that no X server, window manager or game is left behind.
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

bool waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    // qWaitFor keeps processing events between checks, so the test's own windows stay live while
    // it waits.
    return QTest::qWaitFor(condition, timeoutMs);
}

// Returns the top-left corner of the first placement, scanning rows top to bottom and each row
// left to right, where no more than the fraction `missing` of the picture's fully opaque pixels
// differ; partly transparent pixels are never compared. A picture with no opaque pixel matches at
// (0, 0) whenever it fits.
std::optional<QPoint> find(const QImage &image, const QImage &picture, double missing)
{
    struct Pixel
    {
        int x;
        int y;
        QRgb rgb;
    };
    const QImage sprite = picture.convertToFormat(QImage::Format_ARGB32);
    QList<Pixel> opaque;
    for (int y = 0; y < sprite.height(); ++y) {
        for (int x = 0; x < sprite.width(); ++x) {
            if (qAlpha(sprite.pixel(x, y)) == 255)
                opaque.append({x, y, sprite.pixel(x, y) | 0xff000000u});
        }
    }
    // Truncates: 200 opaque pixels with missing 0.05 allow 10 wrong, and 30 pixels allow only 1.
    const auto allowed = static_cast<qsizetype>(opaque.size() * missing);
    const QImage scene = image.convertToFormat(QImage::Format_RGB32);
    for (int top = 0; top + sprite.height() <= scene.height(); ++top) {
        for (int left = 0; left + sprite.width() <= scene.width(); ++left) {
            qsizetype wrong = 0;
            for (const Pixel &pixel : opaque) {
                const auto *line = reinterpret_cast<const QRgb *>(scene.constScanLine(top + pixel.y));
                // Alpha is forced to 255 on both sides, so only the colour counts; the count rises
                // only on a mismatch, and a placement is dropped at its first pixel over the
                // allowance.
                if ((line[left + pixel.x] | 0xff000000u) != pixel.rgb && ++wrong > allowed)
                    break;
            }
            if (wrong <= allowed)
                return QPoint(left, top);
        }
    }
    return std::nullopt;
}

} // namespace display
