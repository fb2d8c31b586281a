// SPDX-License-Identifier: MIT
#include "window/search/answerview.h"

#include <algorithm>

#include <QFontMetrics>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>

#include "window/search/answermodel.h"

namespace veskarn {

TAnswerView::TAnswerView(TAnswerModel* model, QWidget* parent)
    : QTreeView(parent)
    , m_answers(model)
{
    // The view reads the model's parent/child shape; setting it before the header options lets
    // them apply to its columns.
    setModel(model);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setTextElideMode(Qt::ElideRight);
    // Columns fit their widest text and the last takes the spare width.
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    header()->setStretchLastSection(true);
    // A reset drops spans and expansion, so each reset lays the rows out again.
    connect(model, &QAbstractItemModel::modelReset, this, &TAnswerView::Arrange);
}

void TAnswerView::Arrange()
{
    // Each heading spans all columns, so its text is not cut to column 0's width.
    for (int row = 0; row < m_answers->rowCount(); ++row)
        setFirstColumnSpanned(row, {}, true);
    // Users cannot collapse groups, so every group is opened here.
    expandAll();
    // Listeners hear the answer after each reset, -1 where none is selected.
    emit answerChanged(CurrentAnswer());
}

int TAnswerView::CurrentAnswer() const
{
    const QModelIndex current = currentIndex();
    // A current row that is not selected counts as no answer.
    if (!current.isValid() || !selectionModel()->isRowSelected(current.row(), current.parent()))
        return -1;
    return m_answers->AnswerAt(current);
}

void TAnswerView::SetCurrentAnswer(int answer)
{
    const QModelIndex index = m_answers->IndexOfAnswer(answer);
    // An unknown number leaves the current row where it is.
    if (index.isValid())
        setCurrentIndex(index);
}

// The answer steps answers away, within the list's ends; from a heading,
// the first step goes to the nearest answer in that direction.
QModelIndex TAnswerView::Step(const QModelIndex& from, int steps) const
{
    // moveCursor calls this only with at least one answer, which the clamp's range below needs.
    const int count = m_answers->AnswerCount();
    int answer = m_answers->AnswerAt(from);
    // From a heading whose group starts at answer 2, one step down lands on 2 and one up on 1, the
    // last answer above it; with no current row the first answer is taken.
    if (answer >= 0)
        answer += steps;
    else if (from.isValid() && !from.parent().isValid())
        answer = m_answers->FirstAnswerFrom(from.row()) + (steps > 0 ? steps - 1 : steps);
    else
        answer = 0;
    return m_answers->IndexOfAnswer(std::clamp(answer, 0, count - 1));
}

QModelIndex TAnswerView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const int count = m_answers->AnswerCount();
    // With no answers or stale ones, keys move nothing.
    if (count == 0 || m_answers->Stale())
        return {};
    // The rows that fit, less one, at least 1: a 200-pixel viewport with 20-pixel rows pages by 9.
    const int page = std::max(1, viewport()->height() / std::max(1, sizeHintForRow(0)) - 1);
    switch (action) {
    case MoveHome:
        return m_answers->IndexOfAnswer(0);
    case MoveEnd:
        return m_answers->IndexOfAnswer(count - 1);
    case MoveUp:
    case MovePrevious:
        return Step(currentIndex(), -1);
    case MoveDown:
    case MoveNext:
        return Step(currentIndex(), 1);
    case MovePageUp:
        return Step(currentIndex(), -page);
    case MovePageDown:
        return Step(currentIndex(), page);
    default:
        // Other actions keep the tree view's handling.
        return QTreeView::moveCursor(action, modifiers);
    }
}

QItemSelectionModel::SelectionFlags TAnswerView::selectionCommand(const QModelIndex& index,
                                                                  const QEvent* event) const
{
    // a heading or a stale answer leaves the choice as it is
    if (index.isValid() && !(m_answers->flags(index) & Qt::ItemIsSelectable))
        return QItemSelectionModel::NoUpdate;
    return QTreeView::selectionCommand(index, event);
}

void TAnswerView::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    // A click on a heading or a stale answer is swallowed, so the current row does not move there.
    if (index.isValid() && !(m_answers->flags(index) & Qt::ItemIsSelectable)) {
        event->accept();
        return;
    }
    QTreeView::mousePressEvent(event);
}

void TAnswerView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTreeView::currentChanged(current, previous);
    // Keeps the new current row in sight, whether set by key, click or SetCurrentAnswer.
    if (current.isValid())
        scrollTo(current);
    // Sends -1 when the current row is a heading, stale, or none.
    emit answerChanged(m_answers->AnswerAt(current));
}

void TAnswerView::resizeEvent(QResizeEvent* event)
{
    QTreeView::resizeEvent(event);
    // the list grew shorter as the drawing grew: the chosen row stays in sight
    if (currentIndex().isValid())
        scrollTo(currentIndex());
}

bool TAnswerView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* const help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = indexAt(help->pos());
        const QString text = index.data(Qt::DisplayRole).toString();
        const QRect cell = visualRect(index);
        // only a text cut short needs a tooltip
        if (!text.isEmpty() && fontMetrics().horizontalAdvance(text) > cell.width() - 8)
            QToolTip::showText(help->globalPos(), text, this, cell);
        else
            QToolTip::hideText();
        // Handled in both cases, so the tree view shows no tooltip of its own.
        return true;
    }
    return QTreeView::viewportEvent(event);
}

}  // namespace veskarn
