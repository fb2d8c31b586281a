// SPDX-License-Identifier: MIT
#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <QTest>

#include "model/colourcode/colortable.h"
#include "model/colourcode/otherreadings.h"
#include "model/colourcode/reading.h"
#include "tests/model/colourcode/selections.h"

using veskarn::TOtherKind;
using veskarn::TOtherReading;
using veskarn::TSelection;
using namespace testselections;

// Data-driven slots run once per row of their _data partner. The sweeps rely on FirstFailure from
// selections.h to visit every selection the pickers can show.
class TestOtherReadings : public QObject {
    Q_OBJECT

private slots:
    void positionsFollowThePickers();
    void reversalIsItsOwnInverse();
    void cases_data();
    void cases();
    void sentence_data();
    void sentence();
    void unlikelyReadingsNeverLead();
};

// PickerPosition and CodeAtPosition must invert each other on every entry of every built list.
// CodeAtPosition gives an empty result at -1 and one past the end, and PickerPosition gives -1 for
// a code the slot does not list.
void TestOtherReadings::positionsFollowThePickers()
{
    const veskarn::TBandLists lists = veskarn::BuildBandLists();
    for (int slot = 1; slot <= veskarn::SlotCount; ++slot) {
        const std::vector<veskarn::TBandEntry>& list = lists[static_cast<std::size_t>(slot - 1)];
        for (std::size_t i = 0; i < list.size(); ++i) {
            QCOMPARE(veskarn::PickerPosition(slot, list[i].code), static_cast<int>(i));
            QCOMPARE(veskarn::CodeAtPosition(slot, static_cast<int>(i)), list[i].code);
        }
        QVERIFY(!veskarn::CodeAtPosition(slot, static_cast<int>(list.size())));
        QVERIFY(!veskarn::CodeAtPosition(slot, -1));
    }
    QCOMPARE(veskarn::PickerPosition(1, None), -1);
    QCOMPARE(veskarn::PickerPosition(5, 0), -1);  // no Black tolerance
    // SelectionAt takes one picker position per slot. Here slot 3 position 10 is None, slot 5
    // position 6 is Gold and slot 6 position 4 is None, leaving the four bands Black Black Black
    // Gold. Slot 3 lists eleven entries, so its position 11 gives no selection.
    QCOMPARE(veskarn::SelectionAt({0, 0, 10, 0, 6, 4}), Part("Black Black Black Gold"));
    QVERIFY(!veskarn::SelectionAt({0, 0, 11, 0, 6, 4}));
    // No picker shows a Black tolerance: nothing to read, rather than a guess.
    const TSelection blackTolerance{1, 0, None, 2, 0, None};
    // Slot 5 does not list code 0, so the selection is invalid, and both the list and the sentence
    // come back empty.
    QVERIFY(!veskarn::IsValidSelection(blackTolerance));
    QVERIFY(veskarn::OtherReadings(blackTolerance).empty());
    QVERIFY(veskarn::OtherReadingSentence(blackTolerance, ".").empty());
}

// Every reversible selection the pickers can show must reverse to one they can show, with the same
// band count, and reverse back to itself. The lambda counts the reversible ones by reference so
// that a sweep finding almost none cannot pass.
void TestOtherReadings::reversalIsItsOwnInverse()
{
    int reversible = 0;
    const QByteArray failure = FirstFailure([&reversible](const TSelection& s) -> const char* {
        const std::optional<TSelection> reversed = veskarn::ReversedSelection(s);
        // A selection with no reversal is skipped rather than failed.
        if (!reversed)
            return nullptr;
        ++reversible;
        if (!veskarn::IsValidSelection(*reversed))
            return "reads as a selection the pickers cannot show";
        if (veskarn::BandCount(*reversed) != veskarn::BandCount(s))
            return "changes the number of bands";
        if (veskarn::ReversedSelection(*reversed) != s)
            return "does not read back";
        return nullptr;
    });
    // On failure the message names the first selection's colours and the reason.
    QVERIFY2(failure.isEmpty(), failure.constData());
    // Nearly every three-band part reads from either end; the tolerance and
    // temperature bands rule out most others.
    QVERIFY(reversible > 10000);
    // Read from the other end, Gold would become the first digit, which slot 1 does not offer.
    QVERIFY(!veskarn::ReversedSelection(Part("Black Black Black Gold")));
    // A temperature band on a part with no tolerance band is no layout a part
    // is read in.
    TSelection odd = Part("Brown Black Red");
    odd[5] = CodeNamed("Brown");
    QCOMPARE(veskarn::BandCount(odd), 0);
    QVERIFY(!veskarn::ReversedSelection(odd));
}

