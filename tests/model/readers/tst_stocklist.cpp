// SPDX-License-Identifier: MIT
#include <string>

#include <QTest>

#include "model/readers/stocklist.h"

using namespace veskarn;

namespace {

// "4700000:100:2": milliohms, tolerance in hundredths, count; entries
// parted by blanks.
QString Written(const TStockListParse& parse)
{
    QStringList entries;
    for (const TStockEntry& entry : parse.entries)
        entries << QStringLiteral("%1:%2:%3")
                       .arg(entry.milliohms)
                       .arg(entry.toleranceHundredths)
                       .arg(entry.count);
    return entries.join(QLatin1Char(' '));
}

}  // namespace

class TestStockList : public QObject {
    Q_OBJECT

private slots:
    void reads_data();
    void reads();
    void refuses_data();
    void refuses();
    void holdsAThousand();
    void readsAsBefore_data();
    void readsAsBefore();
};

// separator: the regional decimal separator, "." as in C and English, ","
// as in German and French.
void TestStockList::reads_data()
{
    // Each row gives the list text, the regional separator and the expected entries in the form
    // Written makes. The rows show that an entry with no tolerance reads as 500 (±5%) and one with
    // no count as 0. Values with no unit are ohms, stored as milliohms, so "10" gives 10000.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("entries");
    // Commas, blanks, line breaks and tabs all part entries, and "R47" is read as 0.47 Ω, which is
    // 470 milliohms.
    QTest::newRow("commas, blanks and lines")
        << "10, 22 47\n1k,2k2\r\n\t4.7K  R47"
        << "."
        << "10000:500:0 22000:500:0 47000:500:0 1000000:500:0 2200000:500:0 4700000:500:0 "
           "470:500:0";
    // Empty pieces between runs of separators give no entry, so ",,10,,," yields only 10.
    QTest::newRow("repeated separators") << ",,10,,, 22,\n;;"
                                         << "."
                                         << "10000:500:0 22000:500:0";
    // "#" makes the rest of the line a comment, including a line that is nothing but a comment.
    QTest::newRow("semicolons and comments") << "10; 22 # the top drawer\n# 33\n47 #"
                                             << "."
                                             << "10000:500:0 22000:500:0 47000:500:0";
    // Tolerance and count may come in either order after the value: 1% becomes 100 and ±0.5%
    // becomes 50, and "x2" sets the count to 2.
    QTest::newRow("tolerance and count, either order") << "4k7 1% x2, 10k x3 \u00B10.5%"
                                                       << "."
                                                       << "4700000:100:2 10000000:50:3";
    // The third piece, "4.7 k", is the same value and tolerance as the first, so it merges into it
    // and leaves two entries.
    QTest::newRow("unit and prefix after a blank") << "4.7 k\u03A9, 2.2 meg, 4.7 k"
                                                   << "."
                                                   << "4700000:500:0 2200000000:500:0";
    // 12.345K keeps all five digits: 12345 Ω is 12345000 milliohms.
    QTest::newRow("any digits the solver holds") << "12.345K 0.383 4.99K"
                                                 << "."
                                                 << "12345000:500:0 383:500:0 4990000:500:0";
    // Entries with the same value and tolerance merge and their counts add: x1 and x2 give 3. "10"
    // and "10 x2" still give 0. "4k7 1%" differs in tolerance, so it stays a separate entry.
    QTest::newRow("the same part twice adds up") << "4k7 x1, 4k7 x2, 10, 10 x2, 4k7 1%"
                                                 << "."
                                                 << "4700000:500:3 10000:500:0 4700000:100:0";
    // With "." as the decimal separator, a comma with no blank after it still parts entries when
    // the digits cannot be read as a decimal.
    QTest::newRow("bare commas part entries, English")
        << "10,22,47,100"
        << "."
        << "10000:500:0 22000:500:0 47000:500:0 100000:500:0";
    QTest::newRow("a comma before a letter code, English")
        << "470,1k,2k2"
        << "."
        << "470000:500:0 1000000:500:0 2200000:500:0";
    // With "," as the decimal separator, "4,7k" is 4.7 kΩ, and each line is its own entry.
    QTest::newRow("decimal comma a line each, German") << "4,7k\n2,2k 1%\n10"
                                                       << ","
                                                       << "4700000:500:0 2200000:100:0 10000:500:0";
    QTest::newRow("decimal comma between semicolons, French")
        << "4,7k; 0,47 x2; 1,5M"
        << ","
        << "4700000:500:0 470:500:2 1500000000:500:0";
    // A comma followed by a blank parts entries even when "," is the decimal separator, so "10,
    // 22" is two entries.
    QTest::newRow("comma and blank, German") << "10, 22, 4R7"
                                             << ","
                                             << "10000:500:0 22000:500:0 4700:500:0";
    QTest::newRow("the README's example")
        << "# the top drawer\n10, 22, 47; 100 220\n4k7 1%        # a \u00B11 % part\n"
           "2.2 k\u03A9 x2     # two of them\n12.345K 0.383"
        << "."
        << "10000:500:0 22000:500:0 47000:500:0 100000:500:0 220000:500:0 4700000:100:0 "
           "2200000:500:2 12345000:500:0 383:500:0";
    // A lone "0,47" is accepted as 0.47 Ω even with "." as the separator.
    QTest::newRow("a lone decimal comma, English") << "0,47"
                                                   << "."
                                                   << "470:500:0";
    // Double quotes around an entry are dropped before it is read, and the tolerance inside the
    // quotes still applies.
    QTest::newRow("quoted entries") << "\"10\", \"22\"; \"4k7 1%\""
                                    << "."
                                    << "10000:500:0 22000:500:0 4700000:100:0";
    // A leading byte-order mark is skipped, so the first value still reads as 10.
    QTest::newRow("a byte-order mark first") << "\uFEFF"
                                                "10\n22"
                                             << "."
                                             << "10000:500:0 22000:500:0";
}

