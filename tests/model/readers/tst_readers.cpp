// SPDX-License-Identifier: MIT
#include <algorithm>
#include <array>
#include <cstddef>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <QTest>

#include "model/colourcode/bandkinds.h"
#include "model/readers/colourlist.h"
#include "model/readers/description.h"
#include "model/readers/marking.h"
#include "model/readers/valueentry.h"

using namespace veskarn;

namespace {

// A non-copying view over the array's bytes, valid only while the array lives.
std::string_view View(const QByteArray& bytes)
{
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// What an entry sets, in one line a row can state: "4.7K Ω ±5%, 100 ppm"
// with "no ppm" where it sets no temperature band and nothing where it
// leaves that band alone.
QByteArray Summary(const TValueEntry& entry)
{
    const TValueBands& b = entry.bands;
    // The value comes from the four value bands, with the fixed -1 last argument used for every
    // summary, and " Ω" is appended; bands for 4.7 kΩ give "4.7K Ω".
    std::string text = ComputeReading(b.c1, b.c2, b.c3, b.c4, -1).value + " \u03A9";
    // An unset tolerancePosition means the entry leaves the tolerance alone, so nothing is
    // appended: the "472" marking summarises as "4.7K Ω".
    if (entry.tolerancePosition) {
        text += ' ';
        text += ToleranceText(*entry.tolerancePosition);
    }
    // There are three outcomes: an unset code adds nothing; a code with a known kind adds ", 50
    // ppm" and the like; a set code with no kind, such as the clNone that descriptions set, adds
    // ", no ppm".
    if (entry.temperatureCode) {
        const TTemperatureKind* kind = TemperatureWithCode(*entry.temperatureCode);
        if (kind != nullptr) {
            text += ", ";
            text += std::to_string(kind->ppm);
            text += " ppm";
        } else {
            text += ", no ppm";
        }
    }
    return QByteArray::fromStdString(text);
}

// A row's expectation: the summary of the entry, or a telling part of the
// reason when expected starts with "!".
void CheckParse(const TValueParse& parse, const QByteArray& expected)
{
    // A refusal row must yield no entry. If one was read, the test fails and shows that entry's
    // summary, so the output reveals what was accepted instead.
    if (expected.startsWith('!')) {
        // the message is made only where there is an entry to describe
        if (parse.entry)
            QFAIL(Summary(*parse.entry).constData());
        QVERIFY2(QByteArray::fromStdString(parse.error).contains(expected.mid(1)),
                 parse.error.c_str());
        // Each refusal must end with a full stop.
        QVERIFY(parse.error.back() == '.');
        return;
    }
    // A success row needs an entry, an exact summary and an empty error, so a value read with a
    // warning in its error would fail.
    QVERIFY2(parse.entry, parse.error.c_str());
    QCOMPARE(Summary(*parse.entry), expected);
    QVERIFY(parse.error.empty());
}

void AddColumns()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<QByteArray>("note");  // a telling part; empty: not checked
}

// The text also serves as the row's name.
void Row(const char* text, const char* expected, const char* note = "")
{
    QTest::newRow(text) << QByteArray(text) << QByteArray(expected) << QByteArray(note);
}

}  // namespace

class TestReaders : public QObject {
    Q_OBJECT

private slots:
    void markings_data();
    void markings();
    void markingBands_data();
    void markingBands();
    void markingsInValueMode_data();
    void markingsInValueMode();
    void descriptions_data();
    void descriptions();
    void colourLists_data();
    void colourLists();
    void valueMends_data();
    void valueMends();
    void ignoredTokensChangeNothing();
    void shuffledDescriptionsReadAlike();
    void colourNames_data();
    void colourNames();
    void entryColours_data();
    void entryColours();
    void colourLines_data();
    void colourLines();
};

void TestReaders::markings_data()
{
    AddColumns();
    // "472" is 47 × 10² = 4700 Ω. The note column only checks a substring of parse.note, and an
    // empty note always matches.
    Row("472", "4.7K \u03A9", "names no tolerance");
    Row("100", "10 \u03A9");
    Row("333", "33K \u03A9");
    Row("220", "22 \u03A9");
    // Four digits give three significant digits and a multiplier, 470 × 10² = 47 kΩ, and imply
    // ±1%.
    Row("4702", "47K \u03A9 \u00B11%", "a \u00B11% part");
    Row("1000", "100 \u03A9 \u00B11%");
    Row("1002", "10K \u03A9 \u00B11%");
    Row("2490", "249 \u03A9 \u00B11%");
    // "R" stands where the decimal point goes: 4R7 is 4.7 Ω and R47 is 0.47 Ω.
    Row("4R7", "4.7 \u03A9");
    Row("R47", "0.47 \u03A9");
    Row("R100", "0.1 \u03A9 \u00B11%");
    Row("10R0", "10 \u03A9 \u00B11%");
    Row("0R10", "0.1 \u03A9 \u00B11%");
    Row("0", "0 \u03A9");
    Row("00", "0 \u03A9");
    Row("000", "0 \u03A9");
    Row("0000", "0 \u03A9");
    // These are EIA-96 codes, two digits and a letter. Going by the rows, 01A reads 100 Ω and 01C
    // reads 10K Ω, so the letter alone sets the scale, and each reads ±1%.
    Row("01C", "10K \u03A9 \u00B11%");
    Row("68X", "49.9 \u03A9 \u00B11%");
    Row("30B", "2K \u03A9 \u00B11%");
    Row("01A", "100 \u03A9 \u00B11%");
    Row("96F", "97.6M \u03A9 \u00B11%");
    Row("01c", "10K \u03A9 \u00B11%");  // either case
    // "47R" is taken as EIA-96 code 47 with letter R, giving 3.01 Ω, and the note warns of the
    // other reading.
    Row("47R", "3.01 \u03A9 \u00B11%", "47R is also how some parts write 47 \u03A9.");
    Row("01Z", "0.1 \u03A9 \u00B11%");  // below 1 ohm: two digit bands, no leading Black
    Row("20S", "15.8 \u03A9 \u00B11%");
    Row(" 472 ", "4.7K \u03A9");
    Row("\u0664\u0667\u0662", "4.7K \u03A9");  // Arabic-Indic digits
    // 96Z would be 0.976 Ω, whose last digit lies below the smallest step the bands hold, so it is
    // refused rather than rounded.
    Row("96Z", "!96Z (0.976 \u03A9) is finer than the smallest step the bands hold");
    Row("97C", "!its two digits run from 01 to 96");
    Row("00C", "!its two digits run from 01 to 96");
    // Two or five digits, or letters in the wrong place, fit no marking form and are refused.
    Row("47", "!is not an SMD marking");
    Row("47021", "!is not an SMD marking");
    Row("4R7K", "!is not an SMD marking");
    Row("4A7", "!is not an SMD marking");
    Row("47 2", "!is not an SMD marking");
    Row("472M", "!is not an SMD marking");
    // Empty text gets a prompt instead of a parse error.
    Row("", "!Type a marking");
}

