// SPDX-License-Identifier: MIT
#include "window/search/dividerpicture.h"

#include <string>

#include <QAccessible>
#include <QVBoxLayout>

#include "frontshared/decimalseparator.h"
#include "window/search/circuitpicture.h"
#include "window/shell/accessiblerole.h"

namespace veskarn {

namespace {

// A leg as a network: one part, or its parts side by side in series or in
// parallel.
TNetwork LegNetwork(const TDividerLeg& leg)
{
    // Each part becomes a Part child whose number is its place in network.parts, so the children
    // and the parts list stay in step: the first part is 0, the second 1.
    TNetwork network;
    for (const TDividerPart& part : leg.parts) {
        network.root.children.push_back(
            {TNodeKind::Part, static_cast<int>(network.parts.size()), {}});
        network.parts.push_back({part.milliohms, part.toleranceHundredths});
    }
    // A single part needs no series or parallel node, so the root becomes a default node and its
    // child is dropped; with no parts the root keeps the leg's kind and has no children.
    if (network.root.children.size() == 1)
        network.root = TNetworkNode{};
    else
        network.root.kind = leg.parallel ? TNodeKind::Parallel : TNodeKind::Series;
    return network;
}

}  // namespace

TDividerNodes DividerNodeNames(const TDividerAnswer& answer, const TDividerTarget& target,
                               std::string_view separator)
{
    const auto volts = [separator](const TDividerRational& value) {
        return QString::fromStdString(QuantityText(value, "V", separator));
    };
    const QString ground = QStringLiteral("Ground");
    switch (target.mode) {
    case TDividerMode::Regulator:
        // Without a computed vout the node still reads "Vout " with nothing after it.
        return {QStringLiteral("Vout %1").arg(answer.vout ? volts(*answer.vout) : QString()),
                QStringLiteral("Vref %1").arg(volts(target.voltage)), ground};
    case TDividerMode::VinVout:
        return {QStringLiteral("Vin %1").arg(volts(target.voltage)),
                QStringLiteral("Vout %1").arg(answer.vout ? volts(*answer.vout) : QString()),
                ground};
    case TDividerMode::Ratio:
        break;
    }
    // The ratio gets four significant digits and the separator in place of the point: a ratio of
    // 0.454545 becomes 0.4545, or 0,4545 where the separator is a comma.
    QString ratio = QString::number(ToDouble(answer.ratio), 'g', 4);
    ratio.replace(QLatin1Char('.'), QString::fromStdString(std::string(separator)));
    return {QStringLiteral("Vin"), QStringLiteral("Ratio %1").arg(ratio), ground};
}

TDividerPicture::TDividerPicture(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DividerPicture"));
    ReadAs<TDividerPicture, QAccessible::Graphic>();
    auto* const layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_circuit = new TCircuitPicture(this);
    m_circuit->setObjectName(QStringLiteral("DividerCircuit"));
    layout->addWidget(m_circuit, 0, Qt::AlignLeft | Qt::AlignTop);
    // The drawing's index counts R1's parts first, then R2's, as m_parts is filled: with two parts
    // in R1, index 2 is R2's first. An index outside m_parts, as after Clear, is ignored.
    connect(m_circuit, &TCircuitPicture::partChosen, this, [this](int index) {
        if (index < 0 || index >= static_cast<int>(m_parts.size()))
            return;
        const TDividerPart& part = m_parts[static_cast<std::size_t>(index)];
        emit partChosen(part.milliohms, part.toleranceHundredths);
    });
    Clear();
}

void TDividerPicture::SetAnswer(const TDividerAnswer& answer, const TDividerTarget& target,
                                const QString& description)
{
    // One separator serves both the node names and the drawing, so they agree.
    const std::string separator = DecimalSeparator();
    m_parts = answer.r1.parts;
    m_parts.insert(m_parts.end(), answer.r2.parts.begin(), answer.r2.parts.end());
    m_circuit->SetDivider(LegNetwork(answer.r1), LegNetwork(answer.r2),
                          DividerNodeNames(answer, target, separator), separator);
    setAccessibleName(description);
}

void TDividerPicture::Clear()
{
    m_circuit->Clear();
    m_parts.clear();
    setAccessibleName(QStringLiteral("No divider chosen"));
}

}  // namespace veskarn
