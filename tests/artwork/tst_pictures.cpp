// SPDX-License-Identifier: MIT
// The embedded pictures keep the promises the window relies on: sizes and
// formats, where the band pictures are opaque, the band colours measured at
// the middle of the band, the leads, and a body that runs on unbroken from
// the top piece through six strips into the bottom piece.
#include <algorithm>
#include <optional>

#include <QColor>
#include <QImage>
#include <QTest>

#include "tests/shared/bandcolours.h"
#include "tests/shared/picturelayout.h"

using veskarn::tests::BandColours;
using veskarn::tests::Within;

namespace {

// the body's columns in a strip, the band section
constexpr int BodyLeft = veskarn::tests::BandSection.left();
// BodyLeft and BodyRight are both inclusive columns at scale 1; the tests multiply them by the
// scale.
constexpr int BodyRight = veskarn::tests::BandSection.right();
constexpr int StripRows = veskarn::tests::StripSize.height();
// The exact grey the middle of a lead must have.
const QColor LeadColour(175, 178, 186);

// Any scale other than 1 gives the "@2x" name, so the tests use only 1 and 2.
QString fileName(const QString& base, int scale)
{
    return base + (scale == 1 ? QStringLiteral(".png") : QStringLiteral("@2x.png"));
}

// Two digits, zero-padded: 3 gives "band03", 12 gives "band12".
QString bandName(int code)
{
    return QStringLiteral("band%1").arg(code, 2, 10, QLatin1Char('0'));
}

// A null picture where the name is not embedded; sizeAndFormat is the test that reports that.
QImage picture(const QString& name)
{
    return QImage(QStringLiteral(":/assets/") + name);
}

QString describe(QColor c)
{
    return QStringLiteral("(%1, %2, %3, alpha %4)")
        .arg(c.red())
        .arg(c.green())
        .arg(c.blue())
        .arg(c.alpha());
}

// Alpha is ignored: a transparent white pixel counts as white.
bool isWhite(QColor c)
{
    return c.red() == 255 && c.green() == 255 && c.blue() == 255;
}

// Wire is a cool grey; anything brown is body.
bool isLead(QColor c)
{
    // A low spread between channels and blue at least red: (175, 178, 186) has a spread of 11 and
    // blue above red, so it is lead, while pure white is excluded.
    return !isWhite(c)
        && std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) <= 30
        && c.blue() >= c.red();
}
// Red more than 30 above blue; the lead colour (175, 178, 186) gives -11, so lead never counts as
// body.
bool isBody(QColor c)
{
    return c.red() - c.blue() > 30;
}

// The largest of the three channel differences; alpha is not compared.
int differenceOf(QColor a, QColor b)
{
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                     std::abs(a.blue() - b.blue())});
}

// The rows of column x where picture differs from the bare body: the band.
std::optional<std::pair<int, int>> bandRows(const QImage& band, const QImage& body, int x)
{
    // The first and last differing rows; matching rows in between do not split the range, and a
    // column with no difference gives no value.
    std::optional<std::pair<int, int>> rows;
    for (int y = 0; y < band.height(); ++y) {
        // A difference of 12 or less in every channel counts as bare body.
        if (differenceOf(band.pixelColor(x, y), body.pixelColor(x, y)) <= 12)
            continue;
        if (!rows)
            rows = std::pair{y, y};
        rows->second = y;
    }
    return rows;
}

}  // namespace

// Checks the embedded pictures at both scales against the shared layout constants and band
// colours.
class TestPictures : public QObject {
    Q_OBJECT

private slots:
    // QTest calls each _data function first to add rows, then runs its partner once a row.
    void sizeAndFormat_data();
    void sizeAndFormat();
    void bandOpaqueArea_data();
    void bandOpaqueArea();
    void bandColourAndShape_data();
    void bandColourAndShape();
    void metalBandsAreStreaked_data();
    void metalBandsAreStreaked();
    void plainBody();
    void stripsJoinEachOther_data();
    void stripsJoinEachOther();
    void piecesJoinTheStrips_data();
    void piecesJoinTheStrips();
    void bodyExtent_data();
    void bodyExtent();
    void leads_data();
    void leads();
    void ohmSign_data();
    void ohmSign();
    void icon_data();
    void icon();
};