// Each row gives a part's colours top first, the colours read from its other end, and the leading
// menu texts of OtherReadings in order. Only that prefix is compared, so the list may run longer.
void TestOtherReadings::cases_data()
{
    QTest::addColumn<QByteArray>("part");
    QTest::addColumn<QByteArray>("otherEnd");  // empty: none
    QTest::addColumn<QStringList>("entries");  // the list's first entries

    QTest::newRow("five bands read from the tolerance end")
        << QByteArray("Brown Black Black Red Brown") << QByteArray("Brown Red Black Black Brown")
        << QStringList{
               u"Other end: 120 Ω ±1% (Brown, Red, Black, Black, Brown) – not in E96"_qs,
               u"Band 5 Red, not Brown: 10K Ω ±2% – standard E48"_qs,
               u"Band 2 Brown, not Black: 11K Ω – standard E96"_qs,
           };
    QTest::newRow("4.6K is 4.7K with a purple band")
        << QByteArray("Yellow Blue Red Gold") << QByteArray()
        << QStringList{
               u"Band 2 Purple, not Blue: 4.7K Ω – standard E24"_qs,
               u"Band 1 Orange, not Yellow: 3.6K Ω – standard E24"_qs,
               // fewer than three standard: the nearest others follow
               u"Band 2 Green, not Blue: 4.5K Ω – not in E24"_qs,
               u"Band 3 Brown, not Red: 460 Ω – not in E24"_qs,
               u"Band 3 Orange, not Red: 46K Ω – not in E24"_qs,
           };
    QTest::newRow("gold cannot be a first digit")
        << QByteArray("Black Black Black Gold") << QByteArray()
        << QStringList{u"Band 1 Brown, not Black: 10 Ω – standard E24"_qs};
    QTest::newRow("three bands") << QByteArray("Red Red Brown") << QByteArray("Brown Red Red")
                                 << QStringList{
                                        u"Other end: 1.2K Ω ±20% (Brown, Red, Red) – not in E6"_qs,
                                        u"Band 3 Black, not Brown: 22 Ω – standard E6"_qs,
                                    };
    QTest::newRow("six bands: the temperature band becomes the first digit")
        << QByteArray("Red Red Brown Black Brown Brown")
        << QByteArray("Brown Brown Black Brown Red Red")
        << QStringList{
               u"Other end: 1.1K Ω ±2% (Brown, Brown, Black, Brown, Red, Red) – standard E48"_qs,
               u"Band 1 Brown, not Red: 121 Ω – standard E96"_qs,
               u"Band 4 Brown, not Black: 2.21K Ω – standard E96"_qs,
               u"Band 5 Red, not Brown: 221 Ω ±2% – not in E48"_qs,
           };
    // 11G, with a Blue tolerance band: no maker marks a part so
    QTest::newRow("an unlikely other end goes last")
        << QByteArray("Blue Gray Black Brown Brown") << QByteArray()
        << QStringList{u"Band 3 Brown, not Black: 6.81K Ω – standard E96"_qs};
    QTest::newRow("a leading Black is unlikely")
        << QByteArray("White Brown Black") << QByteArray()
        << QStringList{u"Band 2 Red, not Brown: 92 Ω – not in E6"_qs};
    QTest::newRow("the same from either end lists no other end")
        << QByteArray("Brown Black Brown") << QByteArray()
        << QStringList{u"Band 3 Black, not Brown: 10 Ω – standard E6"_qs};
}

// Checks the expected prefix and that exactly the entries that are not plausible end in
// "(unlikely)". It then checks the reversed entry's colours, its change text, and that its reading
// is ComputeReading's own.
void TestOtherReadings::cases()
{
    QFETCH(QByteArray, part);
    QFETCH(QByteArray, otherEnd);
    QFETCH(QStringList, entries);

    const TSelection selection = Part(part);
    const std::vector<TOtherReading> list = veskarn::OtherReadings(selection);
    // The list must be at least as long as the prefix for the indexing below to stay in range.
    QVERIFY(list.size() >= static_cast<std::size_t>(entries.size()));
    for (qsizetype i = 0; i < entries.size(); ++i)
        QCOMPARE(QString::fromStdString(list[static_cast<std::size_t>(i)].menuText), entries.at(i));

    for (const TOtherReading& other : list)
        QCOMPARE(QString::fromStdString(other.menuText).endsWith(u" (unlikely)"_qs),
                 !other.plausible);
    // Only the front is examined, so a reversal placed later, as in the row where an unlikely
    // other end goes last, counts here as no other end.
    const bool reversed = !list.empty() && list.front().kind == TOtherKind::Reversed;
    QCOMPARE(reversed, !otherEnd.isEmpty());
    if (!reversed)
        return;
    const TOtherReading& other = list.front();
    QCOMPARE(Names(other.selection), otherEnd);
    QCOMPARE(QByteArray::fromStdString(other.change), QByteArray("read from the other end"));
    // The texts are the reading's own, with the window's separator.
    const veskarn::TReading reading =
        veskarn::ComputeReading(other.selection[0], other.selection[1], other.selection[2],
                                other.selection[3], other.tolerancePosition, ",");
    // Both sides use ",", so a separator that OtherReadings fails to pass through to the reading
    // shows up as a mismatch.
    QCOMPARE(veskarn::OtherReadings(selection, ",").front().reading, reading);
}

