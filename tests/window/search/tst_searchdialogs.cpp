// SPDX-License-Identifier: MIT
// What Find Combination and Find Divider do alike: one stock list, answers
// that never outlive their question, and moving through the answers.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSet>
#include <QTest>

#include "model/colourcode/bandkinds.h"
#include "tests/shared/settingsfolder.h"
#include "tests/window/search/answerrows.h"
#include "tests/window/valuetesting.h"
#include "window/search/circuitpicture.h"
#include "window/search/combinedialog.h"
#include "window/search/dividerdialog.h"
#include "window/search/dividerpicture.h"
#include "window/search/stocklist.h"
#include "window/search/stocksettings.h"
#include "window/unit1.h"

using namespace veskarn;
using namespace veskarn::tests;

namespace {

// Which search dialog a data row drives; rows store it as an int and the tests cast it back, and
// Open turns it into Ctrl+F or Ctrl+D.
enum TKind { Combination, Divider };

// A window shown and active, as a user has it, with the dialogs opened by their keys.
struct Opened {
    // Each Opened has its own window, and the dialogs are found as its children, so Qt destroys
    // them along with the window when an Opened goes out of scope.
    TfrmVeskarn window;

    // A window that never turns active only gives a warning here; Open waits for activation again
    // and returns nullptr, and the tests fail on that.
    Opened()
    {
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("the window is not active");
    }

    // The window is made active again on every call, so a second dialog can be opened while the
    // first one holds focus. A target is then set so that a search starts with answers to wait
    // for.
    TSearchDialog* Open(TKind kind)
    {
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            return nullptr;
        // The shortcut goes to the first band box: Ctrl+F for Find Combination, Ctrl+D for Find
        // Divider.
        QTest::keyClick(window.cbBand1, kind == Combination ? Qt::Key_F : Qt::Key_D,
                        Qt::ControlModifier);
        // If no dialog of the kind is found, this is null, both qobject_casts below yield null,
        // and the caller gets nullptr.
        TSearchDialog* const dialog = kind == Combination
            ? static_cast<TSearchDialog*>(window.findChild<TCombineDialog*>())
            : static_cast<TSearchDialog*>(window.findChild<TDividerDialog*>());
        // 5.3K is a resistance to combine; 0.3 is a ratio, the divider's first field in its
        // default mode.
        if (auto* const combine = qobject_cast<TCombineDialog*>(dialog))
            combine->TargetEdit()->setText(QStringLiteral("5.3K"));
        else if (auto* const divider = qobject_cast<TDividerDialog*>(dialog))
            divider->TargetEdit()->setText(QStringLiteral("0.3"));
        return dialog;
    }
};

// Polls until no search is running, for up to 20 s, and gives false on timeout; it returns at once
// when no search is running.
bool AnswersShown(const TSearchDialog& dialog)
{
    return QTest::qWaitFor([&dialog] { return !dialog.Searching(); }, 20000);
}

// What the drawing shows: the combination's parts, or the divider's name.
QString Drawn(const TSearchDialog& dialog)
{
    // Any dialog that is not a TCombineDialog is taken to be a divider, which holds while TKind
    // has only two kinds. The accessible name stands in for the drawing's content, so tests can
    // compare it before and after a move.
    if (const auto* const combine = qobject_cast<const TCombineDialog*>(&dialog))
        return combine->Picture()->accessibleName();
    return static_cast<const TDividerDialog&>(dialog).Picture()->accessibleName();
}

}  // namespace

