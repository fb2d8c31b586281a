// SPDX-License-Identifier: MIT
#include <array>

#include <QAccessible>
#include <QLabel>
#include <QTest>

#include "window/unit1.h"

using namespace veskarn;

// A screen reader reads the window as a person sees it: each picker by its
// label, with its entries' captions, and the labels by their texts.
class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
    void pickersReadAsShown_data();
    void pickersReadAsShown();
    void labelsReadTheirTexts();
};

void TestAccessibility::pickersReadAsShown_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("lastEntry");
    QTest::newRow("band1") << 1 << "band1"
                           << "[0] Black"
                           << "[9] White";
    QTest::newRow("band3") << 3 << "band3 (opt)"
                           << "None"
                           << "None";
    QTest::newRow("multiplier") << 4 << "multiplier"
                                << "[x10^0] Black"
                                << "[/10^2] Silver";
    QTest::newRow("tolerance") << 5 << "tolerance" << QString::fromUtf8("[\u00B15% - J] Gold")
                               << QString::fromUtf8("[\u00B120% - M] None");
    QTest::newRow("temperature") << 6 << "temp coeff (opt)"
                                 << "None"
                                 << "None";
}

void TestAccessibility::pickersReadAsShown()
{
    QFETCH(int, slot);
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(QString, lastEntry);
    TfrmVeskarn window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    TBandComboBox* const picker = window.PickersBySlot()[static_cast<std::size_t>(slot - 1)];

    QAccessibleInterface* const box = QAccessible::queryAccessibleInterface(picker);
    QVERIFY(box != nullptr);
    QCOMPARE(box->role(), QAccessible::ComboBox);
    QCOMPARE(box->text(QAccessible::Value), value);
    // Labelled by the text beside it. (On Linux a combo box's own name is its
    // current text, and the label comes through this relation.)
    const auto labels = box->relations(QAccessible::Label);
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.first().first->text(QAccessible::Name), name);
    QCOMPARE(picker->accessibleName(), name);

    // the entries of its list, as the list shows them
    QAccessibleInterface* const list = box->child(0);
    QVERIFY(list != nullptr);
    QCOMPARE(list->childCount(), picker->count());
    QCOMPARE(list->child(list->childCount() - 1)->text(QAccessible::Name), lastEntry);
}

void TestAccessibility::labelsReadTheirTexts()
{
    TfrmVeskarn window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (QLabel* const label :
         {window.Label6, window.Label8, window.lblResult, window.lblToleranceRange}) {
        QAccessibleInterface* const read = QAccessible::queryAccessibleInterface(label);
        QVERIFY(read != nullptr);
        QCOMPARE(read->text(QAccessible::Name), label->text());
    }
    QCOMPARE(QAccessible::queryAccessibleInterface(window.lblResult)->text(QAccessible::Name),
             QStringLiteral("0"));
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
