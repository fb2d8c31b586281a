// SPDX-License-Identifier: MIT
#include "window/bandcombobox.h"

#include <QPainter>
#include <QPen>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include "window/banditemdelegate.h"

namespace veskarn {

TBandComboBox::TBandComboBox(QWidget* parent)
    : QComboBox(parent)
{
    setEditable(false);
    setMaxVisibleItems(DropDownCount);
    // activated comes from the user only; currentIndexChanged also fires on
    // setCurrentIndex, which the program uses while filling
    connect(this, &QComboBox::activated, this, &TBandComboBox::Change);
}

void TBandComboBox::AddItem(const QString& caption, int code)
{
    addItem(caption);
    setItemData(count() - 1, code, CodeRole);
}

int TBandComboBox::Code(int index) const
{
    const QVariant code = itemData(index, CodeRole);
    return code.isValid() ? code.toInt() : -1;
}

QAbstractItemDelegate* TBandComboBox::OwnerDrawDelegate()
{
    // a delegate of its own: sharing one between pickers is not supported
    if (m_delegate == nullptr) {
        m_delegate = new TBandItemDelegate(this);
        setItemDelegate(m_delegate);
    }
    return m_delegate;
}

void TBandComboBox::showPopup()
{
    // Setting a delegate builds the list and its popup; six of them, built
    // at start-up for lists that may never open, cost memory for nothing.
    OwnerDrawDelegate();
    QComboBox::showPopup();
}

QRect TBandComboBox::EditRect() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    QRect rect(field.left(), 0, field.width(), ItemHeight);
    rect.moveTop(field.top() + (field.height() - ItemHeight) / 2);
    return rect;
}

void TBandComboBox::DrawItem(QPainter& painter, const QPalette& palette, int index,
                             const QRect& rect, TOwnerDrawState state)
{
    painter.save();
    // outlines a pixel wide on whole pixels, as the entries are laid out
    painter.setRenderHint(QPainter::Antialiasing, false);
    const bool selected = state.testFlag(odSelected);
    painter.setFont(font());
    painter.setBrush(palette.brush(selected ? QPalette::Highlight : QPalette::Base));
    painter.setPen(palette.color(selected ? QPalette::HighlightedText : QPalette::Text));

    m_canvas = &painter;
    struct CanvasScope {
        QPainter*& canvas;
        ~CanvasScope() { canvas = nullptr; }
    } scope{m_canvas};

    if (OnDrawItem) {
        OnDrawItem(this, index, rect, state);
    } else {
        painter.fillRect(rect, painter.brush());
        painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         itemText(index));
    }
    painter.restore();

    if (state.testFlag(odFocus)) {
        // The classic dotted focus frame over the entry's edge pixels. The
        // styles' own focus frames tint what they cover, which would change
        // the swatch's colour.
        QPen dots(palette.color(selected ? QPalette::HighlightedText : QPalette::Text), 0);
        dots.setDashPattern({1.0, 1.0});
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(dots);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
        painter.restore();
    }
}

void TBandComboBox::paintEvent(QPaintEvent* /*event*/)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // the frame and the arrow only: the entry is drawn below, not as text
    painter.drawComplexControl(QStyle::CC_ComboBox, option);

    const int index = currentIndex();
    if (index < 0)
        return;
    TOwnerDrawState state = odComboBoxEdit;
    // a focused owner-drawn box shows its entry as a selected one
    if (hasFocus())
        state |= odSelected | odFocus;
    DrawItem(painter, palette(), index, EditRect(), state);
}

}  // namespace veskarn
