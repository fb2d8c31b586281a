// SPDX-License-Identifier: MIT
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "model/colourcode/bandkinds.h"
#include "tests/shared/bandcolours.h"
#include "tests/window/valuetesting.h"
#include "window/search/circuitpicture.h"
#include "window/search/combinedialog.h"
#include "window/search/stocksettings.h"
#include "window/unit1.h"
#include "window/valuecommands.h"

using namespace veskarn;
using namespace veskarn::tests;

namespace {

// Networks for the picture: 0 a + b, 1 (a + b) ∥ c, 2 a ∥ b ∥ c,
// 3 (a ∥ b) + (c ∥ d); every part at ±5 %.
TNetwork PictureNetwork(int shape, const std::vector<long long>& milliohms)
{
    // The same parts and shapes as the picture test's helper, except that every shape past 2 gives
    // the two stacked pairs; there is no single-part shape.
    TNetwork network;
    for (const long long value : milliohms)
        network.parts.push_back({value, 500});
    const auto part = [](int index) { return TNetworkNode{TNodeKind::Part, index, {}}; };
    const auto group = [](TNodeKind kind, std::vector<TNetworkNode> children) {
        return TNetworkNode{kind, 0, std::move(children)};
    };
    switch (shape) {
    case 0:
        network.root = group(TNodeKind::Series, {part(0), part(1)});
        break;
    case 1:
        network.root =
            group(TNodeKind::Parallel, {group(TNodeKind::Series, {part(0), part(1)}), part(2)});
        break;
    case 2:
        network.root = group(TNodeKind::Parallel, {part(0), part(1), part(2)});
        break;
    default:
        network.root = group(TNodeKind::Series,
                             {group(TNodeKind::Parallel, {part(0), part(1)}),
                              group(TNodeKind::Parallel, {part(2), part(3)})});
        break;
    }
    return network;
}

using Codes = std::array<int, SlotCount>;

// The settings live in a folder of the test's own, never the user's.
QTemporaryDir* g_config = nullptr;

// The path the stock settings use; the first test checks it lies inside g_config.
QString SettingsFile()
{
    return TStockSettings::FilePath();
}

void WriteSettings(const QByteArray& bytes)
{
    // Makes the folder first, since the file cannot be opened in a missing one, and truncates so
    // older bytes cannot outlast the row.
    QDir().mkpath(QFileInfo(SettingsFile()).path());
    QFile file(SettingsFile());
    // QVERIFY and QCOMPARE in this helper return from it alone; the running test is marked failed
    // but goes on.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray ReadSettings()
{
    QFile file(SettingsFile());
    // An empty array when the file cannot be opened, as when it is missing or a folder stands at
    // its path.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void RemoveSettings()
{
    // Removes the whole settings folder, so a folder made at the file's path by a damaged-settings
    // row goes too.
    QDir(QFileInfo(SettingsFile()).path()).removeRecursively();
}

// A window shown and active, as a user has it, with the dialog opened by its key.
struct Opened {
    // The window is a member, so it and the dialog found among its children live until the Opened
    // value leaves scope.
    TfrmVeskarn window;
    TCombineDialog* dialog = nullptr;

    // The default codes green, orange and a red multiplier read 53 × 100, the 5.3K the tests
    // expect in the target field.
    explicit Opened(const Codes& codes = {Green, Orange, Keep, Red, Keep, Keep})
    {
        window.show();
        window.activateWindow();
        // If the window never becomes active the dialog stays null, and each test fails on that
        // check.
        if (!QTest::qWaitForWindowActive(&window))
            return;
        PickCodesByHand(window, codes);
        QTest::keyClick(window.cbBand1, Qt::Key_F, Qt::ControlModifier);
        // findChild searches the window's children, so the dialog is found only once Ctrl+F has
        // created it as one.
        dialog = window.findChild<TCombineDialog*>();
        // the tests below read the full listing
        if (dialog != nullptr)
            dialog->AllBox()->setChecked(true);
    }
};

// Waits until the answers for the fields as they are now are shown.
bool AnswersShown(TCombineDialog& dialog)
{
    // Searching() turns false once the answers for the current fields are in; waits at most 10 s
    // and returns false on timeout, so callers can QVERIFY it.
    return QTest::qWaitFor([&dialog] { return !dialog.Searching(); }, 10000);
}

QTreeWidgetItem* Heading(const TCombineDialog& dialog, int parts)
{
    // Headings read "1 part" or "N parts", so 2 gives "2 parts"; a count with no heading gives
    // null.
    const QString text =
        parts == 1 ? QStringLiteral("1 part") : QStringLiteral("%1 parts").arg(parts);
    for (int i = 0; i < dialog.Results()->topLevelItemCount(); ++i) {
        if (dialog.Results()->topLevelItem(i)->text(0) == text)
            return dialog.Results()->topLevelItem(i);
    }
    return nullptr;
}

QString BestFormula(const TCombineDialog& dialog, int parts)
{
    const QTreeWidgetItem* const heading = Heading(dialog, parts);
    // The first child is the best answer for that count; empty text when the heading is missing or
    // has no answers.
    return heading != nullptr && heading->childCount() > 0 ? heading->child(0)->text(0) : QString();
}

// Each group's heading, and its answers' formulas.
QStringList Listing(const TCombineDialog& dialog)
{
    QStringList listing;
    for (int i = 0; i < dialog.Results()->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* const heading = dialog.Results()->topLevelItem(i);
        QStringList formulas;
        for (int j = 0; j < heading->childCount(); ++j)
            formulas << heading->child(j)->text(0);
        // A heading with no children ends in ": " with nothing after, as in "3 parts: none nearer
        // than 2 parts: ".
        listing << heading->text(0) + QStringLiteral(": ") + formulas.join(QStringLiteral(", "));
    }
    return listing;
}

}  // namespace

class TestCombineDialog : public QObject {
    Q_OBJECT

public:
    static void initMain()
    {
        // before the application object: QSettings takes its folders once
        g_config = new QTemporaryDir;
        // The temporary folder becomes the config home for the whole run; cleanupTestCase deletes
        // it.
        qputenv("XDG_CONFIG_HOME", g_config->path().toLocal8Bit());
    }

private slots:
    void init();
    void cleanupTestCase();

    void nothingBuiltBeforeFirstUse();
    void answersFollowTheTyping();
    void fieldsNarrowTheSearch();
    void anyTarget_data();
    void anyTarget();
    void onlyAnswersThatHelpUnlessAllAsked();
    void stockListRoundTrips();
    void damagedSettingsAreLeftAlone_data();
    void damagedSettingsAreLeftAlone();
    void choosingAPartSetsTheBands();
    void choosingAPartKeepsItsTolerance_data();
    void choosingAPartKeepsItsTolerance();
    void partTheBandsCannotHold();
    void copyTakesTheSelectedAnswer();
    void pictureNamesThePartsAndTheirColours_data();
    void pictureNamesThePartsAndTheirColours();
    void pictureDrawsTheBands();
};

// Runs before every test function, once for each data row.
void TestCombineDialog::init()
{
    // The C locale for each test, so the decimal points and number texts compared below do not
    // depend on the machine.
    QLocale::setDefault(QLocale::c());
    // Each test starts with no settings file or folder.
    RemoveSettings();
}

void TestCombineDialog::cleanupTestCase()
{
    // Deleting the QTemporaryDir removes its folder and every setting written during the run.
    delete g_config;
}

void TestCombineDialog::nothingBuiltBeforeFirstUse()
{
    QVERIFY(SettingsFile().startsWith(g_config->path()));
    // A stock list already on disk, so the first use can be seen to read it without writing.
    WriteSettings("[stock]\nlist=\"1k, 2k2\"\n");
    // The file's modification time, to show later that opening the dialog left it untouched.
    const QDateTime written = QFileInfo(SettingsFile()).lastModified();
    {
        TfrmVeskarn window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Opening and hiding the context menu must not build the dialog or its picture; they
        // appear only after Ctrl+F.
        window.Commands()->ShowContextMenu(window.mapToGlobal(QPoint(10, 10)));
        window.Commands()->ContextMenu()->hide();
        QVERIFY(window.findChild<TCombineDialog*>() == nullptr);
        QVERIFY(window.findChild<TCircuitPicture*>() == nullptr);
    }
    Opened opened;
    if (opened.dialog == nullptr)
        QFAIL("Ctrl+F showed no dialog");
    QVERIFY(opened.dialog->isVisible());
    // read, not written
    QCOMPARE(opened.dialog->StockEdit()->toPlainText(), QStringLiteral("1k, 2k2"));
    // Same time and same bytes: the stock list was read, not written back.
    QCOMPARE(QFileInfo(SettingsFile()).lastModified(), written);
    QCOMPARE(ReadSettings(), QByteArray("[stock]\nlist=\"1k, 2k2\"\n"));
    // from the window's reading and the series its ±5 % implies
    QCOMPARE(opened.dialog->TargetEdit()->text(), QStringLiteral("5.3K"));
    QCOMPARE(opened.dialog->SeriesBox()->currentText(), QStringLiteral("E24"));
    QVERIFY(!opened.dialog->LeaveOutBox()->isChecked());
    QVERIFY(AnswersShown(*opened.dialog));
    // equal errors: the smaller sum of parts, then the formula text
    QCOMPARE(BestFormula(*opened.dialog, 2), QStringLiteral("3.3K + 2K"));
    // Column 2 holds the error text, "exact" when the sum hits the target.
    QCOMPARE(Heading(*opened.dialog, 2)->child(0)->text(2), QStringLiteral("exact"));
    QVERIFY(Heading(*opened.dialog, 4) != nullptr);
}

void TestCombineDialog::answersFollowTheTyping()
{
    Opened opened;
    QVERIFY(opened.dialog != nullptr);
    TCombineDialog& dialog = *opened.dialog;
    QVERIFY(AnswersShown(dialog));
    // typed quickly: only the last text's answers are shown
    QLineEdit* const target = dialog.TargetEdit();
    target->selectAll();
    // keyClicks sends one key at a time, so the field passes through "1" and "12" before "12k";
    // only the last search's answers may be shown.
    QTest::keyClicks(target, QStringLiteral("12k"));
    QVERIFY(AnswersShown(dialog));
    // One part of 12K is exact, and an empty status means no error.
    QCOMPARE(BestFormula(dialog, 1), QStringLiteral("12K"));
    QVERIFY(dialog.StatusLabel()->text().isEmpty());

    // screen readers read each answer whole, with its error
    const QTreeWidgetItem* const pair = Heading(dialog, 2)->child(1);
    // The second two-part answer's accessible text must start with its formula and hold the texts
    // of columns 2 and 3.
    const QString read = pair->data(0, Qt::AccessibleTextRole).toString();
    QVERIFY2(read.startsWith(pair->text(0)) && read.contains(pair->text(2))
                 && read.contains(pair->text(3)),
             qPrintable(read));

    // E192 builds its large tables on the worker: the window goes on answering
    dialog.SeriesBox()->setCurrentIndex(dialog.SeriesBox()->findText(QStringLiteral("E192")));
    // Right after switching to E192 the search is still running and the status says so; the test
    // then waits for it to end.
    QVERIFY(dialog.Searching());
    QCOMPARE(dialog.StatusLabel()->text(), QString::fromUtf8("Searching\u2026"));
    QVERIFY(AnswersShown(dialog));
    // With E192, four parts reach 12K exactly.
    QCOMPARE(Heading(dialog, 4)->child(0)->text(2), QStringLiteral("exact"));

    // a text that is no value says why and shows nothing
    target->setText(QStringLiteral("12k@"));
    // A target that is no value empties the results, names the target field in the status and
    // clears the picture.
    QVERIFY(AnswersShown(dialog));
    QCOMPARE(dialog.Results()->topLevelItemCount(), 0);
    QVERIFY(dialog.StatusLabel()->text().startsWith(QStringLiteral("Target: ")));
    QCOMPARE(dialog.Picture()->PartCount(), 0);
    // Zero is refused too and shows no rows.
    target->setText(QStringLiteral("0"));
    QVERIFY(AnswersShown(dialog));
    QCOMPARE(dialog.Results()->topLevelItemCount(), 0);
}

void TestCombineDialog::fieldsNarrowTheSearch()
{
    Opened opened;
    QVERIFY(opened.dialog != nullptr);
    TCombineDialog& dialog = *opened.dialog;
    dialog.TargetEdit()->setText(QStringLiteral("4.7K"));
    QVERIFY(AnswersShown(dialog));
    QCOMPARE(BestFormula(dialog, 1), QStringLiteral("4.7K"));
    // Leaving out the exact match: the one-part best is no longer 4.7K, and the two-part best does
    // not use it.
    dialog.LeaveOutBox()->setChecked(true);
    QVERIFY(AnswersShown(dialog));
    QVERIFY(BestFormula(dialog, 1) != QStringLiteral("4.7K"));
    QVERIFY(!BestFormula(dialog, 2).contains(QStringLiteral("4.7K")));
    // At most two parts: the 2-part heading stays and the 3-part one goes.
    dialog.PartsBox()->setValue(2);
    QVERIFY(AnswersShown(dialog));
    QVERIFY(Heading(dialog, 2) != nullptr && Heading(dialog, 3) == nullptr);
    // With parts of at least 5k, two in series sum to at least 10k, so the best pair for 4.7K must
    // be the parallel ∥ form.
    dialog.LowEdit()->setText(QStringLiteral("5k"));
    QVERIFY(AnswersShown(dialog));
    QVERIFY(BestFormula(dialog, 2).contains(QString::fromUtf8("\u2225")));
    // A high end of 1k below the low end of 5k leaves no part: no results, and the status says
    // why.
    dialog.HighEdit()->setText(QStringLiteral("1k"));
    QVERIFY(AnswersShown(dialog));
    QCOMPARE(dialog.Results()->topLevelItemCount(), 0);
    QVERIFY(!dialog.StatusLabel()->text().isEmpty());
}

void TestCombineDialog::anyTarget_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("low");  // the parts range
    QTest::addColumn<QString>("high");
    QTest::addColumn<int>("parts");
    QTest::addColumn<QString>("formula");  // the best answer with that many parts
    QTest::addColumn<QString>("error");    // its error, or the status when refused
    // 12K + 270 + 75 = 12,345 exactly, so five digits are met with three E24 parts.
    QTest::newRow("five digits") << "12.345K"
                                 << "10"
                                 << "1M" << 3 << "12K + 270 + 75"
                                 << "exact";
    // 1100 + 110 + 24 = 1234.
    QTest::newRow("four digits") << "1234"
                                 << "10"
                                 << "1M" << 3 << "1.1K + 110 + 24"
                                 << "exact";
    // 3.3K + 33 = 3333 against 3333.3, an error of -0.3 / 3333.3 = -0.009 %, shown to three
    // significant digits as -0.00900%.
    QTest::newRow("an error worked exactly") << "3.3333K"
                                             << "10"
                                             << "1M" << 2 << "3.3K + 33"
                                             << "-0.00900%";
    // 0.68 ∥ 0.82 = 0.5576 / 1.5 ≈ 0.37173, which is 0.0717 % under 0.372; the range 0.1 to 10
    // lets parts below an ohm in.
    QTest::newRow("below an ohm") << "0.372"
                                  << "0.1"
                                  << "10" << 2 << QString::fromUtf8("0.68 \u2225 0.82")
                                  << "-0.0717%";
    // Refused rows give parts 0 and no formula, and error then holds the whole status text.
    QTest::newRow("target below 0.01 ohm")
        << "0.005"
        << "10"
        << "1M" << 0 << QString()
        << QString::fromUtf8(
               "Target: 0.005 is below 0.01 \u03A9, the smallest target the search takes.");
    QTest::newRow("target of 10 digits")
        << "1.234567891K"
        << "10"
        << "1M" << 0 << QString()
        << "Target: 1.234567891K has 10 significant digits; a resistance is read to 9 at most.";
    // A range end of 1.2345 Ω has a digit below a milliohm and is refused, not rounded.
    QTest::newRow("range end finer than a milliohm")
        << "1k"
        << "1.2345"
        << "1M" << 0 << QString()
        << QString::fromUtf8("Parts range: 1.2345 is finer than 0.001 \u03A9, the smallest step "
                             "the search takes.");
}

// A target is any resistance, not only what the bands show; a range end is
// refused rather than rounded where the search cannot hold it.
void TestCombineDialog::anyTarget()
{
    QFETCH(QString, target);
    QFETCH(QString, low);
    QFETCH(QString, high);
    QFETCH(int, parts);
    QFETCH(QString, formula);
    QFETCH(QString, error);
    Opened opened;
    QVERIFY(opened.dialog != nullptr);
    TCombineDialog& dialog = *opened.dialog;
    dialog.LowEdit()->setText(low);
    dialog.HighEdit()->setText(high);
    dialog.TargetEdit()->setText(target);
    QVERIFY(AnswersShown(dialog));
    // Refused rows end here: the status must be the given text and no results are shown.
    if (formula.isEmpty()) {
        QCOMPARE(dialog.StatusLabel()->text(), error);
        QCOMPARE(dialog.Results()->topLevelItemCount(), 0);
        return;
    }
    // An accepted row leaves the status empty; the failure message prints it otherwise.
    QVERIFY2(dialog.StatusLabel()->text().isEmpty(), qPrintable(dialog.StatusLabel()->text()));
    QCOMPARE(BestFormula(dialog, parts), formula);
    QCOMPARE(Heading(dialog, parts)->child(0)->text(2), error);
}

void TestCombineDialog::onlyAnswersThatHelpUnlessAllAsked()
{
    Opened opened;
    QVERIFY(opened.dialog != nullptr);
    TCombineDialog& dialog = *opened.dialog;
    // Unchecked, each count shows only answers nearer than every smaller count gives.
    dialog.AllBox()->setChecked(false);
    // For 5.3K one part brings the nearest E24 values below and above, 5.1K and 5.6K; two parts
    // are exact, so three and four parts can come no nearer.
    QVERIFY(AnswersShown(dialog));
    // the nearest part below and above; counts that come no nearer say so
    QCOMPARE(Listing(dialog),
             (QStringList{QStringLiteral("1 part: 5.1K, 5.6K"),
                          QString::fromUtf8("2 parts: 3.3K + 2K, 4.3K + 1K, 5.1K + 200, "
                                            "6.8K \u2225 24K, 8.2K \u2225 15K"),
                          QStringLiteral("3 parts: none nearer than 2 parts: "),
                          QStringLiteral("4 parts: none nearer than 2 parts: ")}));
    dialog.TargetEdit()->setText(QStringLiteral("4.7K"));
    QVERIFY(AnswersShown(dialog));
    // 4.7K is an E24 value, so one part is exact and every larger count is marked none nearer than
    // 1 part.
    QCOMPARE(Listing(dialog),
             (QStringList{QStringLiteral("1 part: 4.7K"),
                          QStringLiteral("2 parts: none nearer than 1 part: "),
                          QStringLiteral("3 parts: none nearer than 1 part: "),
                          QStringLiteral("4 parts: none nearer than 1 part: ")}));
    // the check box brings back every count's best five
    dialog.AllBox()->setChecked(true);
    QVERIFY(AnswersShown(dialog));
    const QStringList all = Listing(dialog);
    QCOMPARE(all.size(), 4);
    // Checked, every count lists five answers, and for 4.7K the exact single part comes first.
    for (int parts = 1; parts <= 4; ++parts)
        QCOMPARE(Heading(dialog, parts)->childCount(), 5);
    QVERIFY2(all.first().startsWith(QStringLiteral("1 part: 4.7K, ")), qPrintable(all.first()));
}

void TestCombineDialog::stockListRoundTrips()
{
    // the file is checked before QSettings opens it: both must name the same
    QCOMPARE(SettingsFile(),
             QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("veskarn"),
                       QStringLiteral("veskarn"))
                 .fileName());
    {
        Opened opened;
        QVERIFY(opened.dialog != nullptr);
        TCombineDialog& dialog = *opened.dialog;
        // init removed the settings, and opening the dialog wrote nothing.
        QVERIFY(!QFileInfo::exists(SettingsFile()));
        dialog.TargetEdit()->setText(QStringLiteral("3.2K"));
        dialog.StockEdit()->setFocus();
        QTest::keyClicks(dialog.StockEdit(), QStringLiteral("1k, 2k2 @"));
        // a list being typed is searched in; a refused one says why and is not kept
        QCOMPARE(dialog.SeriesBox()->currentText(), QStringLiteral("Stock list"));
        QVERIFY(AnswersShown(dialog));
        // The "@" makes the list refused, and the status names it.
        QVERIFY(dialog.StatusLabel()->text().contains(QStringLiteral("@")));
        dialog.SaveStock();
        // Saving a refused list writes no file.
        QVERIFY(!QFileInfo::exists(SettingsFile()));
        // Backspace removes the "@", leaving "1k, 2k2 " with its trailing space; from 1K and 2.2K
        // the best pair for 3.2K is 2.2K + 1K, exact.
        QTest::keyClick(dialog.StockEdit(), Qt::Key_Backspace);
        QVERIFY(AnswersShown(dialog));
        QCOMPARE(BestFormula(dialog, 2), QStringLiteral("2.2K + 1K"));
        // kept once the user pauses, or the dialog closes
        dialog.close();
        // Closing the dialog saved the accepted list.
        QVERIFY(QFileInfo::exists(SettingsFile()));
    }
    // The list is kept as typed, trailing space included.
    QCOMPARE(TStockSettings().Load().list, QStringLiteral("1k, 2k2 "));
    Opened again;
    QVERIFY(again.dialog != nullptr);
    QCOMPARE(again.dialog->StockEdit()->toPlainText(), QStringLiteral("1k, 2k2 "));
    // A good file shows no settings notice.
    QVERIFY(again.dialog->SettingsNotice()->isHidden());
}