void TestReaders::markings()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, expected);
    QFETCH(QByteArray, note);
    // false leaves the third digit band unused, so three-digit markings keep two digit bands.
    const TValueParse parse = ParseMarking(View(text), ".", false);
    CheckParse(parse, expected);
    if (parse.entry) {
        QCOMPARE(parse.readAs, TReadAs::Marking);
        QVERIFY2(QByteArray::fromStdString(parse.note).contains(note), parse.note.c_str());
    }
}

void TestReaders::markingBands_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("thirdInUse");
    QTest::addColumn<QByteArray>("colours");
    QTest::newRow("EIA-96 in three digit bands")
        << QByteArray("01C") << false << QByteArray("Brown, Black, Black, Red, Brown");
    QTest::newRow("4 digits in three digit bands")
        << QByteArray("4702") << false << QByteArray("Yellow, Purple, Black, Red, Brown");
    QTest::newRow("EIA-96 below 1 ohm: no leading Black")
        << QByteArray("01Z") << true << QByteArray("Brown, Black, Silver, Brown");
    QTest::newRow("3 digits keep two bands")
        << QByteArray("472") << false << QByteArray("Yellow, Purple, Red");
    QTest::newRow("3 digits follow the third band")
        << QByteArray("472") << true
        << QByteArray("Yellow, Purple, Black, Brown (multiplier); tolerance unchanged");
}

void TestReaders::markingBands()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, thirdInUse);
    QFETCH(QByteArray, colours);
    const TValueParse parse = ParseMarking(View(text), ".", thirdInUse);
    QVERIFY2(parse.entry, parse.error.c_str());
    // EntryColoursText is called with no separator argument here.
    QCOMPARE(QByteArray::fromStdString(EntryColoursText(*parse.entry)), colours);
}

void TestReaders::markingsInValueMode_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<QByteArray>("note");
    QTest::addColumn<QByteArray>("markingNote");
    const auto row = [](const char* text, const char* expected, const char* note,
                        const char* markingNote) {
        QTest::newRow(text) << QByteArray(text) << QByteArray(expected) << QByteArray(note)
                            << QByteArray(markingNote);
    };
    // A bare number stays ohms, so that a copied reading pastes as itself.
    row("472", "472 \u03A9", "", "As an SMD marking, 472 reads 4.7K \u03A9 (F3).");
    row("4700", "4.7K \u03A9", "", "As an SMD marking, 4700 reads 470 \u03A9 (F3).");
    // a refusal as a value still tells the marking's reading
    row("4702", "!needs 4 significant digits", "",
        "As an SMD marking, 4702 reads 47K \u03A9 (F3).");
    row("47R", "47 \u03A9", "", "As an SMD marking, 47R reads 3.01 \u03A9 (F3).");
    // Text that parses only as an EIA-96 marking is read as one; the note says so and markingNote
    // stays empty.
    row("01C", "10K \u03A9 \u00B11%", "Read 01C as an SMD marking.", "");
    row("68X", "49.9 \u03A9 \u00B11%", "Read 68X as an SMD marking.", "");
    row("20S", "15.8 \u03A9 \u00B11%", "Read 20S as an SMD marking.", "");
    row("4R7", "4.7 \u03A9", "", "");  // the same either way
    row("4.7K", "4.7K \u03A9", "", "");
    row("96Z", "!finer than the smallest step", "", "");
}

void TestReaders::markingsInValueMode()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, expected);
    QFETCH(QByteArray, note);
    QFETCH(QByteArray, markingNote);
    const TValueParse parse = ParseValue(View(text), ".", false);
    CheckParse(parse, expected);
    QCOMPARE(QByteArray::fromStdString(parse.note), note);
    // Both notes are compared exactly, so an expected empty note must really be empty.
    QCOMPARE(QByteArray::fromStdString(parse.markingNote), markingNote);
}

