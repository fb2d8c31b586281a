// SPDX-License-Identifier: MIT
#include "window/search/combinedialog.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include "frontshared/decimalseparator.h"
#include "model/combine/guardedsearch.h"
#include "model/combine/presenter.h"
#include "model/readers/resistanceread.h"
#include "model/readers/stocklist.h"
#include "model/readers/valueentry.h"
#include "model/series/eseries.h"
#include "window/search/circuitpicture.h"
#include "window/search/formuladelegate.h"
#include "window/search/stocksettings.h"
#include "window/valueform.h"

namespace veskarn {

namespace {

// The order in which the series box lists its choices. Each item carries its enum value as int
// data, and Start, StockEdited and Ask find or read items by that data, never by index.
constexpr std::array SeriesChoices{TPartSeries::E3,   TPartSeries::E6,   TPartSeries::E12,
                                   TPartSeries::E24,  TPartSeries::E48,  TPartSeries::E96,
                                   TPartSeries::E192, TPartSeries::Stock};

// How many sets of tables are kept: an E192 set is a few tens of megabytes.
constexpr std::size_t KeptCombiners = 3;
// The pause after the last change to the stock list before it is kept.
constexpr int SavePause = 800;
// Room for the answers without scrolling them sideways: the widest texts of
// each column, and a few characters round each.
constexpr std::array LongestRow{"(10.2K + 10.2K) \u2225 (10.2K + 10.2K)", "10.02K", "+0.0325%",
                                "10.02K - 10.02K"};
// Average-width characters added per column and once more. With ColumnCount 4 that is 3 × 5 = 15
// characters on top of the sample widths.
constexpr int ColumnPadding = 3;
// The answer list's minimum height, in font heights.
constexpr int ResultsLines = 12;
// The stock edit's fixed height in line spacings, before its frame and margins are added.
constexpr int StockLines = 3;

// ColumnCount closes the enum, so it counts the columns: 4.
enum TColumn { ColFormula, ColValue, ColError, ColRange, ColumnCount };

// The answer's index among those shown, on its row.
constexpr int AnswerRole = Qt::UserRole + 1;

// fromStdString reads the text as UTF-8, as the model's texts are given to the widgets.
QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

// The heading over the answers that use count parts: "1 part", but "3 parts".
QString PartsHeading(int count)
{
    return count == 1 ? QStringLiteral("1 part") : QStringLiteral("%1 parts").arg(count);
}

}  // namespace

// CreateControls must run before the settings are loaded, since the loaded list and notice are
// written into m_stock and m_notice.
TCombineDialog::TCombineDialog(QWidget* parent, TChooseEvent choose)
    : QDialog(parent)
    , m_choose(std::move(choose))
    , m_settings(std::make_unique<TStockSettings>())
{
    setObjectName(QStringLiteral("CombineDialog"));
    setWindowTitle(QStringLiteral("Find Combination"));
    CreateControls();

    // The watcher is a child of the dialog, and its finished signal reaches SearchFinished on the
    // GUI thread.
    m_watcher = new QFutureWatcher<TCombineResult>(this);
    connect(m_watcher, &QFutureWatcher<TCombineResult>::finished, this,
            &TCombineDialog::SearchFinished);
    // StockEdited restarts this single-shot timer on each edit, so the list is kept only after
    // SavePause ms with no further change.
    m_saveTimer = new QTimer(this);
    m_saveTimer->setSingleShot(true);
    m_saveTimer->setInterval(SavePause);
    connect(m_saveTimer, &QTimer::timeout, this, &TCombineDialog::SaveStock);
    // a timer of its own: clang-tidy's analyser takes the slot object that
    // QTimer::singleShot() hands to Qt for a leak
    m_scrollTimer = new QTimer(this);
    m_scrollTimer->setSingleShot(true);
    // An interval of zero fires once control is back in the event loop, after events already
    // queued, such as the relayout when the picture grows.
    m_scrollTimer->setInterval(0);
    connect(m_scrollTimer, &QTimer::timeout, this, [this] {
        if (QTreeWidgetItem* const item = m_results->currentItem())
            m_results->scrollToItem(item);
    });

    // The settings are read here, when the dialog is first wanted.
    const TStockLoad load = m_settings->Load();
    // The loaded list is kept as m_savedStock, which is handed to KeepEdited and TakeNewerList
    // together with the edit's text. m_filling is set around setPlainText so that StockEdited
    // neither switches the series, asks, nor starts a save.
    m_savedStock = load.list;
    m_filling = true;
    m_stock->setPlainText(load.list);
    m_filling = false;
    m_notice->setText(load.notice);
    // The notice label takes room only when loading had something to say.
    m_notice->setVisible(!load.notice.isEmpty());
}

TCombineDialog::~TCombineDialog() = default;

void TCombineDialog::CreateControls()
{
    m_target = new QLineEdit(this);
    m_target->setObjectName(QStringLiteral("CombineTarget"));
    // Cap on the target's length. The range edits get the same cap further down.
    m_target->setMaxLength(static_cast<int>(MaxInputLength));
    m_target->setAccessibleName(QStringLiteral("Target"));

    m_series = new QComboBox(this);
    m_series->setObjectName(QStringLiteral("CombineSeries"));
    for (const TPartSeries series : SeriesChoices) {
        const std::string_view name = PartSeriesName(series);
        // The stock choice is labelled in words, and every other series by its name. The data is
        // always the enum value.
        m_series->addItem(series == TPartSeries::Stock
                              ? QStringLiteral("Stock list")
                              : QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())),
                          static_cast<int>(series));
    }
    m_series->setAccessibleName(QStringLiteral("Series"));

    m_stock = new QPlainTextEdit(this);
    m_stock->setObjectName(QStringLiteral("CombineStock"));
    m_stock->setTabChangesFocus(true);
    m_stock->setPlaceholderText(
        QStringLiteral("e.g. 10, 22, 47, 100, 220, 470, 1k, 2k2, 4k7, 10k"));
    m_stock->setAccessibleName(QStringLiteral("Stock list"));
    // Example: with a 16 px line spacing and a 1 px frame, the height is 48 + 2 × 5 = 58 px.
    m_stock->setFixedHeight(m_stock->fontMetrics().lineSpacing() * StockLines
                            + 2 * (m_stock->frameWidth() + 4));

    // Default part range, 10 to 1M. Ask reads both ends with ReadRangeEnd.
    m_low = new QLineEdit(QStringLiteral("10"), this);
    m_low->setObjectName(QStringLiteral("CombineLow"));
    m_low->setAccessibleName(QStringLiteral("Smallest part"));
    m_high = new QLineEdit(QStringLiteral("1M"), this);
    m_high->setObjectName(QStringLiteral("CombineHigh"));
    m_high->setAccessibleName(QStringLiteral("Largest part"));
    for (QLineEdit* const edit : {m_low, m_high}) {
        edit->setMaxLength(static_cast<int>(MaxInputLength));
        // About ten digits wide, which is enough for a value such as 10.02K.
        edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0")) * 10);
    }

    m_parts = new QSpinBox(this);
    m_parts->setObjectName(QStringLiteral("CombineParts"));
    // Any count from 1 up to CombineMostParts. The box starts at the most.
    m_parts->setRange(1, CombineMostParts);
    m_parts->setValue(CombineMostParts);
    m_parts->setAccessibleName(QStringLiteral("Up to how many parts"));

    m_leaveOut = new QCheckBox(QStringLiteral("Lea&ve out the target's own value"), this);
    m_leaveOut->setObjectName(QStringLiteral("CombineLeaveOut"));

    m_all = new QCheckBox(QStringLiteral("Sho&w all answers, also where fewer parts come as near"),
                          this);
    m_all->setObjectName(QStringLiteral("CombineAll"));

    m_notice = new QLabel(this);
    m_notice->setObjectName(QStringLiteral("CombineSettingsNotice"));
    m_notice->setWordWrap(true);
    // Plain text, so that settings texts are shown as written and never as markup.
    m_notice->setTextFormat(Qt::PlainText);
    m_notice->hide();

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("CombineStatus"));
    m_status->setWordWrap(true);
    m_status->setTextFormat(Qt::PlainText);
    m_status->setAccessibleDescription(
        QStringLiteral("What the search found, or why it did not run"));

    m_results = new QTreeWidget(this);
    m_results->setObjectName(QStringLiteral("CombineResults"));
    m_results->setColumnCount(ColumnCount);
    m_results->setHeaderLabels({QStringLiteral("Network"), QStringLiteral("Value"),
                                QStringLiteral("Error"), QStringLiteral("Range")});
    m_results->setRootIsDecorated(false);
    m_results->setItemsExpandable(false);
    m_results->setUniformRowHeights(true);
    m_results->setAllColumnsShowFocus(true);
    m_results->setSelectionMode(QAbstractItemView::SingleSelection);
    // Each column fits its contents and the last one takes what is left.
    m_results->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_results->header()->setStretchLastSection(true);
    m_results->setAccessibleName(QStringLiteral("Answers"));
    // The delegate is parented to the list. Shown gives a formula as the delegate draws it, so the
    // sample widths below are measured in that form.
    m_results->setItemDelegate(new TFormulaDelegate(m_results));
    // as wide as a long answer of four parts, every column whole
    const QFontMetrics metrics = m_results->fontMetrics();
    // Example: with a 7 px average character the padding is 7 × 3 × 5 = 105 px, and each sample
    // row's drawn width is added to it.
    int width = metrics.averageCharWidth() * ColumnPadding * (ColumnCount + 1);
    for (const char* const sample : LongestRow)
        width += metrics.horizontalAdvance(TFormulaDelegate::Shown(QString::fromUtf8(sample)));
    m_results->setMinimumSize(width, metrics.height() * ResultsLines);
    // The filter takes Enter from the list before the tree handles it (see eventFilter).
    m_results->installEventFilter(this);

    m_picture = new TCircuitPicture(this);

    auto* const targetLabel = new QLabel(QStringLiteral("&Target:"), this);
    targetLabel->setBuddy(m_target);
    auto* const seriesLabel = new QLabel(QStringLiteral("&Series:"), this);
    seriesLabel->setBuddy(m_series);
    auto* const stockLabel = new QLabel(QStringLiteral("Stock &list:"), this);
    stockLabel->setBuddy(m_stock);
    auto* const lowLabel = new QLabel(QStringLiteral("Parts f&rom"), this);
    lowLabel->setBuddy(m_low);
    auto* const highLabel = new QLabel(QStringLiteral("t&o"), this);
    highLabel->setBuddy(m_high);
    auto* const partsLabel = new QLabel(QStringLiteral("&Up to"), this);
    partsLabel->setBuddy(m_parts);
    auto* const resultsLabel = new QLabel(QStringLiteral("&Answers:"), this);
    resultsLabel->setBuddy(m_results);
    auto* const pictureLabel = new QLabel(QStringLiteral("&Network (Enter or a click shows a "
                                                         "part's bands in the main window):"),
                                          this);
    // Alt+N gives the picture focus, where the arrow keys, Enter and Space choose its parts.
    pictureLabel->setBuddy(m_picture);
    pictureLabel->setWordWrap(true);

    auto* const buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    m_copy = buttons->addButton(QStringLiteral("Co&py Answer"), QDialogButtonBox::ActionRole);
    // Enter belongs to the answers and the picture, never to a button.
    for (QPushButton* const button : buttons->findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    // Close emits rejected, which closes the dialog by reject.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_copy, &QPushButton::clicked, this, &TCombineDialog::CopySelected);

    auto* const copy = new QAction(QStringLiteral("Copy Answer"), this);
    copy->setShortcuts(QKeySequence::Copy);
    // The shortcut works wherever focus is within the dialog. It and the button both end in
    // CopySelected.
    copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(copy, &QAction::triggered, this, &TCombineDialog::CopySelected);
    addAction(copy);

    auto* const range = new QHBoxLayout;
    range->addWidget(m_low);
    range->addWidget(highLabel);
    range->addWidget(m_high);
    // A gap of two average characters between the range and the part count.
    range->addSpacing(fontMetrics().averageCharWidth() * 2);
    range->addWidget(partsLabel);
    range->addWidget(m_parts);
    range->addWidget(new QLabel(QStringLiteral("parts"), this));
    range->addStretch();

    auto* const form = new QFormLayout;
    form->addRow(targetLabel, m_target);
    form->addRow(seriesLabel, m_series);
    form->addRow(stockLabel, m_stock);
    form->addRow(lowLabel, range);
    // No label: each checkbox sits in the field column under the others.
    form->addRow(nullptr, m_leaveOut);
    form->addRow(nullptr, m_all);

    auto* const layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_notice);
    auto* const heading = new QHBoxLayout;
    heading->addWidget(resultsLabel);
    // The status takes whatever width the answers label leaves on its line.
    heading->addWidget(m_status, 1);
    layout->addLayout(heading);
    // The list gets the spare height. The picture is centred at its own size.
    layout->addWidget(m_results, 1);
    layout->addWidget(pictureLabel);
    layout->addWidget(m_picture, 0, Qt::AlignHCenter);
    layout->addWidget(buttons);

    // Every field change asks again at once. The stock edit goes through StockEdited, which also
    // picks the stock series and schedules a save.
    connect(m_target, &QLineEdit::textChanged, this, &TCombineDialog::Ask);
    connect(m_low, &QLineEdit::textChanged, this, &TCombineDialog::Ask);
    connect(m_high, &QLineEdit::textChanged, this, &TCombineDialog::Ask);
    connect(m_series, &QComboBox::currentIndexChanged, this, &TCombineDialog::Ask);
    connect(m_parts, &QSpinBox::valueChanged, this, &TCombineDialog::Ask);
    connect(m_leaveOut, &QCheckBox::toggled, this, &TCombineDialog::Ask);
    connect(m_all, &QCheckBox::toggled, this, &TCombineDialog::Ask);
    connect(m_stock, &QPlainTextEdit::textChanged, this, &TCombineDialog::StockEdited);
    connect(m_results, &QTreeWidget::itemSelectionChanged, this, &TCombineDialog::SelectionChanged);
    // Activating a row chooses the first part of the selected answer. ChoosePart ignores heading
    // rows and the lack of a selection.
    connect(m_results, &QTreeWidget::itemActivated, this, [this] { ChoosePart(0); });
    connect(m_picture, &TCircuitPicture::partChosen, this, &TCombineDialog::ChoosePart);
}

