// SPDX-License-Identifier: MIT
#include <QTest>

#include "model/colourcode/colortable.h"

using namespace veskarn;

// Each private slot is one test, run in declaration order; a slot with a _data partner runs once
// per row that partner adds, and the row's columns are read back with QFETCH.
class TestColorTable : public QObject {
    Q_OBJECT

private slots:
    void listsFollowTheSlotSets_data();
    void listsFollowTheSlotSets();
    void captions_data();
    void captions();
    void noCaptionHasAnAmpersand();
    void defaultEntries_data();
    void defaultEntries();
    void lookupsOutsideTheTable();
};

// Each row gives a slot, numbered from 1, and the codes its picker lists in picker order, so a
// reordering fails here as surely as a missing code.
void TestColorTable::listsFollowTheSlotSets_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QList<int>>("codes");
    QTest::newRow("slot 1: digits") << 1 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    QTest::newRow("slot 2: digits") << 2 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    QTest::newRow("slot 3: digits and None") << 3 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12};
    QTest::newRow("slot 4: multipliers") << 4 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    QTest::newRow("slot 5: tolerances, no 0 3 4 9")
        << 5 << QList<int>{1, 2, 5, 6, 7, 8, 10, 11, 12};
    QTest::newRow("slot 6: temperature, no 0 or 5..11") << 6 << QList<int>{1, 2, 3, 4, 12};
}

// The built list must match the row in order. The sweep from -1 to ColorCount inclusive also
// covers one value past each end of the code range, so SlotOffers must agree with the list for
// every code and reject both outsiders.
void TestColorTable::listsFollowTheSlotSets()
{
    QFETCH(int, slot);
    QFETCH(QList<int>, codes);
    const TBandLists lists = BuildBandLists();
    QList<int> actual;
    // Slots count from 1 and the lists from 0, hence slot - 1 throughout.
    for (const TBandEntry& entry : lists[static_cast<std::size_t>(slot - 1)])
        actual << entry.code;
    QCOMPARE(actual, codes);
    for (int code = -1; code <= ColorCount; ++code)
        QCOMPARE(SlotOffers(slot, code), codes.contains(code));
}

// Position is the index within that slot's list, not the colour code. Slot 3 lists the ten digits
// and then None, so position 10 is None. Slot 5 offers no Black, so position 0 is Brown. None
// keeps its bracketed prefix in slot 5, where it means 20 %.
void TestColorTable::captions_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("caption");
    QTest::newRow("first digit") << 1 << 0 << "[0] Black";
    QTest::newRow("Purple, not Violet") << 2 << 7 << "[7] Purple";
    QTest::newRow("Gray, not Grey") << 1 << 8 << "[8] Gray";
    QTest::newRow("third digit") << 3 << 9 << "[9] White";
    QTest::newRow("third digit None has no prefix") << 3 << 10 << "None";
    QTest::newRow("multiplier x10^0") << 4 << 0 << "[x10^0] Black";
    QTest::newRow("multiplier x10^9") << 4 << 9 << "[x10^9] White";
    QTest::newRow("divider Gold") << 4 << 10 << "[/10^1] Gold";
    QTest::newRow("divider Silver") << 4 << 11 << "[/10^2] Silver";
    QTest::newRow("tolerance 1%") << 5 << 0 << QString::fromUtf8("[\u00B11% - F] Brown");
    QTest::newRow("tolerance 2%") << 5 << 1 << QString::fromUtf8("[\u00B12% - G] Red");
    QTest::newRow("tolerance 0.5%") << 5 << 2 << QString::fromUtf8("[\u00B10.5% - D] Green");
    QTest::newRow("tolerance 0.25%") << 5 << 3 << QString::fromUtf8("[\u00B10.25% - C] Blue");
    QTest::newRow("tolerance 0.1%") << 5 << 4 << QString::fromUtf8("[\u00B10.1% - B] Purple");
    QTest::newRow("tolerance 0.05%") << 5 << 5 << QString::fromUtf8("[\u00B10.05% - A] Gray");
    QTest::newRow("tolerance 5%") << 5 << 6 << QString::fromUtf8("[\u00B15% - J] Gold");
    QTest::newRow("tolerance 10%") << 5 << 7 << QString::fromUtf8("[\u00B110% - K] Silver");
    QTest::newRow("tolerance 20%") << 5 << 8 << QString::fromUtf8("[\u00B120% - M] None");
    QTest::newRow("temperature 100 ppm") << 6 << 0 << QString::fromUtf8("[100 ppm/C\u00B0] Brown");
    QTest::newRow("temperature 50 ppm") << 6 << 1 << QString::fromUtf8("[50 ppm/C\u00B0] Red");
    QTest::newRow("temperature 15 ppm") << 6 << 2 << QString::fromUtf8("[15 ppm/C\u00B0] Orange");
    QTest::newRow("temperature 25 ppm") << 6 << 3 << QString::fromUtf8("[25 ppm/C\u00B0] Yellow");
    QTest::newRow("temperature None has no prefix") << 6 << 4 << "None";
}