void TestPictures::sizeAndFormat_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QImage::Format>("format");
    for (int scale : {1, 2}) {
        // a 24-bit PNG loads as RGB32, one with alpha as ARGB32
        auto row = [scale](const QString& base, QSize size, QImage::Format format) {
            const QString name = fileName(base, scale);
            // The expected size is multiplied here: band03@2x must be 364 by 276.
            QTest::newRow(qPrintable(name)) << name << size * scale << format;
        };
        row(QStringLiteral("prefix"), {182, 127}, QImage::Format_RGB32);
        row(QStringLiteral("suffix"), {182, 138}, QImage::Format_RGB32);
        // Codes 0 to 12: the twelve band pictures and picture 12, the bare body.
        for (int code = 0; code <= 12; ++code)
            row(bandName(code), {182, 138}, QImage::Format_ARGB32);
        // A PNG with a palette loads as Indexed8, so these two must be palette pictures.
        row(QStringLiteral("ohm"), {13, 13}, QImage::Format_Indexed8);
        row(QStringLiteral("icon"), {32, 32}, QImage::Format_Indexed8);
    }
}

void TestPictures::sizeAndFormat()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(QImage::Format, format);
    const QImage image = picture(name);
    QVERIFY2(!image.isNull(), "not embedded");
    QCOMPARE(image.size(), size);
    QCOMPARE(image.format(), format);
}

void TestPictures::bandOpaqueArea_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("scale");
    for (int scale : {1, 2})
        for (int code = 0; code <= 12; ++code) {
            const QString name = fileName(bandName(code), scale);
            QTest::newRow(qPrintable(name)) << name << scale;
        }
}

void TestPictures::bandOpaqueArea()
{
    QFETCH(QString, name);
    QFETCH(int, scale);
    const QImage image = picture(name);
    // At scale 2 both the rect and the columns double, so the band section stays opaque and
    // everything beside and below it transparent.
    const QRect opaque(BodyLeft * scale, 0, (BodyRight - BodyLeft + 1) * scale, StripRows * scale);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(image.pixel(x, y));
            // No partial alpha anywhere: 255 inside the rect, 0 outside, pixel by pixel.
            if (alpha != (opaque.contains(x, y) ? 255 : 0))
                QFAIL(qPrintable(QStringLiteral("alpha %1 at (%2, %3)").arg(alpha).arg(x).arg(y)));
        }
}

void TestPictures::bandColourAndShape_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("scale");
    QTest::addColumn<QColor>("low");
    QTest::addColumn<QColor>("high");
    for (int scale : {1, 2})
        for (int code = 0; code < 12; ++code) {
            // Codes 0 to 11 only: picture 12 is the bare body each band is measured against.
            const auto& band = BandColours[static_cast<std::size_t>(code)];
            QTest::newRow(qPrintable(QString::fromLatin1(band.name) + (scale == 2 ? "@2x" : "")))
                << code << scale << band.low << band.high;
        }
}

// The band is measured in the middle column, halfway down the band; it is
// about 10 rows thick and arches upwards, from row 1 in the middle to about
// row 6 at the sides.
void TestPictures::bandColourAndShape()
{
    QFETCH(int, code);
    QFETCH(int, scale);
    QFETCH(QColor, low);
    QFETCH(QColor, high);
    const QImage band = picture(fileName(bandName(code), scale));
    // The bare body at the same scale is what bandRows compares each column with.
    const QImage body = picture(fileName(bandName(12), scale));

    // Column 96 at 1x, 192 at 2x.
    const int middle = 96 * scale;
    const auto rows = bandRows(band, body, middle);
    QVERIFY2(rows, "no band in the middle column");
    // Halfway between the band's first and last rows: rows 1 to 10 give row 5 by integer division.
    const QColor centre = band.pixelColor(middle, (rows->first + rows->second) / 2);
    QVERIFY2(Within(centre, low, high), qPrintable(describe(centre)));

    // The band's top in the middle column lies within one scale unit of row 1 × scale: rows 0 to 2
    // at 1x, 0 to 4 at 2x.
    QVERIFY2(std::abs(rows->first - scale) <= scale, qPrintable(QString::number(rows->first)));
    const int thickness = rows->second - rows->first + 1;
    // 9 to 11 rows thick at 1x, 18 to 22 at 2x.
    QVERIFY2(std::abs(thickness - 10 * scale) <= scale, qPrintable(QString::number(thickness)));
    // One column in from the left edge of the section, and the right edge column; at 2x each is
    // the first of its two scaled columns.
    for (int side : {(BodyLeft + 1) * scale, BodyRight * scale}) {
        const auto edge = bandRows(band, body, side);
        QVERIFY2(edge, "no band at the side");
        // The arch: at the sides the band starts lower, rows 4 to 7 at 1x and 8 to 14 at 2x.
        QVERIFY2(edge->first >= 4 * scale && edge->first <= 7 * scale,
                 qPrintable(QString::number(edge->first)));
    }
}

