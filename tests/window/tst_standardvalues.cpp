// SPDX-License-Identifier: MIT
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include "tests/window/valuetesting.h"
#include "window/unit1.h"
#include "window/valuecommands.h"

using namespace veskarn;
using namespace veskarn::tests;

namespace {

using Codes = std::array<int, SlotCount>;

// Sets the window to the value the way a user would: pasting it.
bool Paste(TfrmVeskarn& window, const QString& value)
{
    // Goes through the system clipboard; PasteValue's result says whether the text was taken as a
    // value.
    QGuiApplication::clipboard()->setText(value);
    return window.Commands()->PasteValue();
}

}  // namespace

// What the window says about standard values, and stepping through them.
class TestStandardValues : public QObject {
    Q_OBJECT

private slots:
    void valueTextSaysWhetherStandard_data();
    void valueTextSaysWhetherStandard();
    void sentenceFollowsEveryChange();
    void stepping_data();
    void stepping();
    void steppingStopsAtTheEnds_data();
    void steppingStopsAtTheEnds();
    void pictureReadsItsBands_data();
    void pictureReadsItsBands();
};

void TestStandardValues::valueTextSaysWhetherStandard_data()
{
    QTest::addColumn<QString>("value");
    // Codes are picked by hand after the paste, so the tolerance row overrides whatever the paste
    // selected.
    QTest::addColumn<Codes>("picked");  // picked by hand after the value
    QTest::addColumn<QStringList>("says");
    // Each string must appear somewhere in the sentence: 4.7K at 5% is in E24 and also in E6, E12
    // and E192.
    QTest::newRow("4.7K at 5%") << "4.7K" << Codes{Keep, Keep, Keep, Keep, Gold, Keep}
                                << QStringList{"Standard E24", "E6", "E12", "E192"};
    // Off the series, the sentence names the standard values on either side.
    QTest::newRow("4.8K at 5%") << "4.8K" << Codes{Keep, Keep, Keep, Keep, Gold, Keep}
                                << QStringList{"Not a standard E24", "4.7K and 5.1K"};
    QTest::newRow("4.7K at 1%") << "4.7K" << Codes{Keep, Keep, Keep, Keep, Brown, Keep}
                                << QStringList{"Not a standard E96", "4.64K and 4.75K"};
    QTest::newRow("4.75K at 1%") << "4.75K" << Codes{Keep, Keep, Keep, Keep, Brown, Keep}
                                 << QStringList{"Standard E96"};
    QTest::newRow("no tolerance band: E6")
        << "4.7K" << Codes{Keep, Keep, Keep, Keep, None, Keep} << QStringList{"E6"};
    // Zero is the starting value, so this row pastes nothing.
    QTest::newRow("zero") << "0" << Codes{Keep, Keep, Keep, Keep, Keep, Keep}
                          << QStringList{"Zero-ohm link"};
}

void TestStandardValues::valueTextSaysWhetherStandard()
{
    QFETCH(QString, value);
    QFETCH(Codes, picked);
    QFETCH(QStringList, says);
    TfrmVeskarn window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (value != QLatin1String("0"))
        QVERIFY(Paste(window, value));
    PickCodesByHand(window, picked);

    // The sentence is the value label's tooltip.
    const QString sentence = window.lblResult->toolTip();
    for (const QString& part : says)
        QVERIFY2(sentence.contains(part), qPrintable(sentence));
    // a screen reader reads the same sentence with the value
    QAccessibleInterface* const read = QAccessible::queryAccessibleInterface(window.lblResult);
    // The accessible name is the shown value followed by a space and the ohm sign.
    QCOMPARE(read->text(QAccessible::Name),
             window.lblResult->text() + QString::fromUtf8(" \u03A9"));
    QCOMPARE(read->text(QAccessible::Description), sentence);
}

