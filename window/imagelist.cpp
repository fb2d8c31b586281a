// SPDX-License-Identifier: MIT
#include "window/imagelist.h"

#include "window/image.h"

#include <utility>

#include <QPainter>
#include <QRect>

namespace veskarn {

TImageList::TImageList(QString pathPattern)
    : m_pathPattern(std::move(pathPattern))
{
}

// The box round every pixel with nonzero alpha is found by joining one-pixel rectangles; a picture
// with none gives an empty result, which Draw skips.
TImageList::TMaskedPicture TImageList::Masked(const QImage& picture)
{
    if (picture.isNull())
        return {};
    // premultiplied alpha is what the painter blends fastest
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QRect opaque;
    for (int y = 0; y < argb.height(); ++y) {
        const auto* const line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(line[x]) != 0)
                opaque |= QRect(x, y, 1, 1);
        }
    }
    if (opaque.isEmpty())
        return {};
    QImage part = argb.copy(opaque);
    part.setDevicePixelRatio(argb.devicePixelRatio());
    // The offset is in device-independent units: a box starting at (6, 2) at ratio 2 gives (3, 1).
    return {part, QPointF(opaque.topLeft()) / argb.devicePixelRatio()};
}

const TImageList::TMaskedPicture& TImageList::Picture(int index)
{
    const auto i = static_cast<std::size_t>(index);
    // A load that failed is marked too, so it is not tried again; the index is written with two
    // digits, 7 as "07".
    if (!m_loaded[i]) {
        m_loaded[i] = true;
        m_pictures[i] = Masked(LoadPicture(m_pathPattern.arg(index, 2, 10, QLatin1Char('0')), m_devicePixelRatio));
    }
    return m_pictures[i];
}

void TImageList::SetDevicePixelRatio(qreal ratio)
{
    if (ratio == m_devicePixelRatio)
        return;
    m_devicePixelRatio = ratio;
    // Every picture, those given by Replace included, is dropped, to be read again at the new
    // density.
    m_loaded.fill(false);
    m_pictures.fill({});
}

void TImageList::Replace(int index, const QImage& picture)
{
    const auto i = static_cast<std::size_t>(index);
    m_pictures[i] = Masked(picture);
    // Marked as loaded so that Picture never reads the file over it.
    m_loaded[i] = true;
}

void TImageList::Draw(QImage& target, int x, int y, int index)
{
    // Picture does no range check of its own; this one keeps its index inside the arrays.
    if (index < 0 || index >= Count || target.isNull())
        return;
    const TMaskedPicture& picture = Picture(index);
    if (picture.opaquePart.isNull())
        return;
    QPainter painter(&target);
    painter.drawImage(QPointF(x, y) + picture.offset, picture.opaquePart);
}

}  // namespace veskarn