void TestPictures::metalBandsAreStreaked_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QColor>("low");
    QTest::addColumn<QColor>("high");
    // Only codes 10 and 11, and only at scale 1.
    for (const int code : {10, 11}) {
        const auto& band = BandColours[static_cast<std::size_t>(code)];
        QTest::newRow(band.name) << code << band.low << band.high;
    }
}

// Along the middle of the band, away from its arching ends, the colour swings
// up and down between the metal's extremes, never outside them.
void TestPictures::metalBandsAreStreaked()
{
    QFETCH(int, code);
    QFETCH(QColor, low);
    QFETCH(QColor, high);
    const QImage band = picture(fileName(bandName(code), 1));
    // Row 6, halfway down a band that starts near row 1 and is about 10 rows thick.
    constexpr int Row = 6;
    int lowest = 255;
    int highest = 0;
    int turns = 0;
    int previousStep = 0;
    // At x = 80 the first step is taken from column 79, just left of the measured stretch.
    for (int x = 80; x <= 112; ++x) {
        const QColor c = band.pixelColor(x, Row);
        QVERIFY2(Within(c, low, high), qPrintable(QString::number(x) + describe(c)));
        lowest = std::min(lowest, c.green());
        highest = std::max(highest, c.green());
        // Only the green channel is followed for the swings.
        const int step = c.green() - band.pixelColor(x - 1, Row).green();
        // A flat step neither counts nor resets the direction: greens 100, 104, 104, 101 give
        // steps +4, 0, -3 and one turn.
        if (step != 0) {
            if (previousStep != 0 && (step > 0) != (previousStep > 0))
                ++turns;
            previousStep = step;
        }
    }
    // The swings must cover at least a third of the metal's green range.
    QVERIFY2(highest - lowest >= (high.green() - low.green()) / 3,
             qPrintable(QString::number(highest - lowest)));
    QVERIFY2(turns >= 6, qPrintable(QString::number(turns)));
}

// Picture 12 is the body alone: every row alike, the body colour in the
// middle, pale at both edges and with a lighter highlight right of the middle.
void TestPictures::plainBody()
{
    const QImage body = picture(fileName(bandName(12), 1));
    // Only the body columns are compared; the transparent sides are not.
    for (int y = 1; y < StripRows; ++y)
        for (int x = BodyLeft; x <= BodyRight; ++x)
            QCOMPARE(body.pixel(x, y), body.pixel(x, 0));

    auto lightness = [&](int x) { return body.pixelColor(x, 0).lightness(); };
    const QColor centre = body.pixelColor(96, 0);
    QVERIFY2(Within(centre, BandColours[12]), qPrintable(describe(centre)));
    // Pale edges: the left edge at least 20 lighter than column 72, the right edge than column
    // 120.
    QVERIFY(lightness(BodyLeft) > lightness(72) + 20);
    QVERIFY(lightness(BodyRight) > lightness(120) + 20);
    // Strictly greater keeps the first of equally bright columns.
    int brightest = 70;
    for (int x = 70; x <= 124; ++x)
        if (lightness(x) > lightness(brightest))
            brightest = x;
    // The brightest column must lie right of the middle and be at least 20 lighter than it.
    QVERIFY2(brightest > 96, qPrintable(QString::number(brightest)));
    QVERIFY(lightness(brightest) > lightness(96) + 20);
}

void TestPictures::stripsJoinEachOther_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("scale");
    for (int scale : {1, 2})
        for (int code = 0; code < 12; ++code)
            QTest::newRow(qPrintable(fileName(bandName(code), scale))) << code << scale;
}

// A strip's first and last rows are bare body, the same in every picture,
// so any two strips meet without a step.
void TestPictures::stripsJoinEachOther()
{
    QFETCH(int, code);
    QFETCH(int, scale);
    const QImage band = picture(fileName(bandName(code), scale));
    const QImage body = picture(fileName(bandName(12), scale));
    // Row 0 and the strip's last row at that scale; pixel() compares alpha as well as colour.
    for (int y : {0, StripRows * scale - 1})
        for (int x = BodyLeft * scale; x < (BodyRight + 1) * scale; ++x)
            if (band.pixel(x, y) != body.pixel(x, y))
                QFAIL(qPrintable(
                    QStringLiteral("(%1, %2) is %3, the body %4")
                        .arg(x)
                        .arg(y)
                        .arg(describe(band.pixelColor(x, y)), describe(body.pixelColor(x, y)))));
}

