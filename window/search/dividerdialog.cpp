// SPDX-License-Identifier: MIT
#include "window/search/dividerdialog.h"

#include <array>
#include <optional>
#include <string>
#include <utility>

#include <QAccessible>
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
#include "model/colourcode/bandkinds.h"
#include "model/combine/guardedsearch.h"
#include "model/readers/dividerinput.h"
#include "model/readers/stocklist.h"
#include "model/readers/valueentry.h"
#include "window/search/circuitpicture.h"
#include "window/search/formuladelegate.h"
#include "window/search/stocksettings.h"
#include "window/shell/accessiblerole.h"
#include "window/valueform.h"

namespace veskarn {

namespace {

// The pause after the last change to the stock list before it is kept, as
// Find Combination keeps it.
constexpr int SavePause = 800;

// The combo lists these in this order, and each item's data is the enum's int. CreateControls
// picks the fourth entry (E24) as the default by index, so reordering this array changes that
// default.
constexpr std::array SeriesChoices{TPartSeries::E3,   TPartSeries::E6,   TPartSeries::E12,
                                   TPartSeries::E24,  TPartSeries::E48,  TPartSeries::E96,
                                   TPartSeries::E192, TPartSeries::Stock};

// The order matches the header labels set in CreateControls; ColumnCount comes last, so it equals
// the number of columns (six).
enum TColumn { ColR1, ColR2, ColVout, ColError, ColWorst, ColCurrent, ColumnCount };

// Stored on column R1 of each answer row as that answer's index in m_answers. Shape heading rows
// never get it, so SelectedAnswer returns null for them.
constexpr int AnswerRole = Qt::UserRole + 1;
// The results list's minimum height, counted in text lines of its font.
constexpr int ResultsLines = 12;
// Sample cell texts, one per column in TColumn order, whose widths set the list's minimum width.
constexpr std::array LongestRow{"750K + 62",   "51K \u2225 820K",        "3.289 V",
                                "+0.0000126%", "3.062 V \u2013 3.563 V", "33.33 \u00B5A"};

// Converts a std::string from the model layer, as UTF-8, for display.
QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

// Formats a model rational as a voltage with the user's decimal separator.
QString Volts(const TDividerRational& value)
{
    return Text(QuantityText(value, "V", DecimalSeparator()));
}

}  // namespace

// ---------------------------------------------------------------------------
// The drawing

TDividerPicture::TDividerPicture(QWidget* parent)
    : QWidget(parent)
{
    // The drawing runs top to bottom: Vin label, R1 drawing, Vout label, R2 drawing, Ground label.
    setObjectName(QStringLiteral("DividerPicture"));
    ReadAs<TDividerPicture, QAccessible::Graphic>();
    auto* const layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    const auto tap = [this, layout](const QString& name) {
        auto* const label = new QLabel(this);
        label->setObjectName(name);
        // The taps only mark the drawing, whose name already reads them in
        // order; as labels of nothing a screen reader would gather them into
        // the dialog's description.
        label->setBuddy(this);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        layout->addWidget(label);
        return label;
    };
    // Each tap label is added to the vertical layout in the order the lambda is called, so these
    // calls fix the drawing's top-to-bottom order.
    m_vin = tap(QStringLiteral("DividerVin"));
    m_r1 = new TCircuitPicture(this);
    m_r1->setObjectName(QStringLiteral("DividerR1"));
    layout->addWidget(m_r1, 0, Qt::AlignLeft);
    m_vout = tap(QStringLiteral("DividerVout"));
    m_r2 = new TCircuitPicture(this);
    m_r2->setObjectName(QStringLiteral("DividerR2"));
    layout->addWidget(m_r2, 0, Qt::AlignLeft);
    m_ground = tap(QStringLiteral("DividerGround"));
    // Each leg's part is chosen with its own tolerance.
    const auto forward = [this](const std::vector<TDividerPart>& parts, int index) {
        // The index comes from a TCircuitPicture, and m_parts1 or m_parts2 may have been emptied
        // by Clear, so out-of-range indexes are dropped rather than used.
        if (index < 0 || index >= static_cast<int>(parts.size()))
            return;
        const TDividerPart& part = parts[static_cast<std::size_t>(index)];
        emit partChosen(part.milliohms, part.toleranceHundredths);
    };
    connect(m_r1, &TCircuitPicture::partChosen, this,
            [this, forward](int index) { forward(m_parts1, index); });
    connect(m_r2, &TCircuitPicture::partChosen, this,
            [this, forward](int index) { forward(m_parts2, index); });
    // Starts empty, with blank labels and the "No divider chosen" name, until SetAnswer is called.
    Clear();
}

void TDividerPicture::SetAnswer(const TDividerAnswer& answer, const QString& description)
{
    // The separator is read once, so both legs and all labels use the same one.
    const std::string separator = DecimalSeparator();
    const auto draw = [&separator](TCircuitPicture* picture, const TDividerLeg& leg) {
        // a leg is one part, or its parts side by side in series or in parallel
        TNetwork network;
        // Each part becomes a Part child whose index is its position in network.parts. That is
        // also its position in leg.parts, so an index the drawing reports maps straight into
        // m_parts1 or m_parts2.
        for (const TDividerPart& part : leg.parts) {
            network.root.children.push_back(
                {TNodeKind::Part, static_cast<int>(network.parts.size()), {}});
            network.parts.push_back({part.milliohms, part.toleranceHundredths});
        }
        // With a single part the root is reset to a default node instead of a one-child series or
        // parallel group.
        if (network.root.children.size() == 1)
            network.root = TNetworkNode{};
        else
            network.root.kind = leg.parallel ? TNodeKind::Parallel : TNodeKind::Series;
        picture->SetNetwork(network, separator);
    };
    // The parts are copied so that the forward lambda in the constructor can look up a clicked
    // part after this answer is gone from the dialog.
    m_parts1 = answer.r1.parts;
    m_parts2 = answer.r2.parts;
    draw(m_r1, answer.r1);
    draw(m_r2, answer.r2);
    m_vin->setText(QStringLiteral("Vin"));
    // Answers with a vout are from the voltage modes and get the value on the tap; the ratio mode
    // has none and shows the label without a voltage.
    m_vout->setText(answer.vout ? QStringLiteral("\u2500\u2500 Vout %1").arg(Volts(*answer.vout))
                                : QStringLiteral("\u2500\u2500 Vout  R2"));
    m_ground->setText(QStringLiteral("\u22A5 Ground"));
    // The caller passes the full spoken description. Each leg then gets its own name built from
    // its formula.
    setAccessibleName(description);
    m_r1->setAccessibleName(QStringLiteral("R1: %1").arg(Text(LegFormula(answer.r1, separator))));
    m_r2->setAccessibleName(QStringLiteral("R2: %1").arg(Text(LegFormula(answer.r2, separator))));
    setVisible(true);
}

void TDividerPicture::Clear()
{
    // Resets both drawings and the saved part lists, so a stale click on a drawing finds no part
    // and forward drops it.
    m_r1->Clear();
    m_r2->Clear();
    m_parts1.clear();
    m_parts2.clear();
    m_vin->clear();
    m_vout->clear();
    m_ground->clear();
    setAccessibleName(QStringLiteral("No divider chosen"));
}

// ---------------------------------------------------------------------------
// The dialog

TDividerDialog::TDividerDialog(QWidget* parent, TChooseEvent choose)
    : QDialog(parent)
    , m_choose(std::move(choose))
    , m_settings(std::make_unique<TStockSettings>())
{
    // Controls must exist before the watcher, timer and stock text are set up, since those touch
    // m_stock, m_notice and the results.
    setObjectName(QStringLiteral("DividerDialog"));
    setWindowTitle(QStringLiteral("Find Divider"));
    setAccessibleName(QStringLiteral("Find Divider"));
    CreateControls();
    // The watcher is a child of the dialog. SearchFinished is the one place a finished search is
    // picked up.
    m_watcher = new QFutureWatcher<TDividerResult>(this);
    connect(m_watcher, &QFutureWatcher<TDividerResult>::finished, this,
            &TDividerDialog::SearchFinished);
    // Single-shot, and restarted on every stock edit, so the list is kept only after SavePause ms
    // with no further edit.
    m_saveTimer = new QTimer(this);
    m_saveTimer->setSingleShot(true);
    m_saveTimer->setInterval(SavePause);
    connect(m_saveTimer, &QTimer::timeout, this, &TDividerDialog::SaveStock);
    // The stock list Find Combination keeps too, read when this dialog is
    // first wanted; an edit here is kept the same way.
    const TStockLoad load = m_settings->Load();
    m_savedStock = load.list;
    // While m_filling is set, StockEdited ignores the textChanged this causes, so loading the kept
    // list neither starts a search nor schedules a save.
    m_filling = true;
    m_stock->setPlainText(load.list);
    m_filling = false;
    m_notice->setText(load.notice);
    m_notice->setVisible(!load.notice.isEmpty());
    // Sets the mode-dependent labels and asks the first question, usually showing the prompt for
    // an empty target.
    ModeChanged();
}

TDividerDialog::~TDividerDialog()
{
    // a search still running holds its own tables; its answer goes nowhere
    m_watcher->disconnect(this);
}

void TDividerDialog::CreateControls()
{
    // The item order must match TDividerMode's values, because ModeChanged and Ask cast the
    // current index straight to that enum.
    m_mode = new QComboBox(this);
    m_mode->setObjectName(QStringLiteral("DividerMode"));
    m_mode->addItem(QStringLiteral("Ratio Vout / Vin"));
    m_mode->addItem(QStringLiteral("Vin and Vout"));
    m_mode->addItem(QStringLiteral("Regulator: Vref and Vout"));
    m_mode->setAccessibleName(QStringLiteral("Mode"));

    m_voltage = new QLineEdit(this);
    m_voltage->setObjectName(QStringLiteral("DividerVoltage"));
    // Caps typed input length for the number fields passed to the parsers.
    m_voltage->setMaxLength(40);
    m_voltageLabel = new QLabel(QStringLiteral("V&in:"), this);
    m_voltageLabel->setBuddy(m_voltage);

    m_target = new QLineEdit(this);
    m_target->setObjectName(QStringLiteral("DividerTarget"));
    m_target->setMaxLength(40);
    m_targetLabel = new QLabel(QStringLiteral("&Ratio:"), this);
    m_targetLabel->setBuddy(m_target);

    m_series = new QComboBox(this);
    m_series->setObjectName(QStringLiteral("DividerSeries"));
    for (const TPartSeries series : SeriesChoices) {
        const std::string_view name = PartSeriesName(series);
        // Standard series show their model name; the stock entry gets its own label. Ask reads the
        // item data, not the text.
        m_series->addItem(series == TPartSeries::Stock
                              ? QStringLiteral("Stock list")
                              : QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())),
                          static_cast<int>(series));
    }
    // Index 3 is E24 only because of SeriesChoices' order.
    m_series->setCurrentIndex(3);  // E24
    m_series->setAccessibleName(QStringLiteral("Parts"));

    m_stock = new QPlainTextEdit(this);
    m_stock->setObjectName(QStringLiteral("DividerStock"));
    m_stock->setAccessibleName(QStringLiteral("Stock list"));
    // Tab moves on to the next field instead of inserting a tab into the list.
    m_stock->setTabChangesFocus(true);
    // About three text lines tall, plus a fixed 12 pixels for the frame.
    m_stock->setFixedHeight(m_stock->fontMetrics().lineSpacing() * 3 + 12);

    m_legs = new QSpinBox(this);
    m_legs->setObjectName(QStringLiteral("DividerLegs"));
    // Each leg is one part or two, the only shapes the search is asked for here.
    m_legs->setRange(1, 2);
    m_legs->setValue(2);
    m_legs->setAccessibleName(QStringLiteral("Parts per leg"));

    // The default total-resistance window, parsed by ReadTotalRange like typed text.
    m_low = new QLineEdit(QStringLiteral("1K"), this);
    m_low->setObjectName(QStringLiteral("DividerLow"));
    m_low->setAccessibleName(QStringLiteral("Lowest total R1 + R2"));
    m_high = new QLineEdit(QStringLiteral("1M"), this);
    m_high->setObjectName(QStringLiteral("DividerHigh"));
    m_high->setAccessibleName(QStringLiteral("Highest total R1 + R2"));
    auto* const range = new QHBoxLayout;
    range->addWidget(m_low);
    range->addWidget(new QLabel(QStringLiteral("to"), this));
    range->addWidget(m_high);

    m_all = new QCheckBox(QStringLiteral("List every leg &shape"), this);
    m_all->setObjectName(QStringLiteral("DividerAll"));

    auto* const form = new QFormLayout;
    form->addRow(QStringLiteral("&Mode:"), m_mode);
    form->addRow(m_voltageLabel, m_voltage);
    form->addRow(m_targetLabel, m_target);
    form->addRow(QStringLiteral("&Parts:"), m_series);
    form->addRow(QStringLiteral("S&tock list:"), m_stock);
    form->addRow(QStringLiteral("Parts per &leg:"), m_legs);
    auto* const rangeLabel = new QLabel(QStringLiteral("&Total R1 + R2:"), this);
    rangeLabel->setBuddy(m_low);
    form->addRow(rangeLabel, range);
    form->addRow(QString(), m_all);
    // addRow with a string makes its own label, so the buddy is set afterwards to make that
    // label's mnemonic focus the field.
    for (QWidget* const field : {static_cast<QWidget*>(m_mode), static_cast<QWidget*>(m_series),
                                 static_cast<QWidget*>(m_stock), static_cast<QWidget*>(m_legs)})
        if (auto* const label = qobject_cast<QLabel*>(form->labelForField(field)))
            label->setBuddy(field);

    m_results = new QTreeWidget(this);
    m_results->setObjectName(QStringLiteral("DividerResults"));
    m_results->setAccessibleName(QStringLiteral("Dividers"));
    m_results->setColumnCount(ColumnCount);
    m_results->setHeaderLabels({QStringLiteral("R1"), QStringLiteral("R2"), QStringLiteral("Vout"),
                                QStringLiteral("Error"), QStringLiteral("Worst case"),
                                QStringLiteral("Current")});
    m_results->setRootIsDecorated(false);
    m_results->setItemsExpandable(false);
    m_results->setUniformRowHeights(true);
    // Columns size to their contents instead of stretching the last one, so the minimum width set
    // below decides the list's width.
    m_results->header()->setStretchLastSection(false);
    m_results->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_results->setMinimumHeight(m_results->fontMetrics().lineSpacing() * ResultsLines);
    // room for a row of two-part legs without scrolling sideways
    m_results->setItemDelegate(new TFormulaDelegate(m_results));
    // Each sample text is measured as the delegate would show it, plus two digit widths of padding
    // per column, and the widths are summed. That sum becomes the list's minimum width.
    const QFontMetrics metrics = m_results->fontMetrics();
    int width = 0;
    for (const char* const text : LongestRow)
        width += metrics.horizontalAdvance(TFormulaDelegate::Shown(QString::fromUtf8(text)))
            + 2 * metrics.horizontalAdvance(QLatin1Char('0'));
    m_results->setMinimumWidth(width);
    // The filter lets Enter on a selected row choose its R1 part; see eventFilter.
    m_results->installEventFilter(this);

    m_picture = new TDividerPicture(this);
    // Clicking a part in the drawing sends it to the main window through m_choose.
    connect(m_picture, &TDividerPicture::partChosen, this, &TDividerDialog::Choose);

    m_notice = new QLabel(this);
    m_notice->setObjectName(QStringLiteral("DividerSettingsNotice"));
    m_notice->setWordWrap(true);
    // Notices are shown as plain text, so text from the settings is never read as markup.
    m_notice->setTextFormat(Qt::PlainText);
    m_notice->hide();
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("DividerStatus"));
    m_status->setWordWrap(true);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_copy = new QPushButton(QStringLiteral("&Copy"), this);
    m_copy->setObjectName(QStringLiteral("DividerCopy"));
    // Enabled only while an answer row is current; SelectionChanged keeps it in step.
    m_copy->setEnabled(false);
    connect(m_copy, &QPushButton::clicked, this, &TDividerDialog::CopySelected);
    auto* const buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->addButton(m_copy, QDialogButtonBox::ActionRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // the Close button must not take Enter from the fields and the list
    for (QAbstractButton* const button : buttons->buttons())
        if (auto* const push = qobject_cast<QPushButton*>(button)) {
            push->setAutoDefault(false);
            push->setDefault(false);
        }

    // One action serves both widgets. WidgetWithChildrenShortcut makes Ctrl+C copy the selected
    // answer only while focus is in the list or the drawing, leaving the line edits' own copy
    // alone.
    auto* const copy = new QAction(this);
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(copy, &QAction::triggered, this, &TDividerDialog::CopySelected);
    m_results->addAction(copy);
    m_picture->addAction(copy);

    auto* const resultsLabel = new QLabel(QStringLiteral("&Dividers:"), this);
    resultsLabel->setBuddy(m_results);
    auto* const right = new QVBoxLayout;
    right->addWidget(resultsLabel);
    right->addWidget(m_results, 1);
    right->addWidget(m_picture);
    auto* const columns = new QHBoxLayout;
    columns->addLayout(form);
    columns->addLayout(right, 1);
    auto* const layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addWidget(m_notice);
    layout->addWidget(m_status);
    layout->addWidget(buttons);

    // Every input change asks again. Mode changes relabel first, and stock edits pass through
    // StockEdited so the save timer runs as well.
    connect(m_mode, &QComboBox::currentIndexChanged, this, &TDividerDialog::ModeChanged);
    for (QLineEdit* const edit : {m_voltage, m_target, m_low, m_high})
        connect(edit, &QLineEdit::textChanged, this, &TDividerDialog::Ask);
    connect(m_series, &QComboBox::currentIndexChanged, this, &TDividerDialog::Ask);
    connect(m_stock, &QPlainTextEdit::textChanged, this, &TDividerDialog::StockEdited);
    connect(m_legs, &QSpinBox::valueChanged, this, &TDividerDialog::Ask);
    connect(m_all, &QCheckBox::toggled, this, &TDividerDialog::Ask);
    // Moving the current row redraws the picture and updates the Copy button.
    connect(m_results, &QTreeWidget::currentItemChanged, this, &TDividerDialog::SelectionChanged);
}

