// SPDX-License-Identifier: MIT
#include "window/search/circuitlayout.h"

#include <algorithm>
#include <utility>

#include <QStringList>

#include "model/colourcode/bandkinds.h"
#include "model/combine/presenter.h"
#include "model/readers/valueentry.h"

namespace veskarn {

namespace {

// The logical sizes of the drawing; Qt scales them to the screen.
constexpr int BodyWidth = 62;
constexpr int BodyHeight = 20;
constexpr int LeadLength = 9;
constexpr int LabelGap = 2;
constexpr int LeafPadding = 4;      // round each resistor with its label
constexpr int SeriesGap = 8;        // the wire between parts in a row
constexpr int RailInset = 10;       // from a parallel group's edge to its rail
constexpr int BranchGap = 6;        // between stacked branches
constexpr int TerminalLength = 14;  // the network's own leads
constexpr int Margin = 6;
constexpr int TextGap = 6;      // from a node to its name
constexpr int LegGap = 10;      // between a divider's two legs
constexpr int GroundDrop = 12;  // from R2's row down to the ground symbol

// One resistor, or parts in series ('S') or in parallel ('P'), as the
// layout measures and places it.
struct TNode {
    char kind = 'R';
    int part = -1;  // for a resistor: its index in the drawing's list
    QString text;   // for a resistor: its value as the formula writes it
    std::vector<TNode> children;
    QSize size;
    int wireY = 0;
    QPoint at;
};

QString ColourWord(TColorCode code)
{
    const std::string_view name = ColorName(code);
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())).toLower();
}

// The value bands of a part, slot 1 first; none where the bands cannot hold it.
std::vector<TColorCode> ValueBands(long long milliohms)
{
    const std::optional<TValueBands> bands = BandsForValue(milliohms, -3, false);
    if (!bands)
        return {};
    std::vector<TColorCode> codes{bands->c1, bands->c2};
    if (bands->c3 != clNone)
        codes.push_back(bands->c3);
    codes.push_back(bands->c4);
    return codes;
}

std::optional<TColorCode> ToleranceBand(int hundredths)
{
    for (const TToleranceKind& kind : ToleranceKinds) {
        if (kind.hundredths == hundredths && kind.code != clNone)
            return kind.code;
    }
    return std::nullopt;
}

// The tree for a node of the network, its parts numbered from first.
TNode FromNetwork(const TNetwork& network, const TNetworkNode& node, std::string_view separator,
                  int first)
{
    TNode drawn;
    if (node.kind == TNodeKind::Part) {
        drawn.part = first + node.part;
        drawn.text = QString::fromStdString(
            PartName(network.parts[static_cast<std::size_t>(node.part)].milliohms, separator));
        return drawn;
    }
    drawn.kind = node.kind == TNodeKind::Series ? 'S' : 'P';
    for (const TNetworkNode& child : node.children)
        drawn.children.push_back(FromNetwork(network, child, separator, first));
    return drawn;
}

void Measure(TNode& node, const QFontMetrics& metrics)
{
    if (node.kind == 'R') {
        const int core = BodyWidth + 2 * LeadLength;
        node.size = {std::max(core, metrics.horizontalAdvance(node.text) + 2 * LeafPadding),
                     LeafPadding + BodyHeight + LabelGap + metrics.height() + LeafPadding};
        node.wireY = LeafPadding + BodyHeight / 2;
        return;
    }
    for (TNode& child : node.children)
        Measure(child, metrics);
    if (node.kind == 'S') {
        int width = 0;
        int above = 0;
        int below = 0;
        for (const TNode& child : node.children) {
            width += child.size.width();
            above = std::max(above, child.wireY);
            below = std::max(below, child.size.height() - child.wireY);
        }
        width += SeriesGap * static_cast<int>(node.children.size() - 1);
        node.size = {width, above + below};
        node.wireY = above;
        return;
    }
    int widest = 0;
    int height = 0;
    for (const TNode& child : node.children) {
        widest = std::max(widest, child.size.width());
        height += child.size.height();
    }
    height += BranchGap * static_cast<int>(node.children.size() - 1);
    node.size = {widest + 2 * RailInset, height};
    const int firstWire = node.children.front().wireY;
    const int lastWire = height - node.children.back().size.height() + node.children.back().wireY;
    node.wireY = (firstWire + lastWire) / 2;
}

void Place(TNode& node, QPoint at)
{
    node.at = at;
    if (node.kind == 'S') {
        int x = at.x();
        for (TNode& child : node.children) {
            Place(child, {x, at.y() + node.wireY - child.wireY});
            x += child.size.width() + SeriesGap;
        }
    } else if (node.kind == 'P') {
        const int inner = node.size.width() - 2 * RailInset;
        int y = at.y();
        for (TNode& child : node.children) {
            Place(child, {at.x() + RailInset + (inner - child.size.width()) / 2, y});
            y += child.size.height() + BranchGap;
        }
    }
}

