// SPDX-License-Identifier: MIT
#include <array>

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QWheelEvent>

#include "model/colourcode/colortable.h"
#include "tests/shared/pickbyhand.h"
#include "tests/shared/picturelayout.h"
#include "veskarn_version.h"
#include "window/pickers/bandcombobox.h"
#include "window/picture/image.h"
#include "window/unit1.h"

using namespace veskarn;
using namespace veskarn::tests;

namespace {

// The three ways Choose moves a picker; userChangeRecomputes runs once for each of them.
enum class Input { Keyboard, Wheel, Mouse };

// Moves the picker to position target the way a user would, one step per
// key press or wheel notch, or with one click in the dropped-down list.
void Choose(TBandComboBox* picker, int target, Input input)
{
    // QVERIFY and QTRY_VERIFY return from this helper on failure, not from the calling test, so
    // the test goes on with the picker where it stopped and its later comparisons show the miss.
    switch (input) {
    case Input::Keyboard:
        // PickByHand's result is checked, so a picker it cannot bring to target fails the row
        // here.
        QVERIFY(PickByHand(picker, target));
        break;
    case Input::Wheel:
        // One notch per pass: going from 0 to 4 sends four wheel events, and each one raises its
        // own Change.
        while (picker->currentIndex() != target) {
            // A negative vertical delta moves a QComboBox to the next entry and a positive one to
            // the previous entry; 120 is one standard notch.
            const QPoint delta(0, picker->currentIndex() < target ? -120 : 120);
            const QPointF centre = QRectF(picker->rect()).center();
            // The event is placed at the picker's centre, in local and in global coordinates, so
            // it reaches the picker itself; there is no pixel delta, button or modifier, and it is
            // not inverted.
            QWheelEvent wheel(centre, picker->mapToGlobal(centre), QPoint(), delta, Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            // sendEvent delivers at once, so currentIndex already shows the notch when the loop
            // condition is checked again.
            QApplication::sendEvent(picker, &wheel);
        }
        break;
    case Input::Mouse: {
        // The popup may appear only after the event loop runs, so the view is waited for before
        // the click.
        picker->showPopup();
        QAbstractItemView* const view = picker->view();
        QTRY_VERIFY(view->isVisible());
        // visualRect is in the view's viewport coordinates, which is why the click below goes to
        // the viewport and not to the view.
        const QPoint centre = view->visualRect(view->model()->index(target, 0)).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
        // A closed list means the click was taken; it jumps straight to target, so there is a
        // single Change however far away target is.
        QTRY_VERIFY(!view->isVisible());
        break;
    }
    }
}

// One pixel past the value label's right edge; for example, a label at x 242 that is 30 wide gives
// 273.
int OhmLeftAfter(const QLabel* value)
{
    return value->x() + value->width() + 1;
}

}  // namespace

// Each test builds its own window. Only the default locale outlives a test, and cleanup() puts it
// back.
class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void controlGeometry_data();
    void controlGeometry();
    void creationAndStackingOrder();
    void windowSettings();
    void pickersFilled_data();
    void pickersFilled();
    void startUpShowsStoredTexts();
    void userChangeRecomputes_data();
    void userChangeRecomputes();
    void selectionFromCodeRaisesNoChange();
    void temperatureCoefficientKeepsTexts();
    void regionalDecimalComma();
    void longestLabelEndsBeforeBands();
    void stripDrawsSelectedPictureThroughMask();

private:
    // The default locale as found at the start, before any test pins one.
    QLocale m_locale;
};

void TestMainWindow::initTestCase()
{
    // pixels are compared below: pin the style and its colours
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // The style's own palette keeps system colours out of the pixels that the rendering tests
    // read.
    QApplication::setPalette(QApplication::style()->standardPalette());
    // QLocale::setDefault changes the default for the whole process, so a copy of the starting one
    // is kept.
    m_locale = QLocale();  // restored after each test, which may pin a locale of its own
}

void TestMainWindow::cleanup()
{
    // Runs after every test function, failed ones included, so a test that pins a locale cannot
    // leak it into later tests.
    QLocale::setDefault(m_locale);
}