void TDividerDialog::StockEdited()
{
    // Set while the dialog itself fills in the stock text.
    if (m_filling)
        return;
    Ask();
    // Restarting the timer pushes the save SavePause ms past this edit. For example, edits at 0
    // and 500 ms save at 1300 ms, not at 800.
    m_saveTimer->start();
}

void TDividerDialog::SaveStock()
{
    // Stopping first means a direct call, from hideEvent or a caller, does not leave a second save
    // pending.
    m_saveTimer->stop();
    m_settings->KeepEdited(m_stock->toPlainText(), m_savedStock, *m_notice);
}

void TDividerDialog::hideEvent(QHideEvent* event)
{
    // Closing or hiding before the pause ends still keeps the last edit.
    if (m_saveTimer->isActive())
        SaveStock();
    QDialog::hideEvent(event);
}

void TDividerDialog::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // back at the front: the stock list Find Combination kept meanwhile
    if (event->type() == QEvent::ActivationChange && isActiveWindow()
        && m_settings->TakeNewerList(*m_stock, m_savedStock, m_filling))
        Ask();
}

void TDividerDialog::ModeChanged()
{
    const auto mode = static_cast<TDividerMode>(m_mode->currentIndex());
    // Every mode except Ratio needs a second voltage (Vin or Vref), so that field and its label
    // are enabled only then.
    const bool voltage = mode != TDividerMode::Ratio;
    m_voltage->setEnabled(voltage);
    m_voltageLabel->setEnabled(voltage);
    m_voltageLabel->setText(mode == TDividerMode::Regulator ? QStringLiteral("V&ref:")
                                                            : QStringLiteral("V&in:"));
    m_voltage->setAccessibleName(mode == TDividerMode::Regulator ? QStringLiteral("Vref")
                                                                 : QStringLiteral("Vin"));
    m_targetLabel->setText(voltage ? QStringLiteral("V&out:") : QStringLiteral("&Ratio:"));
    m_target->setAccessibleName(voltage ? QStringLiteral("Vout") : QStringLiteral("Ratio"));
    // In ratio mode the Vout column holds the ratio, so its header follows the mode.
    m_results->headerItem()->setText(ColVout,
                                     voltage ? QStringLiteral("Vout") : QStringLiteral("Ratio"));
    Ask();
}

