// SPDX-License-Identifier: MIT
#include "picturecodec/rawpicture.h"

#include <algorithm>
#include <array>
#include <cstring>

#include <QSysInfo>
#include <QtEndian>

namespace veskarn {

namespace {

// Every raw form begins with these eight bytes; DecodeRawPicture compares them byte for byte
// before it reads any field.
constexpr std::array<char, 8> Magic{'V', 'S', 'K', 'R', 'A', 'W', '0', '1'};
// picture width and height, part left, top, width and height, format
constexpr int HeaderFields = 7;
// Eight magic bytes and seven 32-bit fields, so the pixels start 36 bytes in: a part of 10 by 5
// pixels makes a raw form of 36 + 4 × 50 = 236 bytes.
constexpr qsizetype HeaderSize = static_cast<qsizetype>(Magic.size()) + qsizetype{HeaderFields} * 4;
// a picture larger than this is not one of ours
constexpr int MaxSide = 4096;

}  // namespace

// Crops to the bounding box of the pixels whose alpha is not zero; a picture without an alpha
// channel is kept whole at offset zero, since every pixel of it counts as visible.
TPlacedPicture PlacedPart(const QImage& picture)
{
    if (picture.isNull())
        return {};
    // With no alpha channel there is nothing to crop, so no scan is needed and the whole picture
    // is the part.
    if (!picture.hasAlphaChannel()) {
        QImage opaque = picture.convertToFormat(QImage::Format_RGB32);
        opaque.setDevicePixelRatio(picture.devicePixelRatio());
        return {opaque, QPointF(), picture.deviceIndependentSize()};
    }
    const QImage argb = picture.format() == QImage::Format_ARGB32
            || picture.format() == QImage::Format_ARGB32_Premultiplied
        ? picture
        : picture.convertToFormat(QImage::Format_ARGB32);
    const int width = argb.width();
    const int height = argb.height();
    // left and top start past the far edge and right and bottom at -1, so the first visible pixel
    // sets all four; right still at -1 after the scan means no pixel had any alpha.
    int left = width, right = -1, top = height, bottom = -1;
    for (int y = 0; y < height; ++y) {
        const auto* const line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            if (qAlpha(line[x]) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                // Rows are visited top to bottom, so the last row with a visible pixel is the
                // bottom without a min or max.
                bottom = y;
            }
        }
    }
    // A wholly transparent picture keeps only its size, with a null part and a zero offset.
    if (right < 0)
        return {QImage(), QPointF(), argb.deviceIndependentSize()};
    // QRect from two corners is inclusive: visible pixels only at (2, 1) give a 1 by 1 rect at (2,
    // 1).
    const QRect visible(QPoint(left, top), QPoint(right, bottom));
    // premultiplied alpha is what the painter blends fastest; only the
    // visible part needs converting
    QImage part = argb.copy(visible).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    part.setDevicePixelRatio(argb.devicePixelRatio());
    // The offset is in device-independent pixels: at a ratio of 2, a part starting at pixel (2, 1)
    // sits at (1, 0.5).
    return {part, QPointF(visible.topLeft()) / argb.devicePixelRatio(),
            argb.deviceIndependentSize()};
}

QByteArray EncodeRawPicture(const QImage& picture)
{
    // in the picture's own pixels: Qt marks a file named "@2x" as of twice
    // the density, and the raw form records no density
    QImage pixels = picture;
    // With a ratio of 1 the offset PlacedPart returns is in whole pixels, so qRound below only
    // turns it into integers.
    pixels.setDevicePixelRatio(1.0);
    const TPlacedPicture placed = PlacedPart(pixels);
    const QImage& part = placed.part;
    // The field order is the one DecodeRawPicture unpacks: picture width and height, part left and
    // top, part width and height, format; a null part writes format 0.
    const std::array<qint32, HeaderFields> header{
        picture.width(),
        picture.height(),
        qRound(placed.offset.x()),
        qRound(placed.offset.y()),
        part.width(),
        part.height(),
        part.isNull() ? 0 : static_cast<qint32>(part.format())};
    QByteArray raw(Magic.data(), static_cast<qsizetype>(Magic.size()));
    // Fields and pixels are written little-endian whatever the host's order, which the decoder's
    // in-place path relies on.
    for (const qint32 field : header) {
        const qint32 little = qToLittleEndian(field);
        raw.append(reinterpret_cast<const char*>(&little), 4);
    }
    // Rows follow one another with no padding: width × height words after the header, nothing
    // after them.
    for (int y = 0; y < part.height(); ++y) {
        const auto* const line = reinterpret_cast<const quint32*>(part.constScanLine(y));
        for (int x = 0; x < part.width(); ++x) {
            const quint32 little = qToLittleEndian(line[x]);
            raw.append(reinterpret_cast<const char*>(&little), 4);
        }
    }
    return raw;
}

TPlacedPicture DecodeRawPicture(const QByteArray& raw, TRawPixels pixels)
{
    // Shorter than the header, or a wrong magic, and nothing further is read.
    if (raw.size() < HeaderSize || std::memcmp(raw.constData(), Magic.data(), Magic.size()) != 0)
        return {};
    std::array<qint32, HeaderFields> header{};
    for (int i = 0; i < HeaderFields; ++i)
        header[static_cast<std::size_t>(i)] = qFromLittleEndian<qint32>(
            raw.constData() + Magic.size() + 4 * static_cast<std::size_t>(i));
    const auto [pictureWidth, pictureHeight, left, top, width, height, format] = header;
    // Only the two formats PlacedPart produces are accepted.
    const bool knownFormat =
        format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied;
    // The part must lie inside the picture, neither side of the picture may exceed MaxSide, and
    // the data must hold the header and the part's pixels with not one byte more or less.
    if (!knownFormat || width <= 0 || height <= 0 || pictureWidth > MaxSide
        || pictureHeight > MaxSide || left < 0 || top < 0 || left + width > pictureWidth
        || top + height > pictureHeight || raw.size() != HeaderSize + qsizetype{4} * width * height)
        return {};
    const char* data = raw.constData() + HeaderSize;
    const QPointF place(left, top);
    const QSizeF size(pictureWidth, pictureHeight);
    // Reading in place needs the stored words to be in the host's own order and the data 4-byte
    // aligned for 32-bit access; otherwise the pixels are copied below.
    if (pixels == TRawPixels::Borrow && QSysInfo::ByteOrder == QSysInfo::LittleEndian
        && reinterpret_cast<quintptr>(data) % 4 == 0) {
        // the const constructor: read in place, copied before any change
        const QImage inPlace(reinterpret_cast<const uchar*>(data), width, height,
                             qsizetype{4} * width, static_cast<QImage::Format>(format));
        return {inPlace, place, size};
    }
    // Each row's width words are converted from little-endian straight into the new picture's scan
    // line.
    QImage part(width, height, static_cast<QImage::Format>(format));
    for (int y = 0; y < height; ++y, data += qsizetype{4} * width)
        qFromLittleEndian<quint32>(data, width, part.scanLine(y));
    return {part, place, size};
}

}  // namespace veskarn