void TestReaders::descriptions_data()
{
    AddColumns();
    // A description reads the value and tolerance and skips power and package. It sets a
    // temperature code with no ppm, so the summary ends in "no ppm".
    Row("RES 4.7K OHM 5% 1/4W AXIAL", "4.7K \u03A9 \u00B15%, no ppm",
        "Read 4.7K \u03A9 \u00B15% from the description.");
    Row("RES SMD 10K OHM 1% 1/10W 0603", "10K \u03A9 \u00B11%, no ppm");
    Row("Metal Film Resistors - Through Hole 2.2K ohm 1% 50ppm", "2.2K \u03A9 \u00B11%, 50 ppm",
        "Read 2.2K \u03A9 \u00B11%, 50 ppm/C\u00B0 from the description.");
    Row("100mW Thick Film Resistors 75V \u00B1100ppm/\u2103 \u00B11% 10k\u03A9 0603 Chip Resistor "
        "- Surface Mount",
        "10K \u03A9 \u00B11%, 100 ppm");
    Row("SMD Chip Resistor, 0805 [2012 Metric], 4.7 kohm, \u00B11%, 125 mW",
        "4.7K \u03A9 \u00B11%, no ppm");
    Row("1k 0805 5% 125mW", "1K \u03A9 \u00B15%, no ppm");
    Row("10k 0603 1%", "10K \u03A9 \u00B11%, no ppm");
    Row("1k5 0402", "1.5K \u03A9, no ppm");
    Row("4.7K hello", "4.7K \u03A9, no ppm");
    // "F" standing as a word of its own is ±1%.
    Row("RES 2k2 F 1/4W", "2.2K \u03A9 \u00B11%, no ppm");
    Row("RES 470 R 0.25W 200 V", "470 \u03A9, no ppm");
    Row("Resistor 4.7 kilohm +/-1% 100 ppm/\u00B0C", "4.7K \u03A9 \u00B11%, 100 ppm");
    Row("RES 1M 5% 5% 25ppm/K", "1M \u03A9 \u00B15%, 25 ppm");  // the same tolerance twice
    Row("RES [0603] 10K", "10K \u03A9, no ppm");
    // a tolerance letter as a word of its own, wherever it stands
    Row("2k2 1/4W F", "2.2K \u03A9 \u00B11%, no ppm");
    Row("F 2k2", "2.2K \u03A9 \u00B11%, no ppm");
    Row("10k 0603 F", "10K \u03A9 \u00B11%, no ppm");
    // A lone "K" after a value that already has its prefix is ±10%.
    Row("2k2 0.25W K", "2.2K \u03A9 \u00B110%, no ppm");
    Row("RES 2k2 J 5%", "2.2K \u03A9 \u00B15%, no ppm");   // the same tolerance twice
    Row("RES 47K 0603 G", "47K \u03A9 \u00B12%, no ppm");  // K joined to digits is kilo
    // Two different tolerances are refused, while the same tolerance named twice is accepted.
    Row("RES 2k2 F 1/4W J", "!two tolerances, \u00B11% and \u00B15%");
    Row("RES 2k2 1% M", "!two tolerances, \u00B11% and \u00B120%");
    // a description names the whole part: no ppm, no temperature band
    Row("RES 10K OHM 1% 1/4W 0603", "10K \u03A9 \u00B11%, no ppm");
    // words of any script are words
    Row("R\u00E9sistance 4,7 k\u03A9 1/4 W 5 %", "4.7K \u03A9 \u00B15%, no ppm");
    Row("Re\u0301sistance 4,7 k\u03A9", "4.7K \u03A9, no ppm");  // a combining accent
    Row("Widerst\u00E4nde 4k7 1% Stra\u00DFe", "4.7K \u03A9 \u00B11%, no ppm");
    Row("\u0420\u0435\u0437\u0438\u0441\u0442\u043E\u0440 10k 1%", "10K \u03A9 \u00B11%, no ppm");
    Row("\u03B1\u03BD\u03C4\u03AF\u03C3\u03C4\u03B1\u03C3\u03B7 100\u03A9", "100 \u03A9, no ppm");
    Row("\u62B5\u6297\u5668 10k\u03A9 5%", "10K \u03A9 \u00B15%, no ppm");
    // "K" that begins a word is part of that word, which leaves 4.7 with no unit.
    Row("4.7 K\u00E9ramik 1%", "!has no unit");                        // K begins a word, not kilo
    Row("RES 10k \u2603", "!\u201C\u2603\u201D is not a resistance");  // a sign is no letter
    // quoting and separators as spreadsheets copy them
    Row("\"RES 4.7K OHM 5% 1/4W\"", "4.7K \u03A9 \u00B15%, no ppm");
    Row("RES 10K 1%;", "10K \u03A9 \u00B11%, no ppm");
    Row("\"RES 10K 1%\",", "10K \u03A9 \u00B11%, no ppm");
    // temperature coefficients however written
    Row("RES 10K TC50", "10K \u03A9, 50 ppm");
    Row("RES 10K TCR 50", "10K \u03A9, 50 ppm");
    Row("RES 10K 50ppm/K", "10K \u03A9, 50 ppm");
    Row("RES 10K \u00B150 ppm/\u00B0C", "10K \u03A9, 50 ppm");
    Row("RES 10K 50 ppm/C", "10K \u03A9, 50 ppm");
    // 200 ppm matches no temperature band code and is refused.
    Row("RES 10K TC 200", "!200 ppm/C\u00B0 is not a temperature band");
    // powers in words
    Row("10k 1/2 Watt", "10K \u03A9, no ppm");
    Row("10k 0.25 Watts", "10K \u03A9, no ppm");
    Row("10k 250 mW", "10K \u03A9, no ppm");
    // quantities of a BOM line
    Row("10k 5% x2", "10K \u03A9 \u00B15%, no ppm");
    Row("2x 10k 5%", "10K \u03A9 \u00B15%, no ppm");
    Row("10k 2 pcs", "10K \u03A9, no ppm");
    Row("qty 10 4k7", "4.7K \u03A9, no ppm");
    Row("4k7 10 St.", "4.7K \u03A9, no ppm");
    // Two different resistances in one line are refused rather than one being picked.
    Row("4.7K 10K", "!two resistances, 4.7K and 10K");
    // a reference designator is a word where the line names a value too
    Row("R1, R2, 10k", "10K \u03A9, no ppm");
    // A reference designator such as R1 counts as a word only when the line names another value;
    // alone, two of them are refused as two resistances.
    Row("R1, R2", "!two resistances, R1 and R2");
    Row("RES R47 1%", "0.47 \u03A9 \u00B11%, no ppm");
    Row("\"R1\",\"4.7k\",\"0805\",\"1%\"", "4.7K \u03A9 \u00B11%, no ppm");
    // the same value named twice is one value
    Row("METALL 4,70K - Widerstand, Metallschicht, 4,70 kOhm, 0207, 0,6 W, 1%",
        "4.7K \u03A9 \u00B11%, no ppm");
    Row("4K7 - Carbon Film Resistor, 4.7 kohm, 250 mW", "4.7K \u03A9, no ppm");
    // a letter after a word belongs to it; standing apart it is a tolerance
    Row("4.7K Type B", "4.7K \u03A9, no ppm");
    Row("4.7K Rev B", "4.7K \u03A9, no ppm");
    Row("10K Class D", "10K \u03A9, no ppm");
    Row("4.7K Size M", "4.7K \u03A9, no ppm");
    Row("Widerstand 4,7k Bauform C", "4.7K \u03A9, no ppm");
    Row("RES 4K7 J 0805", "4.7K \u03A9 \u00B15%, no ppm");
    Row("4.7K Film B", "!\u201CB\u201D after \u201CFilm\u201D may be a tolerance letter");
    // colours beside the number must name the same part
    Row("1K brown black orange gold", "!names 1K \u03A9, but its colours read 10K \u03A9 \u00B15%");
    Row("red red red gold 1K", "!names 1K \u03A9, but its colours read 2.2K \u03A9 \u00B15%");
    // The tolerance must agree too: 1% against Gold's ±5% is refused.
    Row("10K 1% brown black orange gold",
        "!names 10K \u03A9 \u00B11%, but its colours read 10K \u03A9 \u00B15%");
    Row("10K brown black orange gold", "10K \u03A9 \u00B15%, no ppm");
    Row("Resistor yellow violet red gold 1/4W", "4.7K \u03A9 \u00B15%, no ppm");
    // distributors' everyday lines: part numbers are words
    Row("CRCW06034K70FKEA - RES SMD 4.7K OHM 1% 1/10W 0603", "4.7K \u03A9 \u00B11%, no ppm");
    Row("ERJ-3EKF1002V Panasonic 10 kOhms \u00B11% 0.1W", "10K \u03A9 \u00B11%, no ppm");
    Row("Thick Film Resistors - SMD 0603 4.7Kohms 1% AEC-Q200", "4.7K \u03A9 \u00B11%, no ppm");
    Row("SMD-Widerstand 0805 1 k\u03A9 1% 125 mW TK100", "1K \u03A9 \u00B11%, 100 ppm");
    Row("RES 1.00K OHM 1% 1/4W AXIAL (Pack of 100)", "1K \u03A9 \u00B11%, no ppm");
    Row("\u0420\u0435\u0437\u0438\u0441\u0442\u043E\u0440 4,7 \u043A\u041E\u043C 5% 0,25 "
        "\u0412\u0442",
        "4.7K \u03A9 \u00B15%, no ppm");
    // A bare number in a description is refused as having no unit, although on its own "4700"
    // reads 4.7 kΩ.
    Row("RES 4700 5%", "!\u201C4700\u201D has no unit: write \u201C4700 ohm\u201D");
    Row("RES 4.7K 5% 1%", "!two tolerances, \u00B15% and \u00B11%");
    Row("RES 4.7K 3%", "!\u00B13% is not a tolerance the bands offer");
    Row("RES 4.7K 200ppm", "!200 ppm/C\u00B0 is not a temperature band");
    Row("RES 4.7K 50ppm 100ppm", "!two temperature coefficients");
    Row("RES 5% AXIAL", "!names no resistance");
    Row("RES 4.7K CRCW0603", "4.7K \u03A9, no ppm");
    Row("RES 4.7K 10 \u2030", "!\u201C\u2030\u201D is not a resistance");
    // With "." as the separator, a comma followed by three digits is ambiguous here as in plain
    // values.
    Row("RES 4,700 ohm", "!4,700 may mean 4700 or 4.7 here");
    Row("RES 1000G 5%", "!above 999G");
}

