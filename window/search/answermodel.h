// SPDX-License-Identifier: MIT
#pragma once

#include <utility>
#include <vector>

#include <QAbstractItemModel>
#include <QString>
#include <QStringList>

namespace veskarn {

// The answers of a search in groups, each under its heading ("2 parts",
// "1+2 parts") or as one "none nearer" row with no answers. Headings are
// not answers: they cannot be selected, and a screen reader hears an
// answer's heading with it. While the question is changing, the answers
// shown are stale: they are greyed and none can be selected.
class TAnswerModel : public QAbstractItemModel {
    Q_OBJECT

public:
    struct TAnswer {
        QStringList cells;   // one text a column
        QString accessible;  // the whole answer in words
    };
    struct TGroup {
        QString heading;
        bool noneNearer = false;  // a plain line, not a heading of answers
        std::vector<TAnswer> answers;
    };

    TAnswerModel(QStringList headings, QObject* parent);

    void SetHeading(int column, const QString& heading);
    // Shows these answers instead of any before, numbered in order from 0.
    void SetGroups(std::vector<TGroup> groups);
    void Clear() { SetGroups({}); }
    void SetStale(bool stale);
    bool Stale() const { return m_stale; }

    int AnswerCount() const { return static_cast<int>(m_numbers.size()); }
    // The answer's number on an index, or -1 on a heading or where stale.
    int AnswerAt(const QModelIndex& index) const;
    QModelIndex IndexOfAnswer(int answer) const;
    // The number of the first answer in this group or after it; the count
    // of answers where there is none.
    int FirstAnswerFrom(int group) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    // An index's internal id: 0 for a heading, its group + 1 for an answer.
    QStringList m_headings;
    std::vector<TGroup> m_groups;
    // each answer's group and row, by its number
    std::vector<std::pair<int, int>> m_numbers;
    std::vector<int> m_firstNumber;  // the number of each group's first answer
    bool m_stale = false;
};

}  // namespace veskarn
