// SPDX-License-Identifier: MIT
#include <utility>
#include <vector>

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

#include "model/colourcode/colortable.h"
#include "tests/window/valuetesting.h"
#include "window/unit1.h"
#include "window/valuecommands.h"
#include "window/valuedialog.h"
#include "window/valueform.h"

using namespace veskarn;
using namespace veskarn::tests;

namespace {

using Codes = std::array<int, SlotCount>;

// Reads the system clipboard as plain text; tests compare it with what Copy Reading writes, and
// use it to show that the other commands leave it as it was.
QString Clipboard()
{
    return QGuiApplication::clipboard()->text();
}

// Puts text on the system clipboard, so that the next PasteValue call, or Ctrl+V, reads it.
void SetClipboard(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

// The commands' view of a window, with nothing else of one: six filled
// pickers and a value label, and a record of every entry set.
class StubForm : public TValueForm {
public:
    // Parent of the label and of the six pickers, so Qt deletes them with it. The commands attach
    // their actions here: commandsOnAStub counts 11 of them in widget.actions().
    QWidget widget;
    // Starts at "4.7K" to match the bands the constructor picks. A refused paste writes its reason
    // into this label's accessible description.
    QLabel* value = new QLabel(QStringLiteral("4.7K"), &widget);
    // One picker per slot, indexed from 0 to SlotCount - 1; the constructor creates and fills them
    // all.
    std::array<TBandComboBox*, SlotCount> pickers{};
    // Grows by one for each SetValueEntry call. Since nothing here applies an entry to the
    // pickers, tests read what a paste or step would set from this vector.
    std::vector<TValueEntry> set;

    StubForm()
    {
        // lists[i] holds the captions and codes for slot i, added in order, so a picker's index
        // and its code are tied through IndexOfCode and Code.
        const TBandLists lists = BuildBandLists();
        for (std::size_t i = 0; i < pickers.size(); ++i) {
            pickers[i] = new TBandComboBox(&widget);
            for (const TBandEntry& entry : lists[i])
                pickers[i]->AddItem(QString::fromStdString(entry.caption), entry.code);
        }
        // Yellow Purple (None) Red, Gold, no temperature band
        for (const auto& [slot, code] :
             {std::pair{0, Yellow}, {1, Purple}, {2, None}, {3, Red}, {4, Gold}, {5, None}})
            pickers[static_cast<std::size_t>(slot)]->setCurrentIndex(
                pickers[static_cast<std::size_t>(slot)]->IndexOfCode(code));
    }
    QWidget* FormWidget() override { return &widget; }
    // Reads each picker's code at its current index. Slots 0 to 3 become the four value bands and
    // slot 5 the temperature code. Slot 4 is passed as its current index, not its code.
    TValueEntry CurrentEntry() const override
    {
        std::array<int, SlotCount> codes{};
        for (std::size_t i = 0; i < pickers.size(); ++i)
            codes[i] = pickers[i]->Code(pickers[i]->currentIndex());
        return {{codes[0], codes[1], codes[2], codes[3]}, pickers[4]->currentIndex(), codes[5]};
    }
    // Only records the entry and reports success. The pickers stay on 4.7K, so every later command
    // on the stub still starts from 4.7K at Gold, even after a paste.
    bool SetValueEntry(const TValueEntry& entry) override
    {
        set.push_back(entry);
        return true;
    }
    std::array<TBandComboBox*, SlotCount> PickersBySlot() const override { return pickers; }
    QLabel* ValueLabel() const override { return value; }
    // A fixed sentence, so a test can see that the label's accessible description returns to
    // exactly this text once a paste succeeds.
    QString ValueSentence() const override { return QStringLiteral("the sentence"); }
};

// A window shown and active, as a user has it.
struct Shown {
    // Built first and shown in the constructor. Shortcuts scoped to a widget and its children only
    // fire once the window is active and focus is inside it.
    TfrmVeskarn window;
    bool active = false;
    Shown()
    {
        window.show();
        window.activateWindow();
        // Waits until the window system makes the window active, and keeps the result.
        active = QTest::qWaitForWindowActive(&window);
    }
};

}  // namespace

// Each private slot is one test. A slot ending in _data adds the rows that the test of the same
// name runs once each, and init runs before every row.
class TestValueCommands : public QObject {
    Q_OBJECT

private slots:
    void init();

