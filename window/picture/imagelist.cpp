// SPDX-License-Identifier: MIT
#include "window/picture/imagelist.h"

#include <utility>

#include <QPainter>

#include "window/picture/image.h"

namespace veskarn {

TImageList::TImageList(QString pathPattern)
    : m_pathPattern(std::move(pathPattern))
{ }

// The index must lie in 0..Count-1, since the arrays are indexed unchecked; Placed and Draw check
// the range before calling.
const TPlacedPicture& TImageList::Picture(int index)
{
    const auto i = static_cast<std::size_t>(index);
    if (!m_loaded[i]) {
        // Marked before reading, so a picture that fails to read stays empty and is not read again
        // until the density changes.
        m_loaded[i] = true;
        // Index 7 gives "07", so the default pattern reads ":/assets/band07.png".
        m_pictures[i] = LoadPlacedPicture(m_pathPattern.arg(index, 2, 10, QLatin1Char('0')),
                                          m_devicePixelRatio);
    }
    return m_pictures[i];
}

TPlacedPicture TImageList::Placed(int index)
{
    if (index < 0 || index >= Count)
        return {};
    return Picture(index);
}

void TImageList::SetDevicePixelRatio(qreal ratio)
{
    if (ratio == m_devicePixelRatio)
        return;
    m_devicePixelRatio = ratio;
    // Pictures put in by Replace are dropped too and read again from the path at the new density.
    m_loaded.fill(false);
    m_pictures.fill({});
}

void TImageList::Replace(int index, const QImage& picture)
{
    const auto i = static_cast<std::size_t>(index);
    // Marked loaded, so Picture keeps this one until the density changes.
    m_pictures[i] = PlacedPart(picture);
    m_loaded[i] = true;
}

void TImageList::Draw(QImage& target, int x, int y, int index)
{
    if (index < 0 || index >= Count || target.isNull())
        return;
    const TPlacedPicture& picture = Picture(index);
    if (picture.part.isNull())
        return;
    QPainter painter(&target);
    // The offset puts the kept part back where it lay in the whole picture.
    painter.drawImage(QPointF(x, y) + picture.offset, picture.part);
}

}  // namespace veskarn