void TestCombineDialog::damagedSettingsAreLeftAlone_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // 600 bytes from a fixed formula, so each run writes the same bytes.
    QByteArray garbage(600, '\0');
    for (int i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<char>((i * 7919 + 13) % 256);
    QTest::newRow("garbage bytes") << garbage;
    QTest::newRow("no stock list") << QByteArray("[other]\nkey=1\n");
    // Rows that hold no text list: a byte array and a variant the row calls unknown.
    QTest::newRow("not text") << QByteArray("[stock]\nlist=@ByteArray(1k)\n");
    QTest::newRow("unknown variant")
        << QByteArray("[stock]\nlist=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x13QList<int>)\n");
    // A list with an entry the reader refuses.
    QTest::newRow("refused list") << QByteArray("[stock]\nlist=\"1k, 4k7x\"\n");
    // 1001 entries of "1k ", which the row names too many.
    QTest::newRow("too many entries")
        << QByteArray("[stock]\nlist=\"") + QByteArray("1k ").repeated(1001) + "\"\n";
    // A list padded with 300 KiB of spaces, 307,200 bytes.
    QTest::newRow("too large") << QByteArray("[stock]\nlist=\"1k")
            + QByteArray(qsizetype{300} * 1024, ' ') + "\"\n";
    // An empty array marks the row where a folder is made at the settings file's path instead of
    // bytes being written.
    QTest::newRow("not a file") << QByteArray();
}

