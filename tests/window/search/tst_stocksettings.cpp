// SPDX-License-Identifier: MIT
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include "window/search/stocksettings.h"

using namespace veskarn;

namespace {

// The settings live in a folder of the test's own, never the user's.
QTemporaryDir* g_config = nullptr;

void WriteSettings(const QByteArray& bytes)
{
    const QString path = TStockSettings::FilePath();
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

}  // namespace

// A list kept before stock lists took tolerances, counts and comments keeps
// working; where the rules now read it otherwise, the load says so and
// still shows the list as it was written.
class TestStockSettings : public QObject {
    Q_OBJECT

public:
    static void initMain()
    {
        // before the application object: QSettings takes its folders once
        g_config = new QTemporaryDir;
        qputenv("XDG_CONFIG_HOME", g_config->path().toLocal8Bit());
    }

private slots:
    void cleanupTestCase() { delete g_config; }
    void cleanup() { QLocale::setDefault(QLocale::c()); }
    void keptListsLoad_data();
    void keptListsLoad();
    void savedListsCarryTheirFormat();
};

void TestStockSettings::keptListsLoad_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("list");    // what the dialog is given
    QTest::addColumn<QString>("notice");  // the start of the notice; empty for none
    QTest::newRow("reads the same") << QByteArray("[stock]\nlist=\"1k, 2k2 4k7\"\n") << "C"
                                    << "1k, 2k2 4k7"
                                    << "";
    QTest::newRow("four parts before, two readings now")
        << QByteArray("[stock]\nlist=\"1,5 2,2\"\n") << "C"
        << "1,5 2,2"
        << "Your kept stock list reads differently now that lists take tolerances, counts and "
           "comments: \u201C1,5\u201D may be one part";
    QTest::newRow("German, one a line: other values now")
        << QByteArray("[stock]\nlist=\"1,234\\n10\"\n") << "de_DE"
        << "1,234\n10"
        << "Your kept stock list reads differently now that lists take tolerances, counts and "
           "comments: it now reads as 1,234 and 10, not 1, 234 and 10. Check it before you search.";
    QTest::newRow("refused before and now") << QByteArray("[stock]\nlist=\"1k, 4k7q\"\n") << "C"
                                            << ""
                                            << "Your settings file";
    QTest::newRow("kept in the new format")
        << QByteArray("[stock]\nformat=2\nlist=\"1,5 2,2\"\n") << "C"
        << ""
        << "Your settings file";
}

void TestStockSettings::keptListsLoad()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, locale);
    QFETCH(QString, list);
    QFETCH(QString, notice);
    QLocale::setDefault(QLocale(locale));
    WriteSettings(bytes);
    const TStockLoad load = TStockSettings().Load();
    QCOMPARE(load.list, list);
    if (notice.isEmpty())
        QVERIFY2(load.notice.isEmpty(), qPrintable(load.notice));
    else
        QVERIFY2(load.notice.startsWith(notice), qPrintable(load.notice));
}

void TestStockSettings::savedListsCarryTheirFormat()
{
    WriteSettings("[stock]\nlist=\"1,5 2,2\"\n");
    TStockSettings settings;
    QVERIFY(!settings.Load().notice.isEmpty());
    QVERIFY(settings.Save(QStringLiteral("1.5 2.2 x2")).isEmpty());
    const TStockLoad load = TStockSettings().Load();
    QCOMPARE(load.list, QStringLiteral("1.5 2.2 x2"));
    QVERIFY2(load.notice.isEmpty(), qPrintable(load.notice));
}

QTEST_GUILESS_MAIN(TestStockSettings)
#include "tst_stocksettings.moc"
