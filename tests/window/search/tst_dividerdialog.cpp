// SPDX-License-Identifier: MIT
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "model/colourcode/bandkinds.h"
#include "tests/window/valuetesting.h"
#include "window/search/circuitpicture.h"
#include "window/search/combinedialog.h"
#include "window/search/dividerdialog.h"
#include "window/search/stocksettings.h"
#include "window/unit1.h"

using namespace veskarn;
using namespace veskarn::tests;

namespace {

QTemporaryDir* g_config = nullptr;

// A window shown and active, with the dialog opened by its key.
struct Opened {
    TfrmVeskarn window;
    TDividerDialog* dialog = nullptr;
    Opened()
    {
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            return;
        QTest::keyClick(window.cbBand1, Qt::Key_D, Qt::ControlModifier);
        dialog = window.findChild<TDividerDialog*>();
    }
};

bool AnswersShown(TDividerDialog& dialog)
{
    return QTest::qWaitFor([&dialog] { return !dialog.Searching(); }, 20000);
}

QStringList Row(const QTreeWidgetItem* item)
{
    QStringList texts;
    for (int column = 0; column < item->columnCount(); ++column)
        texts << item->text(column);
    return texts;
}

}  // namespace

class TestDividerDialog : public QObject {
    Q_OBJECT

public:
    static void initMain()
    {
        g_config = new QTemporaryDir;
        qputenv("XDG_CONFIG_HOME", g_config->path().toLocal8Bit());
    }

private slots:
    void cleanupTestCase() { delete g_config; }
    void nothingBuiltBeforeFirstUse();
    void opensOnTheFirstNumber();
    void drawingReadsAsPictures();
    void regulatorFromTheKeyboard();
    void refusalsAreShown_data();
    void refusalsAreShown();
    void choosingAPartKeepsItsTolerance();
    void stockListIsKept();
    void stockListFollowsFindCombination();
};

void TestDividerDialog::nothingBuiltBeforeFirstUse()
{
    TfrmVeskarn window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.findChild<TDividerDialog*>() == nullptr);
}

// Ctrl+D leaves the caret where the first number goes: the ratio, or the
// input voltage once the mode asks for one.
void TestDividerDialog::opensOnTheFirstNumber()
{
    Opened opened;
    QVERIFY(opened.dialog != nullptr);
    TDividerDialog& dialog = *opened.dialog;
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QCOMPARE(dialog.focusWidget(), dialog.TargetEdit());
    dialog.ModeBox()->setCurrentIndex(1);
    dialog.close();
    opened.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&opened.window));
    QTest::keyClick(opened.window.cbBand1, Qt::Key_D, Qt::ControlModifier);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QCOMPARE(dialog.focusWidget(), dialog.VoltageEdit());
}

// The legs read as pictures, and the taps beside them mark the drawing
// rather than standing alone, where a screen reader would read them as the
// dialog's description.
void TestDividerDialog::drawingReadsAsPictures()
{
    Opened opened;
    QVERIFY(opened.dialog != nullptr);
    TDividerDialog& dialog = *opened.dialog;
    dialog.TargetEdit()->setText(QStringLiteral("0.25"));
    QVERIFY(AnswersShown(dialog));
    TDividerPicture* const picture = dialog.Picture();
    for (QWidget* const leg :
         {static_cast<QWidget*>(picture->R1()), static_cast<QWidget*>(picture->R2())})
        QCOMPARE(QAccessible::queryAccessibleInterface(leg)->role(), QAccessible::Graphic);
    QAccessibleInterface* const drawing = QAccessible::queryAccessibleInterface(picture);
    for (const char* const name : {"DividerVin", "DividerVout", "DividerGround"}) {
        auto* const tap = picture->findChild<QLabel*>(QLatin1String(name));
        QVERIFY2(tap != nullptr, name);
        const auto relations =
            QAccessible::queryAccessibleInterface(tap)->relations(QAccessible::Labelled);
        QVERIFY2(relations.size() == 1 && relations.front().first == drawing, name);
    }
}

