// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractItemDelegate>
#include <QColor>

class QPainter;
class QRect;

namespace veskarn {

// The swatch colour of a colour code, as the pickers show it.
QColor SwatchColour(int code);

// The outline of an entry's swatch: black round a swatch with any component
// brighter than 192, white round a darker one on the highlight, and else the
// swatch's own colour, so that a dark swatch on white shows no outline.
QColor SwatchBorderColor(const QColor& colour, bool selected);

// Draws one picker entry in rect: the background in the painter's brush, the
// swatch square with its outline, then the caption in the painter's pen.
// The painter is left with other pen and brush; callers save and restore it.
void DrawBandEntry(QPainter& canvas, const QRect& rect, int code, bool selected,
                   const QString& caption);

class TBandComboBox;

// Draws the entries of one picker's list through the picker's draw handler.
class TBandItemDelegate : public QAbstractItemDelegate {
    Q_OBJECT

public:
    explicit TBandItemDelegate(TBandComboBox* picker);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    TBandComboBox* m_picker;
};

}  // namespace veskarn
