// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include <QFontMetrics>
#include <QLineF>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>

#include "model/colourcode/colortable.h"
#include "model/combine/network.h"

namespace veskarn {

// One resistor of a drawing, laid out: where it stands, its colours and its
// texts.
struct TCircuitPart {
    int part = -1;  // its index in the drawing's list of parts
    long long milliohms = 0;
    int toleranceHundredths = 0;
    QString text;  // its value as the formula writes it
    QString name;  // its value with its colours: "4.7K (yellow, purple, red)"
    QRect box;     // the part with its leads and its text: what a click chooses
    QRect body;
    QRect label;
    int wireY = 0;                        // the wire's height through it
    std::vector<TColorCode> bands;        // the value bands, slot 1 first; none where they
                                          // cannot show the value
    std::optional<TColorCode> tolerance;  // painted where the value has bands
};

// The ground symbol: three bars, the widest on top, hung from TCircuitLayout's
// ground point.
inline constexpr int GroundSymbolHeight = 9;
inline constexpr int GroundSymbolHalfWidth = 8;

// A node's name, written beside it.
struct TCircuitText {
    QString text;
    QRect rect;  // the text is drawn in it, on its left, in the middle
};

// A drawing of resistors, computed without a screen: the widget only paints
// what this holds. Coordinates are logical pixels from the drawing's top
// left.
struct TCircuitLayout {
    QSize size;
    std::vector<TCircuitPart> parts;  // by their index
    std::vector<QLineF> wires;
    std::vector<QPointF> terminals;  // the open ends, drawn as small rings
    std::vector<QPointF> junctions;  // where a wire branches, drawn as dots
    std::optional<QPointF> ground;   // the ground symbol hangs from here
    std::vector<TCircuitText> texts;
    QString name;  // what the drawing shows, for a screen reader
};

// The names of a divider's three nodes, each as its mode makes it.
struct TDividerNodes {
    QString top;
    QString tap;
    QString bottom;
};

// A network laid out in a row: parts in series side by side, parallel
// branches stacked between two rails, an open lead at each end. separator is
// the locale's, for the parts' values.
TCircuitLayout LayOutNetwork(const TNetwork& network, std::string_view separator,
                             const QFontMetrics& metrics);

// A divider laid out as one path: from the top node down to R1, through R1
// to the tap, back through R2 and down to ground. R2's parts follow R1's in
// the list of parts.
TCircuitLayout LayOutDivider(const TNetwork& r1, const TNetwork& r2, const TDividerNodes& nodes,
                             std::string_view separator, const QFontMetrics& metrics);

// The size of an empty drawing: room for a small network, so that a dialog
// keeps its size while nothing is drawn.
QSize EmptyCircuitSize(const QFontMetrics& metrics);

}  // namespace veskarn
