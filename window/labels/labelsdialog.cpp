// SPDX-License-Identifier: MIT
#include "window/labels/labelsdialog.h"

#include <string>

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>

#include "frontshared/decimalseparator.h"
#include "model/labels/labelcontent.h"
#include "model/labels/sheetoptions.h"
#include "model/readers/resistanceread.h"
#include "window/labels/labelpreview.h"
#include "window/search/stocklist.h"
#include "window/valueform.h"

namespace veskarn {

namespace {

// The source box lists these in this order, so index 0 is the stock list; the stock field's edited
// handler relies on that. Each item's data is the series as an int, which Update casts back.
constexpr std::array SourceChoices{TPartSeries::Stock, TPartSeries::E3,  TPartSeries::E6,
                                   TPartSeries::E12,   TPartSeries::E24, TPartSeries::E48,
                                   TPartSeries::E96,   TPartSeries::E192};
// Presets carry their index (0 and up) as data, so -1 can never clash with one; only this value
// stops SheetChosen and Update from indexing SheetPresets.
constexpr int CustomSheet = -1;  // the sheet box's data for a sheet set by numbers
// The stock field's height in text lines: lineSpacing times this, plus both frame widths and 8
// pixels.
constexpr int StockLines = 3;

// The custom sheet's fields as typed, in a settings file of their own, so
// that the stock list's file holds the list alone.
const QString LabelsOrganisation = QStringLiteral("veskarn");
const QString LabelsApplication = QStringLiteral("labels");
// These four arrays share one index with m_sheetFields: page, grid, label, pitch, margins, corner.
constexpr std::array<const char*, 6> FieldKeys{"custom/page",  "custom/grid",    "custom/label",
                                               "custom/pitch", "custom/margins", "custom/corner"};
// The accessible names come from these captions with the '&' removed and the last character (the
// colon) chopped, so "P&age:" becomes "Page".
constexpr std::array<const char*, 6> FieldCaptions{
    "P&age:", "&Grid:", "La&bel:", "P&itch:", "&Margins:", "Co&rners:"};
constexpr std::array<const char*, 6> FieldNames{"LabelsPage",  "LabelsGrid",    "LabelsLabel",
                                                "LabelsPitch", "LabelsMargins", "LabelsCorner"};
constexpr std::array<const char*, 6> FieldExamples{
    "A4, Letter or 210x297mm", "3x11", "64x24.3mm", "66x24.3mm", "7.2x14.5mm", "1.5mm"};

// A new QSettings for each call, in user scope and native format, kept apart from the stock list's
// file.
QSettings LabelSettings()
{
    return {QSettings::NativeFormat, QSettings::UserScope, LabelsOrganisation, LabelsApplication};
}

QString Text(const std::string& text)
{
    // Passes the length explicitly, so the conversion does not depend on a terminating null.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A length as the fields write it: millimetres, with no more decimals than
// it has.
QString Millimetres(TLength length)
{
    // The whole millimetres come from integer division; the remainder is padded to four digits and
    // its trailing zeros trimmed, so a remainder of 300 becomes "0300", then "03", and the text
    // ends ".03".
    QString text = QString::number(length / LengthPerMm);
    if (const TLength rest = length % LengthPerMm; rest != 0) {
        QString decimals = QStringLiteral("%1").arg(rest, 4, 10, QLatin1Char('0'));
        while (decimals.endsWith(QLatin1Char('0')))
            decimals.chop(1);
        text += QLatin1Char('.') + decimals;
    }
    return text;
}

QString Pair(TLength first, TLength second)
{
    // The unit is written once, after both numbers, as in the field examples "64x24.3mm".
    return Millimetres(first) + QLatin1Char('x') + Millimetres(second) + QStringLiteral("mm");
}

}  // namespace

// Binds m_list to the stock list TStockList::Of finds for the parent, so this dialog and the
// search dialogs share one list. CreateControls must run first, since every later step reads its
// widgets; SheetChosen, called last, runs Update and so gives the first preview.
TLabelsDialog::TLabelsDialog(QWidget* parent)
    : QDialog(parent)
    , m_list(TStockList::Of(parent))
{
    setObjectName(QStringLiteral("LabelsDialog"));
    setWindowTitle(QStringLiteral("Print Labels"));
    CreateControls();
    // The settings are read here, when the dialog is first wanted.
    m_filling = true;
    QSettings custom = LabelSettings();
    // The six fields are filled in the same order as FieldKeys, under m_filling so that no change
    // made here starts an Update before the controls are all set.
    for (std::size_t i = 0; i < m_sheetFields.size(); ++i)
        m_sheetFields[i]->setText(custom.value(QLatin1String(FieldKeys[i])).toString());
    m_filling = false;
    ShowNotice();
    SheetChosen();
}

TLabelsDialog::~TLabelsDialog() = default;

void TLabelsDialog::CreateControls()
{
    m_source = new QComboBox(this);
    m_source->setObjectName(QStringLiteral("LabelsSource"));
    m_source->setAccessibleName(QStringLiteral("Values"));
    for (const TPartSeries series : SourceChoices) {
        const std::string_view name = PartSeriesName(series);
        m_source->addItem(series == TPartSeries::Stock ? QStringLiteral("Stock list")
                                                       : Text(std::string(name)),
                          static_cast<int>(series));
    }
    m_stock = new TStockField(m_list, this);
    m_stock->setObjectName(QStringLiteral("LabelsStock"));
    m_stock->setTabChangesFocus(true);
    m_stock->setPlaceholderText(QStringLiteral("e.g. 10, 22, 47, 100, 220, 470, 1k, 2k2, 4k7 1%"));
    // With three lines, the field is three line spacings tall plus its two frames and 8 pixels of
    // room.
    m_stock->setFixedHeight(m_stock->fontMetrics().lineSpacing() * StockLines
                            + 2 * m_stock->frameWidth() + 8);
    m_stock->setAccessibleName(QStringLiteral("Stock list"));
    // The range fields start at 10 to 1M; they are read only when a series, not the stock list, is
    // the source.
    m_low = new QLineEdit(QStringLiteral("10"), this);
    m_low->setObjectName(QStringLiteral("LabelsLow"));
    m_low->setAccessibleName(QStringLiteral("Smallest value"));
    m_high = new QLineEdit(QStringLiteral("1M"), this);
    m_high->setObjectName(QStringLiteral("LabelsHigh"));
    m_high->setAccessibleName(QStringLiteral("Largest value"));
    m_notice = new QLabel(this);
    m_notice->setWordWrap(true);

    m_sheet = new QComboBox(this);
    m_sheet->setObjectName(QStringLiteral("LabelsSheet"));
    // Each preset's item data is its index in SheetPresets, and its caption is the name with the
    // columns × rows.
    for (std::size_t i = 0; i < SheetPresets().size(); ++i) {
        const TSheet& sheet = SheetPresets()[i];
        m_sheet->addItem(QStringLiteral("%1 (%2 \u00D7 %3)")
                             .arg(Text(sheet.name))
                             .arg(sheet.columns)
                             .arg(sheet.rows),
                         static_cast<int>(i));
    }
    m_sheet->addItem(QStringLiteral("Custom sheet"), CustomSheet);
    m_sheet->setAccessibleName(QStringLiteral("Sheet"));
    for (std::size_t i = 0; i < m_sheetFields.size(); ++i) {
        m_sheetFields[i] = new QLineEdit(this);
        m_sheetFields[i]->setObjectName(QLatin1String(FieldNames[i]));
        m_sheetFields[i]->setPlaceholderText(QLatin1String(FieldExamples[i]));
        m_sheetFields[i]->setMaxLength(40);
        // "P&age:" loses its '&' and then its colon, giving "Page".
        m_sheetFields[i]->setAccessibleName(
            QString::fromLatin1(FieldCaptions[i]).remove(QLatin1Char('&')).chopped(1));
    }
    // Its range is set in Update, once the sheet is known, from the number of labels per sheet.
    m_start = new QSpinBox(this);
    m_start->setObjectName(QStringLiteral("LabelsStart"));
    m_start->setAccessibleName(QStringLiteral("Start at label"));
    m_folded = new QCheckBox(QStringLiteral("Fol&ded over a bag: a second copy upside down"), this);
    m_outlines = new QCheckBox(QStringLiteral("Outli&nes, for plain paper"), this);
    m_sorted = new QCheckBox(QStringLiteral("Sorted by val&ue"), this);

    m_preview = new TLabelPreview(this);
    m_preview->setObjectName(QStringLiteral("LabelsPreview"));
    m_preview->setAccessibleName(QStringLiteral("Preview"));
    m_page = new QSpinBox(this);
    m_page->setAccessibleName(QStringLiteral("Page shown"));
    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("LabelsSummary"));
    m_summary->setWordWrap(true);