void TestReaders::descriptions()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, expected);
    QFETCH(QByteArray, note);
    // Through the paste's reader, as the window and the command line read it.
    const TValueParse parse = ParseValue(View(text), ".", false);
    CheckParse(parse, expected);
    if (parse.entry) {
        QCOMPARE(parse.readAs, TReadAs::Description);
        QVERIFY2(QByteArray::fromStdString(parse.note).contains(note), parse.note.c_str());
    }
}

void TestReaders::colourLists_data()
{
    AddColumns();
    // The first word of the note is checked, so the note must report that the value came from the
    // colours.
    Row("brown black orange gold", "10K \u03A9 \u00B15%, no ppm",
        "Read 10K \u03A9 \u00B15% from the colours.");
    Row("Yellow, Violet, Red, Gold", "4.7K \u03A9 \u00B15%, no ppm");
    // Five bands give three digits: 220 × 10 (Brown) = 2.2 kΩ, with the Brown tolerance at ±1%.
    Row("red red black brown brown", "2.2K \u03A9 \u00B11%, no ppm");
    // With no tolerance band, the tolerance is None, which reads ±20%.
    Row("orange orange black", "33 \u03A9 \u00B120%, no ppm");  // tolerance None
    // Six bands: 100 × 100 = 10 kΩ, ±1%, and a Red sixth band at 50 ppm.
    Row("brown black black red brown red", "10K \u03A9 \u00B11%, 50 ppm");
    Row("BROWN-BLACK-ORANGE-GOLD", "10K \u03A9 \u00B15%, no ppm");
    // Gold as a multiplier scales by 0.1, so 82 × 0.1 = 8.2 Ω, with Silver at ±10%.
    Row("grey red gold silver", "8.2 \u03A9 \u00B110%, no ppm");
    Row("[4] Yellow, [7] Purple, [x10^2] Red, [\u00B15% - J] Gold", "4.7K \u03A9 \u00B15%, no ppm");
    Row("Resistor with bands yellow, purple, red, gold", "4.7K \u03A9 \u00B15%, no ppm");
    Row("Resistor with bands yellow, purple, red, gold.", "4.7K \u03A9 \u00B15%, no ppm");
    // Refusals name the band and the role that colour cannot fill in that position.
    Row("gold black red", "!Band 1 is the first digit, which Gold cannot be.");
    Row("brown black orange orange", "!Band 4 is the tolerance, which Orange cannot be.");
    Row("brown black none red gold", "!Band 3 is the third digit, which None cannot be.");
    // Only three to six bands are accepted, and the count given is the number named.
    Row("brown black", "!names 3 to 6 bands; this one names 2.");
    Row("red red red red red red red", "!names 3 to 6 bands; this one names 7.");
    // The caption [5] disagrees with Yellow, which is 4, so the list is not taken as colours.
    Row("[5] Yellow, [7] Purple, [x10^2] Red",
        "!is not a resistance");  // a caption of another colour
}

