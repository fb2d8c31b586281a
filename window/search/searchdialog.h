// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QDialog>
#include <QString>

#include "model/combine/combine.h"
#include "window/search/answermodel.h"
#include "window/search/searchrunner.h"

class QComboBox;
class QFormLayout;
class QLabel;
class QPushButton;
class QScrollArea;

namespace veskarn {

class TAnswerView;
class TStockField;
class TStockList;

// What Find Combination and Find Divider share: the series or the stock
// list to search in, the answers grouped under their headings, the search
// off the GUI thread for the latest question only, copying an answer, and
// showing a part of it in the main window. Each dialog brings its inputs,
// its columns and its drawing.
//
// Answers never outlive their question: any change of an input greys them
// until the new ones arrive, and greyed answers can be neither chosen,
// copied nor drawn.
class TSearchDialog : public QDialog {
    Q_OBJECT

public:
    // Shows a part in the main window with its tolerance; returns what the
    // status then says.
    using TShowPart = std::function<QString(long long milliohms, int toleranceHundredths)>;

    // Whether a search is running or waiting to run.
    bool Searching() const { return m_runner->Busy(); }
    // The command line's line for the chosen answer; empty where none is.
    QString SelectedLine() const;
    void CopySelected();
    // The chosen answer's number among those shown, or -1.
    int SelectedAnswer() const;

    QComboBox* SeriesBox() const { return m_series; }
    TStockField* StockEdit() const { return m_stock; }
    TAnswerView* Results() const { return m_view; }
    TAnswerModel* Answers() const { return m_model; }
    QLabel* StatusLabel() const { return m_status; }
    // Why the kept stock list was not read, does not read or was not kept.
    QLabel* SettingsNotice() const { return m_notice; }
    QPushButton* CopyButton() const { return m_copy; }
    QScrollArea* DrawingArea() const { return m_drawingArea; }

    QSize sizeHint() const override;
    void setVisible(bool visible) override;

signals:
    // The answers of the latest question are shown, or the reason there are none.
    void resultsShown();

protected:
    TSearchDialog(QWidget* window, TShowPart show, const QStringList& columns);

    // Reads the inputs and either calls Search or ShowProblem.
    virtual void Ask() = 0;
    virtual void DrawAnswer(int answer) = 0;
    virtual void ClearDrawing() = 0;
    virtual QString AnswerLine(int answer) const = 0;
    // The part Enter on an answer shows in the main window.
    struct TPart {
        long long milliohms = 0;
        int toleranceHundredths = 0;
    };
    virtual std::optional<TPart> FirstPart(int answer) const = 0;

    // Rows for the dialog's inputs; the series and stock list go where
    // AddSeriesRows puts them.
    QFormLayout* Form() const { return m_form; }
    void AddSeriesRows();
    // The drawing, in an area of its own that scrolls where it is too large.
    void SetDrawing(QWidget* drawing, const QString& caption);

    TPartSeries Series() const;
    void SetSeries(TPartSeries series);
    TStockList& Stock() const { return m_list; }
    // Whether the user chose the series in this dialog since it was made.
    bool SeriesChosen() const { return m_seriesChosen; }

    // Any input changed: the answers shown are stale until asked again.
    void InputChanged();
    void ShowProblem(const QString& reason);
    void Search(TSearchRunner::TSearch search);
    // Shows the answers of the latest question, the first one chosen.
    void ShowAnswers(std::vector<TAnswerModel::TGroup> groups);
    void ShowPart(long long milliohms, int toleranceHundredths);
    void ChooseFirstPart();

    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AnswerChanged(int answer);
    void ShowNotice();

    TShowPart m_show;
    TStockList& m_list;
    QFormLayout* m_form = nullptr;
    QComboBox* m_series = nullptr;
    TStockField* m_stock = nullptr;
    QLabel* m_notice = nullptr;
    QLabel* m_status = nullptr;
    TAnswerModel* m_model = nullptr;
    TAnswerView* m_view = nullptr;
    QLabel* m_drawingLabel = nullptr;
    QScrollArea* m_drawingArea = nullptr;
    QPushButton* m_copy = nullptr;
    TSearchRunner* m_runner = nullptr;
    bool m_filling = false;
    bool m_seriesChosen = false;
    bool m_sized = false;
};

}  // namespace veskarn
