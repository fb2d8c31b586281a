// SPDX-License-Identifier: MIT
#include "labelsheet/labellayout.h"

#include <algorithm>

namespace veskarn {

namespace {

// Shares of the copy's height inside its padding, top to bottom.
constexpr qreal ValueShare = 0.40;
constexpr qreal BodyShare = 0.30;
constexpr qreal Padding = 0.07;  // of the shorter side
constexpr qreal BodyGap = 0.08;  // between the bodies, of the inner width
// A body is four times as long as it is thick, and its bands take a sixth
// of its length each, as on a quarter-watt part.
constexpr qreal BodyAspect = 4.0;

std::vector<QRectF> Stripes(const QRectF& body, std::size_t count)
{
    std::vector<QRectF> stripes;
    if (count == 0)
        return stripes;
    const qreal width = body.width() / 12;
    // the value bands from near the left end, the last one (tolerance) apart
    // near the right end where there are four or more
    const qreal start = body.left() + body.width() * 0.16;
    const qreal pitch = body.width() * 0.14;
    const bool apart = count >= 4;
    const std::size_t together = apart ? count - 1 : count;
    for (std::size_t i = 0; i < together; ++i)
        stripes.emplace_back(start + static_cast<qreal>(i) * pitch, body.top(), width,
                             body.height());
    if (apart)
        stripes.emplace_back(body.right() - body.width() * 0.16 - width, body.top(), width,
                             body.height());
    return stripes;
}

}  // namespace

qreal LayoutUnits(TLength length)
{
    // hundredths of a millimetre: 100 tenths of a micrometre each
    return static_cast<qreal>(length) / 100.0;
}

QRectF LayoutRect(const TRect& rect)
{
    return {LayoutUnits(rect.x), LayoutUnits(rect.y), LayoutUnits(rect.width),
            LayoutUnits(rect.height)};
}

TLabelCopies LabelCopies(const TRect& label, bool folded)
{
    const QRectF whole = LayoutRect(label);
    if (!folded)
        return {{whole}, 0};
    const qreal half = whole.height() / 2;
    return {{QRectF(whole.left(), whole.top(), whole.width(), half),
             QRectF(whole.left(), whole.top() + half, whole.width(), half)},
            whole.top() + half};
}

TLabelLayout LayOutLabel(const QRectF& copy, const TLabelContent& content)
{
    const qreal pad = std::min(copy.width(), copy.height()) * Padding;
    const QRectF inner = copy.adjusted(pad, pad, -pad, -pad);
    TLabelLayout layout;
    layout.valueLine =
        QRectF(inner.left(), inner.top(), inner.width(), inner.height() * ValueShare);
    const QRectF bodies(inner.left(), layout.valueLine.bottom(), inner.width(),
                        inner.height() * BodyShare);
    layout.codesLine =
        QRectF(inner.left(), bodies.bottom(), inner.width(), inner.bottom() - bodies.bottom());
    // each body in half the width, with its leads; as thick as the row lets
    // it be, a little less to leave air above and below
    const qreal half = (bodies.width() * (1 - BodyGap)) / 2;
    const qreal thickness = std::min(bodies.height() * 0.7, half * 0.7 / BodyAspect);
    const qreal length = thickness * BodyAspect;
    const auto body = [&](int index) {
        const qreal slotLeft = bodies.left() + index * (half + bodies.width() * BodyGap);
        return QRectF(slotLeft + (half - length) / 2, bodies.center().y() - thickness / 2, length,
                      thickness);
    };
    if (!content.fourBands.empty()) {
        layout.fourBody = body(0);
        layout.fourBands = Stripes(layout.fourBody, content.fourBands.size());
    }
    if (!content.fiveBands.empty()) {
        layout.fiveBody = body(1);
        layout.fiveBands = Stripes(layout.fiveBody, content.fiveBands.size());
    }
    return layout;
}

}  // namespace veskarn
