// SPDX-License-Identifier: MIT
#include "window/search/combinedialog.h"

#include <algorithm>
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
#include "model/combine/guardedsearch.h"
#include "model/combine/presenter.h"
#include "model/readers/resistanceread.h"
#include "model/readers/stocklist.h"
#include "model/readers/valueentry.h"
#include "model/series/eseries.h"
#include "window/search/circuitpicture.h"
#include "window/search/showpart.h"
#include "window/search/stocklist.h"
#include "window/valueform.h"

namespace veskarn {

namespace {

// How many sets of tables are kept: an E192 set is a few tens of megabytes.
constexpr std::size_t KeptCombiners = 3;

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

QString PartsHeading(int count)
{
    return count == 1 ? QStringLiteral("1 part") : QStringLiteral("%1 parts").arg(count);
}

}  // namespace

TCombineDialog::TCombineDialog(QWidget* window, TShowPart show)
    : TSearchDialog(window, std::move(show),
                    {QStringLiteral("Network"), QStringLiteral("Value"), QStringLiteral("Error"),
                     QStringLiteral("Range")})
{
    setObjectName(QStringLiteral("CombineDialog"));
    setWindowTitle(QStringLiteral("Find Combination"));
    CreateControls();
}

TCombineDialog::~TCombineDialog() = default;

void TCombineDialog::CreateControls()
{
    m_target = new QLineEdit(this);
    m_target->setObjectName(QStringLiteral("CombineTarget"));
    m_target->setMaxLength(static_cast<int>(MaxInputLength));
    m_target->setAccessibleName(QStringLiteral("Target"));

    m_low = new QLineEdit(QStringLiteral("10"), this);
    m_low->setObjectName(QStringLiteral("CombineLow"));
    m_low->setAccessibleName(QStringLiteral("Smallest part"));
    m_high = new QLineEdit(QStringLiteral("1M"), this);
    m_high->setObjectName(QStringLiteral("CombineHigh"));
    m_high->setAccessibleName(QStringLiteral("Largest part"));
    for (QLineEdit* const edit : {m_low, m_high}) {
        edit->setMaxLength(static_cast<int>(MaxInputLength));
        edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0")) * 10);
    }

    m_parts = new QSpinBox(this);
    m_parts->setObjectName(QStringLiteral("CombineParts"));
    m_parts->setRange(1, CombineMostParts);
    m_parts->setValue(CombineMostParts);
    m_parts->setAccessibleName(QStringLiteral("Up to how many parts"));

    m_leaveOut = new QCheckBox(QStringLiteral("Lea&ve out the target's own value"), this);
    m_leaveOut->setObjectName(QStringLiteral("CombineLeaveOut"));
    m_all = new QCheckBox(QStringLiteral("Sho&w all answers, also where fewer parts come as near"),
                          this);
    m_all->setObjectName(QStringLiteral("CombineAll"));

    m_picture = new TCircuitPicture(this);
    SetDrawing(m_picture,
               QStringLiteral("&Network (Enter or a click shows a part in the main window):"));
    connect(m_picture, &TCircuitPicture::partChosen, this, &TCombineDialog::ChoosePart);

    auto* const targetLabel = new QLabel(QStringLiteral("&Target:"), this);
    targetLabel->setBuddy(m_target);
    auto* const lowLabel = new QLabel(QStringLiteral("Parts f&rom:"), this);
    lowLabel->setBuddy(m_low);
    auto* const highLabel = new QLabel(QStringLiteral("t&o"), this);
    highLabel->setBuddy(m_high);
    auto* const partsLabel = new QLabel(QStringLiteral("&Up to:"), this);
    partsLabel->setBuddy(m_parts);

    auto* const range = new QHBoxLayout;
    range->addWidget(m_low);
    range->addWidget(highLabel);
    range->addWidget(m_high);
    range->addStretch();
    auto* const count = new QHBoxLayout;
    count->addWidget(m_parts);
    count->addWidget(new QLabel(QStringLiteral("parts"), this));
    count->addStretch();

    QFormLayout* const form = Form();
    form->addRow(targetLabel, m_target);
    AddSeriesRows();
    form->addRow(lowLabel, range);
    form->addRow(partsLabel, count);
    form->addRow(nullptr, m_leaveOut);
    form->addRow(nullptr, m_all);

    connect(m_target, &QLineEdit::textEdited, this, [this] { m_targetTyped = true; });
    for (QLineEdit* const edit : {m_target, m_low, m_high})
        connect(edit, &QLineEdit::textChanged, this, &TCombineDialog::InputChanged);
    connect(m_parts, &QSpinBox::valueChanged, this, &TCombineDialog::InputChanged);
    connect(m_leaveOut, &QCheckBox::toggled, this, &TCombineDialog::InputChanged);
    connect(m_all, &QCheckBox::toggled, this, &TCombineDialog::InputChanged);
}

void TCombineDialog::Start(const QString& target, TPartSeries series)
{
    m_starting = true;
    if (!SeriesChosen() && Series() != TPartSeries::Stock)
        SetSeries(series);
    // a target the user typed stays; one the window gave follows the window
    if (!m_targetTyped)
        m_target->setText(target);
    m_starting = false;
    InputChanged();
    m_target->selectAll();
    m_target->setFocus();
}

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
    if (m_starting || m_picture == nullptr)
        return;
    const std::string separator = DecimalSeparator();
    const TResistanceRead target = ReadTarget(m_target->text().toStdString(), separator);
    if (!target.value) {
        ShowProblem(QStringLiteral("Target: %1").arg(Text(target.error)));
        return;
    }
    TCombineParts parts;
    parts.series = Series();
    // a stock list is used whole: the range is a series' only
    const bool stock = parts.series == TPartSeries::Stock;
    m_low->setEnabled(!stock);
    m_high->setEnabled(!stock);
    if (!stock) {
        const TRangeRead range =
            ReadRange(m_low->text().toStdString(), m_high->text().toStdString(), separator);
        if (!range.error.empty()) {
            ShowProblem(QStringLiteral("Parts range: %1").arg(Text(range.error)));
            return;
        }
        parts.lowMilliohms = range.lowMilliohms;
        parts.highMilliohms = range.highMilliohms;
    } else {
        TStockListParse list = Stock().Read();
        if (!list.error.empty()) {
            ShowProblem(QStringLiteral("Stock list: %1").arg(Text(list.error)));
            return;
        }
        parts.stock = std::move(list.milliohms);
        // each entry keeps its own tolerance and how many are on hand
        for (const TStockEntry& entry : list.entries) {
            parts.stockTolerances.push_back(entry.toleranceHundredths);
            parts.stockCounts.push_back(entry.count);
        }
    }
    std::shared_ptr<const TCombiner> combiner = CombinerFor(parts);
    if (combiner->Refusal()) {
        ShowProblem(Text(RefusalText(*combiner->Refusal())));
        return;
    }
    const TCombineTarget question{target.value->digits, target.value->exponent};
    const TCombineOptions options{m_parts->value(), m_leaveOut->isChecked(), m_all->isChecked()};
    Search([this, combiner = std::move(combiner), question, options]() -> TSearchRunner::TShow {
        auto result = std::make_shared<TCombineResult>(
            GuardedSearch([&] { return combiner->Find(question, options); }));
        return [this, result] { Present(*result); };
    });
}