    // Close emits rejected, which is connected to reject below; Save and Print are action buttons
    // with slots of their own.
    auto* const buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    m_save = buttons->addButton(QStringLiteral("&Save PDF\u2026"), QDialogButtonBox::ActionRole);
    m_save->setObjectName(QStringLiteral("LabelsSave"));
    m_printButton =
        buttons->addButton(QStringLiteral("&Print\u2026"), QDialogButtonBox::ActionRole);
    m_printButton->setToolTip(
        QStringLiteral("Opens the sheets in the desktop's PDF viewer, to print at actual size."));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_save, &QPushButton::clicked, this, &TLabelsDialog::SavePdf);
    connect(m_printButton, &QPushButton::clicked, this, &TLabelsDialog::OpenToPrint);

    auto* const source = new QFormLayout;
    auto* const sourceLabel = new QLabel(QStringLiteral("&Values:"), this);
    sourceLabel->setBuddy(m_source);
    source->addRow(sourceLabel, m_source);
    auto* const stockLabel = new QLabel(QStringLiteral("S&tock list:"), this);
    stockLabel->setBuddy(m_stock);
    source->addRow(stockLabel, m_stock);
    // The From label heads the form row; the "to" label sits between the two fields, and both
    // labels are buddies for keyboard access.
    auto* const range = new QHBoxLayout;
    auto* const lowLabel = new QLabel(QStringLiteral("&From:"), this);
    lowLabel->setBuddy(m_low);
    range->addWidget(m_low);
    auto* const highLabel = new QLabel(QStringLiteral("t&o"), this);
    highLabel->setBuddy(m_high);
    range->addWidget(highLabel);
    range->addWidget(m_high);
    source->addRow(lowLabel, range);
    source->addRow(nullptr, m_notice);
    auto* const sheetLabel = new QLabel(QStringLiteral("S&heet:"), this);
    sheetLabel->setBuddy(m_sheet);
    source->addRow(sheetLabel, m_sheet);
    for (std::size_t i = 0; i < m_sheetFields.size(); ++i) {
        auto* const label = new QLabel(QLatin1String(FieldCaptions[i]), this);
        label->setBuddy(m_sheetFields[i]);
        source->addRow(label, m_sheetFields[i]);
    }
    auto* const startLabel = new QLabel(QStringLiteral("Start at &label:"), this);
    startLabel->setBuddy(m_start);
    source->addRow(startLabel, m_start);
    source->addRow(nullptr, m_folded);
    source->addRow(nullptr, m_outlines);
    source->addRow(nullptr, m_sorted);