void TestReaders::colourLists()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, expected);
    QFETCH(QByteArray, note);
    // true lets the parse use the third digit band, so five-band lists keep three digits.
    const TValueParse parse = ParseValue(View(text), ".", true);
    CheckParse(parse, expected);
    if (parse.entry) {
        QCOMPARE(parse.readAs, TReadAs::ColourList);
        QVERIFY2(QByteArray::fromStdString(parse.note).contains(note), parse.note.c_str());
    }
}

void TestReaders::valueMends_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("separator");
    QTest::addColumn<QByteArray>("expected");
    const auto row = [](const char* name, const char* text, const char* separator,
                        const char* expected) {
        QTest::newRow(name) << QByteArray(text) << QByteArray(separator) << QByteArray(expected);
    };
    // With "." as the separator, a comma followed by exactly three digits is refused; the message
    // offers both readings and what to write, using the user's separator.
    row("4,700 in English", "4,700", ".", "!4,700 may mean 4700 or 4.7 here: write 4700 or 4.7.");
    row("10,000 in English", "10,000", ".", "!10,000 may mean 10000 or 10 here");
    row("1,000 in English", "1,000", ".", "!may mean 1000 or 1 here");
    row("4.700 in German", "4.700", ",", "!4.700 may mean 4700 or 4,7 here: write 4700 or 4,7.");
    row("ambiguous whatever follows", "4,700K", ".", "!may mean 4700K or 4.7K");
    // With "," as the separator, "4,700" is simply the decimal 4.7.
    row("4,700 in German is 4.7", "4,700", ",", "4.7 \u03A9");
    row("4,7 has no three digits", "4,7", ".", "4.7 \u03A9");
    row("4,7000 has four", "4,7000", ".", "4.7 \u03A9");
    // More than one group settles the meaning: 1,000,000 can only be 1 MΩ.
    row("grouped thousands", "1,000,000", ".", "1M \u03A9");
    // Grouping with a decimal reads as 1000.5, whose five significant digits the bands cannot
    // hold.
    row("grouped with a decimal", "1,000.5", ".", "!needs 5 significant digits");
    row("grouped in German", "2.200.000", ",", "2.2M \u03A9");
    row("2k2 F", "2k2 F", ".", "2.2K \u03A9 \u00B11%");
    row("4.7k J", "4.7k J", ".", "4.7K \u03A9 \u00B15%");
    // A separate "K" after "4k7", which already carries its prefix, is the ±10% letter; after
    // "4.7" it is still kilo.
    row("4k7 K is a tolerance", "4k7 K", ".", "4.7K \u03A9 \u00B110%");
    row("4.7 K stays a prefix", "4.7 K", ".", "4.7K \u03A9");
    // A tolerance letter joined to the value is refused instead of being read as a tolerance.
    row("a letter joined is no tolerance", "4.7kJ", ".", "!after the value");
    row("kilohm", "4.7 kilohm", ".", "4.7K \u03A9");
    row("kiloohm", "4.7kiloohm", ".", "4.7K \u03A9");
    row("megohm", "2.2 megohm", ".", "2.2M \u03A9");
    row("megaohm", "2.2 Megaohms", ".", "2.2M \u03A9");
    // The range in parentheses fixes the tolerance: 4.7 × 0.05 = 0.235, so 4.465 to 4.935 is ±5%.
    row("range tells the tolerance", "4.7K \u03A9 (4.465K - 4.935K)", ".",
        "4.7K \u03A9 \u00B15%, no ppm");
    row("range with an en dash", "4.7K \u03A9 \u00B15% (4.465K \u2013 4.935K)", ".",
        "4.7K \u03A9 \u00B15%, no ppm");
    row("range with a minus sign", "1K (0.99K \u2212 1.01K)", ".", "1K \u03A9 \u00B11%, no ppm");
    // 4.4 kΩ is about 6.4% below 4.7 kΩ, which matches no tolerance, so the text is refused.
    row("range that fits none", "4.7K \u03A9 (4.4K - 4.935K)", ".",
        "!does not match 4.7K with no tolerance");
    // With "." as the separator, "4,7K" and "0,5%" still read as decimals, since fewer than three
    // digits follow each comma, and the range lies ±0.5% around 4.7 kΩ.
    row("range of a German copy in English", "4,7K \u03A9 \u00B10,5% (4,676K - 4,723K)", ".",
        "4.7K \u03A9 \u00B10.5%, no ppm");
    row("full reading sets the temperature band", "1K \u03A9 \u00B11% (0.99K - 1.01K)", ".",
        "1K \u03A9 \u00B11%, no ppm");
    // The decimal separator argument may itself be a non-ASCII character.
    row("Arabic-Indic digits", "\u0664\u0667\u0660\u0660", "\u066B", "4.7K \u03A9");
    row("Arabic-Indic decimal", "\u0664\u066B\u0667K", "\u066B", "4.7K \u03A9");
    row("Devanagari digits", "\u0967\u0966k", ".", "10K \u03A9");
    row("fullwidth digits", "\uFF14\uFF17\uFF10", ".", "470 \u03A9");
    // Values above 999G are refused, and the message names the prefix it saw.
    row("tera", "1T", ".", "!1T is above 999G, the largest value the bands hold: T means tera.");
    row("tera with a unit", "2.2 T\u03A9", ".", "!above 999G");
    row("quoted", "\"4k7\"", ".", "4.7K \u03A9");
    row("quoted with a tolerance", " \"4k7 5%\" ", ".", "4.7K \u03A9 \u00B15%");
    row("a trailing comma", "4k7,", ".", "4.7K \u03A9");
    row("a trailing semicolon", "4k7 ;", ".", "4.7K \u03A9");
    row("quoted cells", "\"4k7\" \"5%\"", ".", "4.7K \u03A9 \u00B15%, no ppm");
    row("a word of another script in German", "R\u00E9sistance 4,7 k\u03A9 1/4 W 5 %", ",",
        "4.7K \u03A9 \u00B15%, no ppm");
    row("power in words in French", "R\u00E9sistance 0,25 Watts 4,7k", ",", "4.7K \u03A9, no ppm");
    row("a byte-order mark first",
        "\xEF\xBB\xBF"
        "4k7",
        ".", "4.7K \u03A9");
    row("Cyrillic kilohm", "4,7 \u043A\u041E\u043C", ",", "4.7K \u03A9");
    row("Cyrillic megohm", "1 \u041C\u041E\u043C", ".", "1M \u03A9");
    row("Cyrillic ohm", "470 \u041E\u043C", ".", "470 \u03A9");
    row("full-width", "\uFF14\uFF0E\uFF17\uFF4B\u03A9", ".", "4.7K \u03A9");
    row("full-width tolerance", "\uFF14\uFF2B\uFF17\u3000\uFF15\uFF05", ".",
        "4.7K \u03A9 \u00B15%");
    // A no-break space groups thousands just like a separator would; a group of two digits is
    // refused.
    row("grouped by a no-break space", "4\u00A0700 \u03A9", ",", "4.7K \u03A9");
    row("grouped by a narrow no-break space", "4\u202F700 \u03A9", ",", "4.7K \u03A9");
    // Read as 1000000.5, this needs eight significant digits.
    row("grouped by spaces, then a decimal", "1\u202F000\u202F000,5", ",",
        "!needs 8 significant digits");
    row("a space group of two digits", "4\u00A070", ",", "!after the value");
    // The list of offered tolerances in the refusal is written with the user's decimal separator.
    row("refusal lists tolerances with the comma", "4,7K \u00B13%", ",",
        "!\u00B10,05%, \u00B10,1%, \u00B10,25%, \u00B10,5%, \u00B11%");
}