std::shared_ptr<const TDivider> TDividerDialog::DividerFor(const TDividerParts& parts,
                                                           const QString& stock)
{
    // The TDivider is reused only when every setting it was built from matches. In stock mode the
    // raw stock text is compared, not the parsed entries, so an edit that parses the same still
    // rebuilds.
    const bool same = m_divider && parts.series == m_parts.series
        && parts.legParts == m_parts.legParts && parts.totalLow == m_parts.totalLow
        && parts.totalHigh == m_parts.totalHigh
        && (parts.series != TPartSeries::Stock || stock == m_partsStock);
    if (!same) {
        // A new object is made rather than the old one being changed, since a running search may
        // still hold the previous one through its request.
        m_divider = std::make_shared<const TDivider>(parts);
        m_parts = parts;
        m_partsStock = stock;
    }
    return m_divider;
}

void TDividerDialog::Ask()
{
    // Ask is connected to many signals; it does nothing until the mode box and results list exist.
    if (m_mode == nullptr || m_results == nullptr)
        return;
    // Every call counts as a new question, including ones that end in a problem. That lets
    // SearchFinished tell a stale result from the current one.
    ++m_generation;
    const std::string separator = DecimalSeparator();
    const auto mode = static_cast<TDividerMode>(m_mode->currentIndex());
    const bool stock = m_series->currentData().toInt() == static_cast<int>(TPartSeries::Stock);
    // The stock field is editable only when the Stock list series is chosen.
    m_stock->setEnabled(stock);
    if (m_target->text().trimmed().isEmpty()) {
        // Each problem path clears m_request. Its null divider tells SearchFinished not to launch
        // again.
        m_request = {};
        ShowProblem(mode == TDividerMode::Ratio ? QStringLiteral("Type a ratio, such as 8/33.")
                                                : QStringLiteral("Type the output voltage."));
        return;
    }
    TDividerParts parts;
    parts.series = static_cast<TPartSeries>(m_series->currentData().toInt());
    parts.legParts = m_legs->value();
    // Both fields are joined with a dash and parsed as one range; for example "1K" and "1M" become
    // "1K-1M".
    const TTotalRangeParse range = ReadTotalRange(
        (m_low->text() + QStringLiteral("-") + m_high->text()).toStdString(), separator);
    if (!range.error.empty()) {
        m_request = {};
        ShowProblem(Text(range.error));
        return;
    }
    parts.totalLow = range.lowMilliohms;
    parts.totalHigh = range.highMilliohms;
    // Empty when not in stock mode; DividerFor ignores it then.
    const QString stockText = stock ? m_stock->toPlainText() : QString();
    if (stock) {
        const TStockListParse list = ParseStockList(stockText.toStdString(), separator);
        if (!list.error.empty()) {
            m_request = {};
            ShowProblem(Text(list.error));
            return;
        }
        for (const TStockEntry& entry : list.entries)
            parts.stock.push_back({entry.milliohms, entry.toleranceHundredths, entry.count});
    }
    const TDividerTargetParse target = ReadDividerTarget(
        mode, m_target->text().toStdString(), m_voltage->text().toStdString(), separator);
    if (!target.target) {
        m_request = {};
        ShowProblem(Text(target.error));
        return;
    }
    m_request = {DividerFor(parts, stockText), *target.target, m_all->isChecked()};
    // A divider whose tables could not be built reports why through Error(), and no search is
    // started.
    if (!m_request.divider->Error().empty()) {
        const QString reason = Text(m_request.divider->Error());
        m_request = {};
        ShowProblem(reason);
        return;
    }
    m_status->setText(QStringLiteral("Searching\u2026"));
    // While a search runs, only m_request is updated. SearchFinished picks it up when the running
    // search ends, so at most one search runs at a time.
    if (!m_running)
        Launch();
}