// One test class drives both dialogs; most functions run once per dialog kind through a shared
// data table.
class TestSearchDialogs : public QObject {
    Q_OBJECT

public:
    // initMain runs before QTEST_MAIN builds the application object.
    static void initMain() { UseOwnSettingsFolder(); }

private slots:
    // init runs before each test function and before each of its data rows, so removing the folder
    // that holds the stock settings file starts every row with nothing kept; tests that need a
    // list call Save or WriteSettings first.
    void init() { QDir(QFileInfo(TStockSettings::FilePath()).path()).removeRecursively(); }
    void stockField_data();
    void stockField();
    void bothDialogsEditOneList();
    void listsThatDoNotReadAreKept_data();
    void listsThatDoNotReadAreKept();
    void staleAnswersCannotBeTaken_data();
    void staleAnswersCannotBeTaken();
    void headingsAreNoStop_data();
    void headingsAreNoStop();
    void chosenPartHasNoTemperatureBand_data();
    void chosenPartHasNoTemperatureBand();
    void fitsASmallScreen_data();
    void fitsASmallScreen();
    void mnemonicsAreOneEach_data();
    void mnemonicsAreOneEach();
    void targetFollowsTheWindowUntilTyped();
};

// Four rows per dialog, eight in all, each starting from E24 and checking the series, the field
// and the status afterwards.
void TestSearchDialogs::stockField_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("typed");   // typed into the field, or empty
    QTest::addColumn<int>("pasted");      // characters pasted into the field
    QTest::addColumn<QString>("series");  // the series afterwards
    QTest::addColumn<QString>("list");    // the list afterwards
    QTest::addColumn<bool>("refused");    // the status says the list is too long
    // The cap on the stock field; the rows test a paste of exactly this many characters and one of
    // this many plus one.
    const int most = TStockList::MostCharacters();
    for (const TKind kind : {Combination, Divider}) {
        const char* const name = kind == Combination ? "combination" : "divider";
        QTest::addRow("%s: typing switches to Stock", name)
            << int{kind} << "1k 2k2" << 0 << "Stock list"
            << "1k 2k2" << false;
        QTest::addRow("%s: a paste that fits", name)
            << int{kind} << "" << most << "Stock list" << QString(most, QLatin1Char('1')) << false;
        // A refused paste leaves the field empty and the series on E24, and the status must say
        // "too long".
        QTest::addRow("%s: 1.5 MB refused unread", name) << int{kind} << "" << 1'500'000 << "E24"
                                                         << "" << true;
        QTest::addRow("%s: one past the cap", name) << int{kind} << "" << most + 1 << "E24"
                                                    << "" << true;
    }
}

// The first answers are awaited before any change, so the series switch and the field's contents
// are checked against a settled dialog.
void TestSearchDialogs::stockField()
{
    QFETCH(int, kind);
    QFETCH(QString, typed);
    QFETCH(int, pasted);
    QFETCH(QString, series);
    QFETCH(QString, list);
    QFETCH(bool, refused);
    Opened opened;
    TSearchDialog* const dialog = opened.Open(static_cast<TKind>(kind));
    if (dialog == nullptr)
        QFAIL("the dialog did not open");
    QVERIFY(AnswersShown(*dialog));
    // E24 is set explicitly, so a switch to "Stock list" caused by typing is visible in the check
    // below.
    dialog->SeriesBox()->setCurrentIndex(dialog->SeriesBox()->findText(QStringLiteral("E24")));
    dialog->StockEdit()->setFocus();
    QTest::keyClicks(dialog->StockEdit(), typed);
    // A paste goes through the clipboard and the edit's own paste(), the same path as Ctrl+V, with
    // a string of '1' characters of the row's length.
    if (pasted > 0) {
        QApplication::clipboard()->setText(QString(pasted, QLatin1Char('1')));
        dialog->StockEdit()->paste();
    }
    QCOMPARE(dialog->SeriesBox()->currentText(), series);
    QCOMPARE(dialog->StockEdit()->toPlainText(), list);
    QCOMPARE(dialog->StatusLabel()->text().contains(QStringLiteral("too long")), refused);
}

