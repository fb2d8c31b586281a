// SPDX-License-Identifier: MIT
#include <optional>
#include <string>
#include <vector>

#include <QTest>

#include "model/labels/labelcontent.h"
#include "model/labels/sheet.h"
#include "model/labels/sheetoptions.h"

using veskarn::LengthPerInch;
using veskarn::LengthPerMm;
using veskarn::TLength;
using veskarn::TSheet;

namespace {

// Aborts the whole run when a preset is missing, so a renamed preset fails loudly instead of
// comparing against an empty sheet.
TSheet Preset(const char* name)
{
    const std::optional<TSheet> sheet = veskarn::SheetPresetByName(name);
    if (!sheet)
        qFatal("no preset %s", name);
    return *sheet;
}

// A null QByteArray, the none in the data rows, means the option was not given. The view points
// into text's buffer, which stays alive for the ReadSheet call.
std::optional<std::string_view> Given(const QByteArray& text)
{
    if (text.isNull())
        return std::nullopt;
    return std::string_view(text.constData(), static_cast<std::size_t>(text.size()));
}

}  // namespace

class TestSheet : public QObject {
    Q_OBJECT

private slots:
    void presetsFitTheirPages();
    void placement_data();
    void placement();
    void readSheet_data();
    void readSheet();
    void content_data();
    void content();
    void summary();
};

// Every label of every preset lies on its page, as SheetProblem checks, and
// the two most used keep their templates' numbers.
void TestSheet::presetsFitTheirPages()
{
    // SheetProblem must find nothing wrong with any preset.
    for (const TSheet& sheet : veskarn::SheetPresets())
        QVERIFY2(veskarn::SheetProblem(sheet).empty(), sheet.name.c_str());
    const TSheet letter = Preset("5260");
    // The 5260 sheet is 8.5 in wide, with 2 5/8 in labels and a 3/16 in left margin.
    QCOMPARE(letter.pageWidth, LengthPerInch * 17 / 2);
    QCOMPARE(letter.labelWidth, LengthPerInch * 21 / 8);
    QCOMPARE(letter.left, LengthPerInch * 3 / 16);
    // the right margin is the left one: the template is centred
    QCOMPARE(letter.pageWidth - letter.left - 2 * letter.pitchX - letter.labelWidth, letter.left);
    const TSheet a4 = Preset("avery l7157");
    // TLength{2032} × LengthPerMm / 10 is 203.2 mm, given in tenths of a millimetre. The three
    // columns end there, and the eleven rows end at 281.8 mm.
    QCOMPARE(a4.left + 2 * a4.pitchX + a4.labelWidth, TLength{2032} * LengthPerMm / 10);
    QCOMPARE(a4.top + 10 * a4.pitchY + a4.labelHeight, TLength{2818} * LengthPerMm / 10);
    // An unknown name yields no preset.
    QVERIFY(!veskarn::SheetPresetByName("5261"));
}

void TestSheet::placement_data()
{
    QTest::addColumn<int>("count");
    // start is 1-based, while page and slot count from 0. Slots run along rows, so slot = row × 3
    // + column.
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("lastPage");
    QTest::addColumn<int>("lastSlot");
    QTest::addColumn<int>("lastColumn");
    QTest::addColumn<int>("lastRow");
    // Avery 5260: 3 x 10
    QTest::newRow("one label, top left") << 1 << 1 << 1 << 0 << 0 << 0 << 0;
    QTest::newRow("a full sheet") << 30 << 1 << 1 << 0 << 29 << 2 << 9;
    QTest::newRow("one past a sheet") << 31 << 1 << 2 << 1 << 0 << 0 << 0;
    // Label 4 is slot 3, which is column 0 of row 1.
    QTest::newRow("from label 4: the second row") << 1 << 4 << 1 << 0 << 3 << 0 << 1;
    QTest::newRow("from label 4, filling the sheet") << 27 << 4 << 1 << 0 << 29 << 2 << 9;
    // Label 30 is slot 29, the last on the sheet, so the second label goes to page 1, slot 0.
    QTest::newRow("from label 30, onto a second") << 2 << 30 << 2 << 1 << 0 << 0 << 0;
}