void TestPictures::piecesJoinTheStrips_data()
{
    QTest::addColumn<QString>("piece");
    QTest::addColumn<int>("scale");
    // true for the prefix, whose last row meets the first strip; false for the suffix, whose first
    // row meets the last strip.
    QTest::addColumn<bool>("lastRow");
    for (int scale : {1, 2}) {
        QTest::newRow(qPrintable(fileName(QStringLiteral("prefix"), scale) + " last row"))
            << "prefix" << scale << true;
        QTest::newRow(qPrintable(fileName(QStringLiteral("suffix"), scale) + " first row"))
            << "suffix" << scale << false;
    }
}

// Where a piece meets the strips its row is the strips' body pixel for pixel
// across the band section, and white beside it.
void TestPictures::piecesJoinTheStrips()
{
    QFETCH(QString, piece);
    QFETCH(int, scale);
    QFETCH(bool, lastRow);
    const QImage image = picture(fileName(piece, scale));
    const QImage body = picture(fileName(bandName(12), scale));
    const int y = lastRow ? image.height() - 1 : 0;
    for (int x = 0; x < image.width(); ++x) {
        const bool inBody = x >= BodyLeft * scale && x < (BodyRight + 1) * scale;
        // qRgb gives opaque white, so a transparent pixel beside the body would fail too.
        const QRgb expected = inBody ? body.pixel(x, 0) : qRgb(255, 255, 255);
        if (image.pixel(x, y) != expected)
            QFAIL(qPrintable(QStringLiteral("(%1, %2) is %3")
                                 .arg(x)
                                 .arg(y)
                                 .arg(describe(image.pixelColor(x, y)))));
    }
}

void TestPictures::bodyExtent_data()
{
    QTest::addColumn<QString>("piece");
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("firstRow");
    QTest::addColumn<int>("lastRow");
    for (int scale : {1, 2}) {
        // Body rows 62 to 126 of the prefix at 1x; at 2x rows 124 to 253.
        QTest::newRow(qPrintable(fileName(QStringLiteral("prefix"), scale)))
            << "prefix" << scale << 62 << 126;
        QTest::newRow(qPrintable(fileName(QStringLiteral("suffix"), scale)))
            << "suffix" << scale << 0 << 75;
    }
}

// The end caps are at most 79 pixels wide, columns 57 to 135.
void TestPictures::bodyExtent()
{
    QFETCH(QString, piece);
    QFETCH(int, scale);
    QFETCH(int, firstRow);
    QFETCH(int, lastRow);
    const QImage image = picture(fileName(piece, scale));
    // A null QRect joined with a pixel's rect gives that rect, so found grows from the first body
    // pixel to the bounding box of all of them.
    QRect found;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isBody(image.pixelColor(x, y)))
                found |= QRect(x, y, 1, 1);
    QCOMPARE(found.top(), firstRow * scale);
    // The last 1x row scaled up ends one row before the next: row 126 at 1x gives (127 × 2) − 1 =
    // 253 at 2x; the right column works the same way.
    QCOMPARE(found.bottom(), (lastRow + 1) * scale - 1);
    QCOMPARE(found.left(), 57 * scale);
    QCOMPARE(found.right(), 136 * scale - 1);
}

void TestPictures::leads_data()
{
    QTest::addColumn<QString>("piece");
    QTest::addColumn<int>("scale");
    QTest::addColumn<bool>("acrossColumn");  // scan a column, else a row
    QTest::addColumn<int>("at");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    // at, from and to are 1x coordinates, multiplied by the scale in leads().
    for (int scale : {1, 2}) {
        const char* x2 = scale == 2 ? "@2x" : "";
        QTest::newRow(qPrintable(QStringLiteral("top lead at the left edge%1").arg(x2)))
            << "prefix" << scale << true << 0 << 16 << 24;
        QTest::newRow(qPrintable(QStringLiteral("top lead before its bend%1").arg(x2)))
            << "prefix" << scale << true << 70 << 16 << 24;
        QTest::newRow(qPrintable(QStringLiteral("top lead going down%1").arg(x2)))
            << "prefix" << scale << false << 45 << 92 << 100;
        QTest::newRow(qPrintable(QStringLiteral("bottom lead leaving the body%1").arg(x2)))
            << "suffix" << scale << false << 90 << 92 << 100;
        QTest::newRow(qPrintable(QStringLiteral("bottom lead after its bend%1").arg(x2)))
            << "suffix" << scale << true << 70 << 113 << 120;
        QTest::newRow(qPrintable(QStringLiteral("bottom lead at the left edge%1").arg(x2)))
            << "suffix" << scale << true << 0 << 113 << 120;
    }
}

