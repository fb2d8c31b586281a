// SPDX-License-Identifier: MIT
#include "window/pickers/bandcombobox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPen>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include "model/colourcode/colortable.h"
#include "window/pickers/banditemdelegate.h"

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
    if (!m_listWatched) {
        // The open list has the keyboard focus; its keys pass here first.
        // Installed after the popup's own filter, so this one runs before it.
        m_listWatched = true;
        view()->installEventFilter(this);
    }
    QComboBox::showPopup();
}

bool TBandComboBox::ListOpen() const
{
    // the list exists only once it has been opened
    return m_listWatched && view()->isVisible();
}

int TBandComboBox::IndexOfCode(int code) const
{
    return findData(code, CodeRole);
}

QString ColourText(int code)
{
    const std::string_view name = ColorName(code);
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

QString TBandComboBox::ColourName(int index) const
{
    return ColourText(Code(index));
}

bool TBandComboBox::TypeAhead(const QString& text, int row, int& target)
{
    target = -1;
    if (text.size() != 1)
        return false;
    const QChar typed = text.front();
    const bool digit = typed >= QLatin1Char('0') && typed <= QLatin1Char('9');
    if (!m_typedTime.isValid() || m_typedTime.elapsed() > QApplication::keyboardInputInterval())
        m_typed.clear();
    m_typedTime.start();
    // A "[" and the keys typed just after it search the captions, as the
    // lists always have.
    if (typed == QLatin1Char('[')) {
        m_typed = typed;
        return false;
    }
    if (m_typed.startsWith(QLatin1Char('['))) {
        m_typed += typed;
        return false;
    }
    if (digit) {
        m_typed.clear();
        // A digit names the colour of that code in the digit and multiplier
        // pickers; the tolerance and temperature captions hold no such digit.
        if (m_tag >= 1 && m_tag <= 4)
            target = IndexOfCode(typed.digitValue());
        return true;
    }
    if (!typed.isLetter())
        return false;

    m_typed += typed;
    // The same letter again steps on to the next colour with it, as list
    // views do; a new search, too, starts after the selected entry.
    const bool sameLetter = m_typed.count(m_typed.front()) == m_typed.size();
    const QString search = sameLetter ? m_typed.left(1) : m_typed;
    const int first = m_typed.size() == 1 || sameLetter ? row + 1 : row;
    const int entries = count();
    for (int step = 0; step < entries; ++step) {
        const int candidate = ((first + step) % entries + entries) % entries;
        // by the colour's name or its other spelling: "grey", "violet"
        const int code = Code(candidate);
        if (code >= 0 && code < ColorCount
            && ColorCodeForTyped(search.toStdString(), static_cast<TColorSet>(1u << code))) {
            target = candidate;
            break;
        }
    }
    return true;
}

bool TBandComboBox::TypeAheadKey(const QKeyEvent& key, int row, int& target)
{
    target = -1;
    // a plain or shifted key types; with Ctrl or Alt it is a command
    const Qt::KeyboardModifiers held = key.modifiers() & ~Qt::KeypadModifier;
    return (held & ~Qt::ShiftModifier) == Qt::NoModifier && TypeAhead(key.text(), row, target);
}

void TBandComboBox::keyPressEvent(QKeyEvent* event)
{
    int target = -1;
    if (TypeAheadKey(*event, currentIndex(), target)) {
        event->accept();
        if (target >= 0 && target != currentIndex()) {
            // the user's change, as a key that moves the selection makes it
            setCurrentIndex(target);
            emit activated(target);
            emit textActivated(itemText(target));
        }
        return;
    }
    QComboBox::keyPressEvent(event);
}

void TBandComboBox::contextMenuEvent(QContextMenuEvent* event)
{
    event->ignore();
}

bool TBandComboBox::eventFilter(QObject* watched, QEvent* event)
{
    if (m_listWatched && watched == view() && event->type() == QEvent::KeyPress) {
        auto* const key = static_cast<QKeyEvent*>(event);
        int target = -1;
        if (TypeAheadKey(*key, view()->currentIndex().row(), target)) {
            // In the open list the entry is only highlighted, as the arrow
            // keys do; Enter or a click chooses it.
            if (target >= 0)
                view()->setCurrentIndex(model()->index(target, modelColumn(), rootModelIndex()));
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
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