void TestSheet::placement()
{
    QFETCH(int, count);
    QFETCH(int, start);
    QFETCH(int, pages);
    QFETCH(int, lastPage);
    QFETCH(int, lastSlot);
    QFETCH(int, lastColumn);
    QFETCH(int, lastRow);
    const TSheet sheet = Preset("Avery 5260");
    const std::vector<veskarn::TPlacement> placed = veskarn::PlaceLabels(sheet, count, start);
    QCOMPARE(static_cast<int>(placed.size()), count);
    QCOMPARE(veskarn::PageCount(sheet, count, start), pages);
    const veskarn::TPlacement& last = placed.back();
    QCOMPARE(last.page, lastPage);
    QCOMPARE(last.slot, lastSlot);
    // Positions come from the margin plus whole pitches.
    QCOMPARE(last.rect.x, sheet.left + lastColumn * sheet.pitchX);
    QCOMPARE(last.rect.y, sheet.top + lastRow * sheet.pitchY);
    QCOMPARE(last.rect.width, sheet.labelWidth);
    // each label in the next place along the rows
    for (std::size_t i = 1; i < placed.size(); ++i)
        QCOMPARE((placed[i].page * 30 + placed[i].slot),
                 (placed[i - 1].page * 30 + placed[i - 1].slot + 1));
    QVERIFY(veskarn::StartProblem(sheet, start).empty());
}

