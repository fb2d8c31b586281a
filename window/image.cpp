// SPDX-License-Identifier: MIT
#include "window/image.h"

#include <QPaintEvent>
#include <QPainter>

namespace veskarn {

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
        resize(m_bitmap.size());
    update();
}

void TImage::SetBitmapSize(QSize size)
{
    if (m_bitmap.size() == size)
        return;
    // 24 bits a pixel, as the pictures are drawn: a quarter less memory than 32
    QImage sized(size, m_bitmap.isNull() ? QImage::Format_RGB888 : m_bitmap.format());
    sized.fill(Qt::white);
    if (!m_bitmap.isNull()) {
        QPainter painter(&sized);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, m_bitmap);
    }
    m_bitmap = std::move(sized);
}

void TImage::SetAutoSize(bool autoSize)
{
    m_autoSize = autoSize;
    if (m_autoSize && !m_bitmap.isNull())
        resize(m_bitmap.size());
}

void TImage::paintEvent(QPaintEvent* event)
{
    if (m_bitmap.isNull())
        return;
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.drawImage(0, 0, m_bitmap);
}

}  // namespace veskarn