void TestReaders::valueMends()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, separator);
    QFETCH(QByteArray, expected);
    CheckParse(ParseValue(View(text), View(separator), false), expected);
}

// Any valid value with any mix of the tokens a description ignores reads to
// the entry the value alone gives.
void TestReaders::ignoredTokensChangeNothing()
{
    constexpr std::array<std::string_view, 8> Values{"4.7K",       "4k7", "10 kohm",    "470 ohm",
                                                     "2.2M\u03A9", "R47", "1.5 kilohm", "100R"};
    constexpr std::array<std::string_view, 4> Tolerances{"", "5%", "\u00B11%", "+/-0.1%"};
    constexpr std::array<std::string_view, 16> Ignored{
        "RES",   "Resistor", "SMD",  "Thick-Film",    "1/4W",   "0.25W", "125 mW", "75V",
        "200 V", "0603",     "1206", "[2012 Metric]", "(3216)", "-",     ",",      "ROHS/REACH"};
    // A fixed seed, so every run draws the same 3000 cases.
    std::mt19937 random(20261213);  // fixed, so that a failure repeats
    // Indices are drawn from 0 to 1000 and reduced modulo each array's size.
    std::uniform_int_distribution<std::size_t> pick(0, 1000);
    for (int i = 0; i < 3000; ++i) {
        const std::string_view value = Values[pick(random) % Values.size()];
        const std::string_view tolerance = Tolerances[pick(random) % Tolerances.size()];
        const std::string alone = std::string(value) + " " + std::string(tolerance);
        // The reference reading is the value and tolerance alone; with an empty tolerance it is
        // the value with a trailing space.
        const TValueParse expected = ParseValue(alone, ".", false);
        QVERIFY2(expected.entry, alone.c_str());

        // the value and the tolerance in order, with ignored tokens around them
        std::vector<std::string> tokens{std::string(value)};
        if (!tolerance.empty())
            tokens.emplace_back(tolerance);
        // One to five ignored tokens go in at random positions, including before the value and
        // between the value and the tolerance, while those two keep their order.
        for (std::size_t n = 1 + pick(random) % 5; n > 0; --n) {
            const std::size_t at = pick(random) % (tokens.size() + 1);
            tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(at),
                          std::string(Ignored[pick(random) % Ignored.size()]));
        }
        std::string text;
        for (const std::string& token : tokens)
            text += token + (pick(random) % 3 == 0 ? ", " : " ");
        const TValueParse parse = ParseValue(text, ".", false);
        QVERIFY2(parse.entry, (text + ": " + parse.error).c_str());
        // Only the bands and the tolerance are compared, since a description sets a temperature
        // code that the reference reading leaves unset.
        QVERIFY2(parse.entry->bands == expected.entry->bands
                     && parse.entry->tolerancePosition == expected.entry->tolerancePosition,
                 text.c_str());
        // read as a description, which names no ppm: no temperature band
        if (parse.readAs == TReadAs::Description)
            QVERIFY2(parse.entry->temperatureCode == veskarn::clNone, text.c_str());
    }
}

