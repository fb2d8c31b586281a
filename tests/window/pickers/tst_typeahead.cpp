// SPDX-License-Identifier: MIT
#include <memory>

#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include "tests/window/valuetesting.h"
#include "window/unit1.h"

using namespace veskarn;
using namespace veskarn::tests;

// Typing on a picker, closed or with its list open, picks by the colour's
// digit or name.
class TestTypeAhead : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void typingPicks_data();
    void typingPicks();
    void pauseStartsAfresh();
    void typingInTheOpenListHighlights_data();
    void typingInTheOpenListHighlights();
    void typingIsAUserChange();

private:
    // Slots count from 1, so slot 1 reads PickersBySlot()[0]; slot 0 is outside the range this
    // helper expects.
    TBandComboBox* Picker(int slot) const
    {
        return m_window->PickersBySlot()[static_cast<std::size_t>(slot - 1)];
    }

    // Each test types on a window of its own, shown as a user has it.
    std::unique_ptr<TfrmVeskarn> m_window;
};

void TestTypeAhead::init()
{
    // Keys sent by keyClicks arrive far inside 400 ms, so a typed string joins into one search.
    // pauseStartsAfresh lowers the interval to force a break.
    QApplication::setKeyboardInputInterval(400);
    m_window = std::make_unique<TfrmVeskarn>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestTypeAhead::cleanup()
{
    // The window is destroyed between tests, so no focus, typed prefix or popup carries over to
    // the next one.
    m_window.reset();
}

void TestTypeAhead::typingPicks_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("typed");  // quickly, one after the other
    QTest::addColumn<QString>("entry");
    QTest::newRow("digit, band1") << 1 << "4"
                                  << "[4] Yellow";
    QTest::newRow("digit, band2") << 2 << "9"
                                  << "[9] White";
    QTest::newRow("digit, band3") << 3 << "0"
                                  << "[0] Black";
    QTest::newRow("digit, multiplier") << 4 << "4"
                                       << "[x10^4] Yellow";
    // Digits do not build a number here: "4" then "7" lands on the entry for 7.
    QTest::newRow("digits: the last counts") << 1 << "47"
                                             << "[7] Purple";
    // The tolerance picker has no entry for the digit, so the current Gold entry stays.
    QTest::newRow("digit, tolerance: nothing")
        << 5 << "1" << QString::fromUtf8("[\u00B15% - J] Gold");
    QTest::newRow("letter") << 1 << "y"
                            << "[4] Yellow";
    QTest::newRow("capital letter") << 1 << "Y"
                                    << "[4] Yellow";
    QTest::newRow("g") << 4 << "g"
                       << "[x10^5] Green";
    // Repeating one letter steps through the entries that start with it: Green, then Gray, then
    // Gold, and a fourth g wraps back to Green.
    QTest::newRow("g g") << 4 << "gg"
                         << "[x10^8] Gray";
    QTest::newRow("g g g") << 4 << "ggg"
                           << "[/10^1] Gold";
    QTest::newRow("g g g g wraps") << 4 << "gggg"
                                   << "[x10^5] Green";
    // A longer prefix narrows the match, so "gra" and "gre" each land on one entry straight away.
    QTest::newRow("gra") << 4 << "gra"
                         << "[x10^8] Gray";
    QTest::newRow("gre") << 4 << "gre"
                         << "[x10^5] Green";
    QTest::newRow("grey, the other spelling") << 4 << "grey"
                                              << "[x10^8] Gray";
    QTest::newRow("violet for purple") << 1 << "violet"
                                       << "[7] Purple";
    QTest::newRow("v") << 2 << "v"
                       << "[7] Purple";
    QTest::newRow("bla from black") << 1 << "bla"
                                    << "[0] Black";
    // A lone "b" moves past the current Black to the next entry starting with b.
    QTest::newRow("b: next after black") << 1 << "b"
                                         << "[1] Brown";
    QTest::newRow("none") << 3 << "n"
                          << "None";
    QTest::newRow("silver, tolerance") << 5 << "s" << QString::fromUtf8("[\u00B110% - K] Silver");
    QTest::newRow("no match: nothing") << 1 << "q"
                                       << "[0] Black";
    // A typed "[" matches the start of the entry text and, as with "b", moves past the current
    // entry to the next match.
    QTest::newRow("[ as before") << 1 << "["
                                 << "[1] Brown";
    QTest::newRow("[4 as before") << 1 << "[4"
                                  << "[4] Yellow";
    QTest::newRow("[x10^3 as before") << 4 << "[x10^3"
                                      << "[x10^3] Orange";
}

