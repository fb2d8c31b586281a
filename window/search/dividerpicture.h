// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>
#include <vector>

#include <QWidget>

#include "model/combine/divider.h"
#include "window/search/circuitlayout.h"

namespace veskarn {

class TCircuitPicture;

// The names of a divider's nodes in the mode it was asked for: for a
// regulator the top is the rail it sets and the tap its feedback at Vref;
// otherwise the top is Vin and the tap the output (for a bare ratio, the
// ratio it gives).
TDividerNodes DividerNodeNames(const TDividerAnswer& answer, const TDividerTarget& target,
                               std::string_view separator);

// A voltage divider drawn as one path from the top through R1, the tap and
// R2 to ground, each node named for the mode. Its accessible name reads the
// whole answer; the drawing inside reads its path and the part at the
// keyboard.
class TDividerPicture : public QWidget {
    Q_OBJECT

public:
    explicit TDividerPicture(QWidget* parent = nullptr);

    void SetAnswer(const TDividerAnswer& answer, const TDividerTarget& target,
                   const QString& description);
    void Clear();

    TCircuitPicture* Circuit() const { return m_circuit; }

signals:
    // A part chosen, with its own tolerance.
    void partChosen(long long milliohms, int toleranceHundredths);

private:
    TCircuitPicture* m_circuit = nullptr;
    std::vector<TDividerPart> m_parts;  // R1's, then R2's
};

}  // namespace veskarn