void TestCombineDialog::damagedSettingsAreLeftAlone()
{
    QFETCH(QByteArray, bytes);
    if (bytes.isEmpty())
        QVERIFY(QDir().mkpath(SettingsFile()));
    else
        WriteSettings(bytes);
    {
        Opened opened;
        QVERIFY(opened.dialog != nullptr);
        TCombineDialog& dialog = *opened.dialog;
        // Each damaged file brings a notice naming the file's path, and the stock field stays
        // empty.
        QVERIFY(!dialog.SettingsNotice()->isHidden());
        QVERIFY2(dialog.SettingsNotice()->text().contains(SettingsFile()),
                 qPrintable(dialog.SettingsNotice()->text()));
        QVERIFY(dialog.StockEdit()->toPlainText().isEmpty());
        // other fields and the closing leave it as it is
        dialog.TargetEdit()->setText(QStringLiteral("1k"));
        QVERIFY(AnswersShown(dialog));
        // Changing the target and closing the dialog must not rewrite the damaged file; its bytes
        // are compared unless a folder stands there.
        dialog.close();
        if (!bytes.isEmpty())
            QCOMPARE(ReadSettings(), bytes);
        // The file, or the folder, is still there after closing.
        QVERIFY(QFileInfo::exists(SettingsFile()));

        // until the user changes the list
        QTest::keyClicks(dialog.StockEdit(), QStringLiteral("4k7"));
        // A change to the list followed by a save is what replaces the file.
        dialog.SaveStock();
        // A folder at the path stays, so the notice stays and the row ends.
        if (bytes.isEmpty()) {
            // a folder in its place is not removed: the notice says so
            QVERIFY(!dialog.SettingsNotice()->isHidden());
            return;
        }
        QVERIFY(dialog.SettingsNotice()->isHidden());
    }
    // A fresh load reads the new list and has no notice.
    const TStockLoad load = TStockSettings().Load();
    QCOMPARE(load.list, QStringLiteral("4k7"));
    QVERIFY(load.notice.isEmpty());
}

