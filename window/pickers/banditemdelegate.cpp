// SPDX-License-Identifier: MIT
#include "window/pickers/banditemdelegate.h"

#include <cstddef>

#include <QFontMetrics>
#include <QPainter>
#include <QStyleOptionViewItem>

#include "model/colourcode/colortable.h"
#include "window/pickers/bandcombobox.h"

namespace veskarn {

namespace {

// The caption starts this far right of the entry's left edge, after the swatch.
constexpr int CaptionIndent = TBandComboBox::ItemHeight + 3;
constexpr int CaptionEndMargin = 4;

// The brighter swatches need a dark outline to stand out from the list;
// 192 keeps Silver among the dark ones.
constexpr int BrightComponent = 192;

// The swatch square's inset from the entry's edges and the caption's gap
// after it.
constexpr int SwatchInset = 2;
constexpr int CaptionGap = 6;

}  // namespace

QColor SwatchColour(int code)
{
    if (code < 0 || code >= ColorCount)
        return {};
    const TRgb rgb = ColorTable[static_cast<std::size_t>(code)].colour;
    return {rgb.red, rgb.green, rgb.blue};
}

QColor SwatchBorderColor(const QColor& colour, bool selected)
{
    if (colour.red() > BrightComponent || colour.green() > BrightComponent
        || colour.blue() > BrightComponent)
        return Qt::black;
    return selected ? QColor(Qt::white) : colour;
}

void DrawBandEntry(QPainter& canvas, const QRect& rect, int code, bool selected,
                   const QString& caption)
{
    const QColor fontColour = canvas.pen().color();
    const QColor swatch = SwatchColour(code);

    // Rectangles here have exclusive right and bottom edges, as QRect's
    // width and height do; QRect::right() and bottom() are the last pixels.
    const int swatchTop = rect.top() + SwatchInset;
    const int swatchSide = rect.top() + rect.height() - SwatchInset - swatchTop;
    QRect square(rect.left() + SwatchInset, swatchTop, swatchSide, swatchSide);

    canvas.fillRect(rect, canvas.brush());
    // The square in the outline's colour, its inside covered below: a ring
    // one pixel wide that, unlike a stroked outline, meets the fill at every
    // screen density.
    canvas.fillRect(square, SwatchBorderColor(swatch, selected));
    square.adjust(1, 1, -1, -1);
    canvas.fillRect(square, swatch);

    canvas.setPen(fontColour);
    const QRect captionRect(QPoint(square.left() + square.height() + CaptionGap, rect.top()),
                            rect.bottomRight());
    // without Qt::TextShowMnemonic an ampersand is drawn as itself
    canvas.drawText(captionRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, caption);
}

TBandItemDelegate::TBandItemDelegate(TBandComboBox* picker)
    : QAbstractItemDelegate(picker)
    , m_picker(picker)
{ }

void TBandItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const
{
    TBandComboBox::TOwnerDrawState state;
    if (option.state.testFlag(QStyle::State_Selected))
        state |= TBandComboBox::odSelected;
    if (option.state.testFlag(QStyle::State_HasFocus))
        state |= TBandComboBox::odFocus;
    m_picker->DrawItem(*painter, option.palette, index.row(), option.rect, state);
}

QSize TBandItemDelegate::sizeHint(const QStyleOptionViewItem& /*option*/,
                                  const QModelIndex& index) const
{
    // every entry has the same height; the width only lets a long caption widen the list
    const QFontMetrics metrics(m_picker->font());
    const int width = CaptionIndent
        + metrics.horizontalAdvance(index.data(Qt::DisplayRole).toString()) + CaptionEndMargin;
    return {width, TBandComboBox::ItemHeight};
}

}  // namespace veskarn