void TCombineDialog::Start(const QString& target, TPartSeries series)
{
    // Both changes are made under m_filling so that neither one asks by its signal. A single Ask
    // follows once both are in place.
    m_filling = true;
    m_series->setCurrentIndex(m_series->findData(static_cast<int>(series)));
    m_target->setText(target);
    m_filling = false;
    Ask();
    m_target->selectAll();
    m_target->setFocus();
}

// Keeps at most KeptCombiners entries, most recently used last. Example: with [A, B, C], asking
// for B gives [A, C, B]; then asking for D drops A and gives [C, B, D].
std::shared_ptr<const TCombiner> TCombineDialog::CombinerFor(const TCombineParts& parts)
{
    const auto kept =
        std::find_if(m_combiners.begin(), m_combiners.end(),
                     [&parts](const TCachedCombiner& cached) { return cached.parts == parts; });
    if (kept != m_combiners.end()) {
        // the latest used goes last, so that the oldest goes first
        std::rotate(kept, kept + 1, m_combiners.end());
        return m_combiners.back().combiner;
    }
    if (m_combiners.size() >= KeptCombiners)
        m_combiners.erase(m_combiners.begin());
    // cheap: its tables are built by the first search, on the worker
    m_combiners.push_back({parts, SharedCombiner(parts)});
    return m_combiners.back().combiner;
}

