// SPDX-License-Identifier: MIT
#pragma once

#include <QTreeView>

namespace veskarn {

class TAnswerModel;

// The list of answers: headings span the row and are passed over, so that
// Home, End, the arrows and the page keys move between answers only, and a
// click on a heading keeps the answer chosen. Columns are as wide as their
// texts; a text cut short shows whole in its tooltip. The current answer
// stays in view as the list changes size.
class TAnswerView : public QTreeView {
    Q_OBJECT

public:
    TAnswerView(TAnswerModel* model, QWidget* parent);

    TAnswerModel* Answers() const { return m_answers; }
    // The chosen answer's number, or -1.
    int CurrentAnswer() const;
    void SetCurrentAnswer(int answer);

signals:
    // The chosen answer changed; -1 where none is.
    void answerChanged(int answer);

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void Arrange();
    QModelIndex Step(const QModelIndex& from, int steps) const;

    TAnswerModel* m_answers = nullptr;
};

}  // namespace veskarn
