// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionViewItem>
#include <QTest>

#include "model/colourcode/colortable.h"
#include "window/pickers/bandcombobox.h"
#include "window/pickers/banditemdelegate.h"
#include "window/unit1.h"

using namespace veskarn;

namespace {

QColor Swatch(TColorCode code)
{
    const TRgb rgb = ColorTable[static_cast<std::size_t>(code)].colour;
    return {rgb.red, rgb.green, rgb.blue};
}

// Each entry is painted into a 141 x 16 cell, and PaintEntries stacks the cells, so entry i covers
// rows i * 16 to i * 16 + 15.
constexpr int EntryWidth = 141;
constexpr int EntryHeight = 16;

// index is the model row handed to the delegate; selected adds State_Selected to that entry's
// style option.
struct Entry {
    int index;
    bool selected;
};

// Paints the entries of the picker one under the other, through one painter
// as its dropped-down list does, onto a magenta canvas, so that any pixel an
// entry leaves alone stands out.
QImage PaintEntries(TBandComboBox* picker, const QList<Entry>& entries)
{
    // The height grows by 16 for each entry, so three entries give a 141 x 48 canvas.
    QImage image(EntryWidth, EntryHeight * static_cast<int>(entries.size()), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    // One option object is reused for every entry, as one painter is, so the state is set afresh
    // on each pass and a selection never carries over to the next entry.
    QStyleOptionViewItem option;
    option.palette = QApplication::palette();
    for (int i = 0; i < entries.size(); ++i) {
        option.rect = QRect(0, i * EntryHeight, EntryWidth, EntryHeight);
        option.state = QStyle::State_Enabled;
        if (entries[i].selected)
            option.state |= QStyle::State_Selected;
        // The entry is painted through the picker's own delegate, in model column 0, as its
        // dropped-down list does.
        picker->OwnerDrawDelegate()->paint(&painter, option,
                                           picker->model()->index(entries[i].index, 0));
    }
    return image;
}

QImage PaintEntry(TBandComboBox* picker, int index, bool selected)
{
    return PaintEntries(picker, {{index, selected}});
}

// The first column right of the swatch where the caption leaves a mark.
int FirstCaptionColumn(const QImage& image, QRgb background)
{
    // The scan starts at column 14, just right of the swatch outline, which runs from 2 to 13. It
    // goes column by column, top to bottom, and returns the first x with a pixel unlike the
    // background, or -1 if it finds none.
    for (int x = 14; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixel(x, y) != background)
                return x;
        }
    }
    return -1;
}

}  // namespace

class TestBandPicker : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void swatchBorderColor_data();
    void swatchBorderColor();
    void paintedEntry_data();
    void paintedEntry();
    void ampersandDrawnAsItself();
    void closedBoxShowsSelectedEntry_data();
    void closedBoxShowsSelectedEntry();
};

// Fusion and its standard palette make Highlight and Base the same on every machine, so the pixel
// checks hold.
void TestBandPicker::initTestCase()
{
    // pixels are compared below: pin the style and its colours
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(QApplication::style()->standardPalette());
}

void TestBandPicker::swatchBorderColor_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QColor>("expected");

    // a component above 192 makes the outline black in either state
    const QList<TColorCode> bright{1, 2, 3, 4, 6, 9, 10};
    // Two rows are made for every colour code. The row name copies exactly the table name's size
    // in bytes, so no terminator is needed.
    for (TColorCode code = 0; code < ColorCount; ++code) {
        const QColor colour = Swatch(code);
        const QByteArray name(
            ColorTable[static_cast<std::size_t>(code)].name.data(),
            static_cast<qsizetype>(ColorTable[static_cast<std::size_t>(code)].name.size()));
        const bool isBright = bright.contains(code);
        QTest::newRow(name + " unselected")
            << colour << false << (isBright ? QColor(Qt::black) : colour);
        // A selected swatch that is not bright gets a white outline so that it stands out on the
        // highlight.
        QTest::newRow(name + " selected")
            << colour << true << (isBright ? QColor(Qt::black) : QColor(Qt::white));
    }
    // Only blue is at 193 here, so the rule checks each component on its own, not their sum.
    QTest::newRow("193 in blue alone is bright") << QColor(0, 0, 193) << true << QColor(Qt::black);
}

void TestBandPicker::swatchBorderColor()
{
    QFETCH(QColor, colour);
    QFETCH(bool, selected);
    QFETCH(QColor, expected);
    // The border rule is checked alone here; paintedEntry checks it again in real pixels.
    QCOMPARE(SwatchBorderColor(colour, selected), expected);
}

void TestBandPicker::paintedEntry_data()
{
    QTest::addColumn<QString>("picker");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QColor>("outline");
    QTest::addColumn<QColor>("fill");

    QTest::newRow("selected Yellow: black outline")
        << "cbBand1" << 4 << true << QColor(Qt::black) << Swatch(4);
    QTest::newRow("selected Green: white outline")
        << "cbBand1" << 5 << true << QColor(Qt::white) << Swatch(5);
    QTest::newRow("unselected Black: outline of its own colour")
        << "cbBand1" << 0 << false << Swatch(0) << Swatch(0);
    // None, at index 10 in the third picker, is drawn with table entry 12, not with its own index.
    QTest::newRow("unselected None: light brown")
        << "cbBand3" << 10 << false << Swatch(12) << Swatch(12);
    // Silver is exactly 192, not above it, so when selected it takes the white outline.
    QTest::newRow("selected Silver: white outline at 192")
        << "cbBand4" << 11 << true << QColor(Qt::white) << Swatch(11);
}