void TDividerDialog::Launch()
{
    m_running = true;
    // Records which question this search answers, for SearchFinished to compare.
    m_launched = m_generation;
    // The worker gets its own copy, since Ask may overwrite m_request on the GUI thread while the
    // search runs.
    const TRequest request = m_request;
    m_watcher->setFuture(QtConcurrent::run([request] {
        return GuardedSearch(
            [&request] { return request.divider->Find(request.target, request.all); });
    }));
}

void TDividerDialog::SearchFinished()
{
    m_running = false;
    // Questions were asked after this search started. For example: launched at generation 1, two
    // more edits make it 3, so this result is dropped and the latest request is searched. If the
    // latest question was a problem, its message is already shown.
    if (m_launched != m_generation) {
        if (m_request.divider)
            Launch();
        return;
    }
    ShowAnswers(m_watcher->result());
}

void TDividerDialog::ShowProblem(const QString& reason)
{
    // Clears the rows and m_answers together so no row's stored index points at a dropped answer.
    m_results->clear();
    m_answers.clear();
    m_picture->Clear();
    m_copy->setEnabled(false);
    m_status->setText(reason);
    emit resultsShown();
}

void TDividerDialog::ShowAnswers(const TDividerResult& result)
{
    m_results->clear();
    m_answers.clear();
    m_picture->Clear();
    // The search itself can report an error, which is shown like any input problem.
    if (!result.error.empty()) {
        ShowProblem(Text(result.error));
        return;
    }
    const std::string separator = DecimalSeparator();
    QTreeWidgetItem* first = nullptr;
    for (int shape = 0; shape < DividerShapeCount; ++shape) {
        const auto index = static_cast<std::size_t>(shape);
        // A shape appears only if it has answers or is flagged as no nearer than fewer parts.
        if (result.byShape[index].empty() && !result.noneNearer[index])
            continue;
        auto* const heading = new QTreeWidgetItem(m_results);
        heading->setText(ColR1, Text(DividerShapeName(shape)) + QStringLiteral(" parts"));
        // Enabled but not selectable, and without AnswerRole, so a heading never becomes the
        // selected answer.
        heading->setFlags(Qt::ItemIsEnabled);
        heading->setFirstColumnSpanned(true);
        QFont bold = heading->font(ColR1);
        bold.setBold(true);
        heading->setFont(ColR1, bold);
        if (result.noneNearer[index])
            heading->setText(
                ColR1, heading->text(ColR1) + QStringLiteral(": none nearer than fewer parts"));
        for (const TDividerAnswer& answer : result.byShape[index]) {
            auto* const item = new QTreeWidgetItem(m_results);
            // The index is taken before push_back below, so it is this answer's position in
            // m_answers.
            item->setData(ColR1, AnswerRole, static_cast<int>(m_answers.size()));
            item->setText(ColR1, Text(LegFormula(answer.r1, separator)));
            item->setText(ColR2, Text(LegFormula(answer.r2, separator)));
            item->setText(ColError, Text(DividerErrorText(answer.error, separator)));
            if (answer.vout) {
                item->setText(ColVout, Volts(*answer.vout));
                item->setText(ColWorst,
                              Volts(*answer.voutLow) + QStringLiteral(" \u2013 ")
                                  + Volts(*answer.voutHigh));
                item->setText(ColCurrent, Text(QuantityText(*answer.current, "A", separator)));
            } else {
                // Ratio mode: the ratio goes in the Vout column to four significant digits (8/33
                // shows as 0.2424). Worst case and Current stay blank.
                item->setText(ColVout, QString::number(ToDouble(answer.ratio), 'g', 4));
            }
            // Screen readers read the whole answer from the first cell instead of column by
            // column.
            item->setData(ColR1, Qt::AccessibleTextRole,
                          Text(DividerAccessibleText(answer, separator)));
            m_answers.push_back(answer);
            if (first == nullptr)
                first = item;
        }
    }
    m_status->setText(m_answers.empty() ? QStringLiteral("No divider found.")
                                        : QStringLiteral("%1 dividers.").arg(m_answers.size()));
    // Making the first answer current fires SelectionChanged, which draws it and enables Copy.
    if (first != nullptr)
        m_results->setCurrentItem(first);
    emit resultsShown();
}