// Runs once per reads_data row. The parse must give no error and exactly the expected entries in
// order. The milliohms list must have one value per entry.
void TestStockList::reads()
{
    QFETCH(QString, text);
    QFETCH(QString, separator);
    QFETCH(QString, entries);
    const TStockListParse parse = ParseStockList(text.toStdString(), separator.toStdString());
    QVERIFY2(parse.error.empty(), parse.error.c_str());
    QCOMPARE(Written(parse), entries);
    QCOMPARE(parse.milliohms.size(), parse.entries.size());
}

void TestStockList::refuses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separator");
    // Compared with startsWith, so a row can give only the opening words of a long message.
    QTest::addColumn<QString>("error");  // the start of the sentence, or all of it
    // Under "." the text "1,5" may be either one decimal value or two entries. The message names
    // both readings, and its advice depends on the separator, as the German row below shows.
    QTest::newRow("two readings, English")
        << "1,5 2,2"
        << "."
        << "\u201C1,5\u201D may be one part, 1.5, or 2 parts, 1 and 5: write 1.5 for one part, "
           "or put a blank after each comma for 2.";
    QTest::newRow("two readings, German")
        << "1,5 2,2"
        << ","
        << "\u201C1,5\u201D may be one part, 1,5, or 2 parts, 1 and 5: give each part a line of "
           "its own, or put a blank after each comma.";
    QTest::newRow("bare commas, German")
        << "10,22,47"
        << ","
        << "\u201C10,22\u201D may be one part, 10,22, or 2 parts, 10 and 22";
    QTest::newRow("one a line, English")
        << "4,7k\n10k"
        << "."
        << "\u201C4,7k\u201D may be one part, 4.7K, or 2 parts, 4 and 7K";
    QTest::newRow("comma and blank after a decimal comma")
        << "10, 4,7k"
        << "."
        << "\u201C4,7k\u201D may be one part, 4.7K, or 2 parts, 4 and 7K";
    // Three comma groups: the one-part reading treats the second comma as part of the digits,
    // giving 10.10022M.
    QTest::newRow("three groups") << "10,100,220"
                                  << "."
                                  << "\u201C10,100,220\u201D may be one part, 10.10022M, or 3 "
                                     "parts, 10, 100 and 220";
    // With a three-digit group after the comma, the message offers the thousands reading as well
    // as the decimal one.
    QTest::newRow("thousands or decimals")
        << "4,700"
        << "."
        << "Entry 1 (\u201C4,700\u201D): 4,700 may mean 4700 or 4.7 here";
    // The search takes parts from 0.1 Ω to 100M Ω, and an entry outside that range is refused by
    // its position and text.
    QTest::newRow("above the parts")
        << "1k 200M"
        << "."
        << "Entry 2 (\u201C200M\u201D): it is outside 0.1 \u03A9 to 100M \u03A9, the parts the "
           "search takes.";
    QTest::newRow("below the parts") << "0.05"
                                     << "."
                                     << "Entry 1 (\u201C0.05\u201D): it is outside";
    // 0.1234 Ω has a fourth decimal place, which milliohms cannot hold.
    QTest::newRow("finer than a milliohm")
        << "0.1234"
        << "."
        << "Entry 1 (\u201C0.1234\u201D): it is finer than 0.001 \u03A9";
    QTest::newRow("zero") << "10, 0, 22"
                          << "."
                          << "Entry 2 (\u201C0\u201D): a 0 \u03A9 link";
    QTest::newRow("negative") << "10 -22"
                              << "."
                              << "Entry 2 (\u201C-22\u201D): A resistance cannot";
    QTest::newRow("not a value") << "10, 22, zz"
                                 << "."
                                 << "Entry 3 (\u201Czz\u201D): Not a value";
    // "4x7" is not read as value 4 with count 7. A count needs a blank before its "x".
    QTest::newRow("a count needs its blank")
        << "10, 4x7"
        << "."
        << "Entry 2 (\u201C4x7\u201D): \u201Cx7\u201D after the value";
    QTest::newRow("tolerance not offered")
        << "4k7 3%"
        << "."
        << "Entry 1 (\u201C4k7 3%\u201D): \u00B13% is not a tolerance";
    QTest::newRow("two tolerances") << "4k7 1% 2%"
                                    << "."
                                    << "Entry 1 (\u201C4k7 1% 2%\u201D): it gives two";
    QTest::newRow("two counts") << "4k7 x1 x2"
                                << "."
                                << "Entry 1 (\u201C4k7 x1 x2\u201D): it gives two counts";
    QTest::newRow("a count of none") << "4k7 x0"
                                     << "."
                                     << "Entry 1 (\u201C4k7 x0\u201D): x0 leaves";
    // A count of 1001 is refused.
    QTest::newRow("a count too large") << "4k7 x1001"
                                       << "."
                                       << "Entry 1 (\u201C4k7 x1001\u201D): a count";
    QTest::newRow("a count before its value")
        << "x2 4k7"
        << "."
        << "Entry 1 (\u201Cx2\u201D): \u201Cx2\u201D stands with no value";
    QTest::newRow("too many digits") << "1.234567891K"
                                     << "."
                                     << "Entry 1 (\u201C1.234567891K\u201D): 1.234567891K has 10";
    // A quote with no closing mark takes the rest of the entry up to the next separator, and that
    // entry is refused.
    QTest::newRow("a quote left open") << "\"10, 22"
                                       << "."
                                       << "Entry 1 (\u201C\"10\u201D): ";
    // A control byte is written out as <U+0001> in the quoted entry.
    QTest::newRow("control bytes written out") << "10, 4\x01k"
                                               << "."
                                               << "Entry 2 (\u201C4<U+0001>k\u201D): ";
    // Text that yields no entry at all gives a whole-list message with no entry number.
    QTest::newRow("empty") << " ,\n# nothing but a comment"
                           << "."
                           << "The stock list is empty";
    // A line break ends an entry, so the "k" on the next line is read as an entry of its own.
    QTest::newRow("a value cannot run on to the next line")
        << "4.7\nk"
        << "."
        << "Entry 2 (\u201Ck\u201D): Not a value";
}