void TestStandardValues::sentenceFollowsEveryChange()
{
    TfrmVeskarn window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // from the start, before any change
    QVERIFY(window.lblResult->toolTip().contains(QLatin1String("Zero-ohm link")));
    PickCodesByHand(window, {Yellow, Purple, Keep, Red, Keep, Keep});
    QVERIFY(window.lblResult->toolTip().startsWith(QLatin1String("Standard E24")));
    // A Red tolerance switches the series to E48, where 4.7K is not a standard value.
    PickCodesByHand(window, {Keep, Keep, Keep, Keep, Red, Keep});
    QVERIFY(window.lblResult->toolTip().startsWith(QLatin1String("Not a standard E48")));
    // Changing the temperature coefficient leaves the sentence as it was.
    PickCodesByHand(window, {Keep, Keep, Keep, Keep, Keep, Brown});
    QVERIFY(window.lblResult->toolTip().startsWith(QLatin1String("Not a standard E48")));
    // Digits 4 and 5 with the Red multiplier give 4.5K; at Gold's 5%, the neighbours in E24 are
    // 4.3K and 4.7K.
    PickCodesByHand(window, {Keep, Green, Keep, Keep, Gold, Keep});
    QVERIFY(window.lblResult->toolTip().contains(QLatin1String("4.3K and 4.7K")));
    QCOMPARE(window.lblResult->accessibleDescription(), window.lblResult->toolTip());
}

void TestStandardValues::stepping_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("tolerance");  // code
    QTest::addColumn<int>("steps");      // up where positive
    QTest::addColumn<QString>("to");
    QTest::newRow("4.7K up at 5%") << "4.7K" << Gold << 1 << "5.1K";
    QTest::newRow("4.7K up at 1%") << "4.7K" << Brown << 1 << "4.75K";
    QTest::newRow("4.7K up twice at 1%") << "4.7K" << Brown << 2 << "4.87K";
    QTest::newRow("not standard, up") << "4.8K" << Gold << 1 << "5.1K";
    QTest::newRow("not standard, down") << "4.8K" << Gold << -1 << "4.7K";
    // Stepping up from 9.1K crosses into the next decade, so the multiplier changes as well as the
    // digits.
    QTest::newRow("across a decade up") << "9.1K" << Gold << 1 << "10K";
    QTest::newRow("across a decade down") << "10K" << Gold << -1 << "9.1K";
    QTest::newRow("across a decade, E96") << "976" << Brown << 1 << "1K";
    // With no tolerance band, steps follow E6, where the value below 1K is 680.
    QTest::newRow("E6 down") << "1K" << None << -1 << "680";
    // From zero, the first step up gives 0.01.
    QTest::newRow("from 0 up") << "0" << Gold << 1 << "0.01";
    // A steps value of 0 stands for one step up and one back down, which must return to the start.
    QTest::newRow("up and down again") << "4.7K" << Gold << 0 << "4.7K";
}

void TestStandardValues::stepping()
{
    QFETCH(QString, from);
    QFETCH(int, tolerance);
    QFETCH(int, steps);
    QFETCH(QString, to);
    TfrmVeskarn window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(Paste(window, from));
    PickCodesByHand(window, {Keep, Keep, Keep, Keep, tolerance, Keep});
    // Focus is placed on the picker so that the key presses reach it as a user's would.
    window.cbBand2->setFocus();
    if (steps == 0) {
        QTest::keyClick(window.cbBand2, Qt::Key_Up, Qt::ControlModifier);
        QTest::keyClick(window.cbBand2, Qt::Key_Down, Qt::ControlModifier);
    }
    // One Ctrl+arrow press per step, with Up for positive steps and Down for negative ones.
    for (int i = 0; i < std::abs(steps); ++i)
        QTest::keyClick(window.cbBand2, steps > 0 ? Qt::Key_Up : Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(window.lblResult->text(), to);

    // a step shows exactly what picking its colours by hand shows
    TfrmVeskarn picked;
    // A second window set by hand to the same codes must look exactly like the stepped one.
    PickCodesByHand(picked, SelectedCodes(window));
    QVERIFY(SameAsSeen(window, picked));
}

void TestStandardValues::steppingStopsAtTheEnds_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("tolerance");
    QTest::addColumn<int>("direction");
    // The largest and smallest values reachable at each tolerance: a step further has nowhere to
    // go.
    QTest::newRow("910G up at 5%") << "910G" << Gold << 1;
    QTest::newRow("976G up at 1%") << "976G" << Brown << 1;
    QTest::newRow("0.01 down") << "0.01" << Gold << -1;
    QTest::newRow("0 down") << "0" << Gold << -1;
}

