// SPDX-License-Identifier: MIT
#include "window/banditemdelegate.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyleOptionViewItem>

#include "window/bandcombobox.h"

namespace veskarn {

namespace {

// The caption starts this far right of the entry's left edge, after the swatch.
constexpr int CaptionIndent = TBandComboBox::ItemHeight + 3;
constexpr int CaptionEndMargin = 4;

}  // namespace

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
