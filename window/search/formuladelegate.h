// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStyledItemDelegate>

namespace veskarn {

// Shows the formulas of the answer lists with the parallel sign as two
// vertical lines. The window's fonts draw U+2225 at list sizes as one grey
// bar, its strokes run together; the items keep the sign itself, so what is
// copied, read aloud or tested is the formula as the model writes it.
class TFormulaDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The formula as the list shows it.
    static QString Shown(QString formula)
    {
        formula.replace(QChar(0x2225), QStringLiteral("||"));
        return formula;
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->text = Shown(option->text);
    }
};

}  // namespace veskarn