void TestStandardValues::steppingStopsAtTheEnds()
{
    QFETCH(QString, from);
    QFETCH(int, tolerance);
    QFETCH(int, direction);
    TfrmVeskarn window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (from != QLatin1String("0"))
        QVERIFY(Paste(window, from));
    PickCodesByHand(window, {Keep, Keep, Keep, Keep, tolerance, Keep});
    const Codes before = SelectedCodes(window);
    const QString value = window.lblResult->text();
    QSignalSpy changes(window.cbBand1, &TBandComboBox::Change);

    // At an end the step returns false, and the Ctrl+arrow key does nothing either: codes, text
    // and signals stay unchanged.
    QVERIFY(!window.Commands()->StepStandardValue(direction));
    QTest::keyClick(window.cbBand1, direction > 0 ? Qt::Key_Up : Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(SelectedCodes(window), before);
    QCOMPARE(window.lblResult->text(), value);
    QCOMPARE(changes.count(), 0);
    // the other way still steps
    QVERIFY(window.Commands()->StepStandardValue(-direction));
    QVERIFY(window.lblResult->text() != value);
}

void TestStandardValues::pictureReadsItsBands_data()
{
    QTest::addColumn<Codes>("codes");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    // At start the optional bands are left out of both texts, leaving four bands.
    QTest::newRow("at start") << Codes{Keep, Keep, Keep, Keep, Keep, Keep}
                              << "Resistor with bands black, black, black, gold"
                              << "The resistor as picked, from the top: band1 black, band2 black, "
                                 "multiplier black, tolerance gold.";
    QTest::newRow("4.7K") << Codes{Yellow, Purple, Keep, Red, Keep, Keep}
                          << "Resistor with bands yellow, purple, red, gold"
                          << "The resistor as picked, from the top: band1 yellow, band2 purple, "
                             "multiplier red, tolerance gold.";
    QTest::newRow("six bands")
        << Codes{Yellow, Purple, Green, Brown, Brown, Red}
        << "Resistor with bands yellow, purple, green, brown, brown, red"
        << "The resistor as picked, from the top: band1 yellow, band2 purple, "
           "band3 (opt) green, multiplier brown, tolerance brown, temp coeff "
           "(opt) red.";
    // Without a tolerance band, the tolerance is left out as well.
    QTest::newRow("no tolerance band")
        << Codes{Keep, Brown, Keep, Keep, None, Keep} << "Resistor with bands black, brown, black"
        << "The resistor as picked, from the top: band1 black, band2 "
           "brown, multiplier black.";
}

void TestStandardValues::pictureReadsItsBands()
{
    QFETCH(Codes, codes);
    QFETCH(QString, name);
    QFETCH(QString, description);
    TfrmVeskarn window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    PickCodesByHand(window, codes);

    QAccessibleInterface* const picture = QAccessible::queryAccessibleInterface(window.imgResistor);
    QVERIFY(picture != nullptr);
    // The picture is reported as a graphic and is not marked invisible.
    QCOMPARE(picture->role(), QAccessible::Graphic);
    QCOMPARE(picture->text(QAccessible::Name), name);
    QCOMPARE(picture->text(QAccessible::Description), description);
    QVERIFY(!picture->state().invisible);
    // a screen reader walking the window meets it, over the picture's column
    QAccessibleInterface* const root = QAccessible::queryAccessibleInterface(&window);
    QVERIFY(root->indexOfChild(picture) >= 0);
    // The column at x 16, 182 wide and as high as the window, is the same column the image strips
    // fill.
    const QRect column(window.mapToGlobal(QPoint(16, 0)), QSize(182, 391));
    QCOMPARE(picture->rect(), column);
}

QTEST_MAIN(TestStandardValues)
#include "tst_standardvalues.moc"
