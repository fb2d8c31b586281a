// SPDX-License-Identifier: MIT
#include "window/search/dividerdialog.h"

#include <array>
#include <optional>
#include <string>
#include <utility>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include "frontshared/decimalseparator.h"
#include "model/colourcode/bandkinds.h"
#include "model/combine/guardedsearch.h"
#include "model/combine/presenter.h"
#include "model/readers/dividerinput.h"
#include "model/readers/stocklist.h"
#include "model/readers/valueentry.h"
#include "model/series/eseries.h"
#include "window/search/dividerpicture.h"
#include "window/search/showpart.h"
#include "window/search/stocklist.h"
#include "window/valueform.h"

namespace veskarn {

namespace {

enum TColumn { ColR1, ColR2, ColVout, ColError, ColWorst, ColCurrent, ColumnCount };

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

QString Volts(const TDividerRational& value)
{
    return Text(QuantityText(value, "V", DecimalSeparator()));
}

}  // namespace

// ---------------------------------------------------------------------------
// The dialog

TDividerDialog::TDividerDialog(QWidget* window, TShowPart show)
    : TSearchDialog(window, std::move(show),
                    {QStringLiteral("R1"), QStringLiteral("R2"), QStringLiteral("Vout"),
                     QStringLiteral("Error"), QStringLiteral("Worst case"),
                     QStringLiteral("Current")})
{
    setObjectName(QStringLiteral("DividerDialog"));
    setWindowTitle(QStringLiteral("Find Divider"));
    setAccessibleName(QStringLiteral("Find Divider"));
    CreateControls();
    ModeChanged();
}

TDividerDialog::~TDividerDialog() = default;

void TDividerDialog::CreateControls()
{
    m_mode = new QComboBox(this);
    m_mode->setObjectName(QStringLiteral("DividerMode"));
    m_mode->addItem(QStringLiteral("Ratio Vout / Vin"));
    m_mode->addItem(QStringLiteral("Vin and Vout"));
    m_mode->addItem(QStringLiteral("Regulator: Vref and Vout"));
    m_mode->setAccessibleName(QStringLiteral("Mode"));
    auto* const modeLabel = new QLabel(QStringLiteral("&Mode:"), this);
    modeLabel->setBuddy(m_mode);

    m_voltage = new QLineEdit(this);
    m_voltage->setObjectName(QStringLiteral("DividerVoltage"));
    m_voltage->setMaxLength(40);
    m_voltageLabel = new QLabel(QStringLiteral("V&in:"), this);
    m_voltageLabel->setBuddy(m_voltage);

    m_target = new QLineEdit(this);
    m_target->setObjectName(QStringLiteral("DividerTarget"));
    m_target->setMaxLength(40);
    m_targetLabel = new QLabel(QStringLiteral("&Ratio:"), this);
    m_targetLabel->setBuddy(m_target);

    m_legs = new QSpinBox(this);
    m_legs->setObjectName(QStringLiteral("DividerLegs"));
    m_legs->setRange(1, 2);
    m_legs->setValue(2);
    m_legs->setAccessibleName(QStringLiteral("Parts per leg"));
    auto* const legsLabel = new QLabel(QStringLiteral("Parts per l&eg:"), this);
    legsLabel->setBuddy(m_legs);

    m_low = new QLineEdit(QStringLiteral("1K"), this);
    m_low->setObjectName(QStringLiteral("DividerLow"));
    m_low->setAccessibleName(QStringLiteral("Lowest total R1 + R2"));
    m_high = new QLineEdit(QStringLiteral("1M"), this);
    m_high->setObjectName(QStringLiteral("DividerHigh"));
    m_high->setAccessibleName(QStringLiteral("Highest total R1 + R2"));
    for (QLineEdit* const edit : {m_low, m_high})
        edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0")) * 10);
    auto* const range = new QHBoxLayout;
    range->addWidget(m_low);
    range->addWidget(new QLabel(QStringLiteral("to"), this));
    range->addWidget(m_high);
    range->addStretch();
    auto* const rangeLabel = new QLabel(QStringLiteral("&Total R1 + R2:"), this);
    rangeLabel->setBuddy(m_low);

    m_all = new QCheckBox(QStringLiteral("Sho&w every leg shape"), this);
    m_all->setObjectName(QStringLiteral("DividerAll"));

    QFormLayout* const form = Form();
    form->addRow(modeLabel, m_mode);
    form->addRow(m_voltageLabel, m_voltage);
    form->addRow(m_targetLabel, m_target);
    AddSeriesRows();
    form->addRow(legsLabel, m_legs);
    form->addRow(rangeLabel, range);
    form->addRow(nullptr, m_all);

    m_picture = new TDividerPicture(this);
    SetDrawing(m_picture,
               QStringLiteral("&Divider (Enter or a click shows a part in the main window):"));
    connect(m_picture, &TDividerPicture::partChosen, this, &TDividerDialog::ShowPart);

    connect(m_mode, &QComboBox::currentIndexChanged, this, &TDividerDialog::ModeChanged);
    for (QLineEdit* const edit : {m_voltage, m_target, m_low, m_high})
        connect(edit, &QLineEdit::textChanged, this, &TDividerDialog::InputChanged);
    connect(m_legs, &QSpinBox::valueChanged, this, &TDividerDialog::InputChanged);
    connect(m_all, &QCheckBox::toggled, this, &TDividerDialog::InputChanged);
}

void TDividerDialog::ModeChanged()
{
    const auto mode = static_cast<TDividerMode>(m_mode->currentIndex());
    const bool voltage = mode != TDividerMode::Ratio;
    m_voltage->setEnabled(voltage);
    m_voltageLabel->setEnabled(voltage);
    m_voltageLabel->setText(mode == TDividerMode::Regulator ? QStringLiteral("V&ref:")
                                                            : QStringLiteral("V&in:"));
    m_voltage->setAccessibleName(mode == TDividerMode::Regulator ? QStringLiteral("Vref")
                                                                 : QStringLiteral("Vin"));
    m_targetLabel->setText(voltage ? QStringLiteral("V&out:") : QStringLiteral("&Ratio:"));
    m_target->setAccessibleName(voltage ? QStringLiteral("Vout") : QStringLiteral("Ratio"));
    Answers()->SetHeading(2, voltage ? QStringLiteral("Vout") : QStringLiteral("Ratio"));
    InputChanged();
}

void TDividerDialog::Start(TPartSeries series)
{
    if (!SeriesChosen() && Series() != TPartSeries::Stock)
        SetSeries(series);
    InputChanged();
}

std::shared_ptr<const TDivider> TDividerDialog::DividerFor(const TDividerParts& parts,
                                                           const QString& stock)
{
    const bool same = m_divider && parts.series == m_parts.series
        && parts.legParts == m_parts.legParts && parts.totalLow == m_parts.totalLow
        && parts.totalHigh == m_parts.totalHigh
        && (parts.series != TPartSeries::Stock || stock == m_partsStock);
    if (!same) {
        m_divider = std::make_shared<const TDivider>(parts);
        m_parts = parts;
        m_partsStock = stock;
    }
    return m_divider;
}

void TDividerDialog::Ask()
{
    if (m_picture == nullptr)
        return;
    const std::string separator = DecimalSeparator();
    const auto mode = static_cast<TDividerMode>(m_mode->currentIndex());
    if (m_target->text().trimmed().isEmpty()) {
        ShowProblem(mode == TDividerMode::Ratio ? QStringLiteral("Type a ratio, such as 8/33.")
                                                : QStringLiteral("Type the output voltage."));
        return;
    }
    TDividerParts parts;
    parts.series = Series();
    parts.legParts = m_legs->value();
    const TTotalRangeParse range = ReadTotalRange(
        (m_low->text() + QStringLiteral("-") + m_high->text()).toStdString(), separator);
    if (!range.error.empty()) {
        ShowProblem(QStringLiteral("Total R1 + R2: %1").arg(Text(range.error)));
        return;
    }
    parts.totalLow = range.lowMilliohms;
    parts.totalHigh = range.highMilliohms;
    const bool stock = parts.series == TPartSeries::Stock;
    const QString stockText = stock ? Stock().Text() : QString();
    if (stock) {
        const TStockListParse list = Stock().Read();
        if (!list.error.empty()) {
            ShowProblem(QStringLiteral("Stock list: %1").arg(Text(list.error)));
            return;
        }
        for (const TStockEntry& entry : list.entries)
            parts.stock.push_back({entry.milliohms, entry.toleranceHundredths, entry.count});
    }
    const TDividerTargetParse target = ReadDividerTarget(
        mode, m_target->text().toStdString(), m_voltage->text().toStdString(), separator);
    if (!target.target) {
        ShowProblem(Text(target.error));
        return;
    }
    std::shared_ptr<const TDivider> divider = DividerFor(parts, stockText);
    if (divider->Refusal()) {
        ShowProblem(Text(RefusalText(*divider->Refusal())));
        return;
    }
    const bool all = m_all->isChecked();
    Search([this, divider = std::move(divider), question = *target.target,
            all]() -> TSearchRunner::TShow {
        auto result = std::make_shared<TDividerResult>(
            GuardedSearch([&] { return divider->Find(question, all); }));
        return [this, result, question] { Present(*result, question); };
    });
}

void TDividerDialog::Present(const TDividerResult& result, const TDividerTarget& target)
{
    m_answers.clear();
    m_answersTarget = target;
    if (result.refusal) {
        ShowProblem(Text(RefusalText(*result.refusal)));
        return;
    }
    const std::string separator = DecimalSeparator();
    std::vector<TAnswerModel::TGroup> groups;
    for (int shape = 0; shape < DividerShapeCount; ++shape) {
        const auto index = static_cast<std::size_t>(shape);
        if (result.byShape[index].empty() && !result.noneNearer[index])
            continue;
        TAnswerModel::TGroup group;
        group.heading = Text(DividerShapeName(shape)) + QStringLiteral(" parts");
        group.noneNearer = result.noneNearer[index];
        if (group.noneNearer)
            group.heading += QStringLiteral(": ") + Text(DividerNoneNearerText(shape));
        for (const TDividerAnswer& answer : result.byShape[index]) {
            QStringList cells{Text(LegFormula(answer.r1, separator)),
                              Text(LegFormula(answer.r2, separator)),
                              QString(),
                              Text(DividerErrorText(answer.error, separator)),
                              QString(),
                              QString()};
            if (answer.vout) {
                cells[2] = Volts(*answer.vout);
                cells[4] =
                    Volts(*answer.voutLow) + QStringLiteral(" \u2013 ") + Volts(*answer.voutHigh);
                cells[5] = Text(QuantityText(*answer.current, "A", separator));
            } else {
                cells[2] = Text(RatioText(answer.ratio, separator));
            }
            group.answers.push_back({cells, Text(DividerAccessibleText(answer, separator))});
            m_answers.push_back(answer);
        }
        groups.push_back(std::move(group));
    }
    ShowAnswers(std::move(groups));
}

void TDividerDialog::DrawAnswer(int answer)
{
    const TDividerAnswer& shown = m_answers[static_cast<std::size_t>(answer)];
    m_picture->SetAnswer(shown, m_answersTarget,
                         Text(DividerAccessibleText(shown, DecimalSeparator())));
}

void TDividerDialog::ClearDrawing()
{
    if (m_picture != nullptr)
        m_picture->Clear();
}

QString TDividerDialog::AnswerLine(int answer) const
{
    return Text(DividerAnswerLine(m_answers[static_cast<std::size_t>(answer)], DecimalSeparator()));
}

std::optional<TSearchDialog::TPart> TDividerDialog::FirstPart(int answer) const
{
    const TDividerLeg& leg = m_answers[static_cast<std::size_t>(answer)].r1;
    if (leg.parts.empty())
        return std::nullopt;
    return TPart{leg.parts.front().milliohms, leg.parts.front().toleranceHundredths};
}

void TDividerDialog::FocusFirstNumber()
{
    QLineEdit* const first = m_voltage->isEnabled() ? m_voltage : m_target;
    first->selectAll();
    first->setFocus();
}

void FindDivider(TValueForm& form)
{
    QWidget* const window = form.FormWidget();
    auto* dialog = window->findChild<TDividerDialog*>(QString(), Qt::FindDirectChildrenOnly);
    if (dialog == nullptr) {
        dialog = new TDividerDialog(window, [&form](long long milliohms, int tolerance) {
            return ShowPartInWindow(form, milliohms, tolerance);
        });
        QObject::connect(dialog, &QDialog::finished, window,
                         [window] { window->activateWindow(); });
    }
    // Opened again while open, it keeps the field the user was in.
    const bool opening = !dialog->isVisible();
    if (opening) {
        const TESeries implied =
            SeriesForTolerance(form.CurrentEntry().tolerancePosition.value_or(-1));
        dialog->Start(PartSeriesByName(SeriesName(implied)).value_or(TPartSeries::E24));
    }
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    if (opening)
        dialog->FocusFirstNumber();
}

}  // namespace veskarn
