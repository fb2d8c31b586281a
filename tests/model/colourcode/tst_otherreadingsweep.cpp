// SPDX-License-Identifier: MIT
// The list of other readings over every selection the pickers can show: its
// rules, and against a listing written out the long way.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QTest>

#include <boost/multiprecision/cpp_int.hpp>

#include "model/colourcode/colortable.h"
#include "model/colourcode/otherreadings.h"
#include "model/series/eseries.h"
#include "tests/model/colourcode/selections.h"
#include "tests/shared/sweep.h"

using veskarn::TOtherKind;
using veskarn::TOtherReading;
using veskarn::TSelection;
using veskarn::tests::TSweep;
using namespace testselections;

namespace {

// Under the sanitizers each row checks about one selection in this many
// (tests/shared/sweep.h): some thousands of each tolerance, every band count.
constexpr std::uint32_t SampleOneIn = 20;

// The pairs people confuse, written out again apart from the model's table.
const std::vector<std::pair<QByteArray, QByteArrayList>>& LookAlikePairs()
{
    // Built once on first call and reused; every pair is listed from both sides (Brown names Red
    // and Red names Brown), so a look-alike of a look-alike leads back to the start.
    static const std::vector<std::pair<QByteArray, QByteArrayList>> pairs{
        {"Black", {"Brown"}},
        {"Brown", {"Black", "Red", "Orange"}},
        {"Red", {"Brown", "Orange"}},
        {"Orange", {"Brown", "Red", "Yellow"}},
        {"Yellow", {"Orange", "Gold"}},
        {"Green", {"Blue"}},
        {"Blue", {"Green", "Purple"}},
        {"Purple", {"Blue", "Gray"}},
        {"Gray", {"Purple", "Silver", "White"}},
        {"White", {"Gray", "Silver"}},
        {"Gold", {"Yellow"}},
        {"Silver", {"Gray", "White"}},
    };
    return pairs;
}

// The value in hundredths of an ohm: at most 999 × 10^11.
std::int64_t Hundredths(const TSelection& s)
{
    // The first two bands, and the third when present, are read as decimal digits; for example
    // Yellow, Purple, None gives 47.
    std::int64_t value = 10 * s[0] + s[1];
    if (s[2] != None)
        value = 10 * value + s[2];
    // Codes up to 9 scale by that power of ten, and higher codes divide: 10 gives -1 and 11 gives
    // -2. The extra 2 converts ohms to hundredths, so Yellow, Purple, None, Red gives exponent 4
    // and 470000 hundredths (4.7K), and with code 11 the exponent is 0, the loop does not run, and
    // 47 means 0.47 ohm.
    const int exponent = (s[3] <= 9 ? s[3] : 9 - s[3]) + 2;
    for (int i = 0; i < exponent; ++i)
        value *= 10;
    return value;
}

using TBig = boost::multiprecision::int128_t;

// larger / smaller of two values, as a fraction; zero against anything but
// zero lies beyond every ratio.
struct TFraction {
    TBig numerator;
    TBig denominator;
};

// The larger value always goes on top, so the order of a and b does not matter and every finite
// ratio is at least 1. Two zeros give 1/1. One zero gives 1/0, which Less ranks above every finite
// ratio, because x/y against 1/0 compares x·0 < 1·y.
TFraction Ratio(std::int64_t a, std::int64_t b)
{
    if (a == 0 || b == 0)
        return a == b ? TFraction{1, 1} : TFraction{1, 0};
    return {std::max(a, b), std::min(a, b)};
}

// Compares the fractions by cross-multiplying, which keeps the order because no denominator is
// negative. The products of values near 999 × 10^11 overflow 64 bits, so the fractions are held in
// 128 bits.
bool Less(const TFraction& a, const TFraction& b)
{
    return a.numerator * b.denominator < b.numerator * a.denominator;
}

// Converts the slot-5 colour to its picker position, takes the series for that tolerance, and
// checks the four value bands against it.
bool Standard(const TSelection& s)
{
    const int position = veskarn::PickerPosition(5, s[4]);
    return veskarn::InSeries(veskarn::SeriesForTolerance(position), {s[0], s[1], s[2], s[3]});
}

// What makers print, written out again: no leading Black, 0.1 ohm to 100M,
// and the tolerance bands parts of that many bands carry.
bool Plausible(const TSelection& s)
{
    // A band count of 0 marks a selection the pickers cannot show. Counts other than 4 and 5 or
    // more pass without any tolerance check.
    const int bands = veskarn::BandCount(s);
    if (bands == 0 || s[0] == CodeNamed("Black"))
        return false;
    const std::int64_t hundredths = Hundredths(s);
    // 10 hundredths is 0.1 ohm and 10'000'000'000 hundredths is 100M, both ends included.
    if (hundredths < 10 || hundredths > 10'000'000'000)
        return false;
    const QByteArray tolerance(veskarn::ColorName(s[4]).data());
    if (bands == 4)
        return QByteArrayList{"Brown", "Red", "Gold", "Silver"}.contains(tolerance);
    if (bands >= 5)
        return QByteArrayList{"Brown", "Red", "Green", "Blue", "Purple", "Gray", "Gold"}.contains(
            tolerance);
    return true;
}

struct TExpected {
    TSelection selection;
    TOtherKind kind;
};

// The list written out the long way: every part the pickers can show that
// reads as this one from the other end, found by looking it up; every
// selection one pair away; then standard ones first, nearest first, and cut.
class TBruteForce {
public:
    // FirstFailure walks every selection, and this callback always returns nullptr, so the walk
    // never stops early. A multimap keeps every selection that shares a sequence of colours in
    // use.
    TBruteForce()
    {
        FirstFailure([this](const TSelection& s) -> const char* {
            if (veskarn::BandCount(s) != 0)
                m_byColours.emplace(InUse(s), s);
            return nullptr;
        });
    }

    std::vector<TExpected> List(const TSelection& selection) const
    {
        std::vector<TExpected> list;
        // Reading from the other end means the same colours in the opposite order, so the lookup
        // key is this selection's colours in use, reversed.
        std::vector<TColorCode> reversed = InUse(selection);
        std::reverse(reversed.begin(), reversed.end());
        const auto found = m_byColours.equal_range(reversed);
        for (auto it = found.first; it != found.second; ++it)
            if (it->second != selection && veskarn::BandCount(selection) != 0
                && veskarn::BandCount(it->second) == veskarn::BandCount(selection))
                list.push_back({it->second, TOtherKind::Reversed});

        struct TAlike {
            TSelection selection;
            bool standard;
            TFraction ratio;
        };
        const std::int64_t value = Hundredths(selection);
        std::vector<TAlike> alikes;
        // Slots are visited 0 to 4 and the look-alikes in list order. This order of insertion is
        // what the stable sort falls back on when entries tie.
        for (std::size_t slot = 0; slot < 5; ++slot) {
            if (selection[slot] == None)
                continue;
            const QByteArray from(veskarn::ColorName(selection[slot]).data());
            for (const auto& [colour, alike] : LookAlikePairs()) {
                if (colour != from)
                    continue;
                for (const QByteArray& name : alike) {
                    const TColorCode to = CodeNamed(name);
                    // SlotOffers counts slots from 1, so a look-alike the picker for that slot
                    // cannot show is never proposed.
                    if (!veskarn::SlotOffers(static_cast<int>(slot) + 1, to))
                        continue;
                    TSelection changed = selection;
                    changed[slot] = to;
                    alikes.push_back(
                        {changed, Standard(changed), Ratio(value, Hundredths(changed))});
                }
            }
        }
        // Standard values come first, then the ratio against the original value, smallest first.
        // For example, 1K changed to 10K (ratio 10) sorts after 1K changed to 2K (ratio 2).
        std::stable_sort(alikes.begin(), alikes.end(), [](const TAlike& a, const TAlike& b) {
            if (a.standard != b.standard)
                return a.standard;
            return Less(a.ratio, b.ratio);
        });
        const auto standard = std::count_if(alikes.begin(), alikes.end(),
                                            [](const TAlike& alike) { return alike.standard; });
        // Once three or more standard look-alikes exist, every non-standard one is dropped.
        // Otherwise every look-alike is kept. The reversed reading was pushed first, so it stays
        // ahead of all of them.
        for (const TAlike& alike : alikes)
            if (alike.standard || standard < 3)
                list.push_back({alike.selection, TOtherKind::LookAlike});
        // A stable partition moves the plausible entries to the front and keeps the order inside
        // each group, so the cut to eight drops unlikely entries first.
        std::stable_partition(list.begin(), list.end(),
                              [](const TExpected& other) { return Plausible(other.selection); });
        if (list.size() > 8)
            list.resize(8);
        return list;
    }

private:
    // Keyed by the colours in use, in band order, and holds every selection with a nonzero band
    // count.
    std::multimap<std::vector<TColorCode>, TSelection> m_byColours;
};

}  // namespace

class TestOtherReadingSweep : public QObject {
    Q_OBJECT

private slots:
    void listHoldsTheRules_data();
    void listHoldsTheRules();
    void listMatchesBruteForce_data();
    void listMatchesBruteForce();
};

// A row for each tolerance band keeps each row well inside the test
// runner's time limit under the sanitizers.
void TestOtherReadingSweep::listHoldsTheRules_data()
{
    // Adds one row for each colour that slot 5 offers. The row is named after the colour and
    // carries its code.
    QTest::addColumn<int>("tolerance");
    for (TColorCode code = 0; code < veskarn::ColorCount; ++code)
        if (veskarn::SlotOffers(5, code))
            QTest::newRow(veskarn::ColorName(code).data()) << code;
}

void TestOtherReadingSweep::listHoldsTheRules()
{
    QFETCH(int, tolerance);
    TSweep sweep(SampleOneIn, static_cast<std::uint32_t>(tolerance));
    // The callback returns a message for the first broken rule, or nullptr to go on. FirstFailure
    // returns that message, which is empty when every selection passes. The trailing {tolerance}
    // is handed to FirstFailure along with the callback.
    const QByteArray failure = FirstFailure(
        [&sweep](const TSelection& s) -> const char* {
            if (!sweep.Takes())
                return nullptr;
            const std::vector<TOtherReading> list = veskarn::OtherReadings(s);
            if (list.size() > 8)
                return "more than 8";
            const std::int64_t value = Hundredths(s);
            int standardLookAlikes = 0;
            const TOtherReading* previous = nullptr;
            // This is the index of the first unlikely entry, or list.size() when every entry is
            // plausible. The plausible entries must form exactly this prefix.
            const auto firstUnlikely = static_cast<std::size_t>(
                std::find_if(list.begin(), list.end(),
                             [](const TOtherReading& other) { return !other.plausible; })
                - list.begin());
            for (std::size_t i = 0; i < list.size(); ++i) {
                const TOtherReading& other = list[i];
                if (!veskarn::IsValidSelection(other.selection)
                    || other.positions != veskarn::PickerPositions(other.selection))
                    return "a selection the pickers cannot show";
                if (other.plausible != Plausible(other.selection))
                    return "misjudged as likely or unlikely";
                if (other.plausible != (i < firstUnlikely))
                    return "a likely reading after an unlikely one";
                if (i == firstUnlikely)
                    previous = nullptr;  // the same order again among the unlikely
                if (other.kind == TOtherKind::Reversed) {
                    // Each group is ordered on its own, so the reversed reading may head the
                    // plausible group or the unlikely group, but it may appear nowhere else.
                    if (i != 0 && i != firstUnlikely)
                        return "the other end not first";
                    if (veskarn::ReversedSelection(s) != other.selection)
                        return "the other end misread";
                    continue;
                }
                int changed = 0;
                for (std::size_t k = 0; k < s.size(); ++k)
                    changed += s[k] != other.selection[k] ? 1 : 0;
                // other.slot counts from 1, so it is shifted to index s.
                const auto slot = static_cast<std::size_t>(other.slot) - 1;
                if (changed != 1 || s[slot] != other.from || other.selection[slot] != other.to)
                    return "a look-alike changes other than one band";
                if (!veskarn::SlotOffers(other.slot, other.to))
                    return "a look-alike its picker does not offer";
                // previous is only set by look-alikes, so the reversed entry never takes part in
                // these ordering checks.
                if (previous != nullptr) {
                    if (other.standard && !previous->standard)
                        return "a standard look-alike after one that is not";
                    if (other.standard == previous->standard
                        && Less(Ratio(value, Hundredths(other.selection)),
                                Ratio(value, Hundredths(previous->selection))))
                        return "a nearer look-alike after a farther one";
                }
                standardLookAlikes += other.standard ? 1 : 0;
                previous = &other;
            }
            // Standard look-alikes sort ahead of non-standard ones, so the last look-alike checked
            // being non-standard means at least one non-standard entry survived. With three or
            // more standard entries in the list, none should have.
            if (previous != nullptr && !previous->standard && standardLookAlikes >= 3)
                return "others beside three standard look-alikes";
            return nullptr;
        },
        {tolerance});
    qInfo("%s", sweep.Summary().constData());
    QVERIFY2(failure.isEmpty(), failure.constData());
}

// Brown (±1 %) is a digit colour too, so the other end can read it; Gold
// (±5 %) never can.
void TestOtherReadingSweep::listMatchesBruteForce_data()
{
    QTest::addColumn<int>("tolerance");
    QTest::newRow("Brown") << CodeNamed("Brown");
    QTest::newRow("Gold") << CodeNamed("Gold");
}

void TestOtherReadingSweep::listMatchesBruteForce()
{
    QFETCH(int, tolerance);
    // Static, so the index over every selection is built once and shared by both rows rather than
    // rebuilt for each one.
    static const TBruteForce bruteForce;
    TSweep sweep(SampleOneIn, static_cast<std::uint32_t>(tolerance));
    const QByteArray failure = FirstFailure(
        [&sweep](const TSelection& s) -> const char* {
            if (!sweep.Takes())
                return nullptr;
            const std::vector<TExpected> expected = bruteForce.List(s);
            const std::vector<TOtherReading> actual = veskarn::OtherReadings(s);
            // Each entry is compared by position, so order counts as much as content. The expected
            // standard flag is computed again here, because TExpected does not carry it.
            if (expected.size() != actual.size())
                return "a list of another length";
            for (std::size_t i = 0; i < actual.size(); ++i)
                if (actual[i].selection != expected[i].selection
                    || actual[i].kind != expected[i].kind
                    || actual[i].standard != Standard(expected[i].selection))
                    return "another reading in the list";
            return nullptr;
        },
        {tolerance});
    qInfo("%s", sweep.Summary().constData());
    QVERIFY2(failure.isEmpty(), failure.constData());
}

// Generates a main function that runs the test without creating a Qt application object.
QTEST_APPLESS_MAIN(TestOtherReadingSweep)
#include "tst_otherreadingsweep.moc"
