// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <memory>
#include <optional>

#include <QDialog>
#include <QString>

#include "labelsheet/labelpainter.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace veskarn {

class TLabelPreview;
class TStockField;
class TStockList;
class TValueForm;

// Print Labels: the stock list the search dialogs keep, or a series over a
// range, laid out on a sheet of labels with a preview that follows every
// change, saved as a PDF or opened in the desktop's viewer to print.
class TLabelsDialog : public QDialog {
    Q_OBJECT

public:
    explicit TLabelsDialog(QWidget* parent);
    ~TLabelsDialog() override;
    TLabelsDialog(const TLabelsDialog&) = delete;
    TLabelsDialog& operator=(const TLabelsDialog&) = delete;

    // What the preview says of the pages, as a screen reader hears it.
    QString Summary() const;
    // The sheets as set now, or null where something is refused.
    const TLabelPrint* Print() const { return m_print ? &*m_print : nullptr; }

protected:
private:
    void CreateControls();
    void SheetChosen();
    void Update();
    void ShowProblem(const QString& problem);
    void ShowNotice();
    void SaveCustomSheet() const;
    void SavePdf();
    void OpenToPrint();

    QComboBox* m_source = nullptr;
    TStockField* m_stock = nullptr;
    QLineEdit* m_low = nullptr;
    QLineEdit* m_high = nullptr;
    QLabel* m_notice = nullptr;
    QComboBox* m_sheet = nullptr;
    // page, grid, label, pitch, margins, corner
    std::array<QLineEdit*, 6> m_sheetFields{};
    QSpinBox* m_start = nullptr;
    QCheckBox* m_folded = nullptr;
    QCheckBox* m_outlines = nullptr;
    QCheckBox* m_sorted = nullptr;
    TLabelPreview* m_preview = nullptr;
    QSpinBox* m_page = nullptr;
    QLabel* m_summary = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_printButton = nullptr;

    TStockList& m_list;
    bool m_filling = false;
    std::optional<TLabelPrint> m_print;
};

// Opens the dialog, made on first use, over the form's window.
void PrintLabels(TValueForm& form);

}  // namespace veskarn
