// SPDX-License-Identifier: MIT
#include "window/search/circuitpicture.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include <QAccessible>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>

#include "model/colourcode/bandkinds.h"
#include "model/colourcode/bandpaint.h"
#include "model/colourcode/colortable.h"
#include "model/combine/presenter.h"
#include "model/readers/valueentry.h"
#include "window/shell/accessiblerole.h"

namespace veskarn {

namespace {

// The logical sizes of the drawing; Qt scales them to the screen.
constexpr int BodyWidth = 62;
// The body is 62 by 20 and its wire runs through its middle: a leaf's wireY is LeafPadding +
// BodyHeight / 2 = 4 + 10 = 14 from the leaf's top.
constexpr int BodyHeight = 20;
constexpr int LeadLength = 9;
constexpr int LabelGap = 2;
constexpr int LeafPadding = 4;      // round each resistor with its label
constexpr int SeriesGap = 8;        // the wire between parts in a row
constexpr int RailInset = 10;       // from a parallel group's edge to its rail
constexpr int BranchGap = 6;        // between stacked branches
constexpr int TerminalLength = 14;  // the network's own leads
constexpr int Margin = 6;
// Bands are 5 wide and start every 9 from 9 inside the body, so four value bands cover 9–14,
// 18–23, 27–32 and 36–41. The tolerance band ends 8 before the body's right end, at 49–54 of 62.
constexpr int BandWidth = 5;
constexpr int BandPitch = 9;
constexpr int FirstBand = 9;    // from the body's left end
constexpr int LastBandEnd = 8;  // the tolerance band, from the body's right end

// clNone maps to the body's own colour: DrawResistor fills the body with it and darkens it for the
// outline.
QColor StripColour(TColorCode code)
{
    const TRgb rgb = BandPaintColour(code);
    return {rgb.red, rgb.green, rgb.blue};
}

// The colour's name, lower-cased, for the spoken name of a part.
QString ColourWord(TColorCode code)
{
    const std::string_view name = ColorName(code);
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())).toLower();
}

// The value bands of a part, slot 1 first; none where the bands cannot hold it.
std::vector<TColorCode> ValueBands(long long milliohms)
{
    // Callers treat an empty result as "no bands". The body is then painted plain, without a
    // tolerance band, and the name says so.
    const std::optional<TValueBands> bands = BandsForValue(milliohms, -3, false);
    if (!bands)
        return {};
    std::vector<TColorCode> codes{bands->c1, bands->c2};
    // c3 is kept only where it has a colour, so a value gives three or four codes: c1, c2, an
    // optional c3, then c4.
    if (bands->c3 != clNone)
        codes.push_back(bands->c3);
    codes.push_back(bands->c4);
    return codes;
}

std::optional<TColorCode> ToleranceBand(int hundredths)
{
    // The first listed kind with these hundredths and a real colour wins. A tolerance that is not
    // listed, or has no colour, paints no band.
    for (const TToleranceKind& kind : ToleranceKinds) {
        if (kind.hundredths == hundredths && kind.code != clNone)
            return kind.code;
    }
    return std::nullopt;
}

}  // namespace

// One resistor, or parts in series ('S') or in parallel ('P').
struct TCircuitPicture::TNode {
    // 'R' for a resistor, 'S' for series, 'P' for parallel; only 'R' uses part and text, and only
    // 'S' and 'P' have children.
    char kind = 'R';
    int part = -1;  // for a resistor: its index in the formula's order
    QString text;   // for a resistor: its value as the formula writes it
    std::vector<TNode> children;
    // laid out: the size, where the wire enters and leaves, and the top left
    QSize size;
    int wireY = 0;
    QPoint at;
};

