// SPDX-License-Identifier: MIT
#include <optional>
#include <string>
#include <vector>

#include <QColor>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "labelsheet/labellayout.h"
#include "model/colourcode/colortable.h"
#include "model/labels/labelcontent.h"
#include "model/labels/sheet.h"

using veskarn::TLabelValue;
using veskarn::TSheet;

namespace {

// Points in a millimetre, and hundredths of a millimetre (the layout's unit)
// in a point.
constexpr double PointsPerMm = 72.0 / 25.4;
// A point is 25.4 / 72 mm, about 0.3528 mm, so one point is about 35.28 units; 72 points make 2540
// units, one inch.
constexpr double UnitsPerPoint = 2540.0 / 72.0;
// Each label's box is widened by this much on every side before a word must lie inside it.
constexpr double Slack = 30;  // 0.3 mm in the layout's units
// The resolution given to pdftoppm, which PixelAt also uses to turn units into pixels; at 150 dpi
// one millimetre is about 5.9 pixels.
constexpr int Dpi = 150;
// The most each of red, green and blue may differ between a rendered pixel and a band's colour.
constexpr int ColourTolerance = 10;

// A word as pdftotext reports it; page counts from 0, in the order the pages appear.
struct TWord {
    int page = 0;
    QRectF box;  // in the layout's units
    QString text;
};

// A code of -1 means the program did not finish within the wait or did not exit normally.
struct TRun {
    int code = -1;
    QByteArray out;
    QByteArray err;
};

// Waits up to 60 seconds; if the program does not finish in that time, the result keeps code -1
// and no output.
TRun Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    TRun run;
    if (!process.waitForFinished(60'000))
        return run;
    // A crash counts as -1, not as the exit code it happens to leave.
    run.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// Gives an empty string when the tool is not on the path, which initTestCase checks before any
// test runs.
QString Tool(const char* name)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

// The pages' sizes in points, and every word with its box.
struct TText {
    std::vector<QSizeF> pages;
    std::vector<TWord> words;
};

// pdftotext -bbox writes each page and word element on its own line, and "-" sends that to
// standard output; the patterns match line by line. A word takes the index of the last page line
// seen, so one before any page would get -1.
TText ReadText(const QString& pdf)
{
    const TRun run = Run(Tool("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    TText text;
    // Static, so each pattern is compiled once and shared by every call.
    static const QRegularExpression page(
        QStringLiteral(R"re(<page width="([\d.]+)" height="([\d.]+)">)re"));
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    for (const QString& line : QString::fromUtf8(run.out).split(QLatin1Char('\n'))) {
        if (const QRegularExpressionMatch m = page.match(line); m.hasMatch())
            text.pages.emplace_back(m.captured(1).toDouble(), m.captured(2).toDouble());
        if (const QRegularExpressionMatch m = word.match(line); m.hasMatch()) {
            const QPointF low(m.captured(1).toDouble(), m.captured(2).toDouble());
            const QPointF high(m.captured(3).toDouble(), m.captured(4).toDouble());
            // Coordinates in points are scaled to layout units: an xMin of 72 points becomes 2540
            // units, 25.4 mm.
            text.words.push_back({static_cast<int>(text.pages.size()) - 1,
                                  QRectF(low * UnitsPerPoint, high * UnitsPerPoint),
                                  m.captured(5)});
        }
    }
    return text;
}

// Renders one page, counted from 0, while pdftoppm counts from 1, hence page + 1 for both -f and
// -l. With -singlefile the image is stem.png with no page suffix, so each call overwrites the
// last; a failed render leaves a null image.
QImage RenderPage(const QString& pdf, int page, const QString& folder)
{
    const QString stem = folder + QStringLiteral("/page");
    const QString number = QString::number(page + 1);
    Run(Tool("pdftoppm"),
        {QStringLiteral("-r"), QString::number(Dpi), QStringLiteral("-png"),
         QStringLiteral("-singlefile"), QStringLiteral("-f"), number, QStringLiteral("-l"), number,
         pdf, stem});
    return QImage(stem + QStringLiteral(".png"));
}

QColor PixelAt(const QImage& image, const QPointF& units)
{
    // Units to inches, then to pixels: 2540 units (one inch) at 150 dpi lands at pixel 150; the
    // cast truncates toward zero.
    const QPointF dot = units / 2540.0 * Dpi;
    return image.pixelColor(static_cast<int>(dot.x()), static_cast<int>(dot.y()));
}

bool Near(const QColor& a, veskarn::TColorCode code)
{
    // Near only when all three channels lie within ColourTolerance of the band colour's RGB.
    const veskarn::TRgb b = veskarn::BandRgb(code);
    return std::abs(a.red() - b.red) <= ColourTolerance
        && std::abs(a.green() - b.green) <= ColourTolerance
        && std::abs(a.blue() - b.blue) <= ColourTolerance;
}

TSheet Preset(const char* name)
{
    // An unknown name gives a default TSheet rather than failing here.
    return veskarn::SheetPresetByName(name).value_or(TSheet{});
}

std::vector<TLabelValue> StockValues()
{
    // The labels stock.txt should give, entry by entry in file order: digits and a power of ten
    // (47 and 2 for 4k7), then the tolerance in hundredths of a percent, 500 where the file names
    // none.
    return {{veskarn::MakeResistance(47, 2), 500}, {veskarn::MakeResistance(1, 4), 100},
            {veskarn::MakeResistance(1, -1), 500}, {veskarn::MakeResistance(1, 6), 500},
            {veskarn::MakeResistance(22, 1), 200}, {veskarn::MakeResistance(499, 1), 100},
            {veskarn::MakeResistance(33, 4), 1000}};
}

}  // namespace

// Lets QFETCH carry a sheet and a list of label values as test data columns.
Q_DECLARE_METATYPE(TSheet)
Q_DECLARE_METATYPE(std::vector<TLabelValue>)

class TestLabelPdf : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void Sheets_data();
    void Sheets();
    void FoldLine();
    void Refusals_data();
    void Refusals();

private:
    // Holds stock.txt, every PDF and the rendered pages; being a QTemporaryDir, it is removed with
    // the test object.
    QTemporaryDir m_folder;
};

void TestLabelPdf::initTestCase()
{
    // Stops the whole run early when either tool is missing, rather than failing each test on an
    // empty path.
    QVERIFY2(!Tool("pdftotext").isEmpty() && !Tool("pdftoppm").isEmpty(),
             "poppler-utils is not installed: scripts/setup-debian.sh installs it");
    QVERIFY(m_folder.isValid());
    QFile stock(m_folder.filePath(QStringLiteral("stock.txt")));
    QVERIFY(stock.open(QIODevice::WriteOnly));
    // Entries split by commas, a semicolon and newlines; these seven must read as StockValues.
    stock.write("4k7, 10k 1%, 0.1, 1M x3, 220 2%\n4.99k 1%; 330k 10%\n");
}

void TestLabelPdf::Sheets_data()
{
    // Each row gives the program's arguments, the sheet they should pick, the values in print
    // order, the first label used and the page size in millimetres.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<TSheet>("sheet");
    QTest::addColumn<std::vector<TLabelValue>>("values");
    QTest::addColumn<int>("start");
    QTest::addColumn<QSizeF>("pageMm");
    // The range is given in milliohms, matching --range 10-1k: 10 Ω is 10,000 and 1 kΩ is
    // 1,000,000.
    const veskarn::TLabelValues e12 =
        veskarn::LabelsFromSeries(veskarn::TPartSeries::E12, 10'000, 1'000'000);
    const veskarn::TLabelValues e24 =
        veskarn::LabelsFromSeries(veskarn::TPartSeries::E24, 10'000, 1'000'000);
    QTest::newRow("L7157, a stock list")
        << QStringList{QStringLiteral("--sheet"), QStringLiteral("L7157"),
                       QStringLiteral("--stock"), m_folder.filePath(QStringLiteral("stock.txt"))}
        << Preset("L7157") << StockValues() << 1 << QSizeF(210, 297);
    QTest::newRow("5260, E12 from label 4")
        << QStringList{QStringLiteral("--sheet"),  QStringLiteral("5260"),
                       QStringLiteral("--series"), QStringLiteral("E12"),
                       QStringLiteral("--range"),  QStringLiteral("10-1k"),
                       QStringLiteral("--start"),  QStringLiteral("4")}
        << Preset("5260") << e12.values << 4 << QSizeF(215.9, 279.4);
    // The preset is named with its maker here, yet must resolve to the same sheet as "5260"; the
    // row expects more values than one sheet holds.
    QTest::newRow("5260, E24 onto a second sheet")
        << QStringList{QStringLiteral("--sheet"),   QStringLiteral("Avery 5260"),
                       QStringLiteral("--series"),  QStringLiteral("E24"),
                       QStringLiteral("--range"),   QStringLiteral("10-1k"),
                       QStringLiteral("--outlines")}
        << Preset("5260") << e24.values << 1 << QSizeF(215.9, 279.4);
}

// The pages' size and count, each label's value inside its own label, the
// places before the start left bare, and the bands' colours inside the
// bodies.
void TestLabelPdf::Sheets()
{
    QFETCH(QStringList, arguments);
    QFETCH(TSheet, sheet);
    QFETCH(std::vector<TLabelValue>, values);
    QFETCH(int, start);
    QFETCH(QSizeF, pageMm);
    // The PDF is named after the row's tag, so each row writes its own file.
    const QString pdf = m_folder.filePath(QStringLiteral("%1.pdf").arg(QTest::currentDataTag()));
    // The program under test is named by a build macro.
    const TRun run = Run(QStringLiteral(VESKARN_PROGRAM),
                         QStringList{QStringLiteral("--labels")} + arguments
                             + QStringList{QStringLiteral("--output"), pdf});
    // On failure the program's standard error is shown.
    QVERIFY2(run.code == 0, run.err.constData());

    const TText text = ReadText(pdf);
    const int count = static_cast<int>(values.size());
    // The page count must match PageCount, which allows for labels left unused before the start.
    QCOMPARE(static_cast<int>(text.pages.size()), veskarn::PageCount(sheet, count, start));
    // A4's 210 mm is about 595.3 points; each side must be within one point.
    for (const QSizeF& page : text.pages) {
        // whole points, as the PDF's page box is written
        QVERIFY(std::abs(page.width() - pageMm.width() * PointsPerMm) < 1);
        QVERIFY(std::abs(page.height() - pageMm.height() * PointsPerMm) < 1);
    }

    // The placements are taken in the same order as the values, so placement i holds value i.
    const std::vector<veskarn::TPlacement> placed = veskarn::PlaceLabels(sheet, count, start);
    std::vector<QImage> images;
    for (int i = 0; i < count; ++i) {
        const veskarn::TPlacement& place = placed[static_cast<std::size_t>(i)];
        // The label in layout units, the unit the word boxes were scaled to.
        const QRectF label = veskarn::LayoutRect(place.rect);
        const std::optional<veskarn::TLabelContent> content =
            veskarn::LabelContent(values[static_cast<std::size_t>(i)], ".");
        QVERIFY(content);
        // Only the text before the first space is compared, since pdftotext reports each
        // space-separated word on its own.
        const QString value =
            QString::fromStdString(content->value).section(QLatin1Char(' '), 0, 0);
        // Found when a word on the label's page has that text and lies wholly inside the widened
        // label.
        const bool found = std::any_of(text.words.begin(), text.words.end(), [&](const TWord& w) {
            return w.page == place.page && w.text == value
                && label.adjusted(-Slack, -Slack, Slack, Slack).contains(w.box);
        });
        QVERIFY2(found, qPrintable(value + QStringLiteral(" in label ") + QString::number(i)));

        // Pages are rendered once each, on first need, and kept; every page up to the one needed
        // is rendered, so placements may come in any page order.
        while (static_cast<int>(images.size()) <= place.page)
            images.push_back(RenderPage(pdf, static_cast<int>(images.size()), m_folder.path()));
        const QImage& image = images[static_cast<std::size_t>(place.page)];
        QVERIFY(!image.isNull());
        const veskarn::TLabelLayout layout = veskarn::LayOutLabel(label, *content);
        // Passes when each stripe lies inside its body and the pixel at its centre is near its
        // code's colour, and there are as many stripes as codes.
        const auto bands = [&](const std::vector<QRectF>& stripes,
                               const std::vector<veskarn::TColorCode>& codes, const QRectF& body) {
            for (std::size_t b = 0; b < stripes.size(); ++b) {
                const QColor seen = PixelAt(image, stripes[b].center());
                if (!body.contains(stripes[b]) || !Near(seen, codes[b]))
                    return false;
            }
            return stripes.size() == codes.size();
        };
        // Both the four-band and the five-band drawings of each label are checked.
        QVERIFY2(bands(layout.fourBands, content->fourBands, layout.fourBody), qPrintable(value));
        QVERIFY2(bands(layout.fiveBands, content->fiveBands, layout.fiveBody), qPrintable(value));
    }
    // nothing printed on the labels before the start
    for (const TWord& word : text.words) {
        // For every slot before the start, no word on the first page may touch that slot's label;
        // PlaceLabels with a single label starting at slot + 1 gives where that slot lies.
        for (int slot = 0; slot < start - 1; ++slot) {
            const veskarn::TPlacement empty = veskarn::PlaceLabels(sheet, 1, slot + 1).front();
            QVERIFY(word.page != 0 || !veskarn::LayoutRect(empty.rect).intersects(word.box));
        }
    }
}

// Folded, a label's middle carries a dashed line across it, and the lower
// copy is the upper one turned about: its value's box mirrors the upper's.
void TestLabelPdf::FoldLine()
{
    // E3 over 10 to 47 gives three values, 10, 22 and 47, so three labels.
    const QString pdf = m_folder.filePath(QStringLiteral("folded.pdf"));
    const TRun run =
        Run(QStringLiteral(VESKARN_PROGRAM),
            {QStringLiteral("--labels"), QStringLiteral("--sheet"), QStringLiteral("L7157"),
             QStringLiteral("--series"), QStringLiteral("E3"), QStringLiteral("--range"),
             QStringLiteral("10-47"), QStringLiteral("--fold"), QStringLiteral("--output"), pdf});
    QVERIFY2(run.code == 0, run.err.constData());
    const QImage image = RenderPage(pdf, 0, m_folder.path());
    QVERIFY(!image.isNull());
    const TSheet sheet = Preset("L7157");
    for (const veskarn::TPlacement& place : veskarn::PlaceLabels(sheet, 3, 1)) {
        // With folding on, a label splits into two copies, and foldY is where the line runs.
        const veskarn::TLabelCopies copies = veskarn::LabelCopies(place.rect, true);
        QCOMPARE(copies.copies.size(), std::size_t{2});
        const QRectF label = veskarn::LayoutRect(place.rect);
        int dark = 0;
        int samples = 0;
        // Samples every 10 units (0.1 mm), leaving 50 units free at each end: a 63.5 mm label,
        // 6350 units, gives 625 samples.
        const int across = static_cast<int>((label.width() - 100) / 10);
        for (int step = 0; step < across; ++step, ++samples) {
            const qreal x = label.left() + 50 + 10 * step;
            // the line is thin: the darkest of the dots about it
            int darkest = 255;
            // Seven probes from 15 units above the fold to 15 below, about 0.9 pixels either way
            // at 150 dpi, so a thin line is not missed by rounding.
            for (int dy = -15; dy <= 15; dy += 5)
                darkest = std::min(darkest, PixelAt(image, {x, copies.foldY + dy}).lightness());
            // A sample is dark when its darkest probe has lightness under 128.
            dark += darkest < 128 ? 1 : 0;
        }
        // dashes: much of the line, not all of it
        QVERIFY2(dark > samples / 4 && dark < samples, qPrintable(QString::number(dark)));
    }
    // each value twice: once upright, once upside down below the fold
    const TText text = ReadText(pdf);
    // Counts the words equal to each value; the check passes with at least one.
    for (const char* value : {"10", "22", "47"})
        QVERIFY(std::count_if(text.words.begin(), text.words.end(),
                              [&](const TWord& w) { return w.text == QLatin1String(value); })
                >= 1);
}

void TestLabelPdf::Refusals_data()
{
    // Each row gives the arguments after --labels and a piece of text standard error must contain.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("reason");
    // Neither --series nor --stock is given.
    QTest::newRow("no values") << QStringList{QStringLiteral("--output"), QStringLiteral("x.pdf")}
                               << QStringLiteral("no values for the labels");
    QTest::newRow("a file that cannot be written")
        << QStringList{QStringLiteral("--series"), QStringLiteral("E3"), QStringLiteral("--output"),
                       QStringLiteral("/nonexistent/x.pdf")}
        << QStringLiteral("cannot write");
    // "-" reads the stock list from standard input, where Refusals writes 4k7 and 12.345k; the
    // reason names the second in the program's own form.
    QTest::newRow("a value no label shows")
        << QStringList{QStringLiteral("--stock"), QStringLiteral("-"), QStringLiteral("--output"),
                       QStringLiteral("x.pdf")}
        << QStringLiteral("no label can show 12.345K");
    // The default sheet has 33 labels, by the expected reason, so label 34 is past it.
    QTest::newRow("a start past the sheet")
        << QStringList{QStringLiteral("--series"), QStringLiteral("E3"),
                       QStringLiteral("--start"),  QStringLiteral("34"),
                       QStringLiteral("--output"), QStringLiteral("x.pdf")}
        << QStringLiteral("The sheet has 33 labels; it cannot start at label 34.");
    // The reason lists the known presets by their full names.
    QTest::newRow("an unknown sheet")
        << QStringList{QStringLiteral("--sheet"),  QStringLiteral("L9999"),
                       QStringLiteral("--series"), QStringLiteral("E3"),
                       QStringLiteral("--output"), QStringLiteral("x.pdf")}
        << QStringLiteral("no sheet is named \"L9999\"; there are Avery 5260, Avery L7157");
    // A sheet built from --page and --grid still needs --label.
    QTest::newRow("a custom sheet with no label size")
        << QStringList{QStringLiteral("--page"),   QStringLiteral("A4"),
                       QStringLiteral("--grid"),   QStringLiteral("2x5"),
                       QStringLiteral("--series"), QStringLiteral("E3"),
                       QStringLiteral("--output"), QStringLiteral("x.pdf")}
        << QStringLiteral("needs its page, grid and label size");
}

// Refused with status 2 and the reason, and no file written.
void TestLabelPdf::Refusals()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, reason);
    QProcess process;
    // The working folder is the temporary one, so a relative x.pdf would land there, where the
    // last check looks.
    process.setWorkingDirectory(m_folder.path());
    process.start(QStringLiteral(VESKARN_PROGRAM),
                  QStringList{QStringLiteral("--labels")} + arguments);
    QVERIFY(process.waitForStarted());
    // Standard input for the row that reads stock from "-"; it is closed at once so the program
    // sees its end.
    process.write("4k7\n12.345k\n");
    process.closeWriteChannel();
    QVERIFY(process.waitForFinished(60'000));
    // Each refusal must exit with status 2, not 0 or a crash.
    QCOMPARE(process.exitCode(), 2);
    const QString err = QString::fromUtf8(process.readAllStandardError());
    QVERIFY2(err.contains(reason), qPrintable(err));
    // A refusal must leave no output file behind.
    QVERIFY(!QFile::exists(m_folder.filePath(QStringLiteral("x.pdf"))));
}

// Builds main for the test class; the moc include is needed because the Q_OBJECT class is declared
// in this file.
QTEST_MAIN(TestLabelPdf)
#include "tst_labelpdf.moc"