void TCombineDialog::Ask()
{
    if (m_filling)
        return;
    // whatever comes of this, an answer still on its way is no longer wanted
    ++m_generation;
    m_request = {};
    const std::string separator = DecimalSeparator();
    // Target, range and stock are all read with the locale's decimal separator.
    const TResistanceRead target = ReadTarget(m_target->text().toStdString(), separator);
    if (!target.value) {
        ShowProblem(QStringLiteral("Target: %1").arg(Text(target.error)));
        return;
    }
    TCombineParts parts;
    parts.series = static_cast<TPartSeries>(m_series->currentData().toInt());
    // a stock list is used whole: the range is a series' only
    const bool stock = parts.series == TPartSeries::Stock;
    // The range edits are greyed while the stock series is chosen and enabled again otherwise.
    m_low->setEnabled(!stock);
    m_high->setEnabled(!stock);
    if (!stock) {
        const TMilliohmsRead low = ReadRangeEnd(m_low->text().toStdString(), separator);
        const TMilliohmsRead high = ReadRangeEnd(m_high->text().toStdString(), separator);
        if (!low.milliohms || !high.milliohms) {
            ShowProblem(QStringLiteral("Parts range: %1")
                            .arg(Text(!low.milliohms ? low.error : high.error)));
            return;
        }
        parts.lowMilliohms = *low.milliohms;
        parts.highMilliohms = *high.milliohms;
    } else {
        const QString list = m_stock->toPlainText();
        // The length is checked before parsing, against the same limit the stock settings use.
        if (list.size() > TStockSettings::MostListCharacters) {
            ShowProblem(QStringLiteral("Stock list: the list is too long."));
            return;
        }
        TStockListParse stock = ParseStockList(list.toStdString(), separator);
        if (!stock.error.empty()) {
            ShowProblem(QStringLiteral("Stock list: %1").arg(Text(stock.error)));
            return;
        }
        parts.stock = std::move(stock.milliohms);
        // each entry keeps its own tolerance and how many are on hand
        for (const TStockEntry& entry : stock.entries) {
            parts.stockTolerances.push_back(entry.toleranceHundredths);
            parts.stockCounts.push_back(entry.count);
        }
    }
    std::shared_ptr<const TCombiner> combiner = CombinerFor(parts);
    // A non-empty Error() is shown as the reason, and no request is made for it.
    if (!combiner->Error().empty()) {
        ShowProblem(Text(combiner->Error()));
        return;
    }
    m_request = {std::move(combiner), TCombineTarget{target.value->digits, target.value->exponent},
                 TCombineOptions{m_parts->value(), m_leaveOut->isChecked(), m_all->isChecked()}};
    // While a search runs, the new request only waits in m_request. SearchFinished launches it, so
    // no more than one search runs at a time.
    if (!m_running)
        Launch();
    m_status->setText(QStringLiteral("Searching\u2026"));
}

