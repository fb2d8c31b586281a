// SPDX-License-Identifier: MIT
#include "window/search/searchdialog.h"

#include <array>
#include <string_view>
#include <utility>

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include "window/search/answerview.h"
#include "window/search/stocklist.h"

namespace veskarn {

namespace {

// The order the series box lists them in; each item carries its enum as an int, which Series and
// SetSeries read and find.
constexpr std::array SeriesChoices{TPartSeries::E3,   TPartSeries::E6,   TPartSeries::E12,
                                   TPartSeries::E24,  TPartSeries::E48,  TPartSeries::E96,
                                   TPartSeries::E192, TPartSeries::Stock};

// The list shows at least this many rows, the drawing at least this many
// lines of text: small enough that the dialog fits a 600-pixel screen.
constexpr int LeastAnswerRows = 6;
constexpr int LeastAnswerCharacters = 40;
constexpr int LeastDrawingLines = 5;
// The stock field's fixed height, in lines of its text.
constexpr int StockLines = 3;
// The size the dialog opens at where the screen has room, in characters and lines.
constexpr int PreferredCharacters = 160;
constexpr int PreferredLines = 34;

}  // namespace

// m_list comes from TStockList::Of, which finds the window's direct child list or makes one, so
// every search dialog of the same window edits and reads the same list.
TSearchDialog::TSearchDialog(QWidget* window, TShowPart show, const QStringList& columns)
    : QDialog(window)
    , m_show(std::move(show))
    , m_list(TStockList::Of(window))
{
    // The form is filled by the subclass through Form and AddSeriesRows and is placed in the left
    // column below.
    m_form = new QFormLayout;

    m_series = new QComboBox(this);
    m_series->setObjectName(QStringLiteral("Series"));
    for (const TPartSeries series : SeriesChoices) {
        const std::string_view name = PartSeriesName(series);
        m_series->addItem(series == TPartSeries::Stock
                              ? QStringLiteral("Stock list")
                              : QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())),
                          static_cast<int>(series));
    }
    // E24 is chosen before currentIndexChanged is connected below, so this first choice neither
    // counts as the user's nor starts a search.
    m_series->setCurrentIndex(m_series->findData(static_cast<int>(TPartSeries::E24)));
    m_series->setAccessibleName(QStringLiteral("Series"));

    m_stock = new TStockField(m_list, this);
    m_stock->setObjectName(QStringLiteral("Stock"));
    // Three text lines plus the frame and 4 pixels on each side: with a line spacing of 16 and a
    // frame width of 1, 48 + 2 × 5 = 58 pixels.
    m_stock->setFixedHeight(m_stock->fontMetrics().lineSpacing() * StockLines
                            + 2 * (m_stock->frameWidth() + 4));

    m_notice = new QLabel(this);
    m_notice->setObjectName(QStringLiteral("SettingsNotice"));
    m_notice->setWordWrap(true);
    m_notice->setTextFormat(Qt::PlainText);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("Status"));
    m_status->setWordWrap(true);
    m_status->setTextFormat(Qt::PlainText);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_status->setAccessibleDescription(
        QStringLiteral("What the search found, or why it did not run"));

    m_model = new TAnswerModel(columns, this);
    m_view = new TAnswerView(m_model, this);
    m_view->setObjectName(QStringLiteral("Answers"));
    m_view->setAccessibleName(QStringLiteral("Answers"));
    // At least 40 average characters wide and eight lines high, six rows and two lines more.
    m_view->setMinimumSize(m_view->fontMetrics().averageCharWidth() * LeastAnswerCharacters,
                           m_view->fontMetrics().lineSpacing() * (LeastAnswerRows + 2));
    // Return and Enter on the list go to eventFilter, which shows the answer's first part.
    m_view->installEventFilter(this);
    auto* const answersLabel = new QLabel(QStringLiteral("&Answers:"), this);
    answersLabel->setBuddy(m_view);

    m_drawingArea = new QScrollArea(this);
    m_drawingArea->setObjectName(QStringLiteral("DrawingArea"));
    m_drawingArea->setWidgetResizable(true);
    m_drawingArea->setFrameShape(QFrame::NoFrame);
    m_drawingArea->setMinimumHeight(fontMetrics().lineSpacing() * LeastDrawingLines);
    m_drawingLabel = new QLabel(this);
    m_drawingLabel->setWordWrap(true);

    auto* const buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    m_copy = buttons->addButton(QStringLiteral("&Copy Answer"), QDialogButtonBox::ActionRole);
    m_copy->setObjectName(QStringLiteral("CopyAnswer"));
    m_copy->setEnabled(false);
    // Enter belongs to the answers and the drawing, never to a button.
    for (QPushButton* const button : buttons->findChildren<QPushButton*>()) {
        // QDialog presses its default button on Enter and makes an auto-default button the default
        // when it takes focus; clearing both on every button leaves Enter to the list's event
        // filter.
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_copy, &QPushButton::clicked, this, &TSearchDialog::CopySelected);

    // Ctrl+C copies the answer where answers are; in a text field it copies its text.
    auto* const copy = new QAction(QStringLiteral("Copy Answer"), this);
    copy->setShortcuts(QKeySequence::Copy);
    // With this context the shortcut fires only while focus is in the list or the drawing area or
    // a child of them, so the form's text fields keep their own Ctrl+C.
    copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(copy, &QAction::triggered, this, &TSearchDialog::CopySelected);
    m_view->addAction(copy);
    m_drawingArea->addAction(copy);

    auto* const left = new QVBoxLayout;
    left->addLayout(m_form);
    left->addWidget(m_notice);
    left->addWidget(m_status);
    left->addStretch(1);
    auto* const right = new QVBoxLayout;
    right->addWidget(answersLabel);
    right->addWidget(m_view, 3);
    right->addWidget(m_drawingLabel);
    right->addWidget(m_drawingArea, 2);
    auto* const columnsLayout = new QHBoxLayout;
    columnsLayout->addLayout(left);
    // The right column takes the spare width; within it the list and the drawing share spare
    // height three to two.
    columnsLayout->addLayout(right, 1);
    auto* const layout = new QVBoxLayout(this);
    layout->addLayout(columnsLayout, 1);
    layout->addWidget(buttons);

    m_runner = new TSearchRunner(this);
    connect(m_view, &TAnswerView::answerChanged, this, &TSearchDialog::AnswerChanged);
    connect(m_series, &QComboBox::currentIndexChanged, this, [this] {
        // m_filling marks changes made by code, so only a change by the user sets m_seriesChosen;
        // InputChanged itself returns at once while filling.
        if (!m_filling)
            m_seriesChosen = true;
        InputChanged();
    });
    connect(m_stock, &TStockField::edited, this, [this] {
        // a list being typed is a list to search in
        m_filling = true;
        // SetSeries keeps m_filling as it finds it, so the switch to Stock stays quiet and the one
        // InputChanged below asks the new question once.
        SetSeries(TPartSeries::Stock);
        m_filling = false;
        InputChanged();
    });
    // A paste or key the field refuses shows its reason in the status line.
    connect(m_stock, &TStockField::refused, m_status, &QLabel::setText);
    // The list changes from any dialog of the window, and also when keeping it changes its notice.
    // When this field has focus the edit came from it, and its edited handler has already asked.
    connect(&m_list, &TStockList::changed, this, [this] {
        ShowNotice();
        // the other dialog's edit is this one's list too
        if (Series() == TPartSeries::Stock && !m_stock->hasFocus())
            InputChanged();
    });
    ShowNotice();
}