void TestMainWindow::controlGeometry_data()
{
    QTest::addColumn<QString>("name");
    // A -1 width marks a label whose position alone is fixed.
    QTest::addColumn<QRect>("geometry");  // width -1: a label sized to its text

    // Each row is named after the object it checks, which findChild looks up below.
    const auto row = [](const char* name, int left, int top, int width, int height) {
        QTest::newRow(name) << QString::fromLatin1(name) << QRect(left, top, width, height);
    };
    const auto label = [](const char* name, int left, int top) {
        QTest::newRow(name) << QString::fromLatin1(name) << QRect(left, top, -1, -1);
    };
    row("ImagePanel", 0, 0, 309, 391);
    row("imgPrefix", 16, 0, 182, 127);
    row("imgBand1", 16, 127, 182, 21);
    row("imgBand2", 16, 148, 182, 21);
    row("imgBand3", 16, 169, 182, 21);
    row("imgBand4", 16, 190, 182, 21);
    row("imgBand5", 16, 211, 182, 21);
    // Rows follow creation order, not position: the six bands stack 21 rows each from 127 to 253,
    // and imgSuffix then runs from 253 to 391, the panel's full height.
    row("imgSuffix", 16, 253, 182, 138);
    row("imgBand6", 16, 232, 182, 21);
    label("Label1", 4, 136);
    label("Label2", 4, 157);
    label("Label3", 4, 176);
    label("Label4", 4, 197);
    label("Label5", 4, 217);
    label("Label6", 4, 237);
    label("lblResult", 242, 280);
    // The ohm sign's stored place; startUpShowsStoredTexts checks that it stays there until the
    // first change.
    row("imOhm", 251, 281, 13, 13);
    row("lblInfo", 160, 12, 137, 39);
    label("Label8", 164, 282);
    row("Bevel1", 156, 5, 149, 54);
    label("Label7", 164, 306);
    label("lblToleranceRange", 170, 324);
    row("cbBand6", 164, 233, 141, 22);
    row("cbBand5", 164, 212, 141, 22);
    row("cbBand4", 164, 191, 141, 22);
    row("cbBand3", 164, 170, 141, 22);
    row("cbBand2", 164, 149, 141, 22);
    // The pickers are 22 high but only 21 apart, so each one overlaps the next by a row;
    // creationAndStackingOrder checks which of them wins there.
    row("cbBand1", 164, 128, 141, 22);
}

void TestMainWindow::controlGeometry()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);

    TfrmVeskarn window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // findChild searches recursively, so controls inside ImagePanel are found from the window.
    const QWidget* const control = window.findChild<QWidget*>(name);
    QVERIFY(control != nullptr);
    // Labels are checked by position and by their size hint, so a change of text or font does not
    // break the row.
    if (geometry.width() < 0) {
        QCOMPARE(control->pos(), geometry.topLeft());
        // sized to its text
        QCOMPARE(control->size(), control->sizeHint());
    } else {
        // The geometry is relative to the control's parent.
        QCOMPARE(control->geometry(), geometry);
    }
}

void TestMainWindow::creationAndStackingOrder()
{
    TfrmVeskarn window;
    QStringList order;
    // children() keeps insertion order, which is also the widgets' stacking order unless something
    // raises or lowers one; non-widget children are skipped.
    for (const QObject* child : window.ImagePanel->children()) {
        if (child->isWidgetType())
            order << child->objectName();
    }
    // later siblings paint over earlier ones; the pickers lie above everything
    const QStringList expected{"imgPrefix", "imgBand1", "imgBand2",
                               "imgBand3",  "imgBand4", "imgBand5",
                               "imgSuffix", "imgBand6", "Label1",
                               "Label2",    "Label3",   "Label4",
                               "Label5",    "Label6",   "lblResult",
                               "imOhm",     "lblInfo",  "Label8",
                               "Bevel1",    "Label7",   "lblToleranceRange",
                               "cbBand6",   "cbBand5",  "cbBand4",
                               "cbBand3",   "cbBand2",  "cbBand1"};
    QCOMPARE(order, expected);

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QPoint onPicker = window.cbBand1->geometry().center();
    // childAt returns the topmost child at a point, so this checks that nothing paints over the
    // picker.
    QCOMPARE(window.ImagePanel->childAt(onPicker), window.cbBand1);
    // cbBand2's top row is cbBand1's bottom row; the later-created cbBand1 covers it
    QCOMPARE(window.ImagePanel->childAt(QPoint(200, 149)), window.cbBand1);
}