namespace {

using TNode = TCircuitPicture::TNode;

// The picture's tree for a node of the network, each part named as the
// presenter names it.
TNode FromNetwork(const TNetwork& network, const TNetworkNode& node, std::string_view separator)
{
    // Part indexes are kept as the network gives them, so a leaf's part indexes m_parts directly.
    TNode drawn;
    if (node.kind == TNodeKind::Part) {
        drawn.part = node.part;
        drawn.text = QString::fromStdString(veskarn::PartName(
            network.parts[static_cast<std::size_t>(node.part)].milliohms, separator));
        return drawn;
    }
    drawn.kind = node.kind == TNodeKind::Series ? 'S' : 'P';
    for (const TNetworkNode& child : node.children)
        drawn.children.push_back(FromNetwork(network, child, separator));
    return drawn;
}

// Works bottom-up: each child is measured before its parent adds them up. A leaf is max(62 + 2·9 =
// 80, text + 8) wide and 30 + the font's height tall. With a height of 16 that is 46, with wireY
// 14.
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
    // In series the children share one wire line, so the height is the tallest part above the wire
    // plus the tallest below it. Children with wireY 14 and 30 and heights 46 and 70 give above
    // 30, below max(32, 40) = 40, so height 70 and wireY 30.
    if (node.kind == 'S') {
        int width = 0;
        int above = 0;
        int below = 0;
        for (const TNode& child : node.children) {
            width += child.size.width();
            above = std::max(above, child.wireY);
            below = std::max(below, child.size.height() - child.wireY);
        }
        // n children in a row have n − 1 gaps between them.
        width += SeriesGap * static_cast<int>(node.children.size() - 1);
        node.size = {width, above + below};
        node.wireY = above;
        return;
    }
    // Branches stack top to bottom; the group is as wide as its widest branch plus a rail inset on
    // each side.
    int widest = 0;
    int height = 0;
    for (const TNode& child : node.children) {
        widest = std::max(widest, child.size.width());
        height += child.size.height();
    }
    height += BranchGap * static_cast<int>(node.children.size() - 1);
    node.size = {widest + 2 * RailInset, height};
    // The group's wire sits midway between its first and last branch wires. Two 46-high leaves
    // give height 46 + 46 + 6 = 98, wires at 14 and 98 − 46 + 14 = 66, and wireY 40.
    const int firstWire = node.children.front().wireY;
    const int lastWire = height - node.children.back().size.height() + node.children.back().wireY;
    node.wireY = (firstWire + lastWire) / 2;
}

// Runs top-down and needs Measure first, since it reads every size and wireY.
void Place(TNode& node, QPoint at)
{
    node.at = at;
    if (node.kind == 'S') {
        int x = at.x();
        for (TNode& child : node.children) {
            // Each child is shifted down by the difference in wireY so that its wire meets the
            // row's wire.
            Place(child, {x, at.y() + node.wireY - child.wireY});
            x += child.size.width() + SeriesGap;
        }
    } else if (node.kind == 'P') {
        const int inner = node.size.width() - 2 * RailInset;
        int y = at.y();
        for (TNode& child : node.children) {
            // Branches narrower than the widest are centred between the rails; DrawNode lengthens
            // their stubs to reach them.
            Place(child, {at.x() + RailInset + (inner - child.size.width()) / 2, y});
            y += child.size.height() + BranchGap;
        }
    }
}

// Fills the slot of each leaf's part index with a pointer into the tree. An index out of range is
// skipped, so slots without a leaf stay null. The pointers last only while the tree does.
void CollectParts(const TNode& node, std::vector<const TNode*>& parts)
{
    if (node.kind == 'R') {
        if (node.part >= 0 && static_cast<std::size_t>(node.part) < parts.size())
            parts[static_cast<std::size_t>(node.part)] = &node;
        return;
    }
    for (const TNode& child : node.children)
        CollectParts(child, parts);
}

QRect BodyRect(const TNode& leaf)
{
    // The body is centred in the leaf, LeafPadding below its top. An 80-wide leaf puts it (80 −
    // 62) / 2 = 9 = LeadLength in from each side.
    return {leaf.at.x() + (leaf.size.width() - BodyWidth) / 2, leaf.at.y() + LeafPadding, BodyWidth,
            BodyHeight};
}

// The part's text with its colours: "4.7K (yellow, purple, red)"; a part the
// bands cannot show is named by its value alone.
QString PartName(const TNode& leaf, long long milliohms)
{
    // The bands are worked out again from the value on each call; none are stored in the tree.
    const std::vector<TColorCode> bands = ValueBands(milliohms);
    if (bands.empty())
        return QStringLiteral("%1, no bands").arg(leaf.text);
    QStringList words;
    for (const TColorCode code : bands)
        words << ColourWord(code);
    return QStringLiteral("%1 (%2)").arg(leaf.text, words.join(QStringLiteral(", ")));
}