// Both dialogs open on one list: an edit in either shows in the other at
// once, the last edit is the one kept, and an emptied list is a list.
void TestSearchDialogs::bothDialogsEditOneList()
{
    // An empty result from Save is taken as success; the list "1k, 2k2" is the starting point for
    // both dialogs.
    QVERIFY(TStockSettings().Save(QStringLiteral("1k, 2k2")).isEmpty());
    {
        // The scope ends the window and both dialogs before the kept list is read at the end.
        Opened opened;
        TSearchDialog* const combine = opened.Open(Combination);
        TSearchDialog* const divider = opened.Open(Divider);
        if (combine == nullptr || divider == nullptr)
            QFAIL("a dialog did not open");
        // The divider uses the stock list, so emptying it later changes the divider's own search.
        divider->SeriesBox()->setCurrentIndex(
            divider->SeriesBox()->findText(QStringLiteral("Stock list")));
        combine->StockEdit()->moveCursor(QTextCursor::End);
        QTest::keyClicks(combine->StockEdit(), QStringLiteral(" 33"));
        // Checked with no wait: an edit in one dialog must already show in the other.
        QCOMPARE(divider->StockEdit()->toPlainText(), QStringLiteral("1k, 2k2 33"));
        divider->StockEdit()->moveCursor(QTextCursor::End);
        QTest::keyClicks(divider->StockEdit(), QStringLiteral(" 68"));
        QCOMPARE(combine->StockEdit()->toPlainText(), QStringLiteral("1k, 2k2 33 68"));
        // kept once the user pauses, both dialogs still open
        QTRY_COMPARE(TStockSettings().Load().list, QStringLiteral("1k, 2k2 33 68"));
        QVERIFY(AnswersShown(*divider));
        // Kept so the check below can prove the emptied list gave a new status, not the old one.
        const QString searched = divider->StatusLabel()->text();
        // emptied in one: the other searches in no parts, not in the old list
        combine->StockEdit()->clear();
        QCOMPARE(divider->StockEdit()->toPlainText(), QString());
        QVERIFY(AnswersShown(*divider));
        // An emptied list is searched as a list with no parts, giving zero answers.
        QCOMPARE(divider->Answers()->AnswerCount(), 0);
        QVERIFY(divider->StatusLabel()->text() != searched);
        QTest::keyClicks(divider->StockEdit(), QStringLiteral("4k7 10k"));
    }
    // Read after both dialogs are gone: the last typing, in the divider, is what is kept, with no
    // notice.
    const TStockLoad load = TStockSettings().Load();
    QCOMPARE(load.list, QStringLiteral("4k7 10k"));
    QCOMPARE(load.notice, QString());
}

// A list that does not read is the user's all the same: kept as typed, and
// shown as written with why, until they change it.
void TestSearchDialogs::listsThatDoNotReadAreKept_data()
{
    // Three rows: a typed list containing "4x7", which does not read; raw settings holding a list
    // with comma decimals and semicolons; and raw settings holding an empty list.
    QTest::addColumn<QByteArray>("settings");  // kept before, or empty
    QTest::addColumn<QString>("typed");        // typed, or empty
    QTest::addColumn<QString>("shown");        // the list at the next start
    QTest::addColumn<bool>("notice");
    QTest::newRow("a bad entry typed") << QByteArray() << "33 47k 1.5M 68k 4x7 100k"
                                       << "33 47k 1.5M 68k 4x7 100k" << true;
    QTest::newRow("another locale's list")
        << QByteArray("[stock]\nformat=2\nlist=\"4,7k; 2,2k; 10\"\n") << ""
        << "4,7k; 2,2k; 10" << true;
    // The empty list shows empty with no notice, so an emptied list counts as a list that reads.
    QTest::newRow("an emptied list") << QByteArray("[stock]\nformat=2\nlist=\"\"\n") << ""
                                     << "" << false;
}