// The part's text with its colours: "4.7K (yellow, purple, red)"; a part the
// bands cannot show is named by its value alone.
QString PartName(const QString& text, const std::vector<TColorCode>& bands)
{
    if (bands.empty())
        return QStringLiteral("%1, no bands").arg(text);
    QStringList words;
    for (const TColorCode code : bands)
        words << ColourWord(code);
    return QStringLiteral("%1 (%2)").arg(text, words.join(QStringLiteral(", ")));
}

QString NetworkName(const TNode& node, const std::vector<TCircuitPart>& parts)
{
    if (node.kind == 'R')
        return parts[static_cast<std::size_t>(node.part)].name;
    QStringList operands;
    for (const TNode& child : node.children) {
        const QString name = NetworkName(child, parts);
        operands << (child.kind == 'R' ? name : QStringLiteral("(%1)").arg(name));
    }
    return operands.join(node.kind == 'S' ? QStringLiteral(" in series with ")
                                          : QStringLiteral(" in parallel with "));
}

// The parts and wires of a placed tree, into the layout.
void Collect(const TNode& node, const std::vector<TNetworkPart>& networkParts, int first,
             TCircuitLayout& layout)
{
    const auto line = [&layout](int x1, int y1, int x2, int y2) {
        layout.wires.emplace_back(QPointF(x1, y1), QPointF(x2, y2));
    };
    if (node.kind == 'R') {
        const TNetworkPart& source = networkParts[static_cast<std::size_t>(node.part - first)];
        TCircuitPart& part = layout.parts[static_cast<std::size_t>(node.part)];
        part.part = node.part;
        part.milliohms = source.milliohms;
        part.toleranceHundredths = source.toleranceHundredths;
        part.text = node.text;
        part.bands = ValueBands(source.milliohms);
        part.tolerance = ToleranceBand(source.toleranceHundredths);
        part.name = PartName(node.text, part.bands);
        part.box = QRect(node.at, node.size);
        part.body = {node.at.x() + (node.size.width() - BodyWidth) / 2, node.at.y() + LeafPadding,
                     BodyWidth, BodyHeight};
        part.wireY = node.at.y() + node.wireY;
        const int labelTop = part.body.bottom() + 1 + LabelGap;
        part.label = {node.at.x(), labelTop, node.size.width(),
                      node.at.y() + node.size.height() - labelTop};
        line(node.at.x(), part.wireY, part.body.left(), part.wireY);
        line(part.body.right() + 1, part.wireY, node.at.x() + node.size.width(), part.wireY);
        return;
    }
    for (const TNode& child : node.children)
        Collect(child, networkParts, first, layout);
    const int y = node.at.y() + node.wireY;
    if (node.kind == 'S') {
        for (std::size_t i = 1; i < node.children.size(); ++i) {
            const TNode& left = node.children[i - 1];
            line(left.at.x() + left.size.width(), y, node.children[i].at.x(), y);
        }
        return;
    }
    const int leftRail = node.at.x() + RailInset;
    const int rightRail = node.at.x() + node.size.width() - RailInset;
    const int top = node.children.front().at.y() + node.children.front().wireY;
    const int bottom = node.children.back().at.y() + node.children.back().wireY;
    line(leftRail, top, leftRail, bottom);
    line(rightRail, top, rightRail, bottom);
    line(node.at.x(), y, leftRail, y);
    line(rightRail, y, node.at.x() + node.size.width(), y);
    for (const TNode& child : node.children) {
        const int branch = child.at.y() + child.wireY;
        line(leftRail, branch, child.at.x(), branch);
        line(child.at.x() + child.size.width(), branch, rightRail, branch);
    }
}

// A measured tree for a network, its parts numbered from first.
TNode MeasuredTree(const TNetwork& network, std::string_view separator, const QFontMetrics& metrics,
                   int first)
{
    TNode root = FromNetwork(network, network.root, separator, first);
    Measure(root, metrics);
    return root;
}

// A node's name, written to the right of a point, centred on its height.
TCircuitText TextRightOf(const QString& text, QPoint at, const QFontMetrics& metrics)
{
    const int width = metrics.horizontalAdvance(text) + 1;
    return {text, QRect(at.x() + TextGap, at.y() - metrics.height() / 2, width, metrics.height())};
}

}  // namespace