// Each row gives a part and the exact sentence for it with "." as the separator; an empty string
// means the sentence is empty.
void TestOtherReadings::sentence_data()
{
    QTest::addColumn<QByteArray>("part");
    QTest::addColumn<QString>("sentence");

    QTest::newRow("a look-alike is standard")
        << QByteArray("Yellow Blue Red Gold")
        << u"Band 2 Purple instead of Blue reads 4.7K, a standard value."_qs;
    // Band 2 Brown instead of Red reads 100, with a leading Black: unlikely
    QTest::newRow("the other end comes first")
        << QByteArray("Black Red Red")
        << u"Read from the other end, it is 22 ±20%, a standard value."_qs;
    QTest::newRow("an unlikely other end is not named")
        << QByteArray("Blue Gray Black Brown Brown")
        << u"Band 3 Brown instead of Black reads 6.81K, a standard value."_qs;
    QTest::newRow("a standard value needs none")
        << QByteArray("Yellow Purple Red Gold") << QString();
    QTest::newRow("a zero-ohm link is no misread value")
        << QByteArray("Black Black Black Gold") << QString();
    QTest::newRow("another tolerance names its series")
        << QByteArray("Brown Black Red Black Red")
        << u"Band 5 Brown instead of Red reads 102 ±1%, a standard E96 value."_qs;
    QTest::newRow("nothing standard to tell")
        << QByteArray("White White White White Gray") << QString();
}

// Compares the whole text, wording and punctuation included.
void TestOtherReadings::sentence()
{
    QFETCH(QByteArray, part);
    QFETCH(QString, sentence);
    QCOMPARE(QString::fromStdString(veskarn::OtherReadingSentence(Part(part), ".")), sentence);
}

// Every E24 value at ±1% and ±5%, in four and in five bands: an unlikely
// reading is never listed before a likely one, nor named in the sentence.
void TestOtherReadings::unlikelyReadingsNeverLead()
{
    // Each value's tens and units are the first two digit codes, so 47 gives Yellow Purple.
    constexpr std::array<int, 24> E24{10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30,
                                      33, 36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91};
    int parts = 0;
    // Brown and Gold are the ±1 % and ±5 % tolerance bands.
    for (const QByteArray tolerance : {"Brown", "Gold"}) {
        for (const int value : E24) {
            // Every code is tried as the multiplier, and the ones slot 4 does not offer are
            // skipped below.
            for (TColorCode multiplier = 0; multiplier < veskarn::ColorCount; ++multiplier) {
                for (const bool five : {false, true}) {
                    // A five-band part gets Black as its third digit, so 47 is read as the digits
                    // 4, 7, 0 and the multiplier is shifted by one power of ten.
                    TSelection part{value / 10, value % 10,           five ? 0 : None,
                                    multiplier, CodeNamed(tolerance), None};
                    if (!veskarn::IsValidSelection(part))
                        continue;
                    ++parts;
                    const std::vector<TOtherReading> list = veskarn::OtherReadings(part);
                    const auto firstUnlikely =
                        std::find_if(list.begin(), list.end(),
                                     [](const TOtherReading& other) { return !other.plausible; });
                    // Nothing plausible may follow the first unlikely entry, which means the list
                    // holds every likely entry before any unlikely one.
                    QVERIFY(std::none_of(firstUnlikely, list.end(), [](const TOtherReading& other) {
                        return other.plausible;
                    }));
                    const QString sentence =
                        QString::fromStdString(veskarn::OtherReadingSentence(part, "."));
                    for (auto other = firstUnlikely; other != list.end(); ++other) {
                        // Rebuilds how the sentence would name each unlikely entry: "other end"
                        // for a reversal, otherwise the entry's change text with its first
                        // character replaced by "B", the form the sentences open with, as in "Band
                        // 2 Purple instead of Blue".
                        const QString told = other->kind == TOtherKind::Reversed
                            ? u"other end"_qs
                            : QString::fromStdString(other->change).replace(0, 1, u"B"_qs);
                        QVERIFY2(!sentence.contains(told), qPrintable(sentence));
                    }
                }
            }
        }
    }
    // Slot 4 offers codes 0 to 11, so exactly twelve multipliers pass for each value, giving 2 ×
    // 24 × 12 × 2 = 1152. A selection rejected for any other reason would lower the count.
    QCOMPARE(parts, 2 * 24 * 12 * 2);
}

// Builds a main that runs these tests without creating an application object.
QTEST_APPLESS_MAIN(TestOtherReadings)
#include "tst_otherreadings.moc"
