// SPDX-License-Identifier: MIT
#include <array>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QStringList>
#include <QTest>

#include "window/unit1.h"
#include "window/valuecommands.h"

using namespace veskarn;

namespace {

// What screen readers are told to speak: the names of the notifications as
// they show, in order. (Qt tells screen readers of a widget that shows.)
class TNotificationsHeard : public QObject {
public:
    QStringList spoken;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            QAccessibleInterface* const shown = QAccessible::queryAccessibleInterface(watched);
            if (shown != nullptr && shown->role() == QAccessible::Notification)
                spoken << shown->text(QAccessible::Name);
        }
        return false;
    }
};

}  // namespace

// A screen reader reads the window as a person sees it: each picker by its
// label, with its entries' captions, and the labels by their texts.
class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
    void pickersReadAsShown_data();
    void pickersReadAsShown();
    void labelsReadTheirTexts();
    void readingHeardAfterChange();
    void spokenOnceAfterUserChange();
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
    for (QLabel* const label : {window.Label6, window.Label8, window.lblToleranceRange}) {
        QAccessibleInterface* const read = QAccessible::queryAccessibleInterface(label);
        QVERIFY(read != nullptr);
        QCOMPARE(read->text(QAccessible::Name), label->text());
    }
    // the value with its unit, which the window shows as a picture
    QCOMPARE(QAccessible::queryAccessibleInterface(window.lblResult)->text(QAccessible::Name),
             QString::fromUtf8("0 \u03A9"));
    QAccessibleInterface* const frame = QAccessible::queryAccessibleInterface(&window);
    QCOMPARE(frame->role(), QAccessible::Window);
    QCOMPARE(frame->text(QAccessible::Name), window.windowTitle());
}

// Everything the user hears after a change of their own: the value and range
// tied to their labels and the reading on every picker. (The event that has
// it spoken needs a screen reader listening: the desktop check hears it.)
void TestAccessibility::readingHeardAfterChange()
{
    TfrmVeskarn window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.cbBand1->setFocus();
    QTest::keyClick(window.cbBand1, Qt::Key_Down);  // Black to Brown: 10 ohms

    const auto labelOf = [](QObject* object) {
        const auto labels =
            QAccessible::queryAccessibleInterface(object)->relations(QAccessible::Label);
        return labels.isEmpty() ? QString() : labels.first().first->text(QAccessible::Name);
    };
    QCOMPARE(labelOf(window.lblResult), QStringLiteral("Resistor Value:"));
    QCOMPARE(labelOf(window.lblToleranceRange), QStringLiteral("Tolerance Range:"));

    const QString reading = QString::fromUtf8("Reads 10 \u03A9 \u00B15%, 9.5 to 10.5. ");
    const std::array<const char*, SlotCount> roles{
        "First digit.", "Second digit.", "Third digit, optional.",
        "Multiplier.",  "Tolerance.",    "Temperature coefficient, optional."};
    for (std::size_t i = 0; i < roles.size(); ++i)
        QCOMPARE(window.PickersBySlot()[i]->accessibleDescription(),
                 reading + QLatin1String(roles[i]));

    // and the reading is a Tab away from the last picker
    window.cbBand6->setFocus();
    QTest::keyClick(window.cbBand6, Qt::Key_Tab);
    QCOMPARE(window.focusWidget(), window.lblResult);
    QTest::keyClick(window.lblResult, Qt::Key_Tab);
    QCOMPARE(window.focusWidget(), window.lblToleranceRange);
}

// The new reading is spoken after the user's change, once, and never at
// start-up; a refused paste is spoken too. (The desktop check hears a real
// screen reader say it.)
void TestAccessibility::spokenOnceAfterUserChange()
{
    TNotificationsHeard heard;
    qApp->installEventFilter(&heard);
    TfrmVeskarn window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    QCOMPARE(heard.spoken, QStringList());

    window.cbBand1->setFocus();
    QTest::keyClick(window.cbBand1, Qt::Key_Down);  // Black to Brown: 10 ohms
    QTRY_COMPARE(heard.spoken,
                 QStringList{QString::fromUtf8("Reads 10 \u03A9 \u00B15%, 9.5 to 10.5.")});

    // a temperature coefficient leaves the reading as it was: nothing new
    window.cbBand6->setFocus();
    QTest::keyClick(window.cbBand6, Qt::Key_Down);
    QCoreApplication::processEvents();
    QCOMPARE(heard.spoken.size(), 1);

    QGuiApplication::clipboard()->setText(QStringLiteral("resistor"));
    QVERIFY(!window.Commands()->PasteValue());
    QTRY_COMPARE(heard.spoken.size(), 2);
    QVERIFY2(heard.spoken.last().startsWith(QStringLiteral("Not a value")),
             qPrintable(heard.spoken.last()));
    qApp->removeEventFilter(&heard);
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