// Grouped operands are wrapped in parentheses, so a resistor in series with a parallel pair reads
// "A in series with (B in parallel with C)".
QString NetworkName(const TNode& node, const std::vector<TNetworkPart>& parts)
{
    if (node.kind == 'R')
        return PartName(node, parts[static_cast<std::size_t>(node.part)].milliohms);
    QStringList operands;
    for (const TNode& child : node.children) {
        const QString name = NetworkName(child, parts);
        operands << (child.kind == 'R' ? name : QStringLiteral("(%1)").arg(name));
    }
    return operands.join(node.kind == 'S' ? QStringLiteral(" in series with ")
                                          : QStringLiteral(" in parallel with "));
}

// Draws in layers: leads, filled body, bands clipped to the body, the outline again, then the
// label below.
void DrawResistor(QPainter& painter, const TNode& leaf, long long milliohms,
                  std::optional<TColorCode> tolerance, const QColor& wire)
{
    const QRect body = BodyRect(leaf);
    const int y = leaf.at.y() + leaf.wireY;
    painter.setPen(QPen(wire, 1.5));
    painter.drawLine(QPointF(leaf.at.x(), y), QPointF(body.left(), y));
    painter.drawLine(QPointF(body.right() + 1, y), QPointF(leaf.at.x() + leaf.size.width(), y));

    QPainterPath outline;
    // The rounded outline doubles as the clip path, so the outer bands are cut to the body's
    // curved ends.
    outline.addRoundedRect(QRectF(body), BodyHeight / 3.0, BodyHeight / 3.0);
    painter.setPen(QPen(StripColour(clNone).darker(170), 1.0));
    painter.setBrush(StripColour(clNone));
    painter.drawPath(outline);

    painter.save();
    painter.setClipPath(outline);
    painter.setPen(Qt::NoPen);
    const std::vector<TColorCode> bands = ValueBands(milliohms);
    int x = body.left() + FirstBand;
    for (const TColorCode code : bands) {
        painter.setBrush(StripColour(code));
        painter.drawRect(QRectF(x, body.top(), BandWidth, body.height()));
        x += BandPitch;
    }
    // A tolerance band is painted only beside value bands, so a body that cannot show its value
    // stays plain.
    if (tolerance && !bands.empty()) {
        painter.setBrush(StripColour(*tolerance));
        painter.drawRect(QRectF(body.right() + 1 - LastBandEnd - BandWidth, body.top(), BandWidth,
                                body.height()));
    }
    painter.restore();
    // the outline again, over the bands' ends
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(StripColour(clNone).darker(170), 1.0));
    painter.drawPath(outline);

    painter.setPen(wire);
    // The label runs from LabelGap below the body to the leaf's bottom. For a 46-high leaf its top
    // is at 4 + 20 + 2 = 26 and its height 20, the font's height plus LeafPadding.
    const QRect label(leaf.at.x(), body.bottom() + 1 + LabelGap, leaf.size.width(),
                      leaf.size.height() - (body.bottom() + 1 + LabelGap - leaf.at.y()));
    painter.drawText(label, Qt::AlignHCenter | Qt::AlignTop, leaf.text);
}

// Children are drawn first, then the wires of this group that join them.
void DrawNode(QPainter& painter, const TNode& node, const std::vector<TNetworkPart>& parts,
              const QColor& wire)
{
    if (node.kind == 'R') {
        const TNetworkPart& part = parts[static_cast<std::size_t>(node.part)];
        DrawResistor(painter, node, part.milliohms, ToleranceBand(part.toleranceHundredths), wire);
        return;
    }
    for (const TNode& child : node.children)
        DrawNode(painter, child, parts, wire);
    painter.setPen(QPen(wire, 1.5));
    painter.setBrush(Qt::NoBrush);
    const int y = node.at.y() + node.wireY;
    if (node.kind == 'S') {
        // Each wire spans the SeriesGap between neighbours at the row's shared wire height.
        for (std::size_t i = 1; i < node.children.size(); ++i) {
            const TNode& left = node.children[i - 1];
            painter.drawLine(QPointF(left.at.x() + left.size.width(), y),
                             QPointF(node.children[i].at.x(), y));
        }
        return;
    }
    // A parallel group gets two rails that run from the first branch's wire to the last one's. Its
    // own leads meet the rails at the group's wireY, and every branch is joined to both rails.
    const int leftRail = node.at.x() + RailInset;
    const int rightRail = node.at.x() + node.size.width() - RailInset;
    const int top = node.children.front().at.y() + node.children.front().wireY;
    const int bottom = node.children.back().at.y() + node.children.back().wireY;
    painter.drawLine(QPointF(leftRail, top), QPointF(leftRail, bottom));
    painter.drawLine(QPointF(rightRail, top), QPointF(rightRail, bottom));
    painter.drawLine(QPointF(node.at.x(), y), QPointF(leftRail, y));
    painter.drawLine(QPointF(rightRail, y), QPointF(node.at.x() + node.size.width(), y));
    for (const TNode& child : node.children) {
        const int branch = child.at.y() + child.wireY;
        painter.drawLine(QPointF(leftRail, branch), QPointF(child.at.x(), branch));
        painter.drawLine(QPointF(child.at.x() + child.size.width(), branch),
                         QPointF(rightRail, branch));
    }
}

}  // namespace