// The request is copied into the task, so the worker holds its own share of the combiner whatever
// the dialog later caches or replaces. Find runs inside GuardedSearch.
void TCombineDialog::Launch()
{
    m_running = true;
    m_launched = m_generation;
    const TRequest request = m_request;
    m_watcher->setFuture(QtConcurrent::run([request] {
        return GuardedSearch(
            [&request] { return request.combiner->Find(request.target, request.options); });
    }));
    m_shownRequest = request;
}

// Example: the search for question 5 ends after the user has typed twice more (now 7). Since 5 ≠ 7
// its result is dropped and question 7 is launched; only its answers can be shown.
void TCombineDialog::SearchFinished()
{
    m_running = false;
    // m_running is cleared first, so a relaunch sets it again and Searching() stays true until a
    // result is shown.
    if (m_launched != m_generation) {
        // a newer question came while this one ran: it is asked now, if it was a question at all
        if (m_request.combiner)
            Launch();
        return;
    }
    ShowAnswers(m_watcher->result());
}

// A problem clears the answers and the picture like a result does, and it also emits resultsShown.
void TCombineDialog::ShowProblem(const QString& reason)
{
    m_results->clear();
    m_answers.clear();
    m_picture->Clear();
    m_status->setText(reason);
    emit resultsShown();
}

