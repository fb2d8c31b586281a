// SPDX-License-Identifier: MIT
// The decimal separator comes from the locale the program starts in, which Qt
// reads from the environment once, at start-up: each row starts the program
// afresh under its own locale variables.
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

// Runs the program once per row under a chosen set of locale variables and checks which decimal
// separator the reading shows.
class TestLocales : public QObject {
    Q_OBJECT

private slots:
    void separatorFromEnvironment_data();
    void separatorFromEnvironment();
    void cleanupTestCase();

private:
    int m_tried = 0;
};

void TestLocales::separatorFromEnvironment_data()
{
    QTest::addColumn<QString>("lcAll");
    QTest::addColumn<QString>("lcNumeric");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("separator");

    const QString point = QStringLiteral(".");
    const QString comma = QStringLiteral(",");
    // U+066B ARABIC DECIMAL SEPARATOR, two bytes in UTF-8
    const QString persian(QChar(0x066B));
    // A null string means "leave the variable unset" (see set below), not "set it empty".
    const QString none;

    QTest::newRow("C") << QStringLiteral("C") << none << none << point;
    QTest::newRow("POSIX") << QStringLiteral("POSIX") << none << none << point;
    QTest::newRow("C.UTF-8") << QStringLiteral("C.UTF-8") << none << none << point;
    QTest::newRow("en_US") << QStringLiteral("en_US.UTF-8") << none << none << point;
    QTest::newRow("de_DE") << QStringLiteral("de_DE.UTF-8") << none << none << comma;
    QTest::newRow("tr_TR") << QStringLiteral("tr_TR.UTF-8") << none << none << comma;
    QTest::newRow("fa_IR: two-byte separator")
        << QStringLiteral("fa_IR.UTF-8") << none << none << persian;
    QTest::newRow("LANG alone: de_DE") << none << none << QStringLiteral("de_DE.UTF-8") << comma;
    QTest::newRow("LANG alone: fa_IR") << none << none << QStringLiteral("fa_IR") << persian;
    QTest::newRow("LC_NUMERIC over LANG")
        << none << QStringLiteral("de_DE.UTF-8") << QStringLiteral("en_US.UTF-8") << comma;
    QTest::newRow("LC_ALL over LC_NUMERIC")
        << QStringLiteral("en_US.UTF-8") << QStringLiteral("tr_TR.UTF-8") << none << point;
    QTest::newRow("no locale variable at all") << none << none << none << point;
    // A locale that cannot be found falls back to the point.
    QTest::newRow("LANG names no locale") << none << none << QStringLiteral("xx_YY.UTF-8") << point;
    QTest::newRow("LANG is garbage")
        << none << none << QStringLiteral("@@..__%s%n;;\u00ff\u4e2d\u0001") << point;
    QTest::newRow("LANG is very long") << none << none << QString(20000, QLatin1Char('q')) << point;
    // An LC_ALL that names no locale still takes precedence over a valid LANG, so the point is
    // expected rather than LANG's comma.
    QTest::newRow("LC_ALL names no locale, LANG does")
        << QStringLiteral("zz_QQ") << none << QStringLiteral("de_DE.UTF-8") << point;
}

void TestLocales::separatorFromEnvironment()
{
    QFETCH(QString, lcAll);
    QFETCH(QString, lcNumeric);
    QFETCH(QString, lang);
    QFETCH(QString, separator);
    ++m_tried;

    // Every LANG, LANGUAGE and LC_ variable inherited from the runner is removed, so only the
    // row's own variables reach the program.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // keys() returns a copy of the list, so removing entries while looping over it is fine.
    for (const QString& name : environment.keys()) {
        if (name == QLatin1String("LANG") || name == QLatin1String("LANGUAGE")
            || name.startsWith(QLatin1String("LC_")))
            environment.remove(name);
    }
    // Only non-null values are inserted; an empty but non-null string would set the variable to
    // empty, which no row does.
    const auto set = [&environment](const char* name, const QString& value) {
        if (!value.isNull())
            environment.insert(QLatin1String(name), value);
    };
    set("LC_ALL", lcAll);
    set("LC_NUMERIC", lcNumeric);
    set("LANG", lang);
    // The offscreen platform lets the program show its window without a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    QProcess probe;
    probe.setProcessEnvironment(environment);
    probe.start(QStringLiteral(VESKARN_PROBE), {});
    // Two minutes, as in the argument test.
    QVERIFY2(probe.waitForFinished(120000), "the program did not end");
    const QByteArray errors = probe.readAllStandardError();
    // A crash gives CrashExit and fails here with the program's standard error as the message.
    QVERIFY2(probe.exitStatus() == QProcess::NormalExit, errors.constData());
    QVERIFY2(probe.exitCode() == 0, errors.constData());

    // The output is decoded as UTF-8, so the two-byte separator must come out as one character;
    // SkipEmptyParts drops the empty piece after the final newline.
    const QStringList lines = QString::fromUtf8(probe.readAllStandardOutput())
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // digits stay ASCII whatever the locale; only the separator changes
    const QStringList expected{
        QStringLiteral("shown"),
        QStringLiteral("value: 4") + separator + QStringLiteral("7K"),
        QStringLiteral("range: 4") + separator + QStringLiteral("465K - 4") + separator
            + QStringLiteral("935K"),
        QStringLiteral("ohm gap: 1"),
    };
    QCOMPARE(lines, expected);
}

void TestLocales::cleanupTestCase()
{
    qInfo("%d locale settings tried", m_tried);
}

QTEST_GUILESS_MAIN(TestLocales)
#include "tst_locales.moc"