// The optional first phase types the list into Find Combination and closes it; the loop then opens
// each kind in a fresh window, which shows what was kept.
void TestSearchDialogs::listsThatDoNotReadAreKept()
{
    QFETCH(QByteArray, settings);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(bool, notice);
    if (!settings.isEmpty())
        WriteSettings(settings);
    if (!typed.isEmpty()) {
        Opened opened;
        TSearchDialog* const dialog = opened.Open(Combination);
        if (dialog == nullptr)
            QFAIL("the dialog did not open");
        dialog->StockEdit()->setFocus();
        QTest::keyClicks(dialog->StockEdit(), typed);
        QVERIFY(AnswersShown(*dialog));
        // The status gives the reason for a list that does not read, under a "Stock list: "
        // prefix.
        QVERIFY2(dialog->StatusLabel()->text().startsWith(QStringLiteral("Stock list: ")),
                 qPrintable(dialog->StatusLabel()->text()));
        // Escape closes the dialog, and the loop below checks that the typed list was kept anyway.
        QTest::keyClick(dialog, Qt::Key_Escape);
    }
    // Each kind gets its own window, so its dialog is built anew and reads the kept list again.
    for (const TKind kind : {Combination, Divider}) {
        Opened opened;
        TSearchDialog* const dialog = opened.Open(kind);
        if (dialog == nullptr)
            QFAIL("the dialog did not open");
        QCOMPARE(dialog->StockEdit()->toPlainText(), shown);
        QCOMPARE(dialog->SettingsNotice()->isVisible(), notice);
    }
}

// The same two rows, one per dialog kind, also feed three other tests.
void TestSearchDialogs::staleAnswersCannotBeTaken_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("combination") << int{Combination};
    QTest::newRow("divider") << int{Divider};
}

// Any change of an input greys the answers: nothing of them can be copied,
// drawn or shown in the window until the new ones arrive.
void TestSearchDialogs::staleAnswersCannotBeTaken()
{
    QFETCH(int, kind);
    QVERIFY(TStockSettings().Save(QStringLiteral("1k, 2k2")).isEmpty());
    Opened opened;
    TSearchDialog* const dialog = opened.Open(static_cast<TKind>(kind));
    if (dialog == nullptr)
        QFAIL("the dialog did not open");
    // E3 with a 5.3K or 0.3 target gives answers, so a line is selected before the input changes.
    dialog->SeriesBox()->setCurrentIndex(dialog->SeriesBox()->findText(QStringLiteral("E3")));
    QVERIFY(AnswersShown(*dialog));
    QVERIFY2(!dialog->SelectedLine().isEmpty(), qPrintable(dialog->StatusLabel()->text()));
    // The checks that follow run without waiting, while the new search is still running: no
    // selected line, Copy disabled, and Down selects nothing (-1).
    dialog->SeriesBox()->setCurrentIndex(
        dialog->SeriesBox()->findText(QStringLiteral("Stock list")));
    QVERIFY(dialog->Searching());
    QCOMPARE(dialog->SelectedLine(), QString());
    QVERIFY(!dialog->CopyButton()->isEnabled());
    dialog->Results()->setFocus();
    QTest::keyClick(dialog->Results(), Qt::Key_Down);
    QCOMPARE(dialog->SelectedAnswer(), -1);
    QVERIFY(AnswersShown(*dialog));
    // E3's values include 4.7, but the stock list has only 1k and 2k2, so a 4.7K in the selected
    // line would be a stale answer.
    QVERIFY(!dialog->SelectedLine().contains(QStringLiteral("4.7K")));
}

void TestSearchDialogs::headingsAreNoStop_data()
{
    staleAnswersCannotBeTaken_data();
}

