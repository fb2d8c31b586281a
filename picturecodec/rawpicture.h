// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QImage>
#include <QPointF>
#include <QSizeF>

namespace veskarn {

// A picture of which only the part that is not fully transparent is kept,
// with its place in the picture, in the picture's density-independent pixels.
struct TPlacedPicture {
    QImage part;  // premultiplied ARGB where the picture has alpha, RGB32 where not
    QPointF offset;
    QSizeF size;  // of the whole picture
};

// The visible part of a picture; none for a null or wholly transparent one.
TPlacedPicture PlacedPart(const QImage& picture);

// The raw form of a picture's visible part: a fixed header (magic, the
// picture's size, the part's place and size, its format) and the part's
// pixels as little-endian 32-bit words.
QByteArray EncodeRawPicture(const QImage& picture);
// Whether a decoded picture may use the pixels where they lie in the raw
// form, rather than a copy of its own.
enum class TRawPixels {
    Copy,
    // Where the host is little-endian and the pixels lie 4-byte aligned, the
    // picture reads them in place (and copies them only if it is changed):
    // for data that lives and stays as it is as long as the picture, as the
    // program's own resources do.
    Borrow,
};

// The part back from its raw form; none when the data is not a well-formed
// raw picture.
TPlacedPicture DecodeRawPicture(const QByteArray& raw, TRawPixels pixels = TRawPixels::Copy);

}  // namespace veskarn