void TestCombineDialog::choosingAPartSetsTheBands()
{
    Opened opened;
    QVERIFY(opened.dialog != nullptr);
    TCombineDialog& dialog = *opened.dialog;
    QVERIFY(AnswersShown(dialog));
    // Enter on an answer shows its first part
    QTreeWidgetItem* const pair = Heading(dialog, 2)->child(0);
    // The best pair for 5.3K is 3.3K + 2K; Return on it sets the window to its first part and
    // leaves the dialog open.
    QCOMPARE(pair->text(0), QStringLiteral("3.3K + 2K"));
    dialog.Results()->setFocus();
    dialog.Results()->setCurrentItem(pair);
    QTest::keyClick(dialog.Results(), Qt::Key_Return);
    QVERIFY(dialog.isVisible());
    // 3.3K: orange, orange, a red multiplier and gold for its 5 %, with None in the third and last
    // slots.
    QCOMPARE(SelectedCodes(opened.window), (Codes{Orange, Orange, None, Red, Gold, None}));

    // the picture: a click on a part, or the arrows and Enter
    TCircuitPicture* const picture = dialog.Picture();
    QCOMPARE(picture->PartCount(), 2);
    // A click at the centre of part 1's rectangle picks 2K: red, black, red.
    QTest::mouseClick(picture, Qt::LeftButton, {}, picture->PartRect(1).center());
    QCOMPARE(SelectedCodes(opened.window), (Codes{Red, Black, None, Red, Gold, None}));
    picture->setFocus();
    // Left moves the picture's selection back to part 0, and Return applies it, bringing back
    // 3.3K.
    QTest::keyClick(picture, Qt::Key_Left);
    QTest::keyClick(picture, Qt::Key_Return);
    QCOMPARE(SelectedCodes(opened.window), (Codes{Orange, Orange, None, Red, Gold, None}));
    // Parts are counted from 1 in the description.
    QVERIFY(picture->accessibleDescription().startsWith(QStringLiteral("Part 1 of 2: 3.3K")));
    QCOMPARE(QAccessible::queryAccessibleInterface(picture)->role(), QAccessible::Graphic);

    // the third digit band in use stays in use
    PickCodesByHand(opened.window, {Keep, Keep, Black, Keep, Keep, Keep});
    // With the third digit band in use, Space gives 3.3K as 330 × 10: orange, orange, black and a
    // brown multiplier.
    QTest::keyClick(picture, Qt::Key_Space);
    QCOMPARE(SelectedCodes(opened.window), (Codes{Orange, Orange, Black, Brown, Gold, None}));
}