    auto* const pageRow = new QHBoxLayout;
    auto* const pageLabel = new QLabel(QStringLiteral("Pag&e:"), this);
    pageLabel->setBuddy(m_page);
    pageRow->addWidget(pageLabel);
    pageRow->addWidget(m_page);
    pageRow->addStretch();
    auto* const previewColumn = new QVBoxLayout;
    previewColumn->addWidget(m_preview, 1);
    previewColumn->addLayout(pageRow);
    previewColumn->addWidget(m_summary);

    auto* const columns = new QHBoxLayout;
    columns->addLayout(source);
    columns->addLayout(previewColumn, 1);
    auto* const layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(buttons);

    // Skipped while m_filling is set, so a range or text the code sets itself during an Update
    // does not start a second, nested Update.
    const auto update = [this] {
        if (!m_filling)
            Update();
    };
    connect(m_source, &QComboBox::currentIndexChanged, this, update);
    connect(m_stock, &TStockField::edited, this, [this] {
        // typing a list means the list
        m_source->setCurrentIndex(0);
        Update();
    });
    connect(m_stock, &TStockField::refused, this, [this](const QString& reason) {
        // The refusal uses the same label as the list's notice; the next ShowNotice replaces it.
        m_notice->setText(reason);
        m_notice->setVisible(true);
    });
    connect(&m_list, &TStockList::changed, this, [this] {
        // an edit in a search dialog is this dialog's list too
        ShowNotice();
        // While the stock field has focus, its own edited signal already drives Update.
        if (!m_stock->hasFocus())
            Update();
    });
    connect(m_low, &QLineEdit::textChanged, this, update);
    connect(m_high, &QLineEdit::textChanged, this, update);
    connect(m_sheet, &QComboBox::currentIndexChanged, this, &TLabelsDialog::SheetChosen);
    for (QLineEdit* const field : m_sheetFields) {
        // textEdited fires only on user edits, never on setText, so the preset text SheetChosen
        // writes is not saved here; SaveCustomSheet also does nothing unless the custom sheet is
        // chosen.
        connect(field, &QLineEdit::textEdited, this, [this] {
            SaveCustomSheet();
            Update();
        });
    }
    connect(m_start, &QSpinBox::valueChanged, this, update);
    for (QCheckBox* const box : {m_folded, m_outlines, m_sorted})
        connect(box, &QCheckBox::toggled, this, update);
    connect(m_page, &QSpinBox::valueChanged, this,
            [this](int page) { m_preview->ShowPage(Print(), page - 1); });
}