// The answers go in as one heading per part count and its rows below. A count listed in noneNearer
// gets a plain heading from NoneNearerText(count, fewer), where fewer is the last count that had
// answers. Example: answers only for 1 part, with 2 and 3 in noneNearer, give a bold "1 part" and
// two plain headings made with (2, 1) and (3, 1).
void TCombineDialog::ShowAnswers(const TCombineResult& result)
{
    m_results->clear();
    m_answers.clear();
    m_picture->Clear();
    if (!result.error.empty()) {
        m_status->setText(Text(result.error));
        emit resultsShown();
        return;
    }
    const std::string separator = DecimalSeparator();
    QTreeWidgetItem* first = nullptr;
    int fewer = 1;  // the count that came nearest so far
    for (std::size_t index = 0; index < result.byCount.size(); ++index) {
        const int count = static_cast<int>(index) + 1;
        const std::vector<TCombineAnswer>& answers = result.byCount[index];
        const bool noneNearer = std::find(result.noneNearer.begin(), result.noneNearer.end(), count)
            != result.noneNearer.end();
        if (answers.empty() && !noneNearer)
            continue;
        auto* const heading = new QTreeWidgetItem(
            m_results, {noneNearer ? Text(NoneNearerText(count, fewer)) : PartsHeading(count)});
        // Headings are enabled but not selectable, and carry no AnswerRole.
        heading->setFlags(Qt::ItemIsEnabled);
        heading->setFirstColumnSpanned(true);
        QFont bold = heading->font(ColFormula);
        bold.setBold(!noneNearer);
        heading->setFont(ColFormula, bold);
        if (!answers.empty())
            fewer = count;
        for (const TCombineAnswer& answer : answers) {
            const TAnswerTexts texts = PresentAnswer(answer, separator);
            auto* const row = new QTreeWidgetItem(
                heading,
                {Text(texts.formula), Text(texts.value), Text(texts.error), Text(texts.range)});
            // The index is taken before push_back, so it is the answer's position in m_answers.
            row->setData(ColFormula, AnswerRole, static_cast<int>(m_answers.size()));
            // a screen reader reads the row from its first cell: the whole answer
            row->setData(ColFormula, Qt::AccessibleTextRole, Text(texts.accessibleName));
            m_answers.push_back(answer);
            if (first == nullptr)
                first = row;
        }
    }
    // The headings are top-level items with the rows as their children. With no decorations the
    // user cannot expand them, so all are opened here.
    m_results->expandAll();
    m_status->setText(m_answers.empty() ? QStringLiteral("No network of these parts comes near.")
                                        : QString());
    // Making the first row current selects it, and the selection change draws its picture.
    if (first != nullptr)
        m_results->setCurrentItem(first);
    emit resultsShown();
}