void TestCombineDialog::choosingAPartKeepsItsTolerance_data()
{
    // Index 5 is E96 and index 1 is E6, as the row names say.
    QTest::addColumn<int>("series");  // its place in the list; -1 for the stock list
    QTest::addColumn<QString>("stock");
    QTest::addColumn<QString>("target");
    // Hundredths of a percent: 100 is 1 %, 2000 is 20 %, 500 is 5 %.
    QTest::addColumn<int>("hundredths");  // the tolerance the window then shows
    QTest::newRow("E96, 1%") << 5 << QString() << "47.5" << 100;
    QTest::newRow("E6, the 20% band") << 1 << QString() << "4.7K" << 2000;
    // A stock entry's own "1%" sets the tolerance; an entry without one gets 500, 5 %.
    QTest::newRow("stock entry with its own") << -1 << "4k7 1%, 10k"
                                              << "4.7K" << 100;
    QTest::newRow("stock entry without") << -1 << "4k7, 10k"
                                         << "4.7K" << 500;
}

// The window shows a chosen part with the tolerance it is bought with, as the
// drawing does, not the one the window had.
void TestCombineDialog::choosingAPartKeepsItsTolerance()
{
    QFETCH(int, series);
    QFETCH(QString, stock);
    QFETCH(QString, target);
    QFETCH(int, hundredths);
    Opened opened;
    QVERIFY(opened.dialog != nullptr);
    TCombineDialog& dialog = *opened.dialog;
    // Either a series is picked by index or the stock list is typed, which switches the series to
    // the stock list.
    if (series >= 0)
        dialog.SeriesBox()->setCurrentIndex(series);
    else
        dialog.StockEdit()->setPlainText(stock);
    dialog.TargetEdit()->setText(target);
    QVERIFY(AnswersShown(dialog));
    QTreeWidgetItem* const part = Heading(dialog, 1)->child(0);
    // Each target is exact with one part, so the first one-part answer is the target itself.
    QCOMPARE(part->text(2), QStringLiteral("exact"));
    dialog.Results()->setFocus();
    dialog.Results()->setCurrentItem(part);
    QTest::keyClick(dialog.Results(), Qt::Key_Return);
    // The window's tolerance comes from the chosen part, and its value label reads back the target
    // text.
    QCOMPARE(opened.window.CurrentEntry().tolerancePosition, TolerancePositionOf(hundredths));
    QCOMPARE(opened.window.ValueLabel()->text(), target);
}