// The feedback pair of a 3.3 V rail from a 0.8 V reference, typed into the
// fields: the list, the drawing's accessible name and Ctrl+C agree.
void TestDividerDialog::regulatorFromTheKeyboard()
{
    Opened opened;
    QVERIFY(opened.dialog != nullptr);
    TDividerDialog& dialog = *opened.dialog;
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    dialog.ModeBox()->setCurrentIndex(2);
    QTest::keyClicks(dialog.VoltageEdit(), "0.8");
    QTest::keyClicks(dialog.TargetEdit(), "3.3");
    QVERIFY(AnswersShown(dialog));
    QTreeWidget* const results = dialog.Results();
    QCOMPARE(results->topLevelItem(0)->text(0), QStringLiteral("1+1 parts"));
    QCOMPARE(
        Row(results->currentItem()),
        (QStringList{"75K", "24K", "3.3 V", "exact", "3.062 V \u2013 3.563 V", "33.33 \u00B5A"}));
    const QString name = dialog.Picture()->accessibleName();
    QVERIFY2(name.contains("R1 75K ohm") && name.contains("R2 24K ohm")
                 && name.contains("Output 3.3 V") && name.contains("ground"),
             qPrintable(name));
    QCOMPARE(dialog.Picture()->R1()->PartCount(), 1);
    results->setFocus();
    QTest::keyClick(results, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(),
             QStringLiteral("R1 = 75K, R2 = 24K: Vout 3.3 V exact (worst case 3.062 V - "
                            "3.563 V), 33.33 \u00B5A"));
    // the 2+2 shape is listed only where it is nearer than fewer parts
    QVERIFY(
        results
            ->findItems(QStringLiteral("2+2 parts: none nearer than fewer parts"), Qt::MatchExactly)
            .size()
        == 1);
}

void TestDividerDialog::refusalsAreShown_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("voltage");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a ratio of 1") << 0 << ""
                                  << "1"
                                  << "not between 0 and 1";
    QTest::newRow("Vout above Vin") << 1 << "3.3"
                                    << "5"
                                    << "not below the input";
    QTest::newRow("Vref above Vout") << 2 << "1.25"
                                     << "1.2"
                                     << "not below the output";
}

void TestDividerDialog::refusalsAreShown()
{
    QFETCH(int, mode);
    QFETCH(QString, voltage);
    QFETCH(QString, target);
    QFETCH(QString, reason);
    TDividerDialog dialog(nullptr, [](long long, int) { return QString(); });
    dialog.ModeBox()->setCurrentIndex(mode);
    dialog.VoltageEdit()->setText(voltage);
    dialog.TargetEdit()->setText(target);
    QVERIFY(AnswersShown(dialog));
    QVERIFY2(dialog.StatusLabel()->text().contains(reason),
             qPrintable(dialog.StatusLabel()->text()));
    QCOMPARE(dialog.Results()->topLevelItemCount(), 0);
}

// Enter on a part of the drawing sets its bands in the window with the
// tolerance of its series: an E96 part arrives as ±1 %.
void TestDividerDialog::choosingAPartKeepsItsTolerance()
{
    Opened opened;
    QVERIFY(opened.dialog != nullptr);
    TDividerDialog& dialog = *opened.dialog;
    dialog.SeriesBox()->setCurrentIndex(5);  // E96
    dialog.LegsBox()->setValue(1);
    dialog.TargetEdit()->setText(QStringLiteral("0.3"));
    QVERIFY(AnswersShown(dialog));
    TCircuitPicture* const r2 = dialog.Picture()->R2();
    QCOMPARE(r2->PartCount(), 1);
    r2->setFocus();
    QTest::keyClick(r2, Qt::Key_Return);
    const TValueEntry entry = opened.window.CurrentEntry();
    QCOMPARE(entry.tolerancePosition, TolerancePositionOf(100));
    QVERIFY2(dialog.StatusLabel()->text().contains("is shown in the window"),
             qPrintable(dialog.StatusLabel()->text()));
}

