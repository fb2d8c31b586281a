// SPDX-License-Identifier: MIT
#include <array>

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include "tests/shared/bandcolours.h"
#include "tests/shared/colourcodes.h"
#include "tests/shared/pickbyhand.h"
#include "tests/shared/picturelayout.h"
#include "window/picture/image.h"
#include "window/picture/imagelist.h"
#include "window/unit1.h"

using namespace veskarn;
using namespace veskarn::tests;

namespace {

// In window coordinates: the middle column of the bands, and the body's
// columns, which the band section spans.
constexpr int BandMiddleX = PictureLeft + BandMiddle.x();
constexpr int BandMiddleRow = BandMiddle.y();
constexpr int BodyLeft = PictureLeft + BandSection.left();
constexpr int BodyRight = PictureLeft + BandSection.right();

const TColourRange& BandColour(int code)
{
    return BandColours.at(static_cast<std::size_t>(code));
}

QString Describe(const QColor& c)
{
    return QStringLiteral("(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

bool IsWhite(const QColor& c)
{
    return c == QColor(Qt::white);
}

}  // namespace

class TestResistorPicture : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startUpShowsDefaultBands();
    void pickedColourShowsInItsStrip_data();
    void pickedColourShowsInItsStrip();
    void bodyIsContinuous_data();
    void bodyIsContinuous();
    void pictureStandsOnWhite();
    void highDensityScreensGetSharperPictures();

private:
    QImage Shown() const { return m_window->grab().toImage(); }

    TfrmVeskarn* m_window = nullptr;
};

void TestResistorPicture::initTestCase()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(QApplication::style()->standardPalette());
}

void TestResistorPicture::init()
{
    m_window = new TfrmVeskarn;
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestResistorPicture::cleanup()
{
    delete m_window;
    m_window = nullptr;
}

void TestResistorPicture::startUpShowsDefaultBands()
{
    // no third band, a gold tolerance band and no temperature band
    const std::array codes{Black, Black, None, Black, Gold, None};
    const QImage shown = Shown();
    for (std::size_t slot = 0; slot < codes.size(); ++slot) {
        const QColor c = shown.pixelColor(BandMiddleX, StripTops.at(slot) + BandMiddleRow);
        QVERIFY2(Within(c, BandColour(codes[slot])),
                 qPrintable(QStringLiteral("slot %1: %2").arg(slot + 1).arg(Describe(c))));
    }
}

void TestResistorPicture::pickedColourShowsInItsStrip_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("code");
    // Every colour at least once, the multiplier offering all but None.
    for (int code = 0; code < 12; ++code)
        QTest::newRow(
            qPrintable(QStringLiteral("multiplier %1").arg(QLatin1String(BandColour(code).name))))
            << 4 << code << code;
    QTest::newRow("first digit White") << 1 << 9 << 9;
    QTest::newRow("third digit Green") << 3 << 5 << 5;
    QTest::newRow("third digit None after a digit") << 3 << 10 << 12;
    QTest::newRow("tolerance Silver") << 5 << 7 << 11;
    QTest::newRow("tolerance None") << 5 << 8 << 12;
    QTest::newRow("temperature Yellow") << 6 << 3 << 4;
    QTest::newRow("temperature None after a colour") << 6 << 4 << 12;
}

void TestResistorPicture::pickedColourShowsInItsStrip()
{
    QFETCH(int, slot);
    QFETCH(int, position);
    QFETCH(int, code);
    TBandComboBox* const picker = m_window->PickersBySlot()[static_cast<std::size_t>(slot - 1)];
    // leave a band there first, so that None has something to replace
    QVERIFY(PickByHand(picker, 1));
    QVERIFY(PickByHand(picker, position));
    QCOMPARE(picker->Code(picker->currentIndex()), code);

    const QImage shown = Shown();
    const QColor c = shown.pixelColor(BandMiddleX, StripInWindow(slot).top() + BandMiddleRow);
    QVERIFY2(Within(c, BandColour(code)), qPrintable(Describe(c)));
    // a neighbour keeps its black band: the strip is found by the picker's own slot
    const QColor other =
        shown.pixelColor(BandMiddleX, StripInWindow(slot == 1 ? 2 : 1).top() + BandMiddleRow);
    QVERIFY2(Within(other, BandColour(Black)), qPrintable(Describe(other)));
}