TCircuitPicture::TCircuitPicture(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CircuitPicture"));
    // Strong focus lets Tab reach the picture so the keys can step through parts. The fixed
    // vertical policy holds it to the height LayOut computes.
    ReadAs<TCircuitPicture, QAccessible::Graphic>();
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Clear gives the empty size and the "No network" name before any network is set.
    Clear();
}

TCircuitPicture::~TCircuitPicture() = default;

void TCircuitPicture::SetNetwork(const TNetwork& network, std::string_view separator)
{
    // Parts are copied alongside the tree because the leaves hold only indexes into them. The
    // order matters: the tree must exist before LayOut sizes it.
    m_root = std::make_unique<TNode>(FromNetwork(network, network.root, separator));
    m_parts = network.parts;
    m_current = 0;
    LayOut();
    Describe();
}

void TCircuitPicture::Clear()
{
    m_root.reset();
    m_parts.clear();
    m_current = 0;
    LayOut();
    // Set here directly because Describe does nothing without a tree.
    setAccessibleName(QStringLiteral("No network"));
    setAccessibleDescription(QString());
}

int TCircuitPicture::PartCount() const
{
    return static_cast<int>(m_parts.size());
}

long long TCircuitPicture::PartMilliohms(int part) const
{
    // Any index out of range reads as 0 milliohms.
    return part >= 0 && part < PartCount() ? m_parts[static_cast<std::size_t>(part)].milliohms : 0;
}

// Walks the tree on each call. The box is in widget coordinates, including the centring offset, so
// it can be tested against mouse positions.
QRect TCircuitPicture::PartRect(int part) const
{
    if (!m_root || part < 0 || part >= PartCount())
        return {};
    std::vector<const TNode*> leaves(m_parts.size(), nullptr);
    CollectParts(*m_root, leaves);
    const TNode* const leaf = leaves[static_cast<std::size_t>(part)];
    if (leaf == nullptr)
        return {};
    return QRect(leaf->at, leaf->size).translated(Offset());
}

QSize TCircuitPicture::sizeHint() const
{
    return m_size;
}

QSize TCircuitPicture::minimumSizeHint() const
{
    return m_size;
}

void TCircuitPicture::LayOut()
{
    // Sizes depend on the widget's font, so changeEvent runs this again when the font changes.
    const QFontMetrics metrics(font());
    if (m_root) {
        Measure(*m_root, metrics);
        // The tree starts Margin + TerminalLength = 20 from the left, leaving room for the left
        // lead and its ring.
        Place(*m_root, {Margin + TerminalLength, Margin});
        m_size = {m_root->size.width() + 2 * (Margin + TerminalLength),
                  m_root->size.height() + 2 * Margin};
    } else {
        // room for a small network, so that the dialog keeps its size
        m_size = {2 * (BodyWidth + 2 * LeadLength) + SeriesGap + 2 * (Margin + TerminalLength),
                  LeafPadding * 2 + BodyHeight + LabelGap + metrics.height() + 2 * Margin};
    }
    updateGeometry();
    update();
}

// For a widget 300 wide and a drawing 208 wide the offset is 46. It never goes negative when the
// widget is smaller.
QPoint TCircuitPicture::Offset() const
{
    // centred where the layout gives more room than asked for
    return {std::max(0, (width() - m_size.width()) / 2),
            std::max(0, (height() - m_size.height()) / 2)};
}