// On any refusal, both lists come back empty, so no part of a faulty list is applied.
void TestStockList::refuses()
{
    QFETCH(QString, text);
    QFETCH(QString, separator);
    QFETCH(QString, error);
    const TStockListParse parse = ParseStockList(text.toStdString(), separator.toStdString());
    QVERIFY(parse.entries.empty());
    QVERIFY(parse.milliohms.empty());
    QVERIFY2(QString::fromStdString(parse.error).startsWith(error), parse.error.c_str());
}

// The values 1000 Ω to 1999 Ω make 1000 distinct entries. The trailing ", " leaves an empty piece
// that adds nothing. One more distinct value is refused as a whole, with the exact message below.
void TestStockList::holdsAThousand()
{
    std::string thousand;
    for (int i = 0; i < 1000; ++i)
        thousand += std::to_string(1000 + i) + ", ";
    const TStockListParse full = ParseStockList(thousand, ".");
    QVERIFY2(full.error.empty(), full.error.c_str());
    QCOMPARE(full.entries.size(), std::size_t(1000));
    const TStockListParse over = ParseStockList(thousand + "10", ".");
    QVERIFY(over.entries.empty());
    QCOMPARE(over.error,
             std::string("The stock list has more than 1000 entries; it can hold 1000 at most."));
    // a value written again is one entry
    const TStockListParse repeated = ParseStockList(thousand + "1000 x2, 1999", ".");
    QVERIFY2(repeated.error.empty(), repeated.error.c_str());
    QCOMPARE(repeated.entries.size(), std::size_t(1000));
    // 1001 copies of the same value merge into one entry and stay under the limit.
    std::string same;
    for (int i = 0; i < 1001; ++i)
        same += "4k7\n";
    const TStockListParse one = ParseStockList(same, ".");
    QVERIFY2(one.error.empty(), one.error.c_str());
    QCOMPARE(one.entries.size(), std::size_t(1));
}

