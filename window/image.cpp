// SPDX-License-Identifier: MIT
#include "window/image.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResource>

namespace veskarn {

namespace {

// ":/assets/prefix.png" is read as ":/assets/raw/prefix.raw", and its @2x
// form as ":/assets/raw/prefix@2x.raw".
QString RawPath(const QString& path)
{
    // Example: for ":/assets/icon.png" the last slash is at 8, so the folder ":/assets/" gets
    // "raw/", then the stem "icon" (between slash and dot) and ".raw", giving
    // ":/assets/raw/icon.raw".
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    return path.left(slash + 1) + QStringLiteral("raw/") + path.mid(slash + 1, dot - slash - 1)
        + QStringLiteral(".raw");
}

QString SharperPath(const QString& path)
{
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    return path.left(dot) + QStringLiteral("@2x") + path.mid(dot);
}

// The raw form, where there is one, else the PNG; none when neither reads.
TPlacedPicture ReadPlaced(const QString& path, qreal density)
{
    const QResource raw(RawPath(path));
    if (raw.isValid()) {
        // A raw resource that does not decode to a part falls through to the PNG below.
        TPlacedPicture placed = DecodeRawPicture(raw.uncompressedData());
        if (!placed.part.isNull()) {
            placed.part.setDevicePixelRatio(density);
            // The codec's offset and size are in pixels; dividing by the density puts them in
            // device-independent units, so at density 2 an offset of (10, 4) becomes (5, 2).
            placed.offset /= density;
            placed.size /= density;
            return placed;
        }
    }
    QImage picture(path);
    if (picture.isNull())
        return {};
    // The density is set before PlacedPart sees the picture, as on the raw path.
    picture.setDevicePixelRatio(density);
    return PlacedPart(picture);
}

}  // namespace

TPlacedPicture LoadPlacedPicture(const QString& path, qreal devicePixelRatio)
{
    if (devicePixelRatio > 1.0) {
        TPlacedPicture sharper = ReadPlaced(SharperPath(path), 2.0);
        // An empty size means neither form of the @2x file read, so the plain picture at density 1
        // is tried instead.
        if (!sharper.size.isEmpty())
            return sharper;
    }
    return ReadPlaced(path, 1.0);
}

QImage LoadPicture(const QString& path, qreal devicePixelRatio)
{
    const TPlacedPicture placed = LoadPlacedPicture(path, devicePixelRatio);
    if (placed.size.isEmpty())
        return {};
    // A picture that is transparent throughout has a size but no part; it is rebuilt at density 1.
    const qreal density = placed.part.isNull() ? 1.0 : placed.part.devicePixelRatio();
    // When the kept part starts at the corner and covers the whole size, nothing was cut away and
    // the part is the picture.
    if (placed.offset.isNull() && placed.part.deviceIndependentSize() == placed.size)
        return placed.part;
    // transparent round the part that was kept
    QImage whole((placed.size * density).toSize(), QImage::Format_ARGB32_Premultiplied);
    // The size is device-independent, so the pixel size is scaled: 20×10 at density 2 gives 40×20
    // pixels; with the ratio set, the painter places the part at its device-independent offset.
    whole.setDevicePixelRatio(density);
    whole.fill(Qt::transparent);
    if (!placed.part.isNull()) {
        QPainter painter(&whole);
        painter.drawImage(placed.offset, placed.part);
    }
    return whole;
}

TImage::TImage(QWidget* parent)
    : QWidget(parent)
{
    // the bitmap is drawn as it is; nothing behind it needs clearing first
    setAttribute(Qt::WA_NoSystemBackground);
}

void TImage::SetPicture(const QImage& picture)
{
    m_bitmap = picture;
    if (m_autoSize && !m_bitmap.isNull())
        resize(m_bitmap.deviceIndependentSize().toSize());
    update();
}

void TImage::SetBitmapSize(QSize size)
{
    const qreal ratio = devicePixelRatioF();
    // Same size and density: the bitmap is left as it is, and nothing is redrawn.
    if (m_bitmap.deviceIndependentSize() == QSizeF(size) && m_bitmap.devicePixelRatio() == ratio)
        return;
    // 24 bits a pixel, as the pictures are drawn: a quarter less memory than 32
    QImage sized(size * ratio, m_bitmap.isNull() ? QImage::Format_RGB888 : m_bitmap.format());
    sized.setDevicePixelRatio(ratio);
    sized.fill(Qt::white);
    if (!m_bitmap.isNull()) {
        QPainter painter(&sized);
        // Source copies the old pixels, alpha included, instead of blending them over the white;
        // drawn at the corner, only the overlap keeps old content.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, m_bitmap);
    }
    m_bitmap = std::move(sized);
}

void TImage::SetAutoSize(bool autoSize)
{
    m_autoSize = autoSize;
    if (m_autoSize && !m_bitmap.isNull())
        resize(m_bitmap.deviceIndependentSize().toSize());
}

void TImage::paintEvent(QPaintEvent* event)
{
    if (m_bitmap.isNull())
        return;
    QPainter painter(this);
    // Only the area being repainted is drawn.
    painter.setClipRegion(event->region());
    painter.drawImage(0, 0, m_bitmap);
}

}  // namespace veskarn