    void nothingBuiltAtStart();
    void commandsOnAStub();
    void contextMenu_data();
    void contextMenu();
    void otherReadings();
    void menuEntriesRunTheirCommands_data();
    void menuEntriesRunTheirCommands();
    void keysFromAnyPicker_data();
    void keysFromAnyPicker();
    void pasteSetsWhatPickingGives_data();
    void pasteSetsWhatPickingGives();
    void invalidPasteChangesNothing_data();
    void invalidPasteChangesNothing();
    void noticeGivesWayToTheSentence();
    void copyThenPasteRestores();
    void descriptionReplacesTheWholePart();
    void clipboardChangesOnlyOnCopy();
    void readersFromPasteAndDialog_data();
    void readersFromPasteAndDialog();
    void dialogShowsColoursOrReason_data();
    void dialogShowsColoursOrReason();
    void dialogEnterAppliesEscapeCancels();
    void dialogReadsAsShown();
    void dialogTakesRegionalSeparator();
};

void TestValueCommands::init()
{
    // Resets the default locale to C before every row, so values read with '.' as the decimal
    // separator. dialogTakesRegionalSeparator switches it to German, and later rows must not
    // inherit that.
    QLocale::setDefault(QLocale::c());
    // Fixes the keyboard input interval at 400 ms, so letters typed into a picker
    // (clipboardChangesOnlyOnCopy types "g") are timed the same way on every platform.
    QApplication::setKeyboardInputInterval(400);
}

void TestValueCommands::nothingBuiltAtStart()
{
    // A const window suffices, since only the Commands() getters are called. Neither the menu nor
    // the dialog is built until first used, and no QMenu child exists yet.
    const TfrmVeskarn window;
    QVERIFY(window.Commands()->ContextMenu() == nullptr);
    QVERIFY(window.Commands()->ValueDialog() == nullptr);
    QVERIFY(window.findChild<QMenu*>() == nullptr);
}

void TestValueCommands::commandsOnAStub()
{
    // Runs TValueCommands against StubForm alone, with no real window, so only the form interface
    // is involved.
    StubForm form;
    TValueCommands commands(form);

    commands.CopyReading();
    // The reading joins label, unit, tolerance and range. At ±5% the range is 4700 × 0.95 = 4465
    // to 4700 × 1.05 = 4935.
    QCOMPARE(Clipboard(), QString::fromUtf8("4.7K \u03A9 \u00B15% (4.465K - 4.935K)"));

    // a refusal sets nothing and says why at the value, until a value comes
    SetClipboard(QStringLiteral("4.7K @@"));
    QVERIFY(!commands.PasteValue());
    QVERIFY(form.set.empty());
    QVERIFY(form.value->accessibleDescription().contains(QStringLiteral("@@")));
    SetClipboard(QStringLiteral("2M2"));
    // "2M2" is 2.2 MΩ: digits Red Red with multiplier 5, since 22 × 10^5 = 2,200,000.
    QVERIFY(commands.PasteValue());
    QCOMPARE(form.set.size(), std::size_t(1));
    QCOMPARE(form.set.back().bands, (TValueBands{Red, Red, None, 5}));
    // The text names no tolerance, so the entry holds no tolerance position, and the picker's own
    // tolerance would stay.
    QVERIFY(!form.set.back().tolerancePosition);
    // Success replaces the refusal notice with the form's ValueSentence at once.
    QCOMPARE(form.value->accessibleDescription(), QStringLiteral("the sentence"));

    // steps go to the tolerance's series: 4.7K at 5 % is E24's, then 5.1K
    QVERIFY(commands.StepStandardValue(1));
    QCOMPARE(form.set.back().bands, (TValueBands{Green, Brown, None, Red}));
    QVERIFY(commands.StepStandardValue(-1));
    // One step back from the stub's unchanged 4.7K gives 4.3K, that is Yellow Orange with Red: 43
    // × 100.
    QCOMPARE(form.set.back().bands, (TValueBands{Yellow, Orange, None, Red}));

    // every command is an action of the form's, its keys shown in the menu
    const QList<QAction*> actions = form.widget.actions();
    QCOMPARE(actions.size(), 11);
    for (const QAction* action : actions) {
        QVERIFY(!action->shortcut().isEmpty());
        // With this context, a key fires while focus is anywhere in the form or its children,
        // including an open picker's list view.
        QCOMPARE(action->shortcutContext(), Qt::WidgetWithChildrenShortcut);
        QVERIFY(action->isShortcutVisibleInContextMenu());
    }
}

void TestValueCommands::contextMenu_data()
{
    // The first three rows right-click a widget. The last three open the menu from the keyboard,
    // with cbBand4 focused and its list closed or open.
    QTest::addColumn<QString>("how");
    QTest::newRow("right-click on a label") << "click label";
    QTest::newRow("right-click on a picker") << "click picker";
    QTest::newRow("right-click on the value") << "click value";
    QTest::newRow("menu key, closed picker") << "menu key";
    QTest::newRow("menu key, open list") << "menu key open";
    QTest::newRow("shift+F10") << "shift f10";
}

void TestValueCommands::contextMenu()
{
    QFETCH(QString, how);
    Shown shown;
    TfrmVeskarn& window = shown.window;
    // Focus starts in a picker, so the keyboard rows send their key from where a user would be.
    window.cbBand4->setFocus();
    // Sends a context-menu event with mouse as its reason straight to the widget's centre, with
    // the global position from mapToGlobal, instead of simulating a press.
    const auto rightClick = [](QWidget* widget) {
        const QPoint at = widget->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
        QApplication::sendEvent(widget, &event);
    };
    if (how == "click label")
        rightClick(window.Label3);
    else if (how == "click picker")
        rightClick(window.cbBand2);
    else if (how == "click value")
        rightClick(window.lblResult);
    else if (how == "menu key")
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Menu);
    else if (how == "menu key open") {
        // Opens the list first: its view then holds focus, and the Menu key must both close it and
        // show the menu.
        window.cbBand4->showPopup();
        QTRY_VERIFY(window.cbBand4->view()->isVisible());
        QCOMPARE(QApplication::focusWidget(), window.cbBand4->view());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Menu);
        QVERIFY(!window.cbBand4->view()->isVisible());
    } else {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10, Qt::ShiftModifier);
    }

    // Non-null only because one of the requests above built the menu; it does not exist at start.
    QMenu* const menu = window.Commands()->ContextMenu();
    QVERIFY(menu != nullptr);
    QTRY_VERIFY(menu->isVisible());
    // from the keyboard the first entry is highlighted, and a screen reader
    // has an entry to speak; the mouse highlights what it points at
    if (how.startsWith("click"))
        QCOMPARE(menu->activeAction(), nullptr);
    else
        QTRY_COMPARE(menu->activeAction(), window.Commands()->actCopyReading);
    QStringList entries;
    QString mnemonics;  // each entry its own letter
    for (const QAction* action : menu->actions()) {
        // The mnemonic is the character after '&'. Each non-separator entry must have one, and no
        // two may share the same letter in lower case.
        const qsizetype marker = action->text().indexOf(QLatin1Char('&'));
        if (!action->isSeparator()) {
            QVERIFY2(marker >= 0 && !mnemonics.contains(action->text().at(marker + 1).toLower()),
                     qPrintable(action->text()));
            mnemonics += action->text().at(marker + 1).toLower();
        }
        // A submenu entry has no shortcut to show. It is listed by text alone, with " (off)" if
        // disabled, so the expected "Other Readings" also says the submenu is enabled here.
        if (action->menu() != nullptr) {
            entries << action->text().remove(QLatin1Char('&'))
                    + (action->isEnabled() ? "" : " (off)");
            continue;
        }
        entries << (action->isSeparator()
                        ? QStringLiteral("-")
                        : action->text().remove(QLatin1Char('&')) + QLatin1Char('\t')
                            + action->shortcut().toString(QKeySequence::PortableText));
    }
    // Ten commands, with the stepping and other-reading entries after one separator.
    // menuEntriesRunTheirCommands relies on indices 0, 1, 8 and 9 from this order.
    const QStringList expected{"Copy Reading\tCtrl+C",
                               "Paste Value\tCtrl+V",
                               QString::fromUtf8("Enter Value\u2026\tF2"),
                               QString::fromUtf8("Read SMD Marking\u2026\tF3"),
                               QString::fromUtf8("Find Combination\u2026\tCtrl+F"),
                               QString::fromUtf8("Find Divider\u2026\tCtrl+D"),
                               QString::fromUtf8("Print Labels\u2026\tCtrl+P"),
                               "-",
                               "Next Standard Value\tCtrl+Up",
                               "Previous Standard Value\tCtrl+Down",
                               "Other Readings"};
    QCOMPARE(entries, expected);
    menu->hide();
}