// Any valid description, its words shuffled and ignored words of any script,
// powers and quantities added, reads to the same entry.
void TestReaders::shuffledDescriptionsReadAlike()
{
    struct TNamed {
        std::string_view text;
        // -1 in the tolerance table means no tolerance is named; in the temperature table clNone
        // means none is named.
        int position;  // of the tolerance, or the temperature band's code
    };
    constexpr std::array<std::string_view, 8> Values{"4.7K",       "4k7", "10 kohm",    "470 ohm",
                                                     "2.2M\u03A9", "R47", "1.5 kilohm", "100R"};
    constexpr std::array<TNamed, 7> Tolerances{
        {{"", -1}, {"5%", 6}, {"\u00B11%", 0}, {"+/-0.1%", 4}, {"F", 0}, {"J", 6}, {"G", 1}}};
    constexpr std::array<TNamed, 7> Temperatures{{{"", veskarn::clNone},
                                                  {"50ppm", 2},
                                                  {"TC50", 2},
                                                  {"TCR 100", 1},
                                                  {"\u00B125 ppm/\u00B0C", 4},
                                                  {"15 ppm/C", 3},
                                                  {"50ppm/K", 2}}};
    constexpr std::array<std::string_view, 24> Ignored{
        "RES",
        "Resistor",
        "R\u00E9sistance",
        "Widerst\u00E4nde",
        "Stra\u00DFe",
        "\u0420\u0435\u0437\u0438\u0441\u0442\u043E\u0440",
        "\u03B1\u03BD\u03C4\u03AF\u03C3\u03C4\u03B1\u03C3\u03B7",
        "\u62B5\u6297\u5668",
        "1/4W",
        "1/2 Watt",
        "0.25 Watts",
        "250 mW",
        "75V",
        "0603",
        "[2012 Metric]",
        "(3216)",
        "x2",
        "2x",
        "2 pcs",
        "qty 10",
        "10 St.",
        "Thick-Film",
        "-",
        "ROHS/REACH"};
    std::mt19937 random(20261214);  // fixed, so that a failure repeats
    std::uniform_int_distribution<std::size_t> pick(0, 1000);
    for (int i = 0; i < 3000; ++i) {
        const std::string_view value = Values[pick(random) % Values.size()];
        const TNamed tolerance = Tolerances[pick(random) % Tolerances.size()];
        const TNamed temperature = Temperatures[pick(random) % Temperatures.size()];
        const TValueParse alone = ParseValue(value, ".", false);
        QVERIFY2(alone.entry, std::string(value).c_str());
        TValueEntry expected = *alone.entry;
        if (tolerance.position >= 0)
            expected.tolerancePosition = tolerance.position;
        // The temperature code is always set, to clNone when no ppm is named, because every text
        // here reads as a description.
        expected.temperatureCode = temperature.position;

        // a tolerance letter stands after the value: after a word it would
        // belong to the word ("Type B")
        const bool letter = tolerance.text.size() == 1;
        std::vector<std::string> words{std::string(value)
                                       + (letter ? " " + std::string(tolerance.text) : "")};
        // A letter tolerance is already joined to the value, so it is replaced by an empty view,
        // and empty views are skipped.
        for (const std::string_view named : {letter ? "" : tolerance.text, temperature.text})
            if (!named.empty())
                words.emplace_back(named);
        for (std::size_t n = 1 + pick(random) % 5; n > 0; --n)
            words.emplace_back(Ignored[pick(random) % Ignored.size()]);
        // The shuffle draws from the same seeded engine, so the word order repeats too.
        std::shuffle(words.begin(), words.end(), random);
        std::string text;
        for (const std::string& word : words)
            text += word + (pick(random) % 3 == 0 ? ", " : " ");
        const TValueParse parse = ParseValue(text, ".", false);
        QVERIFY2(parse.entry, (text + ": " + parse.error).c_str());
        // Unlike the previous test, the whole entry is compared, temperature code included.
        QVERIFY2(*parse.entry == expected,
                 (text + ": " + Summary(*parse.entry).toStdString()).c_str());
    }
}

void TestReaders::colourNames_data()
{
    QTest::addColumn<QByteArray>("typed");
    QTest::addColumn<int>("byName");   // -1: no colour has that name
    QTest::addColumn<int>("byTyped");  // among all colours; -1: none
    QTest::newRow("a picker name") << QByteArray("Purple") << 7 << 7;
    QTest::newRow("any case") << QByteArray("bLaCk") << 0 << 0;
    QTest::newRow("grey is Gray") << QByteArray("grey") << 8 << 8;
    QTest::newRow("violet is Purple") << QByteArray("Violet") << 7 << 7;
    QTest::newRow("gre begins Green first") << QByteArray("gre") << -1 << 5;
    QTest::newRow("gra begins Gray") << QByteArray("gra") << -1 << 8;
    QTest::newRow("v begins violet") << QByteArray("v") << -1 << 7;
    QTest::newRow("no colour") << QByteArray("teal") << -1 << -1;
    QTest::newRow("empty") << QByteArray() << -1 << -1;
}