void TestBandPicker::paintedEntry()
{
    QFETCH(QString, picker);
    QFETCH(int, index);
    QFETCH(bool, selected);
    QFETCH(QColor, outline);
    QFETCH(QColor, fill);

    // Each row builds a fresh window and finds the picker by its object name.
    TfrmVeskarn window;
    auto* const control = window.findChild<TBandComboBox*>(picker);
    const QImage image = PaintEntry(control, index, selected);

    const QColor background =
        QApplication::palette().color(selected ? QPalette::Highlight : QPalette::Base);
    // the whole entry rectangle is filled, right and bottom edges included
    QCOMPARE(image.pixelColor(0, 0), background);
    QCOMPARE(image.pixelColor(EntryWidth - 1, EntryHeight - 1), background);
    // These four points are one pixel outside the square on each side, so the delegate must leave
    // a one-pixel gap of background around the swatch.
    QCOMPARE(image.pixelColor(1, 8), background);
    QCOMPARE(image.pixelColor(14, 8), background);
    QCOMPARE(image.pixelColor(8, 1), background);
    QCOMPARE(image.pixelColor(8, 14), background);
    // the 12 x 12 square from (2, 2): its outline, then the 10 x 10 fill
    for (const QPoint corner : {QPoint(2, 2), QPoint(13, 2), QPoint(2, 13), QPoint(13, 13)})
        QCOMPARE(image.pixelColor(corner), outline);
    for (const QPoint inside : {QPoint(3, 3), QPoint(8, 8), QPoint(12, 12)})
        QCOMPARE(image.pixelColor(inside), fill);

    const int caption = FirstCaptionColumn(image, background.rgb());
    // A caption at 19 or beyond leaves at least five clear columns after the swatch's right edge
    // at 13.
    QVERIFY2(caption >= 19, qPrintable(QStringLiteral("caption starts at x = %1").arg(caption)));

    // The list paints all its entries with one painter: each looks as it
    // does alone, whatever the one before it left the painter with.
    const QImage list = PaintEntries(control, {{index, selected}, {0, false}, {index, selected}});
    // The Black entry between the two copies changes the painter's pen and brush, so the third
    // cell matching the first shows each paint sets its own state.
    QCOMPARE(list.copy(0, 0, EntryWidth, EntryHeight), image);
    QCOMPARE(list.copy(0, EntryHeight, EntryWidth, EntryHeight), PaintEntry(control, 0, false));
    QCOMPARE(list.copy(0, 2 * EntryHeight, EntryWidth, EntryHeight), image);
}

void TestBandPicker::ampersandDrawnAsItself()
{
    TfrmVeskarn window;
    TBandComboBox picker;
    // The standalone picker borrows cbBand1's draw handler, so it paints its entries as that
    // picker does.
    picker.OnDrawItem = window.cbBand1->OnDrawItem;
    picker.AddItem(QStringLiteral("&"), clBlack);
    const QImage image = PaintEntry(&picker, 0, false);
    // taken as a mnemonic marker, a lone ampersand would draw nothing
    QVERIFY(FirstCaptionColumn(image, QApplication::palette().color(QPalette::Base).rgb()) >= 19);
}

void TestBandPicker::closedBoxShowsSelectedEntry_data()
{
    QTest::addColumn<bool>("focused");
    QTest::newRow("without focus: on the list background") << false;
    QTest::newRow("with focus: as a selected entry") << true;
}

void TestBandPicker::closedBoxShowsSelectedEntry()
{
    QFETCH(bool, focused);

    TfrmVeskarn window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Yellow has a bright component, so its outline is black whether focused or not. (8, 8) is
    // inside the fill, and (15, 8) is just right of the square.
    TBandComboBox* const picker = window.cbBand4;
    picker->setCurrentIndex(4);  // Yellow
    if (focused) {
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        picker->setFocus();
        QTRY_VERIFY(picker->hasFocus());
    } else {
        window.cbBand1->setFocus();
        QTRY_VERIFY(!picker->hasFocus());
    }

    const QImage image = picker->grab().toImage();
    const QRect rect = picker->EditRect();
    // The closed box's entry is 16 pixels high, like a list entry, so the same offsets from its
    // corner apply.
    QCOMPARE(rect.height(), 16);
    const QColor background =
        picker->palette().color(focused ? QPalette::Highlight : QPalette::Base);
    QCOMPARE(image.pixelColor(rect.topLeft() + QPoint(2, 2)), QColor(Qt::black));
    QCOMPARE(image.pixelColor(rect.topLeft() + QPoint(8, 8)), Swatch(4));
    QCOMPARE(image.pixelColor(rect.topLeft() + QPoint(15, 8)), background);

    // the dotted focus frame runs along the entry's top edge while focused
    int dots = 0;
    for (int x = rect.left(); x <= rect.right(); ++x) {
        if (image.pixelColor(x, rect.top()) != background)
            ++dots;
    }
    if (focused)
        QVERIFY(dots >= rect.width() / 2 - 1);
    else
        QCOMPARE(dots, 0);
}

QTEST_MAIN(TestBandPicker)
#include "tst_bandpicker.moc"