void TestTypeAhead::typingPicks()
{
    QFETCH(int, slot);
    QFETCH(QString, typed);
    QFETCH(QString, entry);
    TBandComboBox* const picker = Picker(slot);
    picker->setFocus();
    QTest::keyClicks(picker, typed);
    // The box is closed, so the typed keys change the current entry itself.
    QCOMPARE(picker->currentText(), entry);
}

void TestTypeAhead::pauseStartsAfresh()
{
    QApplication::setKeyboardInputInterval(30);
    TBandComboBox* const multiplier = Picker(4);
    QTest::keyClick(multiplier, Qt::Key_G);
    // 100 ms is longer than the 30 ms interval set above, so "r" begins a new search instead of
    // extending "g".
    QTest::qWait(100);
    QTest::keyClick(multiplier, Qt::Key_R);
    // "r" alone, not "gr"
    QCOMPARE(multiplier->currentText(), QStringLiteral("[x10^2] Red"));
}

void TestTypeAhead::typingInTheOpenListHighlights_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("entry");
    QTest::newRow("digit") << 4 << "4"
                           << "[x10^4] Yellow";
    QTest::newRow("gra") << 4 << "gra"
                         << "[x10^8] Gray";
    QTest::newRow("g g") << 4 << "gg"
                         << "[x10^8] Gray";
    QTest::newRow("[4 as before") << 2 << "[4"
                                  << "[4] Yellow";
    QTest::newRow("none") << 6 << "n"
                          << "None";
}

void TestTypeAhead::typingInTheOpenListHighlights()
{
    QFETCH(int, slot);
    QFETCH(QString, typed);
    QFETCH(QString, entry);
    TBandComboBox* const picker = Picker(slot);
    QSignalSpy changes(picker, &TBandComboBox::Change);
    picker->setFocus();
    // With the list open, keys go to the view. They move only the view's current row: the picker
    // and its Change signal wait for Return.
    picker->showPopup();
    QAbstractItemView* const view = picker->view();
    QTRY_VERIFY(view->isVisible());
    QCOMPARE(QApplication::focusWidget(), view);

    QTest::keyClicks(view, typed);
    QCOMPARE(view->currentIndex().data().toString(), entry);
    QVERIFY(view->isVisible());
    QCOMPARE(changes.count(), 0);

    // Enter chooses it, as after the arrow keys
    QTest::keyClick(view, Qt::Key_Return);
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(picker->currentText(), entry);
    QCOMPARE(changes.count(), 1);
}

void TestTypeAhead::typingIsAUserChange()
{
    TfrmVeskarn& window = *m_window;
    QSignalSpy changes(window.cbBand1, &TBandComboBox::Change);
    QTest::keyClick(window.cbBand1, Qt::Key_4);
    QTest::keyClick(window.cbBand2, Qt::Key_P);
    QTest::keyClick(window.cbBand4, Qt::Key_2);
    // Only cbBand1 is spied on, so one change is expected even though three pickers received keys.
    QCOMPARE(changes.count(), 1);
    // typing on a closed box leaves its list unbuilt, as at start-up
    QVERIFY(window.cbBand1->findChild<QAbstractItemView*>() == nullptr);
    // each change ran the change handler: texts, strips and readers follow
    TfrmVeskarn picked;
    // The same picks made by hand give the reference window. Band 4 typed "2", so 47 x 10^2 = 4700
    // shows as 4.7K.
    PickCodesByHand(picked, {Yellow, Purple, Keep, Red, Keep, Keep});
    QVERIFY(SameAsSeen(window, picked));
    QCOMPARE(window.lblResult->text(), QStringLiteral("4.7K"));

    // typing the selected entry's digit again changes nothing
    QTest::keyClick(window.cbBand1, Qt::Key_4);
    QCOMPARE(changes.count(), 1);
}

QTEST_MAIN(TestTypeAhead)
#include "tst_typeahead.moc"