void TestColorTable::captions()
{
    QFETCH(int, slot);
    QFETCH(int, position);
    QFETCH(QString, caption);
    const TBandLists lists = BuildBandLists();
    // at() rather than [] so a position past the list's end throws instead of reading out of
    // bounds.
    const std::string& actual =
        lists[static_cast<std::size_t>(slot - 1)].at(static_cast<std::size_t>(position)).caption;
    QCOMPARE(QString::fromStdString(actual), caption);
}

// Walks every caption of every slot; a failing caption is itself the failure message.
void TestColorTable::noCaptionHasAnAmpersand()
{
    for (const auto& list : BuildBandLists())
        for (const TBandEntry& entry : list)
            QVERIFY2(entry.caption.find('&') == std::string::npos, entry.caption.c_str());
}

// The code each picker starts on.
void TestColorTable::defaultEntries_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("code");
    QTest::newRow("slot 1 Black") << 1 << 0;
    QTest::newRow("slot 2 Black") << 2 << 0;
    QTest::newRow("slot 3 None") << 3 << 12;
    QTest::newRow("slot 4 Black") << 4 << 0;
    QTest::newRow("slot 5 Gold") << 5 << 10;
    QTest::newRow("slot 6 None") << 6 << 12;
}

// The default is reached two ways, through DefaultPositions indexed into the built list and
// through DefaultCode. Reordering a list therefore needs DefaultPositions changed to match.
void TestColorTable::defaultEntries()
{
    QFETCH(int, slot);
    QFETCH(int, code);
    const TBandLists lists = BuildBandLists();
    const auto position =
        static_cast<std::size_t>(DefaultPositions[static_cast<std::size_t>(slot - 1)]);
    QCOMPARE(lists[static_cast<std::size_t>(slot - 1)].at(position).code, code);
    QCOMPARE(DefaultCode(slot), code);
}

// ColorName gives an empty view for -1 and for ColorCount, which brackets the valid codes, yet
// clNone still has a name. Slots 0 and 7, just outside 1 to 6, have an empty colour set.
void TestColorTable::lookupsOutsideTheTable()
{
    QCOMPARE(ColorName(-1), std::string_view());
    QCOMPARE(ColorName(ColorCount), std::string_view());
    QCOMPARE(ColorName(clNone), std::string_view("None"));
    QCOMPARE(SlotColorSet(0), TColorSet{0});
    QCOMPARE(SlotColorSet(7), TColorSet{0});
    QVERIFY(!SlotOffers(1, 1000));
    // The body colour stands in for "no band".
    QVERIFY((ColorTable[clNone].colour == TRgb{170, 120, 80}));
}

// Builds a main that runs the tests without creating an application object. The moc include
// supplies the meta-object code for the Q_OBJECT class declared in this file.
QTEST_APPLESS_MAIN(TestColorTable)
#include "tst_colortable.moc"