// A part below an ohm with three digits is drawn but cannot be shown: Enter
// says why, and the reason goes once another part is shown.
void TestCombineDialog::partTheBandsCannotHold()
{
    Opened opened;
    QVERIFY(opened.dialog != nullptr);
    TCombineDialog& dialog = *opened.dialog;
    // E96 with parts from 0.1 to 10 Ω; for 0.372 the best single part is 0.374.
    dialog.SeriesBox()->setCurrentIndex(5);  // E96
    dialog.LowEdit()->setText(QStringLiteral("0.1"));
    dialog.HighEdit()->setText(QStringLiteral("10"));
    dialog.TargetEdit()->setText(QStringLiteral("0.372"));
    QVERIFY(AnswersShown(dialog));
    const QString before = opened.window.ValueLabel()->text();
    dialog.Results()->setFocus();
    dialog.Results()->setCurrentItem(Heading(dialog, 1)->child(0));
    QCOMPARE(dialog.Results()->currentItem()->text(0), QStringLiteral("0.374"));
    // Return on 0.374 puts the reason in the status and leaves the window's value as it was.
    QTest::keyClick(dialog.Results(), Qt::Key_Return);
    QVERIFY2(dialog.StatusLabel()->text().startsWith(
                 QString::fromUtf8("The window cannot show 0.374 \u03A9")),
             qPrintable(dialog.StatusLabel()->text()));
    QCOMPARE(opened.window.ValueLabel()->text(), before);

    dialog.Results()->setCurrentItem(Heading(dialog, 2)->child(0));
    // 0.21 + 0.162 = 0.372; Return shows the first part, 0.21, and clears the earlier reason.
    QCOMPARE(dialog.Results()->currentItem()->text(0), QStringLiteral("0.21 + 0.162"));
    QTest::keyClick(dialog.Results(), Qt::Key_Return);
    QCOMPARE(opened.window.ValueLabel()->text(), QStringLiteral("0.21"));
    QVERIFY2(dialog.StatusLabel()->text().isEmpty(), qPrintable(dialog.StatusLabel()->text()));
}

