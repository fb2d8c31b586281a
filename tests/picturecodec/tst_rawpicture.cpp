// SPDX-License-Identifier: MIT
#include <QResource>
#include <QTest>
#include <QtEndian>

#include "picturecodec/rawpicture.h"
#include "window/picture/image.h"

using namespace veskarn;

namespace {

// Both as premultiplied ARGB, the form the window draws from.
bool SamePixels(const QImage& a, const QImage& b)
{
    // Converting both to one format lets images stored in different formats compare by content,
    // and under premultiplication every fully transparent pixel becomes the same value whatever
    // its colour, so hidden colour in clear pixels never causes a mismatch.
    return a.size() == b.size()
        && a.convertToFormat(QImage::Format_ARGB32_Premultiplied)
        == b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

// Checks the raw picture form in both directions: pictures the build converted must load exactly
// like their png, EncodeRawPicture keeps only the bounding box of visible pixels, and
// DecodeRawPicture refuses damaged input by returning a null part.
class TestRawPicture : public QObject {
    Q_OBJECT

private slots:
    void rawFormMatchesThePicture_data();
    void rawFormMatchesThePicture();
    void keepsOnlyTheVisiblePart();
    void rejectsMalformedData_data();
    void rejectsMalformedData();
};

void TestRawPicture::rawFormMatchesThePicture_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<qreal>("density");
    // Rows: the four named pictures at density 1, "icon" again at density 2, and band00 to band12,
    // seventeen rows in all.
    for (const char* name : {"prefix", "suffix", "ohm", "icon"})
        QTest::newRow(name) << QString::fromLatin1(name) << 1.0;
    QTest::newRow("icon@2x") << QStringLiteral("icon") << 2.0;
    for (int code = 0; code <= 12; ++code) {
        // Two digits with a leading zero: code 7 gives "band07".
        const QString name = QStringLiteral("band%1").arg(code, 2, 10, QLatin1Char('0'));
        QTest::newRow(qPrintable(name)) << name << 1.0;
    }
}

// The build turns the committed pictures into their raw form; what the window
// reads must be exactly the picture.
void TestRawPicture::rawFormMatchesThePicture()
{
    QFETCH(QString, name);
    QFETCH(qreal, density);
    const QString suffix = density > 1.0 ? QStringLiteral("@2x") : QString();
    QVERIFY2(QResource(QStringLiteral(":/assets/raw/") + name + suffix + QStringLiteral(".raw"))
                 .isValid(),
             "the build made no raw form");
    const QImage png(QStringLiteral(":/assets/") + name + suffix + QStringLiteral(".png"));
    QVERIFY(!png.isNull());
    const QImage loaded =
        LoadPicture(QStringLiteral(":/assets/") + name + QStringLiteral(".png"), density);
    // The loaded image must carry the density as its device pixel ratio, as well as the pixels of
    // the matching png.
    QCOMPARE(loaded.devicePixelRatio(), density);
    QVERIFY(SamePixels(loaded, png));
}

void TestRawPicture::keepsOnlyTheVisiblePart()
{
    // A 20 by 10 transparent picture whose visible box is x 5..11 and y 2..4, so 7 by 3 pixels at
    // (5, 2); its top row is half transparent, so partly visible pixels must also count as
    // visible.
    QImage picture(20, 10, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    for (int y = 2; y <= 4; ++y)
        for (int x = 5; x <= 11; ++x)
            picture.setPixel(x, y, qRgba(200, 100, 50, y == 2 ? 128 : 255));
    const TPlacedPicture placed = DecodeRawPicture(EncodeRawPicture(picture));
    QCOMPARE(placed.offset, QPointF(5, 2));
    // The full picture size survives next to the cut-out part and its offset.
    QCOMPARE(placed.size, QSizeF(20, 10));
    QCOMPARE(placed.part.size(), QSize(7, 3));
    QVERIFY(SamePixels(placed.part, picture.copy(5, 2, 7, 3)));

    QImage clear(4, 4, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    // A picture with no visible pixel at all decodes to a null part.
    QVERIFY(DecodeRawPicture(EncodeRawPicture(clear)).part.isNull());
}

void TestRawPicture::rejectsMalformedData_data()
{
    QImage picture(6, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QByteArray good = EncodeRawPicture(picture);
    // The untouched encoding must decode, so each rejected row below differs from a good one only
    // by its own change.
    QVERIFY(!DecodeRawPicture(good).part.isNull());

    // Overwrites the 4-byte little-endian field number field, where the fields start at byte 8:
    // field 0 is bytes 8..11, field 6 bytes 32..35.
    const auto withField = [&good](int field, qint32 value) {
        QByteArray bad = good;
        const qint32 little = qToLittleEndian(value);
        bad.replace(8 + 4 * field, 4, reinterpret_cast<const char*>(&little), 4);
        return bad;
    };
    QTest::addColumn<QByteArray>("raw");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("wrong magic") << QByteArray(good).replace(0, 1, "X");
    // 36 bytes reach exactly to the end of field 6, the last field the rows change.
    QTest::newRow("header only") << good.left(36);
    // 4 bytes less or more than the encoding of the 6 by 4 picture, taken as one pixel by the row
    // names.
    QTest::newRow("a pixel short") << good.chopped(4);
    QTest::newRow("a pixel long") << good + QByteArray(4, '\0');
    QTest::newRow("part wider than the picture") << withField(0, 5);
    QTest::newRow("part placed outside") << withField(2, 1);
    QTest::newRow("negative place") << withField(3, -1);
    QTest::newRow("huge picture") << withField(0, 1 << 30);
    QTest::newRow("unknown format") << withField(6, QImage::Format_Mono);
}

void TestRawPicture::rejectsMalformedData()
{
    QFETCH(QByteArray, raw);
    QVERIFY(DecodeRawPicture(raw).part.isNull());
}

// No QApplication is created; QImage and QResource are used without one.
QTEST_APPLESS_MAIN(TestRawPicture)
#include "tst_rawpicture.moc"