TCircuitLayout LayOutNetwork(const TNetwork& network, std::string_view separator,
                             const QFontMetrics& metrics)
{
    TCircuitLayout layout;
    TNode root = MeasuredTree(network, separator, metrics, 0);
    Place(root, {Margin + TerminalLength, Margin});
    layout.parts.resize(network.parts.size());
    Collect(root, network.parts, 0, layout);
    const int y = root.at.y() + root.wireY;
    const int left = root.at.x();
    const int right = left + root.size.width();
    layout.wires.emplace_back(QPointF(left - TerminalLength, y), QPointF(left, y));
    layout.wires.emplace_back(QPointF(right, y), QPointF(right + TerminalLength, y));
    layout.terminals = {QPointF(left - TerminalLength, y), QPointF(right + TerminalLength, y)};
    layout.size = {root.size.width() + 2 * (Margin + TerminalLength),
                   root.size.height() + 2 * Margin};
    layout.name = NetworkName(root, layout.parts);
    return layout;
}

TCircuitLayout LayOutDivider(const TNetwork& r1, const TNetwork& r2, const TDividerNodes& nodes,
                             std::string_view separator, const QFontMetrics& metrics)
{
    TCircuitLayout layout;
    const int r2First = static_cast<int>(r1.parts.size());
    TNode upper = MeasuredTree(r1, separator, metrics, 0);
    TNode lower = MeasuredTree(r2, separator, metrics, r2First);
    // The left bus runs from the top node down to R1, and from R2 down to
    // ground; the right bus joins R1 to R2 through the tap between them.
    const int leftBus = Margin + TerminalLength / 2;
    const int legsLeft = leftBus + TerminalLength;
    const int topY = Margin + metrics.height() / 2;
    Place(upper, {legsLeft, topY + metrics.height() / 2 + LegGap / 2});
    Place(lower, {legsLeft, upper.at.y() + upper.size.height() + LegGap});
    const int upperY = upper.at.y() + upper.wireY;
    const int lowerY = lower.at.y() + lower.wireY;
    const int rightBus =
        legsLeft + std::max(upper.size.width(), lower.size.width()) + TerminalLength;
    const int tapY = (upperY + lowerY) / 2;
    const int groundY = lower.at.y() + lower.size.height() + GroundDrop;

    layout.parts.resize(r1.parts.size() + r2.parts.size());
    Collect(upper, r1.parts, 0, layout);
    Collect(lower, r2.parts, r2First, layout);
    const auto line = [&layout](int x1, int y1, int x2, int y2) {
        layout.wires.emplace_back(QPointF(x1, y1), QPointF(x2, y2));
    };
    // top node, down and into R1
    line(leftBus, topY, leftBus, upperY);
    line(leftBus, upperY, legsLeft, upperY);
    // out of R1, down through the tap, into R2
    line(legsLeft + upper.size.width(), upperY, rightBus, upperY);
    line(rightBus, upperY, rightBus, lowerY);
    line(legsLeft + lower.size.width(), lowerY, rightBus, lowerY);
    // the tap's own lead
    line(rightBus, tapY, rightBus + TerminalLength, tapY);
    // out of R2 and down to ground
    line(legsLeft, lowerY, leftBus, lowerY);
    line(leftBus, lowerY, leftBus, groundY);

    layout.terminals = {QPointF(leftBus, topY), QPointF(rightBus + TerminalLength, tapY)};
    layout.junctions = {QPointF(rightBus, tapY)};
    layout.ground = QPointF(leftBus, groundY);
    layout.texts = {
        TextRightOf(nodes.top, {leftBus, topY}, metrics),
        TextRightOf(nodes.tap, {rightBus + TerminalLength, tapY}, metrics),
        TextRightOf(nodes.bottom,
                    {leftBus + GroundSymbolHalfWidth, groundY + GroundSymbolHeight / 2}, metrics),
    };
    int right = rightBus + TerminalLength;
    int bottom = groundY + GroundSymbolHeight;
    for (const TCircuitText& text : layout.texts) {
        right = std::max(right, text.rect.right() + 1);
        bottom = std::max(bottom, text.rect.bottom() + 1);
    }
    layout.size = {right + Margin, bottom + Margin};
    layout.name = QStringLiteral("%1 at the top, R1 %2, %3 at the tap, R2 %4, %5 at the bottom")
                      .arg(nodes.top, NetworkName(upper, layout.parts), nodes.tap,
                           NetworkName(lower, layout.parts), nodes.bottom);
    return layout;
}

QSize EmptyCircuitSize(const QFontMetrics& metrics)
{
    return {2 * (BodyWidth + 2 * LeadLength) + SeriesGap + 2 * (Margin + TerminalLength),
            LeafPadding * 2 + BodyHeight + LabelGap + metrics.height() + 2 * Margin};
}

}  // namespace veskarn