void TestCombineDialog::copyTakesTheSelectedAnswer()
{
    Opened opened;
    QVERIFY(opened.dialog != nullptr);
    TCombineDialog& dialog = *opened.dialog;
    QVERIFY(AnswersShown(dialog));
    // Cleared first, so the text compared below cannot be left over from before.
    QApplication::clipboard()->clear();
    dialog.Results()->setFocus();
    dialog.Results()->setCurrentItem(Heading(dialog, 2)->child(0));
    // Ctrl+C on the best pair copies its formula, sum, error and range: 5.3K ± 5 % spans 5.035K to
    // 5.565K.
    QTest::keyClick(dialog.Results(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(),
             QString::fromUtf8("3.3K + 2K = 5.3K \u03A9, exact, range 5.035K - 5.565K"));
    // the main window's reading is not what was copied
    QCOMPARE(opened.window.lblResult->text(), QStringLiteral("5.3K"));
}

void TestCombineDialog::pictureNamesThePartsAndTheirColours_data()
{
    QTest::addColumn<int>("shape");  // see PictureNetwork
    QTest::addColumn<QList<qlonglong>>("parts");
    QTest::addColumn<QString>("name");
    QTest::newRow("series") << 0 << QList<qlonglong>{4'700'000, 560'000}
                            << "4.7K (yellow, purple, red) in series with 560 (green, blue, brown)";
    QTest::newRow("nested") << 1 << QList<qlonglong>{1'000'000, 2'200'000, 6'800'000}
                            << "(1K (brown, black, red) in series with 2.2K (red, red, red)) in "
                               "parallel with 6.8K (blue, gray, red)";
    QTest::newRow("three digits") << 2 << QList<qlonglong>{4'990'000, 1'020'000, 10'200}
                                  << "4.99K (yellow, white, white, brown) in parallel with 1.02K "
                                     "(brown, black, red, brown) in parallel with 10.2 (brown, "
                                     "black, red, gold)";
    QTest::newRow("no bands hold it")
        << 0 << QList<qlonglong>{866, 634} << "0.866, no bands in series with 0.634, no bands";
}

void TestCombineDialog::pictureNamesThePartsAndTheirColours()
{
    QFETCH(int, shape);
    QFETCH(QList<qlonglong>, parts);
    QFETCH(QString, name);
    // The widget alone, with no dialog, must give the same names as the rows of the layout test.
    TCircuitPicture picture;
    picture.SetNetwork(PictureNetwork(shape, {parts.begin(), parts.end()}), ".");
    QCOMPARE(picture.accessibleName(), name);
    QCOMPARE(picture.PartCount(), static_cast<int>(parts.size()));
}

void TestCombineDialog::pictureDrawsTheBands()
{
    // (a ∥ b) + (c ∥ d): two stacked pairs in a row
    TCircuitPicture picture;
    // 10K and 12K form the first parallel pair, 1K and 1K the second.
    picture.SetNetwork(PictureNetwork(3, {10'000'000, 12'000'000, 1'000'000, 1'000'000}), ".");
    picture.resize(picture.sizeHint());
    const QRect first = picture.PartRect(0);
    const QRect second = picture.PartRect(1);
    const QRect third = picture.PartRect(2);
    // First and second are the stacked pair with equal left edges; the third, in the next pair,
    // lies right of the first.
    QVERIFY(second.top() > first.bottom());  // stacked
    QCOMPARE(second.left() - first.left(), 0);
    QVERIFY(third.left() > first.right());  // in a row
    // painted at twice the pixels, as at 200 %: the first band brown, the tolerance gold
    QImage image(picture.size() * 2, QImage::Format_ARGB32_Premultiplied);
    // A device pixel ratio of 2 doubles each logical coordinate in the image, so each sample is
    // taken at twice its logical point.
    image.setDevicePixelRatio(2.0);
    image.fill(Qt::white);
    picture.render(&image);
    // y is 14 below the box's top, and x starts a 62-wide run centred in the box, where this test
    // expects the body; 10K gives a brown first band and gold marks 5 %.
    const int y = 2 * (first.top() + 4 + 10);
    const int body = 2 * (first.left() + (first.width() - 62) / 2);
    QVERIFY2(Within(image.pixelColor(body + 2 * 11, y), BandColours[Brown]),
             qPrintable(image.pixelColor(body + 2 * 11, y).name()));
    QVERIFY2(Within(image.pixelColor(body + 2 * 51, y), BandColours[Gold]),
             qPrintable(image.pixelColor(body + 2 * 51, y).name()));
}

QTEST_MAIN(TestCombineDialog)
#include "tst_combinedialog.moc"
