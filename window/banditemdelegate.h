// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractItemDelegate>

namespace veskarn {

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
