// SPDX-License-Identifier: MIT
// The start-up's failures, each in a fresh process: a display that is not set
// or does not answer gives our one line, which names the display tried; any
// other failure of the windowing
// system (a platform that does not exist, a plugin file that does not load)
// keeps Qt's own explanation. Either way the program fails with exit code 1
// instead of aborting.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QByteArray NoDisplayLine =
    "Veskarn: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set)\n";

QByteArray UnansweredLine(const QString& where)
{
    return "Veskarn: no display found (" + where.toUtf8() + " does not answer)\n";
}
const QByteArray StartFailedLine = "Veskarn: could not start the windowing system (see above)\n";

// A display number that no X server listens on.
QString UnusedDisplay()
{
    for (int n = 1999;; ++n) {
        if (!QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n))
            && !QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
            return QStringLiteral(":%1").arg(n);
    }
}

}  // namespace

class TestStartupErrors : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void failures_data();
    void failures();

private:
    QTemporaryDir m_folder;
};

void TestStartupErrors::initTestCase()
{
    QVERIFY(m_folder.isValid());
    // a platform plugin that is no library at all
    QVERIFY(QDir(m_folder.path()).mkpath(QStringLiteral("platforms")));
    QFile broken(m_folder.filePath(QStringLiteral("platforms/libqbroken.so")));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("not a shared library\n");
}

void TestStartupErrors::failures_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("environment");  // NAME=value, or NAME alone to unset it
    QTest::addColumn<QByteArray>("ourLine");       // where no display answers: our one line
    QTest::addColumn<QByteArray>("qtSays");        // for the other failures: part of Qt's message

    const QString unused = UnusedDisplay();
    const QString display = QStringLiteral("DISPLAY=") + unused;
    const QByteArray xUnanswered = UnansweredLine("the X server at " + unused);
    QTest::newRow("no display set")
        << QStringList() << QStringList{"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}
        << NoDisplayLine << QByteArray();
    QTest::newRow("X server not answering, platform chosen by Qt")
        << QStringList() << QStringList{"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", display}
        << xUnanswered << QByteArray();
    QTest::newRow("X server not answering, xcb asked for")
        << QStringList{"-platform", "xcb"} << QStringList{"QT_QPA_PLATFORM", display} << xUnanswered
        << QByteArray();
    QTest::newRow("-display not answering, no DISPLAY")
        << QStringList{"-display", unused}
        << QStringList{"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"} << xUnanswered
        << QByteArray();
    QTest::newRow("-display not answering, DISPLAY set")
        << QStringList{"-display", unused}
        << QStringList{"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY=:0"} << xUnanswered
        << QByteArray();
    QTest::newRow("DISPLAY with a control character")
        << QStringList()
        << QStringList{"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY=\x1b" + unused}
        << UnansweredLine("the X server at ?" + unused) << QByteArray();
    QTest::newRow("Wayland compositor not answering")
        << QStringList()
        << QStringList{"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=veskarn-nosuch-socket",
                       "XDG_RUNTIME_DIR=" + m_folder.path()}
        << UnansweredLine("the Wayland compositor at veskarn-nosuch-socket") << QByteArray();
    QTest::newRow("-platform nosuch")
        << QStringList{"-platform", "nosuch"} << QStringList{"QT_QPA_PLATFORM"} << QByteArray()
        << QByteArray(R"(Could not find the Qt platform plugin "nosuch")");
    QTest::newRow("QT_QPA_PLATFORM=nosuch")
        << QStringList() << QStringList{"QT_QPA_PLATFORM=nosuch"} << QByteArray()
        << QByteArray(R"(Could not find the Qt platform plugin "nosuch")");
    QTest::newRow("broken platform plugin")
        << QStringList{"-platform", "broken"}
        << QStringList{"QT_QPA_PLATFORM",
                       "QT_QPA_PLATFORM_PLUGIN_PATH=" + m_folder.filePath("platforms")}
        << QByteArray() << QByteArray(R"(Qt platform plugin "broken")");
}

void TestStartupErrors::failures()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, environment);
    QFETCH(QByteArray, ourLine);
    QFETCH(QByteArray, qtSays);

    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    for (const QString& setting : environment) {
        const qsizetype equals = setting.indexOf(QLatin1Char('='));
        if (equals < 0)
            variables.remove(setting);
        else
            variables.insert(setting.left(equals), setting.mid(equals + 1));
    }
    QProcess probe;
    probe.setProcessEnvironment(variables);
    probe.start(QStringLiteral(VESKARN_PROBE), arguments);
    QVERIFY(probe.waitForFinished(120000));
    const QByteArray errors = probe.readAllStandardError();
    const QByteArray output = probe.readAllStandardOutput();

    if (QByteArray(QTest::currentDataTag()).startsWith("Wayland")
        && errors.contains(R"(Could not find the Qt platform plugin "wayland")"))
        QSKIP("Qt's Wayland platform is not installed");

    QVERIFY2(probe.exitStatus() == QProcess::NormalExit, errors.constData());
    QCOMPARE(probe.exitCode(), 1);
    QVERIFY2(!output.contains("shown"), output.constData());
    if (!ourLine.isEmpty()) {
        // the one line, after anything printed outside Qt's messages
        // (libwayland's own complaint about the missing socket)
        QVERIFY2(errors.endsWith(ourLine), errors.constData());
        QVERIFY2(!errors.contains("qt.qpa"), errors.constData());
        QVERIFY2(!errors.contains("Reinstalling"), errors.constData());
    } else {
        QVERIFY2(errors.contains(qtSays), errors.constData());
        QVERIFY2(errors.contains("no Qt platform plugin could be initialized"), errors.constData());
        QVERIFY2(errors.endsWith(StartFailedLine), errors.constData());
        QVERIFY2(!errors.contains("no display found"), errors.constData());
    }
}

QTEST_GUILESS_MAIN(TestStartupErrors)
#include "tst_startuperrors.moc"
