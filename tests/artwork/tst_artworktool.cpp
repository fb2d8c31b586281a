// SPDX-License-Identifier: MIT
// The committed pictures must be exactly what the artwork tool draws, so a
// change to the tool cannot land without the pictures it makes, nor the
// reverse.
#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The Qt resource folder of the embedded pictures, compared by file name with what the tool
// writes.
const QString Embedded = QStringLiteral(":/assets");
// installed for the desktop, not embedded: compared in the source tree
const QString ThemeIcons = QStringLiteral(VESKARN_THEME_ICONS);

// Only the folder's own PNG files, not its subfolders, sorted by name so two lists compare entry
// for entry.
QStringList pngsIn(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
}

// Paths relative to `folder`, through all its subfolders.
QStringList pngsUnder(const QString& folder)
{
    QStringList paths;
    QDirIterator it(folder, {QStringLiteral("*.png")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        paths.append(QDir(folder).relativeFilePath(it.next()));
    // QDirIterator gives no set order, so the list is sorted before it is compared.
    paths.sort();
    return paths;
}

// Fails the calling test at the first pixel whose colour differs, once the two files agree on
// format and size; a failure returns only from this helper.
void compareColours(const QString& drawnPath, const QString& committedPath)
{
    const QImage drawn(drawnPath);
    const QImage committed(committedPath);
    QVERIFY(!drawn.isNull());
    QVERIFY(!committed.isNull());
    // A committed picture saved in another pixel format fails here even where every colour
    // matches.
    QCOMPARE(drawn.format(), committed.format());
    QCOMPARE(drawn.size(), committed.size());

    // compare colours, not palette indices or file bytes
    const QImage a = drawn.convertToFormat(QImage::Format_ARGB32);
    const QImage b = committed.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                QFAIL(qPrintable(
                    QStringLiteral("first difference at (%1, %2): drawn #%3, committed #%4")
                        .arg(x)
                        .arg(y)
                        .arg(a.pixel(x, y), 8, 16, QLatin1Char('0'))
                        .arg(b.pixel(x, y), 8, 16, QLatin1Char('0'))));
}

}  // namespace

// Runs the artwork tool once into a temporary folder, then checks that its PNGs match the
// committed ones in name, format, size and every pixel's colour.
class TestArtworkTool : public QObject {
    Q_OBJECT

private slots:
    // QTest runs initTestCase once before any test function, so every check below sees the same
    // drawn output.
    void initTestCase();
    void drawsEveryEmbeddedPicture();
    void matchesEmbeddedPicture_data();
    void matchesEmbeddedPicture();
    void drawsEveryThemeIcon();
    void matchesThemeIcon_data();
    void matchesThemeIcon();

private:
    // Holds the tool's output for all the test functions; the folder is removed when the test
    // object is destroyed.
    QTemporaryDir m_output;
};

void TestArtworkTool::initTestCase()
{
    QVERIFY(m_output.isValid());
    QProcess tool;
    // The tool takes the output folder as its only argument; a nonzero exit shows its standard
    // error as the failure message.
    tool.start(QStringLiteral(VESKARN_ARTWORK_TOOL), {m_output.path()});
    QVERIFY2(tool.waitForFinished(60000), qPrintable(tool.errorString()));
    QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
    QVERIFY2(tool.exitCode() == 0, tool.readAllStandardError().constData());
}

// A picture the tool draws that is not embedded, or one embedded that it no longer draws, fails
// here.
void TestArtworkTool::drawsEveryEmbeddedPicture()
{
    QCOMPARE(pngsIn(m_output.path()), pngsIn(Embedded));
}

void TestArtworkTool::matchesEmbeddedPicture_data()
{
    QTest::addColumn<QString>("fileName");
    for (const QString& name : pngsIn(Embedded))
        QTest::newRow(qPrintable(name)) << name;
}

void TestArtworkTool::matchesEmbeddedPicture()
{
    QFETCH(QString, fileName);
    compareColours(QDir(m_output.path()).filePath(fileName),
                   Embedded + QLatin1Char('/') + fileName);
}

void TestArtworkTool::drawsEveryThemeIcon()
{
    // The tool writes the theme icons under "hicolor" in its output folder, in the same layout as
    // the committed tree.
    QCOMPARE(pngsUnder(QDir(m_output.path()).filePath(QStringLiteral("hicolor"))),
             pngsUnder(ThemeIcons));
}

void TestArtworkTool::matchesThemeIcon_data()
{
    QTest::addColumn<QString>("path");
    for (const QString& path : pngsUnder(ThemeIcons))
        QTest::newRow(qPrintable(path)) << path;
}

void TestArtworkTool::matchesThemeIcon()
{
    QFETCH(QString, path);
    const QString committed = QDir(ThemeIcons).filePath(path);
    compareColours(QDir(m_output.path()).filePath(QStringLiteral("hicolor/") + path), committed);
    // QFAIL inside compareColours returns only from that helper, so this check stops the test
    // before it looks at the folder of a mismatching icon.
    if (QTest::currentTestFailed())
        return;

    // the theme finds an icon by its folder, "<n>x<n>/apps"
    const QString folder = path.section(QLatin1Char('/'), 0, 0);
    const QImage icon(committed);
    // For a path "48x48/apps/name.png" the first section "48x48" must be the icon's own width and
    // height.
    QCOMPARE(folder, QStringLiteral("%1x%2").arg(icon.width()).arg(icon.height()));
    QCOMPARE(path.section(QLatin1Char('/'), 1, 1), QStringLiteral("apps"));
}

QTEST_APPLESS_MAIN(TestArtworkTool)
#include "tst_artworktool.moc"
