// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

// A smoke run of the real game on a Wayland compositor of the test's own
// (weston, headless). Weston's headless backend has no input devices, so nothing
// can be pressed or clicked there: the run shows that the menu window maps, and
// that the game ends with a plain error, not a crash, when the compositor goes.

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class OnWayland : public QObject
{
    Q_OBJECT

private slots:
    void menuMapsAndTheGameEndsWithItsCompositor();
};

void OnWayland::menuMapsAndTheGameEndsWithItsCompositor()
{
    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    environment.remove(QStringLiteral("DISPLAY"));

    QProcess compositor;
    compositor.setProcessEnvironment(environment);
    compositor.setProcessChannelMode(QProcess::MergedChannels);
    compositor.start(QStringLiteral("weston"), {QStringLiteral("--backend=headless-backend.so"),
                                                QStringLiteral("--socket=vandrel-test"), QStringLiteral("--idle-time=0")});
    QVERIFY2(compositor.waitForStarted(), qPrintable(compositor.errorString()));
    QTRY_VERIFY2_WITH_TIMEOUT(QFile::exists(runtime.filePath(QStringLiteral("vandrel-test"))),
                              qPrintable(QString::fromLocal8Bit(compositor.readAll())), 15000);

    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("vandrel-test"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    environment.insert(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("client"));
    QProcess game;
    game.setProcessEnvironment(environment);
    game.setProcessChannelMode(QProcess::MergedChannels);
    game.start(QStringLiteral(VANDREL_BINARY), {});
    QVERIFY2(game.waitForStarted(), qPrintable(game.errorString()));

    // The menu is mapped once its surface, titled "Vandrel", has taken the
    // compositor's first configure and committed a buffer after it.
    QByteArray log;
    const QRegularExpression mapped(QStringLiteral(R"(set_title\("Vandrel"\).*ack_configure.*attach.*commit)"),
                                    QRegularExpression::DotMatchesEverythingOption);
    QTRY_VERIFY2_WITH_TIMEOUT((log += game.readAll(), mapped.match(QString::fromLocal8Bit(log)).hasMatch()),
                              "the menu did not map", 15000);
    QVERIFY(game.state() == QProcess::Running);

    compositor.terminate();
    QVERIFY(compositor.waitForFinished(10000));
    QVERIFY2(game.waitForFinished(10000), "the game outlived its compositor");
    QCOMPARE(game.exitStatus(), QProcess::NormalExit);
    QVERIFY(game.exitCode() != 0);
}

QTEST_GUILESS_MAIN(OnWayland)
#include "tst_wayland.moc"