// Across the wire, exactly its rows or columns are lead with white either
// side, and its middle is the lead colour.
void TestPictures::leads()
{
    QFETCH(QString, piece);
    QFETCH(int, scale);
    QFETCH(bool, acrossColumn);
    QFETCH(int, at);
    QFETCH(int, from);
    QFETCH(int, to);
    const QImage image = picture(fileName(piece, scale));
    auto pixelAt = [&](int i) {
        return acrossColumn ? image.pixelColor(at * scale, i) : image.pixelColor(i, at * scale);
    };
    constexpr int Beside = 6;
    // Six 1x pixels either side of the wire are scanned too and must be white: for the top lead at
    // the left edge at 1x, rows 10 to 30 of column 0, with rows 16 to 24 lead.
    for (int i = (from - Beside) * scale; i < (to + 1 + Beside) * scale; ++i) {
        const QColor c = pixelAt(i);
        const bool inLead = i >= from * scale && i < (to + 1) * scale;
        if (inLead ? !isLead(c) : !isWhite(c))
            QFAIL(qPrintable(QStringLiteral("%1 at %2").arg(describe(c)).arg(i)));
    }
    // The middle at (from + to) × scale / 2: row 20 at 1x and row 40 at 2x for rows 16 to 24.
    const QColor middle = pixelAt((from + to) * scale / 2);
    // LeadColour as both bounds asks for the lead colour itself.
    QVERIFY2(Within(middle, LeadColour, LeadColour), qPrintable(describe(middle)));
}

void TestPictures::ohmSign_data()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("ohm.png") << 1;
    QTest::newRow("ohm@2x.png") << 2;
}

// Black on white, mirror-symmetric, closed at the top and open at the bottom.
void TestPictures::ohmSign()
{
    QFETCH(int, scale);
    const QImage ohm = picture(fileName(QStringLiteral("ohm"), scale));
    // last serves for rows too, as the sign is square.
    const int last = ohm.width() - 1;
    for (QPoint corner : {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)})
        QVERIFY(isWhite(ohm.pixelColor(corner)));
    bool black = false;
    for (int y = 0; y < ohm.height(); ++y)
        for (int x = 0; x < ohm.width(); ++x) {
            const QColor c = ohm.pixelColor(x, y);
            QCOMPARE(c.red(), c.green());
            QCOMPARE(c.green(), c.blue());
            // Each pixel equals its mirror across the middle column, alpha included.
            QCOMPARE(ohm.pixel(x, y), ohm.pixel(last - x, y));
            black = black || c.red() == 0;
        }
    QVERIFY(black);
    const int middle = ohm.width() / 2;
    // The middle column is dark at row 1 × scale, the closed top.
    QVERIFY(ohm.pixelColor(middle, 1 * scale).red() < 64);
    // And white at row 11 × scale, the open bottom.
    QVERIFY(isWhite(ohm.pixelColor(middle, 11 * scale)));
}

void TestPictures::icon_data()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("icon.png") << 1;
    QTest::newRow("icon@2x.png") << 2;
}

// Transparent round a horizontal resistor whose grey leads leave both sides.
void TestPictures::icon()
{
    QFETCH(int, scale);
    const QImage icon = picture(fileName(QStringLiteral("icon"), scale));
    const int last = icon.width() - 1;
    for (QPoint corner : {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)})
        QCOMPARE(icon.pixelColor(corner).alpha(), 0);
    // At the middle row both edge pixels are opaque and lead-coloured.
    for (int x : {0, last}) {
        const QColor lead = icon.pixelColor(x, icon.height() / 2);
        QCOMPARE(lead.alpha(), 255);
        QVERIFY2(isLead(lead), qPrintable(describe(lead)));
    }
    QVERIFY(isBody(icon.pixelColor(19 * scale, 18 * scale)));  // between two bands
}

QTEST_APPLESS_MAIN(TestPictures)
#include "tst_pictures.moc"