// Returns null unless the current item is also selected and carries an index within m_answers. The
// pointer lasts until the next ShowAnswers or ShowProblem clears the vector.
const TCombineAnswer* TCombineDialog::SelectedAnswer() const
{
    const QTreeWidgetItem* const item = m_results->currentItem();
    if (item == nullptr || !item->isSelected())
        return nullptr;
    const QVariant index = item->data(ColFormula, AnswerRole);
    if (!index.isValid() || index.toInt() < 0
        || index.toInt() >= static_cast<int>(m_answers.size()))
        return nullptr;
    return &m_answers[static_cast<std::size_t>(index.toInt())];
}

void TCombineDialog::SelectionChanged()
{
    const TCombineAnswer* const answer = SelectedAnswer();
    if (answer == nullptr) {
        m_picture->Clear();
        return;
    }
    // The picture's values use the separator as it is now.
    m_picture->SetNetwork(answer->network, DecimalSeparator());
    // a taller picture takes room from the list once laid out: keep the row in view
    m_scrollTimer->start();
}

QString TCombineDialog::SelectedLine() const
{
    const TCombineAnswer* const answer = SelectedAnswer();
    if (answer == nullptr)
        return {};
    // The clipboard line comes from PresentAnswer with the current separator.
    return Text(PresentAnswer(*answer, DecimalSeparator()).clipboard);
}

void TCombineDialog::CopySelected()
{
    const QString line = SelectedLine();
    // With nothing selected the clipboard is left as it was.
    if (!line.isEmpty())
        QGuiApplication::clipboard()->setText(line);
}

// part indexes the selected answer's network.parts. Out-of-range indexes are ignored.
void TCombineDialog::ChoosePart(int part)
{
    const TCombineAnswer* const answer = SelectedAnswer();
    if (answer == nullptr || part < 0 || part >= static_cast<int>(answer->network.parts.size()))
        return;
    // a refusal of an earlier part goes once another is shown
    m_status->setText(m_choose(answer->network.parts[static_cast<std::size_t>(part)]));
}