void TestValueCommands::otherReadings()
{
    Shown shown;
    TfrmVeskarn& window = shown.window;
    // 4.6K at 5 %: no standard value, but band 2 may be purple, not blue
    PickCodesByHand(window, {Yellow, Blue, Keep, Red, Keep, Keep});
    QVERIFY2(window.lblResult->toolTip().endsWith(
                 "Band 2 Purple instead of Blue reads 4.7K, a standard value."),
             qPrintable(window.lblResult->toolTip()));
    // OtherReadingsMenu hangs off the context menu, so the context menu is shown first to build
    // it.
    window.Commands()->ShowContextMenu(window.mapToGlobal(QPoint(10, 10)));
    QMenu* const submenu = window.Commands()->OtherReadingsMenu();
    QVERIFY(submenu != nullptr && submenu->isEnabled());
    submenu->popup(window.mapToGlobal(QPoint(20, 20)));
    QTRY_VERIFY(submenu->isVisible());
    const QList<QAction*> entries = submenu->actions();
    QVERIFY(!entries.isEmpty());
    // no other end (gold is no digit): the standard look-alike nearest in value first
    QCOMPARE(entries[0]->text(),
             QString::fromUtf8("Band 2 Purple, not Blue: 4.7K \u03A9 \u2013 standard E24"));
    // read by screen readers as shown
    QAccessibleInterface* const list = QAccessible::queryAccessibleInterface(submenu);
    QVERIFY(list != nullptr && list->child(0) != nullptr);
    QCOMPARE(list->child(0)->text(QAccessible::Name), entries[0]->text());
    // Applying the first entry sets only band 2 to Purple, so 4.7K shows with the Gold tolerance
    // and no temperature band.
    entries[0]->trigger();
    // The context menu opened above stays up until hidden here, and the next ShowContextMenu
    // reuses it.
    window.Commands()->ContextMenu()->hide();
    QCOMPARE(SelectedCodes(window), (Codes{Yellow, Purple, None, Red, Gold, None}));
    QCOMPARE(window.lblResult->text(), QStringLiteral("4.7K"));
    // a standard value needs no other reading named
    QVERIFY(!window.lblResult->toolTip().contains("instead of"));

    // an unlikely reading, listed last, applies as a maker marks its value:
    // Black, Black, Brown, Red is 100 ohms: Brown, Black, Brown
    PickCodesByHand(window, {Brown, Black, Brown, Red, Brown, Keep});
    window.Commands()->ShowContextMenu(window.mapToGlobal(QPoint(10, 10)));
    const QList<QAction*> unlikely = window.Commands()->OtherReadingsMenu()->actions();
    QVERIFY(!unlikely.isEmpty());
    QCOMPARE(unlikely.back()->text(),
             QString::fromUtf8("Band 1 Black, not Brown: 100 Ω – standard E96 (unlikely)"));
    unlikely.back()->trigger();
    window.Commands()->ContextMenu()->hide();
    // Brown Black with multiplier Brown is 10 × 10 = 100. The third band is emptied, and the
    // tolerance and temperature slots stay as they were.
    QCOMPARE(SelectedCodes(window), (Codes{Brown, Black, None, Brown, Brown, None}));

    // Ctrl+R reads it from the other end, and again gives it back
    window.cbBand1->setFocus();
    // Brown Black Black with Red reads 100 × 100 = 10K. Reversed, the bands read Brown Red Black
    // with multiplier Black: 120 × 1 = 120.
    PickCodesByHand(window, {Brown, Black, Black, Red, Brown, Keep});
    QTest::keyClick(window.cbBand1, Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(SelectedCodes(window), (Codes{Brown, Red, Black, Black, Brown, None}));
    QCOMPARE(window.lblResult->text(), QStringLiteral("120"));
    QTest::keyClick(window.cbBand1, Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(SelectedCodes(window), (Codes{Brown, Black, Black, Red, Brown, None}));
}

void TestValueCommands::menuEntriesRunTheirCommands_data()
{
    // entry indexes the menu's actions in the order contextMenu checks, where 7 is the separator.
    // Only the copy row expects the clipboard to differ from the "2M2" put there.
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("clipboard");
    const QString reading = QString::fromUtf8("4.7K \u03A9 \u00B15% (4.465K - 4.935K)");
    QTest::newRow("copy") << 0 << "4.7K" << reading;
    QTest::newRow("paste") << 1 << "2.2M"
                           << "2M2";
    QTest::newRow("next") << 8 << "5.1K"
                          << "2M2";
    QTest::newRow("previous") << 9 << "4.3K"
                              << "2M2";
}

void TestValueCommands::menuEntriesRunTheirCommands()
{
    QFETCH(int, entry);
    QFETCH(QString, value);
    QFETCH(QString, clipboard);
    Shown shown;
    TfrmVeskarn& window = shown.window;
    // Starts every row from 4.7K, so next and previous give the E24 neighbours 5.1K and 4.3K.
    PickCodesByHand(window, {Yellow, Purple, Keep, Red, Keep, Keep});
    SetClipboard(QStringLiteral("2M2"));
    window.Commands()->ShowContextMenu(window.mapToGlobal(QPoint(20, 20)));
    QMenu* const menu = window.Commands()->ContextMenu();
    QTRY_VERIFY(menu->isVisible());
    // Triggering the action runs the same command as clicking the entry, without mouse handling.
    menu->actions().at(entry)->trigger();
    QCOMPARE(window.lblResult->text(), value);
    QCOMPARE(Clipboard(), clipboard);
}

void TestValueCommands::keysFromAnyPicker_data()
{
    // slot counts from 1, like the band pickers. Each key is tried with the picker's list closed
    // and open. The clipboard keeps "2M2 ohm" unless Ctrl+C overwrites it.
    QTest::addColumn<int>("slot");
    QTest::addColumn<bool>("listOpen");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("value");  // afterwards; "dialog" for F2
    QTest::addColumn<QString>("clipboard");
    const QString reading = QString::fromUtf8("4.7K \u03A9 \u00B15% (4.465K - 4.935K)");
    for (const bool open : {false, true}) {
        // Slots 1, 4 and 6 are a digit band, the multiplier and the temperature band, so copy and
        // paste are shown to work from pickers of each kind.
        for (const int slot : {1, 4, 6}) {
            const QByteArray where =
                QByteArray("band ") + QByteArray::number(slot) + (open ? ", open list" : "");
            QTest::newRow("Ctrl+V, " + where)
                << slot << open << int(Qt::Key_V) << int(Qt::ControlModifier) << "2.2M"
                << "2M2 ohm";
            QTest::newRow("Ctrl+C, " + where)
                << slot << open << int(Qt::Key_C) << int(Qt::ControlModifier) << "4.7K" << reading;
        }
        const QByteArray where = open ? "open list" : "closed";
        QTest::newRow("F2, " + where) << 2 << open << int(Qt::Key_F2) << 0 << "dialog"
                                      << "2M2 ohm";
        QTest::newRow("Ctrl+Up, " + where)
            << 5 << open << int(Qt::Key_Up) << int(Qt::ControlModifier) << "5.1K"
            << "2M2 ohm";
        QTest::newRow("Ctrl+Down, " + where)
            << 3 << open << int(Qt::Key_Down) << int(Qt::ControlModifier) << "4.3K"
            << "2M2 ohm";
    }
    QTest::newRow("Shift+Insert pastes")
        << 1 << false << int(Qt::Key_Insert) << int(Qt::ShiftModifier) << "2.2M"
        << "2M2 ohm";
}

void TestValueCommands::keysFromAnyPicker()
{
    QFETCH(int, slot);
    QFETCH(bool, listOpen);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, value);
    QFETCH(QString, clipboard);
    Shown shown;
    TfrmVeskarn& window = shown.window;
    PickCodesByHand(window, {Yellow, Purple, Keep, Red, Keep, Keep});
    SetClipboard(QStringLiteral("2M2 ohm"));
    // slot is 1-based, so subtract one to index PickersBySlot.
    TBandComboBox* const picker = window.PickersBySlot()[static_cast<std::size_t>(slot - 1)];
    // Kept to check afterwards that the picker did not handle the key itself as well.
    const int selected = picker->currentIndex();
    picker->setFocus();
    if (listOpen) {
        picker->showPopup();
        QTRY_VERIFY(picker->view()->isVisible());
        // the open list's view has the keyboard, not the picker
        QCOMPARE(QApplication::focusWidget(), picker->view());
    }

    // Sent to whatever holds focus: the picker, or its list view when open. The key then reaches
    // the command only through the action's shortcut context.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    // Running a command closes an open list, so the picker's popup never stays behind the result.
    if (listOpen)
        QVERIFY(!picker->view()->isVisible());
    // F2 opens the dialog prefilled with the value now shown. Rejecting it must leave 4.7K in
    // place.
    if (value == "dialog") {
        QVERIFY(window.Commands()->ValueDialog() != nullptr);
        QTRY_VERIFY(window.Commands()->ValueDialog()->isVisible());
        QCOMPARE(window.Commands()->ValueDialog()->Text(), QStringLiteral("4.7K"));
        window.Commands()->ValueDialog()->reject();
        QCOMPARE(window.lblResult->text(), QStringLiteral("4.7K"));
    } else {
        QCOMPARE(window.lblResult->text(), value);
    }
    QCOMPARE(Clipboard(), clipboard);
    // the key was the command's alone: the picker did not move with it
    if (value == "4.7K" || value == "dialog" || slot > 4)
        QCOMPARE(picker->currentIndex(), selected);
}

void TestValueCommands::pasteSetsWhatPickingGives_data()
{
    // A row's codes are picked by hand in a fresh window before the paste; Keep leaves that slot
    // as the window had it.
    QTest::addColumn<Codes>("before");  // picked by hand first
    QTest::addColumn<QString>("text");
    QTest::addColumn<Codes>("codes");  // the colours the paste gives
    const Codes start{Black, Black, None, Black, Gold, None};
    QTest::newRow("4k7: two digit bands")
        << start << "4k7" << Codes{Yellow, Purple, None, Red, Gold, None};
    QTest::newRow("4k7 with the third band in use")
        << Codes{Keep, Keep, Brown, Keep, Keep, Keep} << "4k7"
        << Codes{Yellow, Purple, Black, Brown, Gold, None};
    // 4750 = 475 × 10, so three digits with multiplier Brown.
    QTest::newRow("three digits") << start << "4.75k"
                                  << Codes{Yellow, Purple, Green, Brown, Gold, None};
    // 470 = 47 × 10, multiplier Brown, and the typed ±1% sets tolerance Brown.
    QTest::newRow("tolerance given") << start << QString::fromUtf8("470 \u03A9 \u00B11%")
                                     << Codes{Yellow, Purple, None, Brown, Brown, None};
    // 0.47 = 47 × 0.01, multiplier Silver. With no tolerance in the text, the Red tolerance and
    // Brown temperature picked before remain.
    QTest::newRow("tolerance kept") << Codes{Keep, Keep, Keep, Keep, Red, Brown} << "R47"
                                    << Codes{Yellow, Purple, None, Silver, Red, Brown};
    // 2.2M = 22 × 10^5, multiplier Green. ±10% sets Silver, and 50 ppm sets the temperature band
    // to Red.
    QTest::newRow("copied reading with temperature")
        << start << QString::fromUtf8("2.2M \u03A9 \u00B110% (1.98M - 2.42M), 50 ppm/C\u00B0")
        << Codes{Red, Red, None, Green, Silver, Red};
    // Zero is Black Black with multiplier Black. The third band is emptied, and the tolerance
    // comes out Gold.
    QTest::newRow("zero") << Codes{Yellow, Purple, Keep, Red, Keep, Keep} << "0"
                          << Codes{Black, Black, None, Black, Gold, None};
    // A single trailing line break is accepted: 10K = 10 × 10^3, multiplier Orange.
    QTest::newRow("line break after it") << start << "10K\n"
                                         << Codes{Brown, Black, None, Orange, Gold, None};
    // below 1 ohm three digits would start with Black: four bands show it
    const Codes fiveBands{Red, Red, Black, Brown, Brown, None};
    QTest::newRow("R47 in five bands")
        << fiveBands << "R47" << Codes{Yellow, Purple, None, Silver, Brown, None};
    QTest::newRow("0.1 in five bands")
        << fiveBands << "0.1" << Codes{Brown, Black, None, Silver, Brown, None};
    QTest::newRow("R47 in six bands") << Codes{Red, Red, Black, Brown, Brown, Red} << "R47"
                                      << Codes{Yellow, Purple, None, Silver, Brown, None};
}

void TestValueCommands::pasteSetsWhatPickingGives()
{
    QFETCH(Codes, before);
    QFETCH(QString, text);
    QFETCH(Codes, codes);
    Shown pasted;
    PickCodesByHand(pasted.window, before);
    SetClipboard(text);
    // The first window gets the value by pasting.
    QVERIFY(pasted.window.Commands()->PasteValue());
    QCOMPARE(SelectedCodes(pasted.window), codes);

    Shown picked;
    PickCodesByHand(picked.window, before);
    // A second window gets the same codes by hand. SameAsSeen then requires both to show the same,
    // so a paste must lead to the same state as picking.
    PickCodesByHand(picked.window, codes);
    QVERIFY(SameAsSeen(pasted.window, picked.window));
    // A successful paste leaves no notice showing as a tooltip.
    QVERIFY(QToolTip::text().isEmpty() || !QToolTip::isVisible());
}

void TestValueCommands::invalidPasteChangesNothing_data()
{
    QTest::addColumn<QString>("text");
    // An empty reasonHas asks only for some non-empty reason; otherwise the reason must contain
    // that part.
    QTest::addColumn<QString>("reasonHas");
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("word") << "resistor"
                          << "";
    // Four significant digits do not fit the three digit bands.
    QTest::newRow("too many digits") << "4.753K"
                                     << "4 significant digits";
    QTest::newRow("above 999G") << "1T"
                                << "";
    // 2m2 is 2.2 milliohms, which the bands cannot show.
    QTest::newRow("milli out of range") << "2m2"
                                        << "milli";
    QTest::newRow("tolerance the picker lacks") << "4k7 3%"
                                                << "";
    QTest::newRow("trailing junk") << "4k7 @@"
                                   << "";
    QTest::newRow("a prefix match is not a value") << "4R7x"
                                                   << "";
    // Two values on two lines are refused rather than one of them being chosen.
    QTest::newRow("two lines") << "4k7\n5k1"
                               << "";
    QTest::newRow("very long") << QString(100000, QLatin1Char('4')) << "";
}

void TestValueCommands::invalidPasteChangesNothing()
{
    QFETCH(QString, text);
    QFETCH(QString, reasonHas);
    Shown shown;
    TfrmVeskarn& window = shown.window;
    // Every slot holds a value, so any change a refused paste made to any band, label or sentence
    // would show.
    PickCodesByHand(window, {Yellow, Purple, Brown, Red, Red, Brown});
    const Codes codes = SelectedCodes(window);
    const QString value = window.lblResult->text();
    const QString range = window.lblToleranceRange->text();
    const QString sentence = window.lblResult->toolTip();
    QSignalSpy changes(window.cbBand1, &TBandComboBox::Change);

    SetClipboard(text);
    // Pasted with Ctrl+V from band 3, so the command runs through its shortcut from a picker.
    QTest::keyClick(window.cbBand3, Qt::Key_V, Qt::ControlModifier);

    QCOMPARE(SelectedCodes(window), codes);
    QCOMPARE(window.lblResult->text(), value);
    QCOMPARE(window.lblToleranceRange->text(), range);
    QCOMPARE(window.lblResult->toolTip(), sentence);
    // the reason, at the value text and for screen readers
    QVERIFY(QToolTip::isVisible());
    const QString reason = QToolTip::text();
    QVERIFY(!reason.isEmpty());
    QVERIFY2(reason.contains(reasonHas), qPrintable(reason));
    // The same reason goes to the value label's accessible description, and through the
    // accessibility interface, so a screen reader hears it.
    QCOMPARE(window.lblResult->accessibleDescription(), reason);
    QCOMPARE(AccessibleText(window.lblResult, QAccessible::Description), reason);
    // Hides the tooltip so that the next row starts with none visible.
    QToolTip::hideText();
}

void TestValueCommands::noticeGivesWayToTheSentence()
{
    Shown shown;
    TfrmVeskarn& window = shown.window;
    const QString sentence = window.lblResult->accessibleDescription();
    QVERIFY(!sentence.isEmpty());
    SetClipboard(QStringLiteral("4.7 parsecs"));
    // The refusal replaces the label's accessible description with a notice.
    QVERIFY(!window.Commands()->PasteValue());
    QVERIFY(window.lblResult->accessibleDescription() != sentence);
    // The notice lasts NoticeTime ms; the extra 2000 ms allow for timer delay before the sentence
    // returns.
    QTRY_COMPARE_WITH_TIMEOUT(window.lblResult->accessibleDescription(), sentence,
                              TValueCommands::NoticeTime + 2000);
    // The tooltip kept the sentence all along, since the notice replaces only the accessible
    // description.
    QCOMPARE(window.lblResult->toolTip(), sentence);
}

void TestValueCommands::copyThenPasteRestores()
{
    Shown source;
    // Red Red Black with Blue is 220 × 10^6 = 220M; Green tolerance, Orange temperature.
    PickCodesByHand(source.window, {Red, Red, Black, Blue, Green, Orange});
    QTest::keyClick(source.window.cbBand1, Qt::Key_C, Qt::ControlModifier);
    const QString line = Clipboard();
    // The reading is one line, so pasting it back is not refused as two lines.
    QVERIFY(!line.contains(QLatin1Char('\n')));
    QVERIFY2(line.startsWith(source.window.lblResult->text()), qPrintable(line));

    // the same value with two digit bands: Red, Red, Purple
    Shown target;
    // A fresh window leaves the third band empty, so 220M becomes 22 × 10^7 with multiplier
    // Purple. Tolerance and temperature come from the copied text.
    QTest::keyClick(target.window.cbBand1, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(target.window.lblResult->text(), QStringLiteral("220M"));
    QCOMPARE(target.window.lblResult->text(), source.window.lblResult->text());
    QCOMPARE(target.window.lblToleranceRange->text(), source.window.lblToleranceRange->text());
    QCOMPARE(SelectedCodes(target.window), (Codes{Red, Red, None, Purple, Green, Orange}));

    // with the third band in use, the very bands
    Shown threeBands;
    // Brown in slot 3 puts the third band in use, so the paste keeps three digits and gives the
    // source's very bands.
    PickCodesByHand(threeBands.window, {Keep, Keep, Brown, Keep, Keep, Keep});
    QTest::keyClick(threeBands.window.cbBand6, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(SameAsSeen(source.window, threeBands.window));
}

// A description tells the whole part: the ppm of an earlier paste does not
// carry over, and F3 then judges a marking by the tolerance now shown.
void TestValueCommands::descriptionReplacesTheWholePart()
{
    Shown shown;
    TfrmVeskarn& window = shown.window;
    window.cbBand1->setFocus();
    // The first paste carries 100 ppm; the second description names none.
    SetClipboard(QStringLiteral("10k 1% 0805 100ppm"));
    QVERIFY(window.Commands()->PasteValue());
    SetClipboard(QStringLiteral("RES 10K OHM 1% 1/4W 0603"));
    QVERIFY(window.Commands()->PasteValue());
    window.Commands()->CopyReading();
    // The copy after the second paste shows no ppm, so its temperature did not survive.
    QCOMPARE(Clipboard(), QString::fromUtf8("10K Ω ±1% (9.9K - 10.1K)"));

    // F3 opens the dialog for a marking. "472" is a three-digit marking for 4.7K, judged against
    // E96 because the tolerance now shown is 1%.
    QTest::keyClick(window.cbBand1, Qt::Key_F3);
    TValueDialog* const dialog = window.Commands()->ValueDialog();
    QTRY_VERIFY(dialog->isVisible());
    QTest::keyClicks(dialog->Edit(), QStringLiteral("472"));
    QVERIFY2(dialog->StandardLabel()->text().contains(QStringLiteral("E96")),
             qPrintable(dialog->StandardLabel()->text()));
    dialog->reject();
}

void TestValueCommands::clipboardChangesOnlyOnCopy()
{
    Shown shown;
    TfrmVeskarn& window = shown.window;
    SetClipboard(QStringLiteral("1K"));
    // 4.7K, so the step below goes to 5.1K.
    PickCodesByHand(window, {Yellow, Purple, Keep, Red, Keep, Keep});
    QTest::keyClick(window.cbBand2, Qt::Key_Up, Qt::ControlModifier);
    // The paste reads "1K" without writing to the clipboard, and typing "g" only searches the
    // picker. None of these three actions is a copy.
    QTest::keyClick(window.cbBand2, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClicks(window.cbBand1, QStringLiteral("g"));
    QCOMPARE(Clipboard(), QStringLiteral("1K"));
}

void TestValueCommands::dialogShowsColoursOrReason_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    // result is the exact colour list for valid rows, or a part the reason must contain for
    // refused ones. standard's first item must begin the standard sentence, and every item must
    // occur in it.
    QTest::addColumn<QString>("result");  // exact where valid, a part of the reason otherwise
    // where valid, how the sentence on standard values begins, then parts of it
    QTest::addColumn<QStringList>("standard");
    const QStringList standardE24{"Standard E24 value", "also in E6, E12"};
    QTest::newRow("4.7K") << "4.7K" << true << "Yellow, Purple, Red" << standardE24;
    QTest::newRow("4k7 5%") << "4k7 5%" << true << "Yellow, Purple, Red, Gold" << standardE24;
    QTest::newRow("three digits")
        << "4.75k" << true << "Yellow, Purple, Green, Brown (multiplier); tolerance unchanged"
        << QStringList{"Not a standard E24 value", "Nearest: 4.7K and 5.1K."};
    // a tolerance typed with the value, not the picker's, chooses the series
    QTest::newRow("4k7 1%") << "4k7 1%" << true << "Yellow, Purple, Red, Brown"
                            << QStringList{"Not a standard E96 value", "Nearest: 4.64K and 4.75K."};
    // Refused rows disable OK and expect no standard sentence.
    QTest::newRow("too many digits") << "4.753K" << false << "significant digits" << QStringList();
    QTest::newRow("empty") << "" << false << "" << QStringList();
    QTest::newRow("milli") << "2m2" << false << "milli" << QStringList();
}

void TestValueCommands::dialogShowsColoursOrReason()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(QString, result);
    QFETCH(QStringList, standard);
    Shown shown;
    TfrmVeskarn& window = shown.window;
    QTest::keyClick(window.cbBand1, Qt::Key_F2);
    TValueDialog* const dialog = window.Commands()->ValueDialog();
    QTRY_VERIFY(dialog->isVisible());
    // A fresh window prefills the dialog with its value "0".
    QCOMPARE(dialog->Text(), QStringLiteral("0"));
    // typing replaces the selected prefilled value
    QTest::keyClick(dialog->Edit(), Qt::Key_Backspace);
    QTest::keyClicks(dialog->Edit(), text);

    QCOMPARE(dialog->Text(), text);
    QCOMPARE(dialog->Buttons()->button(QDialogButtonBox::Ok)->isEnabled(), valid);
    const QString shownText = dialog->ResultLabel()->text();
    QVERIFY(!shownText.isEmpty());
    if (valid) {
        QCOMPARE(shownText, result);
        const QString sentence = dialog->StandardLabel()->text();
        QVERIFY2(sentence.startsWith(standard.first()), qPrintable(sentence));
        for (const QString& part : standard)
            QVERIFY2(sentence.contains(part), qPrintable(sentence));
    } else {
        QVERIFY2(shownText.contains(result), qPrintable(shownText));
        // Without a valid value there is nothing to judge, so the standard label stays empty.
        QVERIFY(dialog->StandardLabel()->text().isEmpty());
    }
    dialog->reject();
}

void TestValueCommands::readersFromPasteAndDialog_data()
{
    // value joins the label text and the tolerance, as in "4.7K ±5%". said must be part of the
    // paste notice or of the dialog's note.
    QTest::addColumn<QString>("how");  // "paste", "value" (F2) or "marking" (F3)
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("value");  // afterwards, with the tolerance shown
    QTest::addColumn<QString>("said");   // by the notice or the dialog's note

    QTest::newRow("paste a description")
        << "paste"
        << "RES 4.7K OHM 5% 1/4W AXIAL" << QString::fromUtf8("4.7K \u00B15%")
        << QString::fromUtf8("Read 4.7K \u03A9 \u00B15% from the description.");
    QTest::newRow("paste a colour list")
        << "paste"
        << "red red black brown brown" << QString::fromUtf8("2.2K \u00B11%") << "";
    QTest::newRow("paste an EIA-96 marking")
        << "paste"
        << "01C" << QString::fromUtf8("10K \u00B11%") << "SMD marking";
    QTest::newRow("F3: three digits keep the tolerance")
        << "marking"
        << "472" << QString::fromUtf8("4.7K \u00B15%") << "";
    QTest::newRow("F3: 47R may be 47 ohms")
        << "marking"
        << "47R" << QString::fromUtf8("3.01 \u00B11%")
        << QString::fromUtf8("47R is also how some parts write 47 \u03A9.");
    QTest::newRow("F3: EIA-96 sets 1%") << "marking"
                                        << "01C" << QString::fromUtf8("10K \u00B11%") << "";
    QTest::newRow("F2: a bare number stays ohms, the marking named")
        << "value"
        << "472" << QString::fromUtf8("472 \u00B15%")
        << QString::fromUtf8("As an SMD marking, 472 reads 4.7K \u03A9 (F3).");
}

void TestValueCommands::readersFromPasteAndDialog()
{
    QFETCH(QString, how);
    QFETCH(QString, text);
    QFETCH(QString, value);
    QFETCH(QString, said);
    Shown shown;
    TfrmVeskarn& window = shown.window;
    window.cbBand1->setFocus();
    if (how == "paste") {
        SetClipboard(text);
        QTest::keyClick(window.cbBand1, Qt::Key_V, Qt::ControlModifier);
        // The notice after a paste goes to the value label's accessible description.
        QVERIFY(window.lblResult->accessibleDescription().contains(said));
    } else {
        QTest::keyClick(window.cbBand1, how == "marking" ? Qt::Key_F3 : Qt::Key_F2);
        TValueDialog* const dialog = window.Commands()->ValueDialog();
        QTRY_VERIFY(dialog->isVisible());
        // the dialog says which it reads
        QCOMPARE(dialog->MarkingModeButton()->isChecked(), how == "marking");
        QCOMPARE(dialog->Mode() == TValueMode::Marking, how == "marking");
        // Selects the prefilled text, so the typed text replaces it.
        dialog->Edit()->selectAll();
        QTest::keyClicks(dialog->Edit(), text);
        QVERIFY2(dialog->NoteLabel()->text().contains(said),
                 qPrintable(dialog->NoteLabel()->text()));
        QVERIFY(dialog->Buttons()->button(QDialogButtonBox::Ok)->isEnabled());
        // Return accepts through the default OK button, so the dialog closes and applies the
        // value.
        QTest::keyClick(dialog->Edit(), Qt::Key_Return);
        QTRY_VERIFY(!dialog->isVisible());
    }
    // Keeps the tolerance picker's caption up to its first '%', minus its first character, so the
    // joined text has the form of value.
    const QString tolerance = window.cbBand5->currentText().section(QLatin1Char('%'), 0, 0).mid(1);
    QCOMPARE(window.lblResult->text() + QLatin1Char(' ') + tolerance + QLatin1Char('%'), value);
}

void TestValueCommands::dialogEnterAppliesEscapeCancels()
{
    Shown shown;
    TfrmVeskarn& window = shown.window;
    PickCodesByHand(window, {Yellow, Purple, Keep, Red, Keep, Keep});
    // Kept to show that neither a cancelled dialog nor a refused value changes a band.
    const Codes before = SelectedCodes(window);

    // Escape cancels whatever was typed
    QTest::keyClick(window.cbBand1, Qt::Key_F2);
    TValueDialog* const dialog = window.Commands()->ValueDialog();
    QTRY_VERIFY(dialog->isVisible());
    QTest::keyClicks(dialog->Edit(), QStringLiteral("1M"));
    QTest::keyClick(dialog->Edit(), Qt::Key_Escape);
    QTRY_VERIFY(!dialog->isVisible());
    QCOMPARE(SelectedCodes(window), before);

    // Enter on a rejected value does nothing; on a value it applies
    QTest::keyClick(window.cbBand1, Qt::Key_F2);
    QTRY_VERIFY(dialog->isVisible());
    // The dialog prefills the value now shown, selected, so the keys below replace it.
    QCOMPARE(dialog->Text(), QStringLiteral("4.7K"));
    QTest::keyClicks(dialog->Edit(), QStringLiteral("4.753K"));
    QTest::keyClick(dialog->Edit(), Qt::Key_Return);
    // OK is disabled for a refused value, so Return leaves the dialog open.
    QVERIFY(dialog->isVisible());
    QCOMPARE(SelectedCodes(window), before);
    dialog->Edit()->clear();
    // 2.2K = 22 × 100 with multiplier Red, and ±2% sets tolerance Red.
    QTest::keyClicks(dialog->Edit(), QString::fromUtf8("2k2 \u00B12%"));
    QTest::keyClick(dialog->Edit(), Qt::Key_Return);
    QTRY_VERIFY(!dialog->isVisible());
    QCOMPARE(window.lblResult->text(), QStringLiteral("2.2K"));
    QCOMPARE(SelectedCodes(window), (Codes{Red, Red, None, Red, Red, None}));
}

void TestValueCommands::dialogReadsAsShown()
{
    Shown shown;
    TfrmVeskarn& window = shown.window;
    // Opens the dialog through the command itself rather than its key, so the test needs no
    // focused picker.
    window.Commands()->EnterValue();
    TValueDialog* const dialog = window.Commands()->ValueDialog();
    QTRY_VERIFY(dialog->isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), dialog->Edit());
    QTest::keyClick(dialog->Edit(), Qt::Key_Backspace);
    // Backspace clears the selected prefill. 4k8 is Yellow Gray with Red, and lies between the E24
    // values 4.7K and 5.1K.
    QTest::keyClicks(dialog->Edit(), QStringLiteral("4k8"));

    QAccessibleInterface* const edit = QAccessible::queryAccessibleInterface(dialog->Edit());
    QCOMPARE(edit->role(), QAccessible::EditableText);
    QCOMPARE(edit->text(QAccessible::Name), QStringLiteral("Value"));
    QCOMPARE(edit->text(QAccessible::Value), QStringLiteral("4k8"));
    // the field's description carries what the labels below show
    QVERIFY(edit->text(QAccessible::Description).contains(dialog->ResultLabel()->text()));
    QVERIFY(edit->text(QAccessible::Description).contains(dialog->StandardLabel()->text()));
    QCOMPARE(AccessibleText(dialog->ResultLabel(), QAccessible::Name),
             QStringLiteral("Yellow, Gray, Red"));
    const QString standard = AccessibleText(dialog->StandardLabel(), QAccessible::Name);
    QVERIFY2(standard.contains(QLatin1String("E24")) && standard.contains(QLatin1String("4.7K"))
                 && standard.contains(QLatin1String("5.1K")),
             qPrintable(standard));
    // the label's mnemonic leads to the field
    const auto labels = edit->relations(QAccessible::Label);
    QCOMPARE(labels.size(), 1);
    QVERIFY(labels.first().first->text(QAccessible::Name).contains(QLatin1String("Value")));
    dialog->reject();
}

void TestValueCommands::dialogTakesRegionalSeparator()
{
    // German uses ',' as the decimal separator. init restores C before the next test.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Shown shown;
    TfrmVeskarn& window = shown.window;
    PickCodesByHand(window, {Yellow, Purple, Keep, Red, Keep, Keep});
    QCOMPARE(window.lblResult->text(), QStringLiteral("4,7K"));
    window.Commands()->EnterValue();
    TValueDialog* const dialog = window.Commands()->ValueDialog();
    QTRY_VERIFY(dialog->isVisible());
    // The dialog prefills the value as shown, with the comma, and accepts it as valid.
    QCOMPARE(dialog->Text(), QStringLiteral("4,7K"));
    QVERIFY(dialog->Buttons()->button(QDialogButtonBox::Ok)->isEnabled());
    QCOMPARE(dialog->ResultLabel()->text(), QStringLiteral("Yellow, Purple, Red"));
    dialog->reject();
}

// Creates the QApplication that the widgets, the clipboard and the tooltips need, then runs every
// test slot.
QTEST_MAIN(TestValueCommands)
#include "tst_valuecommands.moc"
