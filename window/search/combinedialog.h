// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <QDialog>
#include <QFutureWatcher>
#include <QString>

#include "model/combine/combine.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace veskarn {

class TCircuitPicture;
class TStockSettings;
class TValueForm;

// Finds networks of standard resistors, or of the user's stock, for a
// target value: the answers grouped by their number of parts, updated while
// the user types, and a picture of the chosen one. The search runs off the
// GUI thread; a newer question supersedes an older one.
class TCombineDialog : public QDialog {
    Q_OBJECT

public:
    // Shows a part's bands in the main window; returns why it cannot, or an
    // empty text.
    using TChooseEvent = std::function<QString(const TNetworkPart& part)>;

    TCombineDialog(QWidget* parent, TChooseEvent choose);
    ~TCombineDialog() override;

    // Starts over with the target and the series; the other fields keep what
    // the user last gave them.
    void Start(const QString& target, TPartSeries series);

    // Whether a search is running or waiting to run.
    bool Searching() const { return m_running; }
    // The line Copy puts on the clipboard for the selected answer; empty
    // where none is selected.
    QString SelectedLine() const;
    void CopySelected();
    // Shows the bands of the selected answer's part in the main window.
    void ChoosePart(int part);
    // Keeps a changed stock list now rather than after the user pauses.
    void SaveStock();

    QLineEdit* TargetEdit() const { return m_target; }
    QComboBox* SeriesBox() const { return m_series; }
    QPlainTextEdit* StockEdit() const { return m_stock; }
    QLineEdit* LowEdit() const { return m_low; }
    QLineEdit* HighEdit() const { return m_high; }
    QSpinBox* PartsBox() const { return m_parts; }
    QCheckBox* LeaveOutBox() const { return m_leaveOut; }
    QCheckBox* AllBox() const { return m_all; }
    QTreeWidget* Results() const { return m_results; }
    TCircuitPicture* Picture() const { return m_picture; }
    QLabel* StatusLabel() const { return m_status; }
    QLabel* SettingsNotice() const { return m_notice; }

signals:
    // The answers of the latest question are shown, or the reason there are none.
    void resultsShown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct TRequest {
        std::shared_ptr<const TCombiner> combiner;
        TCombineTarget target;
        TCombineOptions options;
    };

    void CreateControls();
    // Reads the fields and asks again; says what is wrong with them instead.
    void Ask();
    void Launch();
    void SearchFinished();
    void ShowAnswers(const TCombineResult& result);
    void ShowProblem(const QString& reason);
    void SelectionChanged();
    void StockEdited();
    const TCombineAnswer* SelectedAnswer() const;
    std::shared_ptr<const TCombiner> CombinerFor(const TCombineParts& parts);

    TChooseEvent m_choose;
    QLineEdit* m_target = nullptr;
    QComboBox* m_series = nullptr;
    QPlainTextEdit* m_stock = nullptr;
    QLineEdit* m_low = nullptr;
    QLineEdit* m_high = nullptr;
    QSpinBox* m_parts = nullptr;
    QCheckBox* m_leaveOut = nullptr;
    QCheckBox* m_all = nullptr;
    QTreeWidget* m_results = nullptr;
    TCircuitPicture* m_picture = nullptr;
    QLabel* m_status = nullptr;
    QLabel* m_notice = nullptr;
    QPushButton* m_copy = nullptr;

    // the stock list as the settings hold it, and the pause before keeping an edit
    std::unique_ptr<TStockSettings> m_settings;
    QString m_savedStock;
    QTimer* m_saveTimer = nullptr;
    QTimer* m_scrollTimer = nullptr;
    bool m_filling = false;

    // Tables are kept per set of parts, the latest few, as the user goes
    // back and forth between series.
    struct TCachedCombiner {
        TCombineParts parts;
        std::shared_ptr<const TCombiner> combiner;
    };
    std::vector<TCachedCombiner> m_combiners;

    // Each question gets a number; only the latest one's answers are shown.
    std::uint64_t m_generation = 0;
    std::uint64_t m_launched = 0;
    bool m_running = false;
    TRequest m_request;
    TRequest m_shownRequest;
    QFutureWatcher<TCombineResult>* m_watcher = nullptr;
    std::vector<TCombineAnswer> m_answers;
};

// The Find Combination command on the window's value: the dialog, made when
// first used, for the reading and the series its tolerance implies.
void FindCombination(TValueForm& form);

}  // namespace veskarn
