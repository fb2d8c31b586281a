// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <vector>

#include <QString>
#include <QWidget>

#include "model/combine/divider.h"
#include "window/search/searchdialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace veskarn {

class TDividerPicture;
class TValueForm;

// Finds voltage dividers of standard resistors, or of the user's stock, for
// a ratio, an output voltage or a regulator's rail: the answers grouped by
// their leg shape, updated as the user types, and a drawing of the chosen
// one.
class TDividerDialog : public TSearchDialog {
    Q_OBJECT

public:
    TDividerDialog(QWidget* window, TShowPart show);
    ~TDividerDialog() override;

    // Puts the caret in the first number the mode asks for, its text
    // selected, so that the dialog opens ready to be typed into.
    void FocusFirstNumber();
    // Opens on the series the window's tolerance implies, where the user has
    // not chosen one in this dialog.
    void Start(TPartSeries series);

    QComboBox* ModeBox() const { return m_mode; }
    QLineEdit* VoltageEdit() const { return m_voltage; }
    QLineEdit* TargetEdit() const { return m_target; }
    QSpinBox* LegsBox() const { return m_legs; }
    QLineEdit* LowEdit() const { return m_low; }
    QLineEdit* HighEdit() const { return m_high; }
    QCheckBox* AllBox() const { return m_all; }
    TDividerPicture* Picture() const { return m_picture; }

protected:
    void Ask() override;
    void DrawAnswer(int answer) override;
    void ClearDrawing() override;
    QString AnswerLine(int answer) const override;
    std::optional<TPart> FirstPart(int answer) const override;

private:
    void CreateControls();
    void ModeChanged();
    void Present(const TDividerResult& result, const TDividerTarget& target);
    std::shared_ptr<const TDivider> DividerFor(const TDividerParts& parts, const QString& stock);

    QComboBox* m_mode = nullptr;
    QLabel* m_voltageLabel = nullptr;
    QLineEdit* m_voltage = nullptr;
    QLabel* m_targetLabel = nullptr;
    QLineEdit* m_target = nullptr;
    QSpinBox* m_legs = nullptr;
    QLineEdit* m_low = nullptr;
    QLineEdit* m_high = nullptr;
    QCheckBox* m_all = nullptr;
    TDividerPicture* m_picture = nullptr;

    // The tables of the last set of parts, kept for the next question.
    TDividerParts m_parts;
    QString m_partsStock;
    std::shared_ptr<const TDivider> m_divider;
    std::vector<TDividerAnswer> m_answers;
    TDividerTarget m_answersTarget;  // what m_answers answer
};

// The Find Divider command: the dialog, made when first used.
void FindDivider(TValueForm& form);

}  // namespace veskarn