// The values a kept list read to before, so that the dialog can tell where
// they differ now.
void TestStockList::readsAsBefore_data()
{
    // The expected values are in milliohms, in reading order, and they include merged duplicates.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QList<long long>>("values");
    QTest::newRow("plain") << "10, 22 47\n1k"
                           << "." << QList<long long>{10'000, 22'000, 47'000, 1'000'000};
    // StockListBefore takes the split reading that ParseStockList refuses: "1,5 2,2" gives four
    // values, 1, 5, 2 and 2 Ω.
    QTest::newRow("four parts, English") << "1,5 2,2"
                                         << "." << QList<long long>{1'000, 5'000, 2'000, 2'000};
    QTest::newRow("bare commas, German") << "10,22,47"
                                         << "," << QList<long long>{10'000, 22'000, 47'000};
    // For a decimal comma under "," StockListBefore gives an empty list rather than 4.7 kΩ.
    QTest::newRow("a decimal comma refused") << "4,7k"
                                             << "," << QList<long long>{};
    // A list that gives a tolerance, even 5%, reads to an empty list here.
    QTest::newRow("a tolerance refused") << "4k7 5%"
                                         << "." << QList<long long>{};
}

// Compares the values as a QList, so both the order and any repeats count.
void TestStockList::readsAsBefore()
{
    QFETCH(QString, text);
    QFETCH(QString, separator);
    QFETCH(QList<long long>, values);
    const std::vector<long long> before =
        StockListBefore(text.toStdString(), separator.toStdString());
    QCOMPARE(QList<long long>(before.begin(), before.end()), values);
}

QTEST_APPLESS_MAIN(TestStockList)
#include "tst_stocklist.moc"