// Home, End and the arrows move between answers only; a screen reader hears
// the heading with the answer; the drawing shows the answer chosen.
void TestSearchDialogs::headingsAreNoStop()
{
    QFETCH(int, kind);
    Opened opened;
    TSearchDialog* const dialog = opened.Open(static_cast<TKind>(kind));
    if (dialog == nullptr)
        QFAIL("the dialog did not open");
    QVERIFY(AnswersShown(*dialog));
    const int count = dialog->Answers()->AnswerCount();
    // More than two answers are needed for the walks below to cross headings between answers.
    QVERIFY2(count > 2, qPrintable(dialog->StatusLabel()->text()));
    TAnswerView* const view = dialog->Results();
    view->setFocus();
    QTest::keyClick(view, Qt::Key_End);
    QCOMPARE(dialog->SelectedAnswer(), count - 1);
    const QString last = Drawn(*dialog);
    QTest::keyClick(view, Qt::Key_Home);
    QCOMPARE(dialog->SelectedAnswer(), 0);
    QVERIFY(Drawn(*dialog) != last);
    // The first answer's accessible text starts with its heading and ": ", e.g. "heading: …", so a
    // screen reader hears the heading with the answer.
    const TRow first = CurrentRow(*dialog);
    QVERIFY(first.data(0, Qt::AccessibleTextRole)
                .toString()
                .startsWith(HeadingRow(*dialog, 0).text(0) + QStringLiteral(": ")));
    // down through every heading and back up: every stop is the next answer
    for (int answer = 1; answer < count; ++answer) {
        QTest::keyClick(view, Qt::Key_Down);
        QCOMPARE(dialog->SelectedAnswer(), answer);
    }
    // At the last answer, Down stays put rather than moving past the end.
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(dialog->SelectedAnswer(), count - 1);
    for (int answer = count - 2; answer >= 0; --answer) {
        QTest::keyClick(view, Qt::Key_Up);
        QCOMPARE(dialog->SelectedAnswer(), answer);
    }
    // From answer 0, PageDown must land on some later answer; the exact one depends on the view's
    // height.
    QTest::keyClick(view, Qt::Key_PageDown);
    QVERIFY(dialog->SelectedAnswer() > 0);
    // a click on a heading keeps the answer and its drawing
    const int chosen = dialog->SelectedAnswer();
    const QString drawn = Drawn(*dialog);
    // A click at the centre of the first heading row must leave the selection and the drawing as
    // they were.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(HeadingRow(*dialog, 0).index).center());
    QCOMPARE(dialog->SelectedAnswer(), chosen);
    QCOMPARE(Drawn(*dialog), drawn);
}

void TestSearchDialogs::chosenPartHasNoTemperatureBand_data()
{
    staleAnswersCannotBeTaken_data();
}

// The window's temperature band belonged to its own part, not to the one chosen.
void TestSearchDialogs::chosenPartHasNoTemperatureBand()
{
    QFETCH(int, kind);
    Opened opened;
    // The sixth colour, Red, gives the window a temperature code, checked on the next line, which
    // the chosen part must not inherit.
    PickCodesByHand(opened.window, {Yellow, Purple, Black, Brown, Keep, Red});
    QCOMPARE(opened.window.CurrentEntry().temperatureCode, std::optional<TColorCode>(Red));
    TSearchDialog* const dialog = opened.Open(static_cast<TKind>(kind));
    if (dialog == nullptr)
        QFAIL("the dialog did not open");
    QVERIFY(AnswersShown(*dialog));
    dialog->Results()->setFocus();
    // Return on the results sends the selected answer to the window.
    QTest::keyClick(dialog->Results(), Qt::Key_Return);
    QVERIFY2(dialog->StatusLabel()->text().endsWith(QStringLiteral("is shown in the window.")),
             qPrintable(dialog->StatusLabel()->text()));
    QCOMPARE(opened.window.CurrentEntry().temperatureCode, std::optional<TColorCode>(clNone));
}

void TestSearchDialogs::fitsASmallScreen_data()
{
    staleAnswersCannotBeTaken_data();
}

// The largest drawing scrolls in its own area; the dialog fits 1024 × 600.
void TestSearchDialogs::fitsASmallScreen()
{
    // End selects the last answer, whose drawing the comment above calls the largest, before the
    // size hint is measured.
    QFETCH(int, kind);
    Opened opened;
    TSearchDialog* const dialog = opened.Open(static_cast<TKind>(kind));
    if (dialog == nullptr)
        QFAIL("the dialog did not open");
    QVERIFY(AnswersShown(*dialog));
    dialog->Results()->setFocus();
    QTest::keyClick(dialog->Results(), Qt::Key_End);
    // Limits below 1024 × 600 for the dialog's minimum size hint.
    QVERIFY(dialog->minimumSizeHint().width() <= 1000);
    QVERIFY2(dialog->minimumSizeHint().height() <= 560,
             qPrintable(QString::number(dialog->minimumSizeHint().height())));
    dialog->resize(dialog->minimumSizeHint());
    // The short wait lets the resize's layout settle before geometry is read.
    QTest::qWait(50);
    const QRect current = dialog->Results()->visualRect(dialog->Results()->currentIndex());
    QVERIFY(dialog->Results()->viewport()->width() > 200);
    const QRect viewport = dialog->Results()->viewport()->rect();
    // The selected row must lie fully inside the viewport at the smallest size; the message prints
    // its centre and the viewport's size.
    QVERIFY2(current.top() >= viewport.top() && current.bottom() <= viewport.bottom(),
             qPrintable(QStringLiteral("%1,%2 in %3x%4")
                            .arg(current.center().x())
                            .arg(current.center().y())
                            .arg(dialog->Results()->viewport()->width())
                            .arg(dialog->Results()->viewport()->height())));
}

