// SPDX-License-Identifier: MIT
#include "window/labels/labelpreview.h"

#include <QPainter>

#include "labelsheet/labellayout.h"

namespace veskarn {

namespace {

constexpr int Margin = 6;  // around the page, for its shadow

}  // namespace

TLabelPreview::TLabelPreview(QWidget* parent)
    : QWidget(parent)
{
    setMinimumSize(220, 280);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void TLabelPreview::ShowPage(const TLabelPrint* print, int page)
{
    m_print = print;
    m_page = page;
    update();
}

QSize TLabelPreview::sizeHint() const
{
    return {300, 390};
}

void TLabelPreview::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    if (m_print == nullptr)
        return;
    const qreal width = LayoutUnits(m_print->sheet.pageWidth);
    const qreal height = LayoutUnits(m_print->sheet.pageHeight);
    const QRectF room = QRectF(rect()).adjusted(Margin, Margin, -Margin, -Margin);
    const qreal scale = std::min(room.width() / width, room.height() / height);
    const QRectF page(room.center().x() - width * scale / 2, room.center().y() - height * scale / 2,
                      width * scale, height * scale);
    // paper is white in a dark theme too: this is what comes out of the printer
    painter.fillRect(page.translated(2, 2), palette().color(QPalette::Shadow));
    painter.fillRect(page, Qt::white);
    painter.translate(page.topLeft());
    painter.scale(scale, scale);
    PaintLabelPage(painter, *m_print, m_page);
}

}  // namespace veskarn
