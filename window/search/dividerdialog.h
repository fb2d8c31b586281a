// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <QDialog>
#include <QFutureWatcher>
#include <QString>

#include "model/combine/divider.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTimer;
class QTreeWidget;

namespace veskarn {

class TCircuitPicture;
class TStockSettings;
class TValueForm;

// A voltage divider drawn from the top: Vin, the R1 leg, the Vout tap, the
// R2 leg and ground, each leg by the shared network drawing. Its accessible
// name reads the whole divider.
class TDividerPicture : public QWidget {
    Q_OBJECT

public:
    explicit TDividerPicture(QWidget* parent = nullptr);

    void SetAnswer(const TDividerAnswer& answer, const QString& description);
    void Clear();

    TCircuitPicture* R1() const { return m_r1; }
    TCircuitPicture* R2() const { return m_r2; }

signals:
    void partChosen(long long milliohms, int toleranceHundredths);

private:
    TCircuitPicture* m_r1 = nullptr;
    TCircuitPicture* m_r2 = nullptr;
    QLabel* m_vin = nullptr;
    QLabel* m_vout = nullptr;
    QLabel* m_ground = nullptr;
    std::vector<TDividerPart> m_parts1;
    std::vector<TDividerPart> m_parts2;
};

// Finds voltage dividers of standard resistors, or of the user's stock, for
// a ratio, an output voltage or a regulator's rail: the answers grouped by
// their leg shape, updated as the user types, and a drawing of the chosen
// one. The search runs off the GUI thread; a newer question supersedes an
// older one.
class TDividerDialog : public QDialog {
    Q_OBJECT

public:
    // Shows a part in the main window with its tolerance; returns why it
    // cannot, or an empty text.
    using TChooseEvent = std::function<QString(long long milliohms, int toleranceHundredths)>;

    TDividerDialog(QWidget* parent, TChooseEvent choose);
    ~TDividerDialog() override;

    bool Searching() const { return m_running; }
    // Puts the caret in the first number the mode asks for, its text
    // selected, so that the dialog opens ready to be typed into.
    void FocusFirstNumber();
    // The line Ctrl+C copies for the selected answer; empty where none is.
    QString SelectedLine() const;
    void CopySelected();

    QComboBox* ModeBox() const { return m_mode; }
    QLineEdit* VoltageEdit() const { return m_voltage; }
    QLineEdit* TargetEdit() const { return m_target; }
    QComboBox* SeriesBox() const { return m_series; }
    QPlainTextEdit* StockEdit() const { return m_stock; }
    QSpinBox* LegsBox() const { return m_legs; }
    QLineEdit* LowEdit() const { return m_low; }
    QLineEdit* HighEdit() const { return m_high; }
    QCheckBox* AllBox() const { return m_all; }
    QTreeWidget* Results() const { return m_results; }
    TDividerPicture* Picture() const { return m_picture; }
    QLabel* StatusLabel() const { return m_status; }
    // Why the kept stock list was not read or could not be saved.
    QLabel* SettingsNotice() const { return m_notice; }

    // Keeps the stock list as edited, where it reads; done by itself a
    // moment after the last edit and when the dialog closes.
    void SaveStock();

signals:
    // The answers of the latest question are shown, or the reason there are none.
    void resultsShown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct TRequest {
        std::shared_ptr<const TDivider> divider;
        TDividerTarget target;
        bool all = false;
    };

    void CreateControls();
    void ModeChanged();
    void StockEdited();
    void Ask();
    void Launch();
    void SearchFinished();
    void ShowAnswers(const TDividerResult& result);
    void ShowProblem(const QString& reason);
    void SelectionChanged();
    void Choose(long long milliohms, int toleranceHundredths);
    const TDividerAnswer* SelectedAnswer() const;
    std::shared_ptr<const TDivider> DividerFor(const TDividerParts& parts, const QString& stock);

    TChooseEvent m_choose;
    QComboBox* m_mode = nullptr;
    QLabel* m_voltageLabel = nullptr;
    QLineEdit* m_voltage = nullptr;
    QLabel* m_targetLabel = nullptr;
    QLineEdit* m_target = nullptr;
    QComboBox* m_series = nullptr;
    QPlainTextEdit* m_stock = nullptr;
    QSpinBox* m_legs = nullptr;
    QLineEdit* m_low = nullptr;
    QLineEdit* m_high = nullptr;
    QCheckBox* m_all = nullptr;
    QTreeWidget* m_results = nullptr;
    TDividerPicture* m_picture = nullptr;
    QLabel* m_status = nullptr;
    QLabel* m_notice = nullptr;
    QPushButton* m_copy = nullptr;

    // The stock list as kept in the settings, shared with Find Combination.
    std::unique_ptr<TStockSettings> m_settings;
    QString m_savedStock;
    QTimer* m_saveTimer = nullptr;
    bool m_filling = false;  // the list is being filled in, not typed

    // The tables of the last set of parts, kept for the next question.
    TDividerParts m_parts;
    QString m_partsStock;
    std::shared_ptr<const TDivider> m_divider;

    // Each question gets a number; only the latest one's answers are shown.
    std::uint64_t m_generation = 0;
    std::uint64_t m_launched = 0;
    bool m_running = false;
    TRequest m_request;
    QFutureWatcher<TDividerResult>* m_watcher = nullptr;
    std::vector<TDividerAnswer> m_answers;
};

// The Find Divider command: the dialog, made when first used.
void FindDivider(TValueForm& form);

}  // namespace veskarn
