// SPDX-License-Identifier: MIT
#include "window/image.h"

#include <QPaintEvent>
#include <QPainter>

namespace veskarn {

QImage LoadPicture(const QString& path, qreal devicePixelRatio)
{
    if (devicePixelRatio > 1.0) {
        const int dot = path.lastIndexOf(QLatin1Char('.'));
        const QString sharper = path.left(dot) + QStringLiteral("@2x") + path.mid(dot);
        QImage picture(sharper);
        if (!picture.isNull()) {
            picture.setDevicePixelRatio(2.0);
            return picture;
        }
    }
    return QImage(path);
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
    if (m_bitmap.deviceIndependentSize() == QSizeF(size) && m_bitmap.devicePixelRatio() == ratio)
        return;
    // 24 bits a pixel, as the pictures are drawn: a quarter less memory than 32
    QImage sized(size * ratio, m_bitmap.isNull() ? QImage::Format_RGB888 : m_bitmap.format());
    sized.setDevicePixelRatio(ratio);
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
        resize(m_bitmap.deviceIndependentSize().toSize());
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