void TLabelsDialog::ShowNotice()
{
    m_notice->setText(m_list.Notice());
    // The label is hidden when the list has no notice, so the form takes no empty row.
    m_notice->setVisible(!m_list.Notice().isEmpty());
}

void TLabelsDialog::SheetChosen()
{
    const int index = m_sheet->currentData().toInt();
    const bool custom = index == CustomSheet;
    // Preset numbers show read-only; only the custom sheet takes typing.
    for (QLineEdit* const field : m_sheetFields)
        field->setReadOnly(!custom);
    if (!custom) {
        // the preset's numbers, to read and to start a sheet of one's own from
        const TSheet& sheet = SheetPresets()[static_cast<std::size_t>(index)];
        m_filling = true;
        m_sheetFields[0]->setText(Pair(sheet.pageWidth, sheet.pageHeight));
        m_sheetFields[1]->setText(QStringLiteral("%1x%2").arg(sheet.columns).arg(sheet.rows));
        m_sheetFields[2]->setText(Pair(sheet.labelWidth, sheet.labelHeight));
        m_sheetFields[3]->setText(Pair(sheet.pitchX, sheet.pitchY));
        m_sheetFields[4]->setText(Pair(sheet.left, sheet.top));
        m_sheetFields[5]->setText(Millimetres(sheet.cornerRadius) + QStringLiteral("mm"));
        m_filling = false;
    } else {
        QSettings settings = LabelSettings();
        // Only the page key is checked; an empty page key counts as a custom sheet never saved.
        const QString kept = settings.value(QLatin1String(FieldKeys[0])).toString();
        // a custom sheet never set starts from the preset shown last
        if (!kept.isEmpty()) {
            m_filling = true;
            for (std::size_t i = 0; i < m_sheetFields.size(); ++i)
                m_sheetFields[i]->setText(settings.value(QLatin1String(FieldKeys[i])).toString());
            m_filling = false;
        } else {
            // The fields still hold the last preset shown, so this writes those numbers as the
            // custom sheet's starting point.
            SaveCustomSheet();
        }
    }
    Update();
}