void TestSearchDialogs::mnemonicsAreOneEach_data()
{
    staleAnswersCannotBeTaken_data();
}

// Every Alt key of a dialog reaches one control, whatever the mode.
void TestSearchDialogs::mnemonicsAreOneEach()
{
    QFETCH(int, kind);
    Opened opened;
    TSearchDialog* const dialog = opened.Open(static_cast<TKind>(kind));
    if (dialog == nullptr)
        QFAIL("the dialog did not open");
    QComboBox* const mode =
        kind == Divider ? static_cast<TDividerDialog*>(dialog)->ModeBox() : nullptr;
    // The divider is checked in every mode, and Find Combination once.
    for (int index = 0; index < (mode != nullptr ? mode->count() : 1); ++index) {
        if (mode != nullptr)
            mode->setCurrentIndex(index);
        QStringList texts;
        // findChildren also returns hidden widgets, so keys of controls hidden in the current mode
        // still count toward clashes.
        for (const QLabel* const label : dialog->findChildren<QLabel*>())
            texts << label->text();
        for (const QAbstractButton* const button : dialog->findChildren<QAbstractButton*>())
            texts << button->text();
        QSet<QChar> keys;
        for (const QString& text : texts) {
            // Only the first '&' of a text counts; a text with none, or ending in '&', has no key.
            const qsizetype at = text.indexOf(QLatin1Char('&'));
            if (at < 0 || at + 1 >= text.size())
                continue;
            // Lower-cased so that, for example, "&Copy" and "&cut" clash on 'c'.
            const QChar key = text[at + 1].toLower();
            QVERIFY2(!keys.contains(key), qPrintable(text));
            keys.insert(key);
        }
    }
}

// Ctrl+F on an open Find Combination takes the window's new reading, unless
// the user typed a target of their own.
void TestSearchDialogs::targetFollowsTheWindowUntilTyped()
{
    // By the colour code, yellow, violet and a red multiplier read 4700, shown as 4.7K; brown,
    // black and orange read 10K.
    Opened opened;
    PickCodesByHand(opened.window, {Yellow, Purple, Keep, Red, Keep, Keep});
    auto* const dialog = static_cast<TCombineDialog*>(opened.Open(Combination));
    if (dialog == nullptr)
        QFAIL("the dialog did not open");
    // Open's 5.3K is cleared first; Ctrl+F must then fill the empty target from the window.
    dialog->TargetEdit()->clear();
    QTest::keyClick(opened.window.cbBand1, Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(dialog->TargetEdit()->text(), QStringLiteral("4.7K"));
    PickCodesByHand(opened.window, {Brown, Black, Keep, Orange, Keep, Keep});
    QTest::keyClick(opened.window.cbBand1, Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(dialog->TargetEdit()->text(), QStringLiteral("10K"));
    // After typing, red, red and red read 2.2K in the window, but the target must keep the typed
    // spelling "2k2", so the check can tell the two apart.
    QTest::keyClicks(dialog->TargetEdit(), QStringLiteral("2k2"));
    PickCodesByHand(opened.window, {Red, Red, Keep, Red, Keep, Keep});
    QTest::keyClick(opened.window.cbBand1, Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(dialog->TargetEdit()->text(), QStringLiteral("2k2"));
}

// QTEST_MAIN builds the application, calls initMain first, then runs each private slot in order.
QTEST_MAIN(TestSearchDialogs)
#include "tst_searchdialogs.moc"
