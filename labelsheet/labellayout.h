// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include <QRectF>

#include "model/labels/labelcontent.h"
#include "model/labels/sheet.h"

namespace veskarn {

// Where the parts of one copy of a label go, in the page's coordinates,
// hundredths of a millimetre from its top left corner: the value line, the
// two resistor bodies with each band's stripe, and the codes line.
struct TLabelLayout {
    QRectF valueLine;
    QRectF fourBody;  // empty where the content has no four-band body
    QRectF fiveBody;
    std::vector<QRectF> fourBands;
    std::vector<QRectF> fiveBands;
    QRectF codesLine;
};

// A length of the sheet in the units of the layout.
qreal LayoutUnits(TLength length);
QRectF LayoutRect(const TRect& rect);

// The copies a label holds: one, or folded, the upper half and the lower
// half (printed upside down), and the fold between them.
struct TLabelCopies {
    std::vector<QRectF> copies;
    qreal foldY = 0;  // the fold's height on the page where folded, else 0
};
TLabelCopies LabelCopies(const TRect& label, bool folded);

TLabelLayout LayOutLabel(const QRectF& copy, const TLabelContent& content);

}  // namespace veskarn
