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

#include "model/colourcode/bandkinds.h"
#include "tests/shared/settingsfolder.h"
#include "tests/window/search/answerrows.h"
#include "tests/window/valuetesting.h"
#include "window/search/circuitpicture.h"
#include "window/search/combinedialog.h"
#include "window/search/dividerdialog.h"
#include "window/search/dividerpicture.h"
#include "window/search/stocksettings.h"
#include "window/unit1.h"

using namespace veskarn;
using namespace veskarn::tests;

namespace {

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

QStringList Row(const TRow& item)
{
    QStringList texts;
    for (int column = 0; column < item.index.model()->columnCount(); ++column)
        texts << item.text(column);
    return texts;
}

}  // namespace

class TestDividerDialog : public QObject {
    Q_OBJECT

public:
    static void initMain() { UseOwnSettingsFolder(); }

private slots:
    void nothingBuiltBeforeFirstUse();
    void opensOnTheFirstNumber();
    void drawingReadsAsPictures();
    void regulatorFromTheKeyboard();
    void refusalsAreShown_data();
    void refusalsAreShown();
    void choosingAPartKeepsItsTolerance();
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

// The divider reads as a picture of the whole answer, and the drawing in it
// as a picture of its path, each node named for the mode.
void TestDividerDialog::drawingReadsAsPictures()
{
    Opened opened;
    QVERIFY(opened.dialog != nullptr);
    TDividerDialog& dialog = *opened.dialog;
    dialog.TargetEdit()->setText(QStringLiteral("0.25"));
    QVERIFY(AnswersShown(dialog));
    TDividerPicture* const picture = dialog.Picture();
    for (QWidget* const drawing :
         {static_cast<QWidget*>(picture), static_cast<QWidget*>(picture->Circuit())})
        QCOMPARE(QAccessible::queryAccessibleInterface(drawing)->role(), QAccessible::Graphic);
    const QString path = picture->Circuit()->accessibleName();
    QVERIFY2(path.startsWith(QStringLiteral("Vin at the top, R1 "))
                 && path.contains(QStringLiteral("Ratio 0.25 at the tap, R2 "))
                 && path.endsWith(QStringLiteral("Ground at the bottom")),
             qPrintable(path));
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
    TAnswerView* const results = dialog.Results();
    QCOMPARE(HeadingRow(dialog, 0).text(0), QStringLiteral("1+1 parts"));
    QCOMPARE(
        Row(CurrentRow(dialog)),
        (QStringList{"75K", "24K", "3.3 V", "exact", "3.062 V \u2013 3.563 V", "33.33 \u00B5A"}));
    const QString name = dialog.Picture()->accessibleName();
    QVERIFY2(name.contains("R1 75K ohm") && name.contains("R2 24K ohm")
                 && name.contains("Output 3.3 V") && name.contains("ground"),
             qPrintable(name));
    // the rail at the top, the feedback tap at Vref
    const TCircuitLayout& drawn = dialog.Picture()->Circuit()->Layout();
    QCOMPARE(drawn.parts.size(), std::size_t{2});
    QCOMPARE(drawn.texts.front().text, QStringLiteral("Vout 3.3 V"));
    QCOMPARE(drawn.texts[1].text, QStringLiteral("Vref 800 mV"));
    results->setFocus();
    QTest::keyClick(results, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(),
             QStringLiteral("R1 = 75K, R2 = 24K: Vout 3.3 V exact (worst case 3.062 V - "
                            "3.563 V), 33.33 \u00B5A"));
    // the 2+2 shape is listed only where it is nearer than fewer parts
    QVERIFY(HeadingNamed(dialog, QStringLiteral("2+2 parts: none nearer than fewer parts"))
            != nullptr);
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
    QCOMPARE(HeadingCount(dialog), 0);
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
    // R1's part, then R2's: Enter on R2's
    TCircuitPicture* const drawing = dialog.Picture()->Circuit();
    QCOMPARE(drawing->PartCount(), 2);
    drawing->setFocus();
    QTest::keyClick(drawing, Qt::Key_End);
    QTest::keyClick(drawing, Qt::Key_Return);
    const TValueEntry entry = opened.window.CurrentEntry();
    QCOMPARE(entry.tolerancePosition, TolerancePositionOf(100));
    QVERIFY2(dialog.StatusLabel()->text().contains("is shown in the window"),
             qPrintable(dialog.StatusLabel()->text()));
}

QTEST_MAIN(TestDividerDialog)
#include "tst_dividerdialog.moc"