void TCombineDialog::Present(const TCombineResult& result)
{
    m_answers.clear();
    if (result.refusal) {
        ShowProblem(Text(RefusalText(*result.refusal)));
        return;
    }
    const std::string separator = DecimalSeparator();
    std::vector<TAnswerModel::TGroup> groups;
    int fewer = 1;  // the count that came nearest so far
    for (std::size_t index = 0; index < result.byCount.size(); ++index) {
        const int count = static_cast<int>(index) + 1;
        const std::vector<TCombineAnswer>& answers = result.byCount[index];
        const bool noneNearer = std::find(result.noneNearer.begin(), result.noneNearer.end(), count)
            != result.noneNearer.end();
        if (answers.empty() && !noneNearer)
            continue;
        TAnswerModel::TGroup group;
        group.noneNearer = noneNearer;
        group.heading = noneNearer ? Text(NoneNearerText(count, fewer)) : PartsHeading(count);
        if (!answers.empty())
            fewer = count;
        for (const TCombineAnswer& answer : answers) {
            const TAnswerTexts texts = PresentAnswer(answer, separator);
            group.answers.push_back(
                {{Text(texts.formula), Text(texts.value), Text(texts.error), Text(texts.range)},
                 Text(texts.accessibleName)});
            m_answers.push_back(answer);
        }
        groups.push_back(std::move(group));
    }
    ShowAnswers(std::move(groups));
}

void TCombineDialog::DrawAnswer(int answer)
{
    m_picture->SetNetwork(m_answers[static_cast<std::size_t>(answer)].network, DecimalSeparator());
}

void TCombineDialog::ClearDrawing()
{
    if (m_picture != nullptr)
        m_picture->Clear();
}

QString TCombineDialog::AnswerLine(int answer) const
{
    return Text(
        PresentAnswer(m_answers[static_cast<std::size_t>(answer)], DecimalSeparator()).line);
}

std::optional<TSearchDialog::TPart> TCombineDialog::FirstPart(int answer) const
{
    const TNetwork& network = m_answers[static_cast<std::size_t>(answer)].network;
    if (network.parts.empty())
        return std::nullopt;
    return TPart{network.parts.front().milliohms, network.parts.front().toleranceHundredths};
}

void TCombineDialog::ChoosePart(int part)
{
    const int answer = SelectedAnswer();
    if (answer < 0)
        return;
    const TNetwork& network = m_answers[static_cast<std::size_t>(answer)].network;
    if (part < 0 || part >= static_cast<int>(network.parts.size()))
        return;
    const TNetworkPart& chosen = network.parts[static_cast<std::size_t>(part)];
    ShowPart(chosen.milliohms, chosen.toleranceHundredths);
}

void FindCombination(TValueForm& form)
{
    QWidget* const window = form.FormWidget();
    auto* dialog = window->findChild<TCombineDialog*>(QString(), Qt::FindDirectChildrenOnly);
    if (dialog == nullptr) {
        dialog = new TCombineDialog(window, [&form](long long milliohms, int tolerance) {
            return ShowPartInWindow(form, milliohms, tolerance);
        });
        // The window's keys need it active again. Window managers see to
        // that; on a bare X server nobody would.
        QObject::connect(dialog, &QDialog::finished, window,
                         [window] { window->activateWindow(); });
    }
    // Ctrl+F while open takes the window's reading too, unless the user typed a target
    const TESeries implied = SeriesForTolerance(form.CurrentEntry().tolerancePosition.value_or(-1));
    dialog->Start(form.ValueLabel()->text(),
                  PartSeriesByName(SeriesName(implied)).value_or(TPartSeries::E24));
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

}  // namespace veskarn