void TestMainWindow::windowSettings()
{
    TfrmVeskarn window;
    // Constructing a window sets the global frmVeskarn to it.
    QCOMPARE(frmVeskarn, &window);
    // VESKARN_VERSION must be a string literal for this concatenation to compile.
    QCOMPARE(window.windowTitle(), QStringLiteral("Veskarn v" VESKARN_VERSION));
    QVERIFY(!window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(window.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // no frame offscreen, so the client keeps its designed height
    QCOMPARE(window.size(), QSize(309, 391));
    // Equal minimum and maximum sizes fix the window's size, so it cannot be resized.
    QCOMPARE(window.minimumSize(), window.maximumSize());

    // the other tests find a slot's picker through PickersBySlot(): pin it to the names once
    const std::array<TBandComboBox*, SlotCount> pickers = window.PickersBySlot();
    QCOMPARE(pickers,
             (std::array{window.cbBand1, window.cbBand2, window.cbBand3, window.cbBand4,
                         window.cbBand5, window.cbBand6}));
    // tab order cbBand1 .. cbBand6
    for (std::size_t i = 0; i + 1 < pickers.size(); ++i) {
        QWidget* next = pickers[i]->nextInFocusChain();
        // Skips the labels and other widgets that take no focus between two pickers.
        while (next->focusPolicy() == Qt::NoFocus)
            next = next->nextInFocusChain();
        QCOMPARE(next, pickers[i + 1]);
    }

    // the three credit lines fit the label
    QVERIFY(window.lblInfo->sizeHint().width() <= 137);
    QVERIFY(window.lblInfo->sizeHint().height() <= 39);
    // Three lines means exactly two line breaks.
    QCOMPARE(window.lblInfo->text().count(QLatin1Char('\n')), 2);
}

void TestMainWindow::pickersFilled_data()
{
    QTest::addColumn<QString>("name");
    // Tag, entry count, one position with the caption and code found there, and the index selected
    // at start.
    QTest::addColumn<int>("tag");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("defaultPosition");

    QTest::newRow("cbBand1 first digit") << "cbBand1" << 1 << 10 << 9 << "[9] White" << 9 << 0;
    QTest::newRow("cbBand2 second digit") << "cbBand2" << 2 << 10 << 7 << "[7] Purple" << 7 << 0;
    // Position and code differ: position 10 holds None with code 12, and the default selection is
    // that last entry.
    QTest::newRow("cbBand3 ends with None") << "cbBand3" << 3 << 11 << 10 << "None" << 12 << 10;
    QTest::newRow("cbBand4 divider Gold")
        << "cbBand4" << 4 << 12 << 10 << "[/10^1] Gold" << 10 << 0;
    // Position 2 holds code 5; this picker has 9 entries and starts at position 6.
    QTest::newRow("cbBand5 position differs from code")
        << "cbBand5" << 5 << 9 << 2 << QString::fromUtf8("[±0.5% - D] Green") << 5 << 6;
    QTest::newRow("cbBand6 degree sign")
        << "cbBand6" << 6 << 5 << 0 << QString::fromUtf8("[100 ppm/C°] Brown") << 1 << 4;
}

void TestMainWindow::pickersFilled()
{
    QFETCH(QString, name);
    QFETCH(int, tag);
    QFETCH(int, count);
    QFETCH(int, position);
    QFETCH(QString, caption);
    QFETCH(int, code);
    QFETCH(int, defaultPosition);

    TfrmVeskarn window;
    auto* const picker = window.findChild<TBandComboBox*>(name);
    QVERIFY(picker != nullptr);
    QCOMPARE(picker->Tag(), tag);
    QCOMPARE(picker->count(), count);
    QCOMPARE(picker->itemText(position), caption);
    // a screen reader reads the entry as the list shows it
    QAccessibleInterface* const box = QAccessible::queryAccessibleInterface(picker);
    QVERIFY(box != nullptr);
    QAccessibleInterface* const list = box->child(0);
    QVERIFY(list != nullptr);
    QAccessibleInterface* const entry = list->child(position);
    QVERIFY(entry != nullptr);
    QCOMPARE(entry->text(QAccessible::Name), caption);
    QCOMPARE(picker->Code(position), code);
    QCOMPARE(picker->currentIndex(), defaultPosition);
    QVERIFY(!picker->isEditable());
    // 12 is cbBand4's entry count, the largest here, so every list drops down without a scroll
    // bar.
    QCOMPARE(picker->maxVisibleItems(), 12);
    // The owner-drawn delegate gives each row a height of 16 even for an empty style option.
    QCOMPARE(picker->OwnerDrawDelegate()
                 ->sizeHint(QStyleOptionViewItem(), picker->model()->index(0, 0))
                 .height(),
             16);
}

void TestMainWindow::startUpShowsStoredTexts()
{
    TfrmVeskarn window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // By the time the window has been exposed, the pickers' lists are filled.
    QVERIFY(window.ListsReady);
    QCOMPARE(window.lblResult->text(), QStringLiteral("0"));
    // A zero value gives a zero-width range.
    QCOMPARE(window.lblToleranceRange->text(), QStringLiteral("0 - 0"));
    // the ohm sign keeps its stored place until the first change
    QCOMPARE(window.imOhm->x(), 251);
}

void TestMainWindow::userChangeRecomputes_data()
{
    QTest::addColumn<Input>("input");
    QTest::newRow("keyboard") << Input::Keyboard;
    QTest::newRow("mouse wheel") << Input::Wheel;
    QTest::newRow("mouse in the list") << Input::Mouse;
}

void TestMainWindow::userChangeRecomputes()
{
    QFETCH(Input, input);
    // the texts below have a decimal point, which the reading takes from the locale
    QLocale::setDefault(QLocale::c());
    TfrmVeskarn window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The spies are set up after show(), so any start-up signals are not counted.
    QSignalSpy changes1(window.cbBand1, &TBandComboBox::Change);
    QSignalSpy changes4(window.cbBand4, &TBandComboBox::Change);

    // Yellow, Purple, None, Red; Gold
    Choose(window.cbBand1, 4, input);
    Choose(window.cbBand2, 7, input);
    Choose(window.cbBand4, 2, input);
    // Keys and the wheel move one entry per step, so 0 to 4 makes four Changes and 0 to 2 makes
    // two; a mouse click makes one.
    QCOMPARE(changes1.count(), input == Input::Mouse ? 1 : 4);
    QCOMPARE(changes4.count(), input == Input::Mouse ? 1 : 2);

    QCOMPARE(window.lblResult->text(), QStringLiteral("4.7K"));
    QCOMPARE(window.lblToleranceRange->text(), QStringLiteral("4.465K - 4.935K"));
    // The value label is resized to its new text.
    QCOMPARE(window.lblResult->size(), window.lblResult->sizeHint());
    QCOMPARE(window.lblToleranceRange->pos(), QPoint(170, 324));
    // The ohm sign follows the value label along x and keeps its row at 281.
    QCOMPARE(window.imOhm->pos(), QPoint(OhmLeftAfter(window.lblResult), 281));
}

void TestMainWindow::selectionFromCodeRaisesNoChange()
{
    TfrmVeskarn window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy changes(window.cbBand1, &TBandComboBox::Change);
    // Selecting from code raises no Change, and without one nothing is recomputed and the ohm sign
    // does not move.
    window.cbBand1->setCurrentIndex(5);
    QCOMPARE(changes.count(), 0);
    QCOMPARE(window.lblResult->text(), QStringLiteral("0"));
    QCOMPARE(window.imOhm->x(), 251);
}

void TestMainWindow::temperatureCoefficientKeepsTexts()
{
    // the C locale, so that the value reads as compared below on any machine
    QLocale::setDefault(QLocale::c());
    TfrmVeskarn window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(PickByHand(window.cbBand1, 2));
    QVERIFY(PickByHand(window.cbBand2, 7));
    QVERIFY(PickByHand(window.cbBand5, 0));
    const QString value = window.lblResult->text();
    const QString range = window.lblToleranceRange->text();
    // Digits 2 and 7 with cbBand4 still at position 0 give 27.
    QCOMPARE(value, QStringLiteral("27"));
    const QPoint ohm = window.imOhm->pos();

    QSignalSpy changes(window.cbBand6, &TBandComboBox::Change);
    // From the default position 4, reaching position 1 takes three key steps and so three Changes;
    // none of them alters the value, the range or the ohm sign's place.
    QVERIFY(PickByHand(window.cbBand6, 1));
    QCOMPARE(changes.count(), 3);
    QCOMPARE(window.lblResult->text(), value);
    QCOMPARE(window.lblToleranceRange->text(), range);
    QCOMPARE(window.imOhm->pos(), ohm);
}

void TestMainWindow::regionalDecimalComma()
{
    // a locale that writes a decimal comma, so that the reading must follow it
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    TfrmVeskarn window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(PickByHand(window.cbBand1, 4));
    QVERIFY(PickByHand(window.cbBand2, 7));
    QVERIFY(PickByHand(window.cbBand4, 2));
    QCOMPARE(window.lblResult->text(), QStringLiteral("4,7K"));
    QCOMPARE(window.lblToleranceRange->text(), QStringLiteral("4,465K - 4,935K"));
}

void TestMainWindow::longestLabelEndsBeforeBands()
{
    TfrmVeskarn window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // the label alone on white: the strip behind it holds the band from x = 79
    QImage image(window.Label6->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    window.Label6->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    // -1 stays if no pixel was drawn, which the check below reports.
    int rightmost = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                rightmost = std::max(rightmost, x);
        }
    }
    QVERIFY2(rightmost >= 0, "the label drew nothing");
    // Converts to panel coordinates; the band starts at x 79, so text ending at 78 or before does
    // not reach it.
    const int end = window.Label6->x() + rightmost;
    QVERIFY2(end <= 78, qPrintable(QStringLiteral("ends at x = %1").arg(end)));
}

void TestMainWindow::stripDrawsSelectedPictureThroughMask()
{
    TfrmVeskarn window;
    // a band picture as the list holds them: opaque only in the band section
    QImage red(TImageList::Size(), QImage::Format_ARGB32);
    red.fill(Qt::transparent);
    QPainter(&red).fillRect(BandSection, QColor(204, 34, 33));
    // Replaced before show(), so picking position 2 in cbBand3 draws this picture.
    window.ImageList.Replace(2, red);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QVERIFY(PickByHand(window.cbBand3, 2));
    const QImage& bitmap = window.imgBand3->Bitmap();
    // The bitmap is 182 wide like the image column and taller than the strip, so rows from
    // StripSize.height() down must stay white.
    QCOMPARE(bitmap.size(), QSize(182, 138));
    const QPoint inBand(BandMiddle.x(), 10);
    QCOMPARE(bitmap.pixelColor(inBand), QColor(204, 34, 33));
    // The column just left of the band section stays white, because the transparent part of the
    // picture is not drawn over it.
    QCOMPARE(bitmap.pixelColor(BandSection.left() - 1, 10), QColor(Qt::white));
    QCOMPARE(bitmap.pixelColor(BandMiddle.x(), StripSize.height()), QColor(Qt::white));
    // the strip shows the bitmap's top rows at once
    const QImage shown = window.grab().toImage();
    // grab() renders the whole window, so this checks the screen and not just the bitmap.
    QCOMPARE(shown.pixelColor(StripInWindow(3).topLeft() + inBand), QColor(204, 34, 33));
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