const TDividerAnswer* TDividerDialog::SelectedAnswer() const
{
    const QTreeWidgetItem* const item = m_results->currentItem();
    if (item == nullptr)
        return nullptr;
    // Rows without the role, such as headings, and indexes outside m_answers give null.
    const QVariant index = item->data(ColR1, AnswerRole);
    if (!index.isValid() || index.toInt() < 0
        || index.toInt() >= static_cast<int>(m_answers.size()))
        return nullptr;
    return &m_answers[static_cast<std::size_t>(index.toInt())];
}

void TDividerDialog::SelectionChanged()
{
    const TDividerAnswer* const answer = SelectedAnswer();
    m_copy->setEnabled(answer != nullptr);
    // A heading row or no row clears the drawing and disables Copy.
    if (answer == nullptr) {
        m_picture->Clear();
        return;
    }
    m_picture->SetAnswer(*answer, Text(DividerAccessibleText(*answer, DecimalSeparator())));
}

QString TDividerDialog::SelectedLine() const
{
    const TDividerAnswer* const answer = SelectedAnswer();
    // Empty when nothing is selected, which CopySelected then skips, leaving the clipboard as it
    // was.
    return answer == nullptr ? QString() : Text(DividerAnswerLine(*answer, DecimalSeparator()));
}