// m_filling stops the text change made by the stock settings from counting as typing. Here it also
// keeps the series change from asking, so exactly one Ask follows.
void TCombineDialog::StockEdited()
{
    if (m_filling)
        return;
    // a list being typed is a list to search in
    m_filling = true;
    m_series->setCurrentIndex(m_series->findData(static_cast<int>(TPartSeries::Stock)));
    m_filling = false;
    Ask();
    // start() on a running timer restarts the pause.
    m_saveTimer->start();
}

void TCombineDialog::SaveStock()
{
    // The timer is stopped so that a save forced by hideEvent is not repeated by a pending
    // timeout.
    m_saveTimer->stop();
    m_settings->KeepEdited(m_stock->toPlainText(), m_savedStock, *m_notice);
}

bool TCombineDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Enter or Return in the list chooses the first part of the selected answer. Returning true
    // keeps the key from the tree and the dialog.
    if (watched == m_results && event->type() == QEvent::KeyPress) {
        const auto* const key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            ChoosePart(0);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// A save still waiting out its pause is made on hiding, so a last edit is kept.
void TCombineDialog::hideEvent(QHideEvent* event)
{
    if (m_saveTimer->isActive())
        SaveStock();
    QDialog::hideEvent(event);
}

void TCombineDialog::changeEvent(QEvent* event)
{
    // The base class runs first. When the dialog becomes active, TakeNewerList may put a newer
    // kept list into the edit, and if it reports so, the question is asked again with it.
    QDialog::changeEvent(event);
    // back at the front: the stock list Find Divider kept meanwhile
    if (event->type() == QEvent::ActivationChange && isActiveWindow()
        && m_settings->TakeNewerList(*m_stock, m_savedStock, m_filling))
        Ask();
}

// One dialog per window, found as a direct child of the form's widget and made on first use.
void FindCombination(TValueForm& form)
{
    QWidget* const window = form.FormWidget();
    auto* dialog = window->findChild<TCombineDialog*>(QString(), Qt::FindDirectChildrenOnly);
    if (dialog == nullptr) {
        dialog = new TCombineDialog(window, [&form](const TNetworkPart& part) -> QString {
            // The part is given a third digit band only when the window's current entry shows one.
            const bool thirdBand = form.CurrentEntry().bands.c3 != clNone;
            const std::optional<TValueBands> bands = BandsForValue(part.milliohms, -3, thirdBand);
            const QString name =
                QString::fromStdString(PartName(part.milliohms, DecimalSeparator()));
            if (!bands)
                return QStringLiteral("The window cannot show %1 \u03A9: no set of bands holds "
                                      "it, as it needs more than three digits or a step finer "
                                      "than %2 \u03A9.")
                    .arg(name, QString::fromStdString(PartName(10, DecimalSeparator())));
            // the part keeps the tolerance it is bought with
            if (!form.SetValueEntry(
                    {*bands, TolerancePositionOf(part.toleranceHundredths), std::nullopt}))
                return QStringLiteral("The bands cannot show %1 \u03A9.").arg(name);
            // An empty text tells the dialog the part is shown.
            return {};
        });
        // The window's keys need it active again. Window managers see to
        // that; on a bare X server nobody would.
        QObject::connect(dialog, &QDialog::finished, window,
                         [window] { window->activateWindow(); });
    }
    // Only a dialog that is not already showing is started over. A visible one is raised with its
    // fields as they are. The series stays Stock if the box was on it; otherwise it is the one the
    // current tolerance implies (-1 when there is none), mapped by name, with E24 where no part
    // series has that name.
    if (!dialog->isVisible()) {
        const TESeries implied =
            SeriesForTolerance(form.CurrentEntry().tolerancePosition.value_or(-1));
        const bool stock =
            dialog->SeriesBox()->currentData().toInt() == static_cast<int>(TPartSeries::Stock);
        dialog->Start(form.ValueLabel()->text(),
                      stock ? TPartSeries::Stock
                            : PartSeriesByName(SeriesName(implied)).value_or(TPartSeries::E24));
        // The dialog is sized to its contents before it is shown.
        dialog->adjustSize();
    }
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

}  // namespace veskarn
