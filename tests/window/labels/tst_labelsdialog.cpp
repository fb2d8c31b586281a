// SPDX-License-Identifier: MIT
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include "window/labels/labelsdialog.h"
#include "window/search/stocksettings.h"
#include "window/unit1.h"

using namespace veskarn;

namespace {

// The settings live in a folder of the test's own, never the user's.
QTemporaryDir* g_config = nullptr;

void WriteStockList(const QByteArray& list)
{
    const QString path = TStockSettings::FilePath();
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[stock]\nformat=2\nlist=\"" + list + "\"\n");
}

template <typename T> T* Child(QWidget* dialog, const char* name)
{
    return dialog->findChild<T*>(QLatin1String(name));
}

// A window shown and active, with the dialog opened by its key.
struct Opened {
    TfrmVeskarn window;
    TLabelsDialog* dialog = nullptr;

    Opened()
    {
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            return;
        QTest::keyClick(window.cbBand1, Qt::Key_P, Qt::ControlModifier);
        dialog = window.findChild<TLabelsDialog*>();
    }
    QString Summary() const { return Child<QLabel>(dialog, "LabelsSummary")->text(); }
};

}  // namespace

class TestLabelsDialog : public QObject {
    Q_OBJECT

public:
    static void initMain()
    {
        // before the application object: QSettings takes its folders once
        g_config = new QTemporaryDir;
        qputenv("XDG_CONFIG_HOME", g_config->path().toLocal8Bit());
    }

private slots:
    void cleanupTestCase() { delete g_config; }
    void madeOnCtrlP();
    void refusals_data();
    void refusals();
    void customSheetKeptAsTyped();
};

// Made only when asked for; from the kept stock list, the summary follows
// the start and a screen reader hears it from the preview.
void TestLabelsDialog::madeOnCtrlP()
{
    WriteStockList("4k7, 10k 1%, 1M");
    {
        const TfrmVeskarn window;
        QVERIFY(window.findChild<TLabelsDialog*>() == nullptr);
    }
    Opened opened;
    QVERIFY(opened.dialog != nullptr);
    QTRY_VERIFY(opened.dialog->isVisible());
    QCOMPARE(opened.Summary(), QStringLiteral("3 labels on 1 sheet."));
    auto* const start = Child<QSpinBox>(opened.dialog, "LabelsStart");
    QCOMPARE(start->maximum(), 30);  // Avery 5260 comes first
    start->setValue(4);
    QCOMPARE(opened.dialog->Summary(), QStringLiteral("3 labels on 1 sheet, starting at label 4"));
    QCOMPARE(Child<QWidget>(opened.dialog, "LabelsPreview")->accessibleDescription(),
             opened.dialog->Summary());
    start->setValue(30);
    QCOMPARE(opened.dialog->Summary(),
             QStringLiteral("3 labels on 2 sheets, starting at label 30"));
    // a series over a range instead
    auto* const source = Child<QComboBox>(opened.dialog, "LabelsSource");
    source->setCurrentIndex(source->findText(QStringLiteral("E12")));
    Child<QLineEdit>(opened.dialog, "LabelsHigh")->setText(QStringLiteral("100"));
    start->setValue(1);
    QCOMPARE(opened.Summary(), QStringLiteral("13 labels on 1 sheet."));
    QVERIFY(opened.dialog->Print() != nullptr);
}

void TestLabelsDialog::refusals_data()
{
    QTest::addColumn<QString>("stock");
    QTest::addColumn<QString>("grid");  // on a custom sheet where not empty
    QTest::addColumn<QString>("summary");
    QTest::newRow("a value no label shows")
        << "4k7, 12.345k" << QString()
        << QString::fromUtf8("No label can show 12.345K \u03A9: neither four nor five bands "
                             "show this value.");
    QTest::newRow("a stock list that does not read")
        << "4k7, 4k7q" << QString() << QStringLiteral("Stock list: ");
    QTest::newRow("a grid of nought")
        << "4k7" << QStringLiteral("0x3")
        << QStringLiteral("The grid is columns by rows, each from 1 to 100, such as 3x10, not "
                          "\"0x3\".");
}

// Nothing to save while something is refused, and the summary says why.
void TestLabelsDialog::refusals()
{
    QFETCH(QString, stock);
    QFETCH(QString, grid);
    QFETCH(QString, summary);
    Opened opened;
    QVERIFY(opened.dialog != nullptr);
    Child<QPlainTextEdit>(opened.dialog, "LabelsStock")->setPlainText(stock);
    if (!grid.isEmpty()) {
        auto* const sheet = Child<QComboBox>(opened.dialog, "LabelsSheet");
        sheet->setCurrentIndex(sheet->count() - 1);
        auto* const field = Child<QLineEdit>(opened.dialog, "LabelsGrid");
        field->selectAll();
        QTest::keyClicks(field, grid);
    }
    QVERIFY2(opened.Summary().startsWith(summary), qPrintable(opened.Summary()));
    QVERIFY(opened.dialog->Print() == nullptr);
    QVERIFY(!Child<QPushButton>(opened.dialog, "LabelsSave")->isEnabled());
}

// A custom sheet starts from the preset shown, and what is typed is kept in
// the labels' own settings file even where it does not read; the stock
// list's file is left alone.
void TestLabelsDialog::customSheetKeptAsTyped()
{
    WriteStockList("4k7");
    QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("veskarn"),
              QStringLiteral("labels"))
        .clear();
    Opened opened;
    QVERIFY(opened.dialog != nullptr);
    auto* const sheet = Child<QComboBox>(opened.dialog, "LabelsSheet");
    sheet->setCurrentIndex(sheet->findText(QStringLiteral("Avery L7157 (3 \u00D7 11)")));
    sheet->setCurrentIndex(sheet->count() - 1);
    auto* const label = Child<QLineEdit>(opened.dialog, "LabelsLabel");
    QCOMPARE(label->text(), QStringLiteral("64x24.3mm"));
    QCOMPARE(opened.Summary(), QStringLiteral("1 label on 1 sheet."));
    label->selectAll();
    QTest::keyClicks(label, QStringLiteral("64x24.3"));
    QVERIFY(opened.Summary().startsWith(QStringLiteral("The label size is two lengths")));
    const QSettings kept(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("veskarn"),
                         QStringLiteral("labels"));
    QCOMPARE(kept.value(QStringLiteral("custom/label")).toString(), QStringLiteral("64x24.3"));
    QCOMPARE(kept.value(QStringLiteral("custom/margins")).toString(), QStringLiteral("7.2x14.5mm"));
    QCOMPARE(TStockSettings().Load().list, QStringLiteral("4k7"));
}

QTEST_MAIN(TestLabelsDialog)
#include "tst_labelsdialog.moc"