void TDividerDialog::CopySelected()
{
    const QString line = SelectedLine();
    if (!line.isEmpty())
        QGuiApplication::clipboard()->setText(line);
}

void TDividerDialog::Choose(long long milliohms, int toleranceHundredths)
{
    // An empty reply means the main window took the part; otherwise the reply is the reason, shown
    // as the status.
    const QString refused = m_choose(milliohms, toleranceHundredths);
    m_status->setText(refused.isEmpty()
                          ? QStringLiteral("%1 \u03A9 is shown in the window.")
                                .arg(Text(PartValueText(milliohms, DecimalSeparator())))
                          : refused);
}

void TDividerDialog::FocusFirstNumber()
{
    // In ratio mode the voltage field is disabled, so the ratio field comes first.
    QLineEdit* const first = m_voltage->isEnabled() ? m_voltage : m_target;
    first->selectAll();
    first->setFocus();
}

bool TDividerDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_results && event->type() == QEvent::KeyPress) {
        const auto* const key = static_cast<QKeyEvent*>(event);
        // Enter on an answer row sends R1's first part to the main window. Returning true keeps
        // the key from reaching the dialog.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && SelectedAnswer() != nullptr) {
            const TDividerPart& part = SelectedAnswer()->r1.parts.front();
            Choose(part.milliohms, part.toleranceHundredths);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FindDivider(TValueForm& form)
{
    QWidget* const window = form.FormWidget();
    // Only a dialog that is a direct child of this window is reused, so each window has at most
    // one made through this command.
    auto* dialog = window->findChild<TDividerDialog*>(QString(), Qt::FindDirectChildrenOnly);
    if (dialog == nullptr) {
        dialog = new TDividerDialog(
            window, [&form](long long milliohms, int toleranceHundredths) -> QString {
                // The bands are built with a third digit band only when the current entry already
                // shows one.
                const bool thirdBand = form.CurrentEntry().bands.c3 != clNone;
                const std::optional<TValueBands> bands = BandsForValue(milliohms, -3, thirdBand);
                if (!bands)
                    return QStringLiteral("The bands cannot show this part.");
                TValueEntry entry{*bands, TolerancePositionOf(toleranceHundredths), std::nullopt};
                // Even bands that were found can be refused by the form; that case reports the
                // same reason.
                if (!form.SetValueEntry(entry))
                    return QStringLiteral("The bands cannot show this part.");
                return {};
            });
        QObject::connect(dialog, &QDialog::finished, window,
                         [window] { window->activateWindow(); });
        // Sized only when first made, so later openings keep whatever size the user gave it.
        dialog->adjustSize();
    }
    // Opened again while open, it keeps the field the user was in.
    const bool opening = !dialog->isVisible();
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    if (opening)
        dialog->FocusFirstNumber();
}

}  // namespace veskarn