void TLabelsDialog::SaveCustomSheet() const
{
    // A preset's numbers are never written over the custom ones.
    if (m_sheet->currentData().toInt() != CustomSheet)
        return;
    // as typed, also where it does not read: nothing typed is lost
    QSettings settings = LabelSettings();
    for (std::size_t i = 0; i < m_sheetFields.size(); ++i)
        settings.setValue(QLatin1String(FieldKeys[i]), m_sheetFields[i]->text());
}

void TLabelsDialog::ShowProblem(const QString& problem)
{
    // With m_print empty, Print() returns null and Save and Print have nothing to write, so the
    // buttons are disabled to match.
    m_print.reset();
    m_summary->setText(problem);
    // Summary() reads this description, so it reports the problem as well.
    m_preview->setAccessibleDescription(problem);
    m_preview->ShowPage(nullptr, 0);
    m_page->setRange(0, 0);
    m_page->setEnabled(false);
    m_save->setEnabled(false);
    m_printButton->setEnabled(false);
}

// Each step can fail through ShowProblem and return: first the sheet, then the start range, then
// the values, then each label's content. Only a print whose every label passes replaces m_print.
void TLabelsDialog::Update()
{
    // The same separator is used both to read the range and to write the values on the labels.
    const std::string separator = DecimalSeparator();
    const auto series = static_cast<TPartSeries>(m_source->currentData().toInt());
    const bool stock = series == TPartSeries::Stock;
    m_low->setEnabled(!stock);
    m_high->setEnabled(!stock);

    // the sheet first: the start's range follows it
    std::optional<TSheet> sheet;
    const int index = m_sheet->currentData().toInt();
    if (index != CustomSheet) {
        sheet = SheetPresets()[static_cast<std::size_t>(index)];
    } else {
        std::array<std::string, 6> texts;
        for (std::size_t i = 0; i < texts.size(); ++i)
            texts[i] = m_sheetFields[i]->text().toStdString();
        // An empty field is passed as not given, not as an empty text.
        const auto given = [&texts](std::size_t i) -> std::optional<std::string_view> {
            if (texts[i].empty())
                return std::nullopt;
            return texts[i];
        };
        const TSheetRead read =
            ReadSheet(std::nullopt, {given(0), given(1), given(2), given(3), given(4), given(5)});
        if (!read.sheet) {
            ShowProblem(Text(read.error));
            return;
        }
        sheet = read.sheet;
    }
    m_filling = true;
    // setRange can clamp the current value and emit valueChanged; m_filling keeps that from
    // starting an Update inside this one.
    m_start->setRange(1, LabelsPerSheet(*sheet));
    m_filling = false;

    std::vector<TLabelValue> values;
    if (stock) {
        const TStockListParse parse = m_list.Read();
        if (!parse.error.empty()) {
            ShowProblem(QStringLiteral("Stock list: %1").arg(Text(parse.error)));
            return;
        }
        // The stock list is read again on each Update, so edits made in a search dialog show here
        // too.
        values = LabelsFromStock(parse.entries);
    } else {
        const TRangeRead range =
            ReadRange(m_low->text().toStdString(), m_high->text().toStdString(), separator);
        if (!range.error.empty()) {
            ShowProblem(QStringLiteral("Range: %1").arg(Text(range.error)));
            return;
        }
        TLabelValues listed = LabelsFromSeries(series, range.lowMilliohms, range.highMilliohms);
        if (!listed.error.empty()) {
            ShowProblem(Text(listed.error));
            return;
        }
        values = std::move(listed.values);
    }
    if (values.empty()) {
        ShowProblem(QStringLiteral("No values: the range holds none of the series."));
        return;
    }
    // Sorting happens before the labels are built, so it sets both their order and the pages they
    // fall on.
    if (m_sorted->isChecked())
        SortByValue(values);
    TLabelPrint print;
    print.sheet = *sheet;
    // The start counts labels from 1, within the range set from the sheet above.
    print.start = m_start->value();
    print.folded = m_folded->isChecked();
    print.outlines = m_outlines->isChecked();
    for (const TLabelValue& value : values) {
        const std::optional<TLabelContent> content = LabelContent(value, separator);
        // The first value no label can show stops the whole print, and its problem is named.
        if (!content) {
            ShowProblem(
                QStringLiteral("No label can show %1").arg(Text(LabelProblem(value, separator))));
            return;
        }
        print.labels.push_back(*content);
    }
    m_print = std::move(print);
    const int pages = PrintPageCount(*m_print);
    const QString summary =
        Text(LabelSummary(static_cast<int>(m_print->labels.size()), pages, m_print->start));
    m_summary->setText(summary + QLatin1Char('.'));
    m_preview->setAccessibleDescription(summary);
    m_filling = true;
    // Clamps the page shown: if page 3 was shown and the print now has 2 pages, the spin box moves
    // to 2.
    m_page->setRange(1, pages);
    m_filling = false;
    // Paging is disabled when the print has only one page.
    m_page->setEnabled(pages > 1);
    m_save->setEnabled(true);
    m_printButton->setEnabled(true);
    // The spin box's value is 1-based; the preview wants the page from 0.
    m_preview->ShowPage(Print(), m_page->value() - 1);
}