void TSearchDialog::AddSeriesRows()
{
    auto* const seriesLabel = new QLabel(QStringLiteral("&Series:"), this);
    seriesLabel->setBuddy(m_series);
    auto* const stockLabel = new QLabel(QStringLiteral("Stock &list:"), this);
    stockLabel->setBuddy(m_stock);
    m_form->addRow(seriesLabel, m_series);
    m_form->addRow(stockLabel, m_stock);
}

void TSearchDialog::SetDrawing(QWidget* drawing, const QString& caption)
{
    m_drawingLabel->setText(caption);
    m_drawingLabel->setBuddy(drawing);
    // The scroll area owns the drawing from here, and a drawing set later replaces and deletes it.
    m_drawingArea->setWidget(drawing);
    m_drawingArea->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

TPartSeries TSearchDialog::Series() const
{
    return static_cast<TPartSeries>(m_series->currentData().toInt());
}

void TSearchDialog::SetSeries(TPartSeries series)
{
    // std::exchange keeps the old flag, so a call made while filling, as from the stock field's
    // handler, leaves it set.
    const bool filling = std::exchange(m_filling, true);
    m_series->setCurrentIndex(m_series->findData(static_cast<int>(series)));
    m_filling = filling;
}

void TSearchDialog::ShowNotice()
{
    m_notice->setText(m_list.Notice());
    // Hidden when empty, so no blank row stands between the form and the status.
    m_notice->setVisible(!m_list.Notice().isEmpty());
}

void TSearchDialog::InputChanged()
{
    if (m_filling)
        return;
    // nothing of the last question can be chosen, copied or drawn any more
    m_model->SetStale(true);
    m_copy->setEnabled(false);
    ClearDrawing();
    // Drop discards whatever search runs or waits, so stale answers never arrive; Ask then either
    // searches again or shows a problem.
    m_runner->Drop();
    Ask();
}

void TSearchDialog::ShowProblem(const QString& reason)
{
    // Any search in flight is dropped so its answers cannot replace the reason shown; resultsShown
    // tells listeners this question is settled without a search.
    m_runner->Drop();
    m_model->Clear();
    m_copy->setEnabled(false);
    ClearDrawing();
    m_status->setText(reason);
    emit resultsShown();
}

void TSearchDialog::Search(TSearchRunner::TSearch search)
{
    m_status->setText(QStringLiteral("Searching\u2026"));
    m_runner->Ask(std::move(search));
}

void TSearchDialog::ShowAnswers(std::vector<TAnswerModel::TGroup> groups)
{
    m_model->SetGroups(std::move(groups));
    const int count = m_model->AnswerCount();
    // 0 answers read "No answer comes near.", 1 reads "1 answer.", 5 read "5 answers."
    m_status->setText(count == 0       ? QStringLiteral("No answer comes near.")
                          : count == 1 ? QStringLiteral("1 answer.")
                                       : QStringLiteral("%1 answers.").arg(count));
    if (count > 0)
        m_view->SetCurrentAnswer(0);
    emit resultsShown();
}

int TSearchDialog::SelectedAnswer() const
{
    return m_view->CurrentAnswer();
}

void TSearchDialog::AnswerChanged(int answer)
{
    // Copy is on only while a real answer is current; -1 turns it off.
    m_copy->setEnabled(answer >= 0);
    // a heading or a click beside the rows leaves the drawing of the answer chosen
    if (answer >= 0)
        DrawAnswer(answer);
    else if (m_model->AnswerCount() == 0 || m_model->Stale())
        ClearDrawing();
}

QString TSearchDialog::SelectedLine() const
{
    const int answer = SelectedAnswer();
    return answer < 0 ? QString() : AnswerLine(answer);
}

void TSearchDialog::CopySelected()
{
    const QString line = SelectedLine();
    // With no answer chosen the clipboard is left as it was.
    if (!line.isEmpty())
        QGuiApplication::clipboard()->setText(line);
}

void TSearchDialog::ShowPart(long long milliohms, int toleranceHundredths)
{
    // A part is shown only while an answer is chosen; the status then reads the sentence m_show
    // returns.
    if (SelectedAnswer() >= 0)
        m_status->setText(m_show(milliohms, toleranceHundredths));
}

void TSearchDialog::ChooseFirstPart()
{
    const int answer = SelectedAnswer();
    if (answer < 0)
        return;
    // FirstPart may have none for this answer; then nothing is shown.
    if (const std::optional<TPart> part = FirstPart(answer))
        ShowPart(part->milliohms, part->toleranceHundredths);
}

bool TSearchDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        const auto* const key = static_cast<QKeyEvent*>(event);
        // Both the main Return key and the keypad Enter; the event is eaten so the view does not
        // handle it too.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            ChooseFirstPart();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TSearchDialog::setVisible(bool visible)
{
    // Sized before it is placed, so that Qt keeps it on the screen: as
    // large as it would like, but never past the screen it opens on. Later
    // the user's size is kept.
    if (visible && !m_sized) {
        // Set first, so the sizing below runs on the first show only and later shows keep the size
        // the user left.
        m_sized = true;
        const QWidget* const over = parentWidget() != nullptr ? parentWidget() : this;
        if (const QScreen* const shown = over->screen()) {
            const int titleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight);
            // The room is the screen's available area less 16 pixels each way and a title bar's
            // height: 1366 × 728 with a 30-pixel title bar gives 1350 × 682.
            const QSize room = shown->availableGeometry().size() - QSize(16, titleBar + 16);
            // The preferred size is cut to the room, then raised to minimumSizeHint, so the
            // minimum wins on a screen too small for it.
            resize(sizeHint().boundedTo(room).expandedTo(minimumSizeHint()));
        }
    }
    QDialog::setVisible(visible);
}

QSize TSearchDialog::sizeHint() const
{
    // room for every column of a long answer beside the inputs, and for a
    // drawing of four parts below the answers; smaller screens scroll
    const QFontMetrics metrics = fontMetrics();
    // With an average character width of 7 and a line spacing of 16 the hint is at least 1120 ×
    // 544 pixels.
    return QDialog::sizeHint().expandedTo(
        {metrics.averageCharWidth() * PreferredCharacters, metrics.lineSpacing() * PreferredLines});
}

void TSearchDialog::hideEvent(QHideEvent* event)
{
    // A list edit still waiting for its pause is saved as the dialog hides.
    m_list.KeepNow();
    QDialog::hideEvent(event);
}

}  // namespace veskarn
