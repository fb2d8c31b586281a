// SPDX-License-Identifier: MIT
#include "window/search/answermodel.h"

#include <utility>

#include <QFont>

namespace veskarn {

TAnswerModel::TAnswerModel(QStringList headings, QObject* parent)
    : QAbstractItemModel(parent)
    , m_headings(std::move(headings))
{ }

void TAnswerModel::SetHeading(int column, const QString& heading)
{
    // An unknown column or an unchanged heading emits nothing.
    if (column < 0 || column >= m_headings.size() || m_headings[column] == heading)
        return;
    m_headings[column] = heading;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void TAnswerModel::SetGroups(std::vector<TGroup> groups)
{
    beginResetModel();
    m_groups = std::move(groups);
    m_numbers.clear();
    m_firstNumber.clear();
    // Groups of 2, 0 and 3 answers give m_firstNumber [0, 2, 2] and m_numbers (0,0), (0,1), (2,0),
    // (2,1), (2,2): an empty group's first number is the next group's.
    for (std::size_t group = 0; group < m_groups.size(); ++group) {
        m_firstNumber.push_back(static_cast<int>(m_numbers.size()));
        for (std::size_t row = 0; row < m_groups[group].answers.size(); ++row)
            m_numbers.emplace_back(static_cast<int>(group), static_cast<int>(row));
    }
    // New answers are always fresh; set inside the reset so views read the selectable flags.
    m_stale = false;
    endResetModel();
}

void TAnswerModel::SetStale(bool stale)
{
    if (m_stale == stale)
        return;
    // flags and colours change on every row: the views redraw and drop the selection
    beginResetModel();
    m_stale = stale;
    endResetModel();
}

int TAnswerModel::AnswerAt(const QModelIndex& index) const
{
    // An internal id of 0 marks a heading, which has no number.
    if (m_stale || !index.isValid() || index.internalId() == 0)
        return -1;
    const auto group = static_cast<std::size_t>(index.internalId() - 1);
    // Internal id 3 on row 1 is group 2; with first numbers [0, 2, 2] that gives answer 3.
    return m_firstNumber[group] + index.row();
}

QModelIndex TAnswerModel::IndexOfAnswer(int answer) const
{
    if (answer < 0 || answer >= AnswerCount())
        return {};
    const auto [group, row] = m_numbers[static_cast<std::size_t>(answer)];
    // The id is group + 1 so that 0 stays free for headings.
    return createIndex(row, 0, static_cast<quintptr>(group) + 1);
}

int TAnswerModel::FirstAnswerFrom(int group) const
{
    // Any group number outside the list counts as after the last answer.
    if (group < 0 || group >= static_cast<int>(m_firstNumber.size()))
        return AnswerCount();
    return m_firstNumber[static_cast<std::size_t>(group)];
}

QModelIndex TAnswerModel::index(int row, int column, const QModelIndex& parent) const
{
    if (!hasIndex(row, column, parent))
        return {};
    // Top-level rows are the group headings.
    if (!parent.isValid())
        return createIndex(row, column, quintptr{0});
    // A child's id is its heading's row + 1, so answers under heading row 2 carry id 3.
    return createIndex(row, column, static_cast<quintptr>(parent.row()) + 1);
}

QModelIndex TAnswerModel::parent(const QModelIndex& child) const
{
    if (!child.isValid() || child.internalId() == 0)
        return {};
    // The heading's row is recovered from the child's id, so parent() needs no lookup.
    return createIndex(static_cast<int>(child.internalId() - 1), 0, quintptr{0});
}

int TAnswerModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return static_cast<int>(m_groups.size());
    // Only column 0 of a heading has children; answers never do.
    if (parent.internalId() != 0 || parent.column() != 0)
        return 0;
    return static_cast<int>(m_groups[static_cast<std::size_t>(parent.row())].answers.size());
}

int TAnswerModel::columnCount(const QModelIndex& /*parent*/) const
{
    // Every level has the same columns, one per heading.
    return static_cast<int>(m_headings.size());
}

QVariant TAnswerModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (index.internalId() == 0) {
        const TGroup& group = m_groups[static_cast<std::size_t>(index.row())];
        // A heading shows only in column 0, which the view spans across the row.
        if (index.column() != 0)
            return {};
        switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return group.heading;
        case Qt::FontRole: {
            QFont font;
            // A "none nearer" line is drawn plain, real headings bold.
            font.setBold(!group.noneNearer);
            return font;
        }
        default:
            return {};
        }
    }
    const TGroup& group = m_groups[static_cast<std::size_t>(index.internalId() - 1)];
    const TAnswer& answer = group.answers[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        // An answer with fewer cells than columns shows the rest empty.
        return index.column() < answer.cells.size() ? answer.cells[index.column()] : QString();
    case Qt::AccessibleTextRole:
        // the row is read from its first cell: the heading it is under, then the whole answer
        return index.column() == 0 ? group.heading + QStringLiteral(": ") + answer.accessible
                                   : answer.cells.value(index.column());
    default:
        return {};
    }
}

QVariant TAnswerModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only column headings have text; row headers get nothing.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0
        && section < m_headings.size())
        return m_headings[section];
    return {};
}

Qt::ItemFlags TAnswerModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Headings are enabled, so not greyed, but never selectable.
    if (index.internalId() == 0)
        return Qt::ItemIsEnabled;
    // answers of a question that has changed since are greyed and cannot be taken
    if (m_stale)
        return Qt::ItemNeverHasChildren;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

}  // namespace veskarn
