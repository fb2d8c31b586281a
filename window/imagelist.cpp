// SPDX-License-Identifier: MIT
#include "window/imagelist.h"

#include <utility>

#include <QPainter>

namespace veskarn {

TImageList::TImageList(QString pathPattern)
    : m_pathPattern(std::move(pathPattern))
{
}

const QImage& TImageList::Picture(int index)
{
    const auto i = static_cast<std::size_t>(index);
    if (!m_loaded[i]) {
        m_loaded[i] = true;
        const QImage read(m_pathPattern.arg(index, 2, 10, QLatin1Char('0')));
        // premultiplied alpha is what the painter blends fastest
        if (!read.isNull())
            m_pictures[i] = read.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    return m_pictures[i];
}

void TImageList::Replace(int index, const QImage& picture)
{
    const auto i = static_cast<std::size_t>(index);
    m_pictures[i] = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    m_loaded[i] = true;
}

void TImageList::Draw(QImage& target, int x, int y, int index)
{
    if (index < 0 || index >= Count || target.isNull())
        return;
    const QImage& picture = Picture(index);
    if (picture.isNull())
        return;
    QPainter painter(&target);
    painter.drawImage(x, y, picture);
}

}  // namespace veskarn