void TestResistorPicture::bodyIsContinuous_data()
{
    QTest::addColumn<int>("row");
    QTest::newRow("top piece meets strip 1") << StripTops[0] - 1;
    QTest::newRow("strip 1 first row") << StripTops[0];
    QTest::newRow("strip 3 meets strip 4") << StripTops[3] - 1;
    QTest::newRow("strip 6 last row") << StripTops[5] + 20;
    QTest::newRow("bottom piece first row") << StripTops[5] + 21;
}

void TestResistorPicture::bodyIsContinuous()
{
    QFETCH(int, row);
    // Change a few bands so that the joins are checked with bands in place too.
    QVERIFY(PickByHand(m_window->cbBand1, 4));
    QVERIFY(PickByHand(m_window->cbBand6, 0));
    const QImage shown = Shown();
    for (int x = BodyLeft; x <= BodyRight; ++x)
        QVERIFY2(!IsWhite(shown.pixelColor(x, row)),
                 qPrintable(QStringLiteral("gap at x = %1").arg(x)));
    QVERIFY(IsWhite(shown.pixelColor(BodyLeft - 1, row)));
    QVERIFY(IsWhite(shown.pixelColor(BodyRight + 1, row)));
}

void TestResistorPicture::pictureStandsOnWhite()
{
    const QImage shown = Shown();
    // left of the picture column, between the leads, right of the body
    // below the pickers, and the bottom row
    for (const QPoint p :
         {QPoint(8, 60), QPoint(PictureLeft + 30, 60), QPoint(BodyRight + 10, 300),
          QPoint(PictureLeft + 181, 100), QPoint(BodyRight + 1, PictureBottom - 1)})
        QVERIFY2(IsWhite(shown.pixelColor(p)),
                 qPrintable(QStringLiteral("(%1, %2) is %3")
                                .arg(p.x())
                                .arg(p.y())
                                .arg(Describe(shown.pixelColor(p)))));
    // the leads leave the picture on the left
    QVERIFY(!IsWhite(shown.pixelColor(PictureLeft, 20)));
    QVERIFY(!IsWhite(shown.pixelColor(PictureLeft, StripTops[5] + StripSize.height() + 116)));
}

void TestResistorPicture::highDensityScreensGetSharperPictures()
{
    // On a screen of twice the density the @2x pictures are read, and drawn
    // at the same places in the window's own pixels.
    const QImage prefix = LoadPicture(QStringLiteral(":/assets/prefix.png"), 2.0);
    QCOMPARE(prefix.size(), QSize(364, 254));
    QCOMPARE(prefix.deviceIndependentSize(), QSizeF(182, 127));
    QCOMPARE(LoadPicture(QStringLiteral(":/assets/prefix.png"), 1.0).size(), QSize(182, 127));

    TImageList list;
    list.SetDevicePixelRatio(2.0);
    QImage strip(TImageList::Size() * 2, QImage::Format_RGB888);
    strip.setDevicePixelRatio(2.0);
    strip.fill(Qt::white);
    list.Draw(strip, 0, 0, 2);
    const QColor band = strip.pixelColor(2 * BandMiddle);
    QVERIFY2(Within(band, BandColour(Red)), qPrintable(Describe(band)));
    // the band section starts at the same place, in twice as many pixels
    QVERIFY(IsWhite(strip.pixelColor(2 * BandSection.left() - 1, 2 * BandMiddleRow)));
    QVERIFY(!IsWhite(strip.pixelColor(2 * BandSection.left(), 2 * BandMiddleRow)));
    QVERIFY(IsWhite(strip.pixelColor(2 * BandMiddle.x(), 2 * StripSize.height())));
}

QTEST_MAIN(TestResistorPicture)
#include "tst_resistorpicture.moc"