void TestSheet::readSheet_data()
{
    QTest::addColumn<QByteArray>("preset");
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QByteArray>("grid");
    QTest::addColumn<QByteArray>("label");
    QTest::addColumn<QByteArray>("pitch");
    QTest::addColumn<QByteArray>("margins");
    QTest::addColumn<qint64>("labelWidth");  // 0 where refused
    QTest::addColumn<qint64>("left");
    QTest::addColumn<QString>("error");
    // A null array: Given turns it into no option.
    const QByteArray none;
    QTest::newRow("a preset as it is") << QByteArray("L7157") << none << none << none << none
                                       << none << qint64{640'000} << qint64{72'000} << QString();
    // 5260 labels are 2.625 in, which is 666,750 units, and a 0.2 in left margin is 50,800.
    QTest::newRow("a preset with other margins, in inches")
        << QByteArray("5260") << none << none << none << none << QByteArray("0.2x0.5in")
        << qint64{666'750} << qint64{50'800} << QString();
    // 100 mm is 1,000,000 units. Two 100 mm columns on an A4 page 210 mm wide leave 10 mm, which
    // is 5 mm, or 50,000 units, on each side.
    QTest::newRow("a sheet of its own is centred")
        << QByteArray() << QByteArray("A4") << QByteArray("2x5") << QByteArray("100x50mm") << none
        << none << qint64{1'000'000} << qint64{50'000} << QString();
    // A 1 in label is 254,000 units, and on a 100 mm page (1,000,000 units) that leaves (1,000,000
    // - 254,000) / 2 = 373,000 on the left.
    QTest::newRow("a unit after each length, a page by numbers")
        << QByteArray() << QByteArray("100 x 100 mm") << QByteArray("1X1")
        << QByteArray("1inx25.4mm") << none << none << qint64{254'000} << qint64{373'000}
        << QString();
    QTest::newRow("a sheet of its own needs its label")
        << QByteArray() << QByteArray("A4") << QByteArray("2x5") << none << none << none
        << qint64{0} << qint64{0}
        << QStringLiteral("A sheet of its own needs its page, grid and label size.");
    QTest::newRow("a length with no unit")
        << QByteArray("L7157") << none << none << QByteArray("64x24.3") << none << none << qint64{0}
        << qint64{0}
        << QStringLiteral("The label size is two lengths with mm or in, such as 64x24.3mm or "
                          "2.625x1in, not \"64x24.3\".");
    QTest::newRow("labels past the page")
        << QByteArray("L7157") << QByteArray("Letter") << none << none << none
        << QByteArray("20x14.5mm") << qint64{0} << qint64{0}
        << QStringLiteral("The labels run past the page's edge.");
    QTest::newRow("labels that overlap")
        << QByteArray("5260") << none << none << none << QByteArray("2x1in") << none << qint64{0}
        << qint64{0} << QStringLiteral("The labels overlap: the pitch is less than a label.");
    QTest::newRow("a grid of nought")
        << QByteArray("5260") << none << QByteArray("0x10") << none << none << none << qint64{0}
        << qint64{0}
        << QStringLiteral("The grid is columns by rows, each from 1 to 100, such as 3x10, not "
                          "\"0x10\".");
    QTest::newRow("a length longer than a metre")
        << QByteArray() << QByteArray("1001x10mm") << QByteArray("1x1") << QByteArray("1x1mm")
        << none << none << qint64{0} << qint64{0}
        << QStringLiteral("The page \"1001x10mm\" is longer than 1 m.");
}

void TestSheet::readSheet()
{
    QFETCH(QByteArray, preset);
    QFETCH(QByteArray, page);
    QFETCH(QByteArray, grid);
    QFETCH(QByteArray, label);
    QFETCH(QByteArray, pitch);
    QFETCH(QByteArray, margins);
    QFETCH(qint64, labelWidth);
    QFETCH(qint64, left);
    QFETCH(QString, error);
    const std::optional<TSheet> base =
        preset.isNull() ? std::nullopt : veskarn::SheetPresetByName(preset.toStdString());
    const veskarn::TSheetRead read = veskarn::ReadSheet(
        base, {Given(page), Given(grid), Given(label), Given(pitch), Given(margins), {}});
    QCOMPARE(QString::fromStdString(read.error), error);
    // A sheet comes back exactly when the row expects a width, and every refusal comes with its
    // message.
    QCOMPARE(read.sheet.has_value(), labelWidth != 0);
    if (read.sheet) {
        QCOMPARE(read.sheet->labelWidth, labelWidth);
        QCOMPARE(read.sheet->left, left);
        // A read keeps its preset's name, while a sheet of its own has no name.
        QCOMPARE(read.sheet->name, base ? base->name : std::string());
    }
}

void TestSheet::content_data()
{
    QTest::addColumn<qint64>("digits");
    QTest::addColumn<int>("exponent");
    // In hundredths of a percent, so 500 is 5 %.
    QTest::addColumn<int>("tolerance");
    // Band codes appear as numbers joined by spaces, and an empty string means no such body.
    QTest::addColumn<QString>("text");  // empty where refused
    QTest::addColumn<QString>("fourBands");
    QTest::addColumn<QString>("fiveBands");
    // Digits 47 with exponent 2 make 4700 Ω, shown as 4.7K.
    QTest::newRow("4.7K 5%: both bodies")
        << qint64{47} << 2 << 500 << QStringLiteral("4.7K \u03A9 \u00B15%")
        << QStringLiteral("4 7 2 10") << QStringLiteral("4 7 0 1 10");
    // Three significant digits are too many for a four-band body.
    QTest::newRow("4.99K 1%: no four-band body")
        << qint64{499} << 1 << 100 << QStringLiteral("4.99K \u03A9 \u00B11%") << QString()
        << QStringLiteral("4 9 9 1 1");
    QTest::newRow("0.1 at 20%: no tolerance band, no five-band body")
        << qint64{1} << -1 << 2000 << QStringLiteral("0.1 \u03A9 \u00B120%")
        << QStringLiteral("1 0 11") << QString();
    // 1234 × 10 has four significant digits, which neither body can show.
    QTest::newRow("12.34K: no body shows it")
        << qint64{1234} << 1 << 500 << QString() << QString() << QString();
    QTest::newRow("a tolerance the bands do not offer")
        << qint64{47} << 2 << 300 << QString() << QString() << QString();
}

void TestSheet::content()
{
    QFETCH(qint64, digits);
    QFETCH(int, exponent);
    QFETCH(int, tolerance);
    QFETCH(QString, text);
    QFETCH(QString, fourBands);
    QFETCH(QString, fiveBands);
    const veskarn::TLabelValue value{veskarn::MakeResistance(digits, exponent), tolerance};
    const std::optional<veskarn::TLabelContent> content = veskarn::LabelContent(value, ".");
    // LabelContent and LabelProblem must agree on every row: content exists exactly when there is
    // no problem.
    QCOMPARE(content.has_value(), !text.isEmpty());
    QCOMPARE(veskarn::LabelProblem(value, ".").empty(), !text.isEmpty());
    if (!content)
        return;
    const auto joined = [](const std::vector<veskarn::TColorCode>& codes) {
        QStringList words;
        for (const veskarn::TColorCode code : codes)
            words << QString::number(code);
        return words.join(QLatin1Char(' '));
    };
    // The value and the tolerance are joined by a single space.
    QCOMPARE(QString::fromStdString(content->value + " " + content->tolerance), text);
    QCOMPARE(joined(content->fourBands), fourBands);
    QCOMPARE(joined(content->fiveBands), fiveBands);
}

void TestSheet::summary()
{
    // The start label is named when it is 4 and left out when it is 1; "label" and "sheet" take
    // their plurals only for counts other than 1.
    QCOMPARE(veskarn::LabelSummary(30, 1, 4),
             std::string("30 labels on 1 sheet, starting at label 4"));
    QCOMPARE(veskarn::LabelSummary(1, 2, 1), std::string("1 label on 2 sheets"));
}

QTEST_APPLESS_MAIN(TestSheet)
#include "tst_sheet.moc"