void TestReaders::colourNames()
{
    QFETCH(QByteArray, typed);
    QFETCH(int, byName);
    QFETCH(int, byTyped);
    QCOMPARE(ColorCodeForName(View(typed)).value_or(-1), byName);
    // 0x1FFF sets bits 0 to 12, the picker the test treats as offering every colour. Unlike by
    // name, typed text also matches by prefix, so "gre" finds Green.
    QCOMPARE(ColorCodeForTyped(View(typed), 0x1FFF).value_or(-1), byTyped);
    // a picker that does not offer the colour passes it over
    if (byTyped >= 0)
        QCOMPARE(ColorCodeForTyped(View(typed), static_cast<TColorSet>(0x1FFF & ~(1u << byTyped)))
                         .value_or(-1)
                     != byTyped,
                 true);
}

void TestReaders::entryColours_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("separator");
    QTest::addColumn<QByteArray>("colours");
    QTest::addColumn<bool>("thirdInUse");
    QTest::newRow("value alone") << QByteArray("4.7k") << QByteArray(".")
                                 << QByteArray("Yellow, Purple, Red") << false;
    QTest::newRow("three digits name the multiplier")
        << QByteArray("4,7k") << QByteArray(",")
        << QByteArray("Yellow, Purple, Black, Brown (multiplier); tolerance unchanged") << true;
    QTest::newRow("three digits with a tolerance read as five bands")
        << QByteArray("4.75k 1%") << QByteArray(".")
        << QByteArray("Yellow, Purple, Green, Brown, Brown") << false;
    QTest::newRow("three digits and a ppm")
        << QByteArray("4.7k 1%, 50ppm") << QByteArray(".")
        << QByteArray("Yellow, Purple, Black, Brown (multiplier); \u00B11% Brown; 50 ppm Red")
        << true;
    QTest::newRow("with a tolerance") << QByteArray("4.7k 5%") << QByteArray(".")
                                      << QByteArray("Yellow, Purple, Red, Gold") << false;
    QTest::newRow("ppm alone names the roles")
        << QByteArray("4.7k, 100ppm") << QByteArray(".")
        << QByteArray("Yellow, Purple, Red; tolerance unchanged; 100 ppm Brown") << false;
    QTest::newRow("tolerance and ppm with the comma")
        << QByteArray("4,7k \u00B10,5%, 50 ppm") << QByteArray(",")
        << QByteArray("Yellow, Purple, Red; \u00B10,5% Green; 50 ppm Red") << false;
    QTest::newRow("a full reading sets no temperature band")
        << QByteArray("4.7K \u03A9 \u00B15% (4.465K - 4.935K)") << QByteArray(".")
        << QByteArray("Yellow, Purple, Red; \u00B15% Gold; no temperature band") << false;
}

void TestReaders::entryColours()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, separator);
    QFETCH(QByteArray, colours);
    QFETCH(bool, thirdInUse);
    const TValueParse parse = ParseValue(View(text), View(separator), thirdInUse);
    QVERIFY2(parse.entry, parse.error.c_str());
    QCOMPARE(QByteArray::fromStdString(EntryColoursText(*parse.entry, View(separator))), colours);
}

void TestReaders::colourLines_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("four bands") << QByteArray("4k7 5%") << QByteArray("Yellow, Purple, Red, Gold");
    QTest::newRow("no tolerance band")
        << QByteArray("orange orange black") << QByteArray("Orange, Orange, Black");
    QTest::newRow("five bands, the tolerance None")
        << QByteArray("brown black red gold none") << QByteArray("Brown, Black, Red, Gold, None");
    QTest::newRow("six bands") << QByteArray("brown black black red brown red")
                               << QByteArray("Brown, Black, Black, Red, Brown, Red");
    // This row's temperature band is kept as Brown, and a None fills the third digit slot so that
    // Red stays the multiplier and Gold the tolerance.
    QTest::newRow("two digits and a temperature band")
        << QByteArray("4.7K \u03A9 \u00B15% (4.465K - 4.935K), 100 ppm/C\u00B0")
        << QByteArray("Yellow, Purple, None, Red, Gold, Brown");
}

// The colour line names every slot whose absence would move the bands
// after it, so that it reads back to the same part.
void TestReaders::colourLines()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, line);
    const TValueParse parse = ParseValue(View(text), ".", false);
    QVERIFY2(parse.entry, parse.error.c_str());
    const TValueEntry& entry = *parse.entry;
    const TValueBands& b = entry.bands;
    // Every row here names a tolerance, by percent, band or range; the check guards the
    // dereference.
    const TToleranceKind* tolerance = ToleranceAt(entry.tolerancePosition.value_or(-1));
    QVERIFY(tolerance != nullptr);
    // ColourLineText takes six codes: four bands, the tolerance code and the temperature code,
    // with clNone when unset.
    const std::string written = ColourLineText(
        {b.c1, b.c2, b.c3, b.c4, tolerance->code, entry.temperatureCode.value_or(clNone)});
    QCOMPARE(QByteArray::fromStdString(written), line);
    // The written line must read back to the same part, so it is parsed again and compared by
    // summary.
    const TValueParse again = ParseValue(written, ".", false);
    QVERIFY2(again.entry, again.error.c_str());
    // a colour list names the whole part: no temperature band is None
    TValueEntry whole = entry;
    // The entry read first may leave the temperature unset, while the colour list sets it to
    // clNone, so the two are aligned before comparing.
    whole.temperatureCode = entry.temperatureCode.value_or(clNone);
    QCOMPARE(Summary(*again.entry), Summary(whole));
}

QTEST_APPLESS_MAIN(TestReaders)
#include "tst_readers.moc"
