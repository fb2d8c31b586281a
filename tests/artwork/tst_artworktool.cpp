// SPDX-License-Identifier: MIT
// The committed pictures must be exactly what the artwork tool draws, so a
// change to the tool cannot land without the pictures it makes, nor the
// reverse.
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString Embedded = QStringLiteral(":/assets");

QStringList pngsIn(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
}

} // namespace

class TestArtworkTool : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void drawsEveryEmbeddedPicture();
    void matchesEmbeddedPicture_data();
    void matchesEmbeddedPicture();

private:
    QTemporaryDir m_output;
};

void TestArtworkTool::initTestCase()
{
    QVERIFY(m_output.isValid());
    QProcess tool;
    tool.start(QStringLiteral(VESKARN_ARTWORK_TOOL), {m_output.path()});
    QVERIFY2(tool.waitForFinished(60000), qPrintable(tool.errorString()));
    QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
    QVERIFY2(tool.exitCode() == 0, tool.readAllStandardError().constData());
}

void TestArtworkTool::drawsEveryEmbeddedPicture()
{
    QCOMPARE(pngsIn(m_output.path()), pngsIn(Embedded));
}

void TestArtworkTool::matchesEmbeddedPicture_data()
{
    QTest::addColumn<QString>("fileName");
    for (const QString &name : pngsIn(Embedded))
        QTest::newRow(qPrintable(name)) << name;
}

void TestArtworkTool::matchesEmbeddedPicture()
{
    QFETCH(QString, fileName);
    const QImage drawn(QDir(m_output.path()).filePath(fileName));
    const QImage embedded(Embedded + QLatin1Char('/') + fileName);
    QVERIFY(!drawn.isNull());
    QVERIFY(!embedded.isNull());
    QCOMPARE(drawn.format(), embedded.format());
    QCOMPARE(drawn.size(), embedded.size());

    // compare colours, not palette indices or file bytes
    const QImage a = drawn.convertToFormat(QImage::Format_ARGB32);
    const QImage b = embedded.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                QFAIL(qPrintable(QStringLiteral("first difference at (%1, %2): drawn #%3, embedded #%4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(a.pixel(x, y), 8, 16, QLatin1Char('0'))
                                     .arg(b.pixel(x, y), 8, 16, QLatin1Char('0'))));
}

QTEST_APPLESS_MAIN(TestArtworkTool)
#include "tst_artworktool.moc"