// The stock list is the one Find Combination keeps: read when the dialog is
// first made, and an edit that reads kept when the user pauses or closes.
void TestDividerDialog::stockListIsKept()
{
    QVERIFY(TStockSettings().Save(QStringLiteral("1k, 2k2")).isEmpty());
    {
        Opened opened;
        QVERIFY(opened.dialog != nullptr);
        TDividerDialog& dialog = *opened.dialog;
        QCOMPARE(dialog.StockEdit()->toPlainText(), QStringLiteral("1k, 2k2"));
        dialog.ModeBox()->setCurrentIndex(static_cast<int>(TDividerMode::Ratio));
        dialog.TargetEdit()->setText(QStringLiteral("0.5"));
        dialog.SeriesBox()->setCurrentIndex(
            dialog.SeriesBox()->findText(QStringLiteral("Stock list")));
        dialog.StockEdit()->setFocus();
        dialog.StockEdit()->moveCursor(QTextCursor::End);
        QTest::keyClicks(dialog.StockEdit(), QStringLiteral(", 4k7 @"));
        // a list that does not read is searched for its reason, not kept
        QVERIFY(AnswersShown(dialog));
        QVERIFY(dialog.StatusLabel()->text().contains(QStringLiteral("@")));
        dialog.SaveStock();
        QCOMPARE(TStockSettings().Load().list, QStringLiteral("1k, 2k2"));
        QTest::keyClick(dialog.StockEdit(), Qt::Key_Backspace);
        dialog.close();
    }
    QCOMPARE(TStockSettings().Load().list, QStringLiteral("1k, 2k2, 4k7 "));
    Opened again;
    QVERIFY(again.dialog != nullptr);
    QCOMPARE(again.dialog->StockEdit()->toPlainText(), QStringLiteral("1k, 2k2, 4k7 "));
}

// Both search dialogs open: a list kept in Find Combination shows here when
// the user comes back, but never over an edit of this dialog's own.
void TestDividerDialog::stockListFollowsFindCombination()
{
    QVERIFY(TStockSettings().Save(QStringLiteral("1k, 2k2")).isEmpty());
    Opened opened;
    QVERIFY(opened.dialog != nullptr);
    TDividerDialog& divider = *opened.dialog;
    QVERIFY(QTest::qWaitForWindowActive(&divider));
    const auto comeBack = [&divider] {
        divider.activateWindow();
        return QTest::qWaitForWindowActive(&divider);
    };
    opened.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&opened.window));
    QTest::keyClick(opened.window.cbBand1, Qt::Key_F, Qt::ControlModifier);
    auto* const combine = opened.window.findChild<TCombineDialog*>();
    QVERIFY(combine != nullptr);
    QVERIFY(QTest::qWaitForWindowActive(combine));
    QCOMPARE(combine->StockEdit()->toPlainText(), QStringLiteral("1k, 2k2"));

    combine->StockEdit()->setPlainText(QStringLiteral("1k, 2k2, 4k7"));
    combine->SaveStock();
    QVERIFY(comeBack());
    QTRY_COMPARE(divider.StockEdit()->toPlainText(), QStringLiteral("1k, 2k2, 4k7"));

    // an edit of its own that is not kept yet stays as typed
    divider.StockEdit()->setPlainText(QStringLiteral("10k"));
    combine->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(combine));
    combine->StockEdit()->setPlainText(QStringLiteral("1k"));
    combine->SaveStock();
    QVERIFY(comeBack());
    QTest::qWait(100);
    QCOMPARE(divider.StockEdit()->toPlainText(), QStringLiteral("10k"));
}

QTEST_MAIN(TestDividerDialog)
#include "tst_dividerdialog.moc"