void TCircuitPicture::SetCurrent(int part)
{
    if (PartCount() == 0)
        return;
    // Clamped, so Left on the first part or Right on the last stays put. The description is still
    // refreshed.
    m_current = std::clamp(part, 0, PartCount() - 1);
    Describe();
    update();
}

void TCircuitPicture::Describe()
{
    if (!m_root)
        return;
    setAccessibleName(NetworkName(*m_root, m_parts));
    std::vector<const TNode*> leaves(m_parts.size(), nullptr);
    CollectParts(*m_root, leaves);
    const TNode* const leaf = leaves[static_cast<std::size_t>(m_current)];
    const long long milliohms = m_parts[static_cast<std::size_t>(m_current)].milliohms;
    const QString description =
        QStringLiteral("Part %1 of %2: %3. Enter shows its bands in the main window.")
            .arg(m_current + 1)
            .arg(PartCount())
            .arg(leaf != nullptr ? PartName(*leaf, milliohms) : QString());
    setAccessibleDescription(description);
    // The change is announced only while focused, where a screen reader is reading this widget.
    if (hasFocus()) {
        QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

void TCircuitPicture::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor wire = palette().color(QPalette::WindowText);
    // With nothing drawn, a hint is shown centred in the whole widget instead.
    if (!m_root) {
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(rect(), Qt::AlignCenter,
                         QStringLiteral("Choose an answer to see it drawn"));
        return;
    }
    painter.translate(Offset());
    const int y = m_root->at.y() + m_root->wireY;
    const int left = m_root->at.x();
    const int right = left + m_root->size.width();
    painter.setPen(QPen(wire, 1.5));
    painter.drawLine(QPointF(left - TerminalLength, y), QPointF(left, y));
    painter.drawLine(QPointF(right, y), QPointF(right + TerminalLength, y));
    // The rings at the lead ends are filled with the window colour so they read as hollow.
    painter.setBrush(palette().color(QPalette::Window));
    constexpr double TerminalRadius = 2.5;
    painter.drawEllipse(QPointF(left - TerminalLength, y), TerminalRadius, TerminalRadius);
    painter.drawEllipse(QPointF(right + TerminalLength, y), TerminalRadius, TerminalRadius);

    DrawNode(painter, *m_root, m_parts, wire);

    if (hasFocus()) {
        // PartRect includes the offset and the painter is already translated by it, so the offset
        // is taken back out.
        const QRect part = PartRect(m_current).translated(-Offset());
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2.0, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        // Pulled in by 1 so the 2-wide dotted pen stays inside the part's box.
        painter.drawRoundedRect(QRectF(part).adjusted(1, 1, -1, -1), 3, 3);
    }
}

void TCircuitPicture::mousePressEvent(QMouseEvent* event)
{
    // Parts are tried in index order and the first box holding the point wins. A click elsewhere
    // goes to QWidget.
    for (int part = 0; part < PartCount(); ++part) {
        if (PartRect(part).contains(event->position().toPoint())) {
            SetCurrent(part);
            emit partChosen(part);
            event->accept();
            return;
        }
    }
    QWidget::mousePressEvent(event);
}

void TCircuitPicture::keyPressEvent(QKeyEvent* event)
{
    // Left and Up step back, Right and Down step forward. Home and End jump to the first and last
    // part.
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        SetCurrent(m_current - 1);
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        SetCurrent(m_current + 1);
        break;
    case Qt::Key_Home:
        SetCurrent(0);
        break;
    case Qt::Key_End:
        SetCurrent(PartCount() - 1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // With no parts, Enter and Space are still accepted but announce nothing.
        if (PartCount() > 0)
            emit partChosen(m_current);
        break;
    default:
        // Other keys, such as Tab, go to QWidget unaccepted so focus moves still work.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void TCircuitPicture::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        LayOut();
    QWidget::changeEvent(event);
}

void TCircuitPicture::focusInEvent(QFocusEvent* event)
{
    // Repaints so the dotted ring round the current part appears on focus; the matching handler
    // hides it.
    update();
    QWidget::focusInEvent(event);
}

void TCircuitPicture::focusOutEvent(QFocusEvent* event)
{
    update();
    QWidget::focusOutEvent(event);
}

}  // namespace veskarn
