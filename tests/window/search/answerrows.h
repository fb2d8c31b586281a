// SPDX-License-Identifier: MIT
// Reading a search dialog's answers as a user sees them: headings and the
// answers under them, by their texts.
#pragma once

#include <cstddef>

#include <QModelIndex>
#include <QString>

#include "window/search/answermodel.h"
#include "window/search/answerview.h"
#include "window/search/searchdialog.h"

namespace veskarn::tests {

// One row of the answers: a heading or an answer; empty where there is none.
struct TRow {
    QModelIndex index;

    QString text(int column) const { return index.siblingAtColumn(column).data().toString(); }
    QVariant data(int column, int role) const { return index.siblingAtColumn(column).data(role); }
    int childCount() const { return index.model()->rowCount(index); }
    TRow child(int row) const { return {index.model()->index(row, 0, index)}; }
    const TRow* operator->() const { return this; }
    bool operator==(std::nullptr_t) const { return !index.isValid(); }
};

inline int HeadingCount(const TSearchDialog& dialog)
{
    return dialog.Answers()->rowCount();
}

inline TRow HeadingRow(const TSearchDialog& dialog, int row)
{
    return {dialog.Answers()->index(row, 0)};
}

inline TRow HeadingNamed(const TSearchDialog& dialog, const QString& text)
{
    for (int i = 0; i < HeadingCount(dialog); ++i) {
        if (HeadingRow(dialog, i).text(0) == text)
            return HeadingRow(dialog, i);
    }
    return {};
}

inline TRow CurrentRow(const TSearchDialog& dialog)
{
    return {dialog.Results()->currentIndex()};
}

inline void SetCurrentRow(const TSearchDialog& dialog, const TRow& row)
{
    dialog.Results()->setCurrentIndex(row.index);
}

}  // namespace veskarn::tests
