// SPDX-License-Identifier: MIT
#include <string>
#include <string_view>

#include <QTest>

#include "model/readers/dividerinput.h"
#include "model/readers/marking.h"
#include "model/readers/quoting.h"
#include "model/readers/resistanceread.h"
#include "model/readers/stocklist.h"
#include "model/readers/valueentry.h"

using namespace veskarn;

namespace {

// A non-copying view over the array's bytes, valid only while the array lives.
std::string_view View(const QByteArray& bytes)
{
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// Each reader's refusal of one text, by the reader's name.
std::string Refusal(const QByteArray& reader, std::string_view text)
{
    // Each branch calls one reader with "." as the decimal separator and, where the reader takes a
    // third flag, false, and it keeps only the error. An unknown name yields a text that holds
    // none of the expected quotes, so that row fails instead of passing silently.
    if (reader == "value")
        return ParseValue(text, ".", false).error;
    if (reader == "marking")
        return ParseMarking(text, ".", false).error;
    if (reader == "target")
        return ReadTarget(text, ".").error;
    // The two-argument ReadRange takes one text and splits it at the dash.
    if (reader == "range")
        return ReadRange(text, ".").error;
    if (reader == "stock")
        return ParseStockList(text, ".").error;
    if (reader == "ratio")
        return ReadDividerRatio(text, ".").error;
    if (reader == "voltage")
        return ReadVoltage(text, ".").error;
    return "no such reader";
}

}  // namespace

class TestQuoting : public QObject {
    Q_OBJECT

private slots:
    void quoted_data();
    void quoted();
    void refusalsQuote_data();
    void refusalsQuote();
};

void TestQuoting::quoted_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expected");
    // Printable text, Ω and ± included, passes through unchanged.
    QTest::newRow("plain text and symbols")
        << QByteArray("4.7 k\u03A9 \u00B15%") << QByteArray("4.7 k\u03A9 \u00B15%");
    // Only the escape byte itself is written out as a tag; the printable "[2J" after it is kept as
    // it is.
    QTest::newRow("an escape sequence") << QByteArray("\x1B[2J") << QByteArray("<U+001B>[2J");
    QTest::newRow("a C1 control") << QByteArray("4k7\xC2\x9B") << QByteArray("4k7<U+009B>");
    QTest::newRow("a right-to-left override")
        << QByteArray("0.5\u202E") << QByteArray("0.5<U+202E>");
    QTest::newRow("an isolate") << QByteArray("\u20661k") << QByteArray("<U+2066>1k");
    QTest::newRow("an Arabic letter mark") << QByteArray("1k\u061C") << QByteArray("1k<U+061C>");
    QTest::newRow("a zero-width space") << QByteArray("4\u200Bk7") << QByteArray("4<U+200B>k7");
    QTest::newRow("a soft hyphen") << QByteArray("4k\u00AD7") << QByteArray("4k<U+00AD>7");
    QTest::newRow("a byte-order mark") << QByteArray("\uFEFF4k7") << QByteArray("<U+FEFF>4k7");
    QTest::newRow("a line separator") << QByteArray("1\u2028") << QByteArray("1<U+2028>");
    // An invalid UTF-8 byte becomes the replacement character U+FFFD rather than a "<U+…>" tag.
    QTest::newRow("a broken byte") << QByteArray("4\xFFk") << QByteArray("4\uFFFDk");
}

void TestQuoting::quoted()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, expected);
    const std::string quoted = QuotedText(View(text));
    QCOMPARE(QByteArray::fromStdString(quoted), expected);
    // Every quoted result must also satisfy QuotesAsItself, the same check that refusalsQuote
    // applies to whole refusal messages.
    QVERIFY(QuotesAsItself(quoted));
}

void TestQuoting::refusalsQuote_data()
{
    QTest::addColumn<QByteArray>("reader");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("shown");  // the text as the refusal quotes it
    // The expected quote is built by replacing the raw override inside a curly-quoted string with
    // its tag, which gives "“<U+202E>x”".
    QTest::newRow("value") << QByteArray("value") << QByteArray("1k \u202Ex")
                           << QByteArray("\u201C\u202Ex\u201D").replace("\u202E", "<U+202E>");
    QTest::newRow("marking") << QByteArray("marking") << QByteArray("47\u200F")
                             << QByteArray("<U+200F>");
    QTest::newRow("target") << QByteArray("target") << QByteArray("1k\u202E")
                            << QByteArray("<U+202E>");
    QTest::newRow("range") << QByteArray("range") << QByteArray("1k-2\u2067k")
                           << QByteArray("<U+2067>");
    QTest::newRow("stock") << QByteArray("stock") << QByteArray("10 4k7\u200B")
                           << QByteArray("<U+200B>");
    // A ratio refusal quotes the whole text, so the expected fragment here is longer than in the
    // other rows.
    QTest::newRow("ratio with a control") << QByteArray("ratio") << QByteArray("0.5\x07")
                                          << QByteArray("\u201C0.5<U+0007>\u201D is not a ratio");
    QTest::newRow("ratio with an override")
        << QByteArray("ratio") << QByteArray("0.5\u202E") << QByteArray("<U+202E>");
    QTest::newRow("voltage") << QByteArray("voltage") << QByteArray("5\u2028V")
                             << QByteArray("<U+2028>");
}

// No refusal passes an invisible character on; each shows it written out.
void TestQuoting::refusalsQuote()
{
    QFETCH(QByteArray, reader);
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, shown);
    const std::string refusal = Refusal(reader, View(text));
    // An empty refusal would make both checks below meaningless, so it is rejected first.
    QVERIFY2(!refusal.empty(), "refused");
    QVERIFY2(QuotesAsItself(refusal), refusal.c_str());
    QVERIFY2(QByteArray::fromStdString(refusal).contains(shown), refusal.c_str());
}

QTEST_APPLESS_MAIN(TestQuoting)
#include "tst_quoting.moc"