QString TLabelsDialog::Summary() const
{
    // This holds the last summary or problem, whichever Update or ShowProblem set most recently.
    return m_preview->accessibleDescription();
}

void TLabelsDialog::SavePdf()
{
    if (!m_print)
        return;
    const QString name = QFileDialog::getSaveFileName(
        this, QStringLiteral("Save Labels"), QDir::home().filePath(QStringLiteral("labels.pdf")),
        QStringLiteral("PDF (*.pdf)"));
    // An empty name means the file dialog was cancelled.
    if (name.isEmpty())
        return;
    // An empty result means the PDF was written; either way the outcome replaces the summary line.
    const QString error = WriteLabelPdf(name, *m_print);
    m_summary->setText(
        error.isEmpty() ? QStringLiteral("Saved %1.").arg(QDir::toNativeSeparators(name)) : error);
}

void TLabelsDialog::OpenToPrint()
{
    if (!m_print)
        return;
    // The desktop's viewer prints it: Qt's own print support would load with
    // the program, at every start.
    const QString name = QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
                             .filePath(QStringLiteral("veskarn-labels.pdf"));
    const QString error = WriteLabelPdf(name, *m_print);
    if (!error.isEmpty()) {
        m_summary->setText(error);
        return;
    }
    // openUrl reports whether the desktop could open the file; if not, the message gives the path
    // so the file can be opened by hand.
    const bool opened = QDesktopServices::openUrl(QUrl::fromLocalFile(name));
    m_summary->setText(opened ? QStringLiteral("Opened in the PDF viewer: print at actual size.")
                              : QStringLiteral("No PDF viewer opened %1.").arg(name));
}

void PrintLabels(TValueForm& form)
{
    QWidget* const window = form.FormWidget();
    // Only a direct child of the form's window is reused, so there is at most one dialog per
    // window, and it keeps its settings between opens.
    auto* dialog = window->findChild<TLabelsDialog*>(QString(), Qt::FindDirectChildrenOnly);
    if (dialog == nullptr) {
        dialog = new TLabelsDialog(window);
        // When the dialog closes, the form's window gets focus back.
        QObject::connect(dialog, &QDialog::finished, window,
                         [window] { window->activateWindow(); });
        // Sized only when created, so a dialog the user has resized keeps its size.
        dialog->adjustSize();
    }
    // show, not exec: the dialog stays open beside the form. raise and activateWindow bring an
    // existing dialog to the front.
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

}  // namespace veskarn
