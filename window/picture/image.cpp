// SPDX-License-Identifier: MIT
#include "window/picture/image.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResource>

namespace veskarn {

namespace {

// ":/assets/prefix.png" is read as ":/assets/raw/prefix.raw", and its @2x
// form as ":/assets/raw/prefix@2x.raw".
QString RawPath(const QString& path)
{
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
        // Stored uncompressed (as the build stores them), the pixels are read
        // where they lie in the program's resources, which live as long as
        // the program: no copy of them on the heap.
        const bool stored = raw.compressionAlgorithm() == QResource::NoCompression;
        const QByteArray data = stored
            ? QByteArray::fromRawData(reinterpret_cast<const char*>(raw.data()), raw.size())
            : raw.uncompressedData();
        TPlacedPicture placed =
            DecodeRawPicture(data, stored ? TRawPixels::Borrow : TRawPixels::Copy);
        if (!placed.part.isNull()) {
            placed.part.setDevicePixelRatio(density);
            placed.offset /= density;
            placed.size /= density;
            return placed;
        }
    }
    QImage picture(path);
    if (picture.isNull())
        return {};
    picture.setDevicePixelRatio(density);
    return PlacedPart(picture);
}

}  // namespace

TPlacedPicture LoadPlacedPicture(const QString& path, qreal devicePixelRatio)
{
    if (devicePixelRatio > 1.0) {
        TPlacedPicture sharper = ReadPlaced(SharperPath(path), 2.0);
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
    const qreal density = placed.part.isNull() ? 1.0 : placed.part.devicePixelRatio();
    if (placed.offset.isNull() && placed.part.deviceIndependentSize() == placed.size)
        return placed.part;
    // transparent round the part that was kept
    QImage whole((placed.size * density).toSize(), QImage::Format_ARGB32_Premultiplied);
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

QImage TImage::Bitmap() const
{
    if (!m_bitmap.isNull() || m_placedSize.isEmpty())
        return m_bitmap;
    // 24 bits a pixel, as the pictures are drawn
    const qreal ratio = devicePixelRatioF();
    QImage bitmap(m_placedSize * ratio, QImage::Format_RGB888);
    bitmap.setDevicePixelRatio(ratio);
    bitmap.fill(Qt::white);
    if (!m_placed.part.isNull()) {
        QPainter painter(&bitmap);
        painter.drawImage(m_placed.offset, m_placed.part);
    }
    return bitmap;
}

void TImage::SetPicture(const QImage& picture)
{
    m_placed = {};
    m_placedSize = {};
    m_bitmap = picture;
    if (m_autoSize && !m_bitmap.isNull())
        resize(m_bitmap.deviceIndependentSize().toSize());
    update();
}

void TImage::SetPlacedPicture(const TPlacedPicture& picture, QSize size)
{
    m_bitmap = {};
    m_placed = picture;
    m_placedSize = size;
    update();
}

void TImage::SetAutoSize(bool autoSize)
{
    m_autoSize = autoSize;
    if (m_autoSize && !m_bitmap.isNull())
        resize(m_bitmap.deviceIndependentSize().toSize());
}

void TImage::paintEvent(QPaintEvent* event)
{
    if (m_bitmap.isNull() && m_placedSize.isEmpty())
        return;
    QPainter painter(this);
    painter.setClipRegion(event->region());
    if (!m_bitmap.isNull()) {
        painter.drawImage(0, 0, m_bitmap);
        return;
    }
    painter.fillRect(QRect(QPoint(), m_placedSize), Qt::white);
    if (!m_placed.part.isNull())
        painter.drawImage(m_placed.offset, m_placed.part);
}

}  // namespace veskarn
