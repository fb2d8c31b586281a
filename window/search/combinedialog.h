// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <vector>

#include <QString>

#include "model/combine/combine.h"
#include "window/search/searchdialog.h"

class QCheckBox;
class QLineEdit;
class QSpinBox;

namespace veskarn {

class TCircuitPicture;
class TValueForm;

// Finds networks of standard resistors, or of the user's stock, for a
// target value: the answers grouped by their number of parts, updated while
// the user types, and a drawing of the chosen one.
class TCombineDialog : public TSearchDialog {
    Q_OBJECT

public:
    TCombineDialog(QWidget* window, TShowPart show);
    ~TCombineDialog() override;

    // Opens on the window's reading and the series its tolerance implies,
    // each where the user has not given one of their own in this dialog.
    void Start(const QString& target, TPartSeries series);

    // Shows the bands of the chosen answer's part in the main window.
    void ChoosePart(int part);

    QLineEdit* TargetEdit() const { return m_target; }
    QLineEdit* LowEdit() const { return m_low; }
    QLineEdit* HighEdit() const { return m_high; }
    QSpinBox* PartsBox() const { return m_parts; }
    QCheckBox* LeaveOutBox() const { return m_leaveOut; }
    QCheckBox* AllBox() const { return m_all; }
    TCircuitPicture* Picture() const { return m_picture; }

protected:
    void Ask() override;
    void DrawAnswer(int answer) override;
    void ClearDrawing() override;
    QString AnswerLine(int answer) const override;
    std::optional<TPart> FirstPart(int answer) const override;

private:
    void CreateControls();
    void Present(const TCombineResult& result);
    std::shared_ptr<const TCombiner> CombinerFor(const TCombineParts& parts);

    QLineEdit* m_target = nullptr;
    QLineEdit* m_low = nullptr;
    QLineEdit* m_high = nullptr;
    QSpinBox* m_parts = nullptr;
    QCheckBox* m_leaveOut = nullptr;
    QCheckBox* m_all = nullptr;
    TCircuitPicture* m_picture = nullptr;
    // the user typed a target of their own since the window last gave one
    bool m_targetTyped = false;
    bool m_starting = false;

    // Tables are kept per set of parts, the latest few, as the user goes
    // back and forth between series.
    struct TCachedCombiner {
        TCombineParts parts;
        std::shared_ptr<const TCombiner> combiner;
    };
    std::vector<TCachedCombiner> m_combiners;
    std::vector<TCombineAnswer> m_answers;
};

// The Find Combination command on the window's value: the dialog, made when
// first used, for the reading and the series its tolerance implies.
void FindCombination(TValueForm& form);

}  // namespace veskarn
