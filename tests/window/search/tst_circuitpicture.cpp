// SPDX-License-Identifier: MIT
// The drawing of networks and dividers: its layout computed without
// painting (sizes, where the parts and the taps stand, the texts), and the
// widget's paint of the bands.
#include <numeric>
#include <vector>

#include <QFontMetrics>
#include <QImage>
#include <QTest>

#include "model/combine/divider.h"
#include "model/readers/dividerinput.h"
#include "tests/shared/bandcolours.h"
#include "window/search/circuitlayout.h"
#include "window/search/circuitpicture.h"
#include "window/search/dividerpicture.h"

using namespace veskarn;
using namespace veskarn::tests;

namespace {

// A network of up to four parts at 5 %: 0 a + b; 1 (a + b) ∥ c; 2 a ∥ b ∥ c;
// 3 (a ∥ b) + (c ∥ d); 4 a alone.
TNetwork Network(int shape, const std::vector<long long>& milliohms)
{
    // Each value becomes one part with tolerance 500, the 5 % named above, and its place in the
    // list is the index the tree's leaves use, so part(0) is the first value given.
    TNetwork network;
    for (const long long value : milliohms)
        network.parts.push_back({value, 500});
    // A leaf holds its part's index and no children; a group holds 0 in that place and the
    // children it is given.
    const auto part = [](int index) { return TNetworkNode{TNodeKind::Part, index, {}}; };
    const auto group = [](TNodeKind kind, std::vector<TNetworkNode> children) {
        return TNetworkNode{kind, 0, std::move(children)};
    };
    // Shape 0 reads indices 0 and 1, shapes 1 and 2 read up to index 2 and shape 3 up to index 3;
    // values past those indices stay in parts but sit in no node of the tree.
    switch (shape) {
    case 0:
        network.root = group(TNodeKind::Series, {part(0), part(1)});
        break;
    case 1:
        network.root =
            group(TNodeKind::Parallel, {group(TNodeKind::Series, {part(0), part(1)}), part(2)});
        break;
    case 2:
        network.root = group(TNodeKind::Parallel, {part(0), part(1), part(2)});
        break;
    case 3:
        network.root = group(TNodeKind::Series,
                             {group(TNodeKind::Parallel, {part(0), part(1)}),
                              group(TNodeKind::Parallel, {part(2), part(3)})});
        break;
    // Shape 4 and any other number give the first part alone, so a one-value list has every value
    // in the tree.
    default:
        network.root = part(0);
        break;
    }
    return network;
}

// The drawing's wires and parts as segments, each part from lead to lead.
// Two segments touch where an end of one lies on the other.
struct TSegments {
    // Wires and part bodies share one list so the touching test treats them alike.
    std::vector<QLineF> lines;
    // Kept parallel to lines: entry i tells what lines[i] is.
    std::vector<int> part;  // the part a segment stands for, or -1 for a wire
};

TSegments Segments(const TCircuitLayout& layout, const std::vector<int>& leftOut = {})
{
    TSegments segments;
    for (const QLineF& wire : layout.wires) {
        segments.lines.push_back(wire);
        segments.part.push_back(-1);
    }
    // Parts named in leftOut get no body segment, so their two leads stay unjoined; this is how
    // the divider test cuts a leg out. QRect::right() is left() + width() - 1, so the +1 makes the
    // segment run the body's full width.
    for (const TCircuitPart& part : layout.parts) {
        if (std::find(leftOut.begin(), leftOut.end(), part.part) != leftOut.end())
            continue;
        // the part's own leads are wires of the layout; its body joins them
        segments.lines.emplace_back(QPointF(part.body.left(), part.wireY),
                                    QPointF(part.body.right() + 1, part.wireY));
        segments.part.push_back(part.part);
    }
    return segments;
}

// A point counts as on a segment when its distance from the line is under 0.01 and its projection
// lies between the ends, widened by 0.001 of the length on each side; for (0,0)-(10,0), the point
// (10.005,0) gives along 1.0005 and counts.
bool OnSegment(QPointF point, const QLineF& line)
{
    // cross is the area of the parallelogram on d and point - p1, so cross / length is the point's
    // perpendicular distance from the line.
    const QPointF d = line.p2() - line.p1();
    const double length = std::hypot(d.x(), d.y());
    const double cross =
        std::abs(d.x() * (point.y() - line.y1()) - d.y() * (point.x() - line.x1()));
    // A zero-length segment would divide by zero below, so it is matched by distance to its single
    // point.
    if (length == 0)
        return QLineF(point, line.p1()).length() < 0.01;
    // along is the projection as a fraction of the segment: 0 at p1, 1 at p2.
    const double along = QPointF::dotProduct(point - line.p1(), d) / (length * length);
    return cross / length < 0.01 && along > -0.001 && along < 1.001;
}

// The group of each segment: segments that touch share one.
std::vector<int> Groups(const TSegments& segments)
{
    // A union-find: each entry points towards its group's root and starts as its own root.
    std::vector<int> group(segments.lines.size());
    std::iota(group.begin(), group.end(), 0);
    // Follows parent links until an entry is its own root.
    const auto find = [&group](int i) {
        while (group[static_cast<std::size_t>(i)] != i)
            i = group[static_cast<std::size_t>(i)];
        return i;
    };
    // Every ordered pair is tried, so a junction is found whichever segment has its end on the
    // other; setting a's root to b's root merges the two whole groups, and a == b only points a
    // root at itself.
    for (std::size_t a = 0; a < segments.lines.size(); ++a) {
        for (std::size_t b = 0; b < segments.lines.size(); ++b) {
            const QLineF& one = segments.lines[a];
            const QLineF& other = segments.lines[b];
            if (OnSegment(one.p1(), other) || OnSegment(one.p2(), other))
                group[static_cast<std::size_t>(find(static_cast<int>(a)))] =
                    find(static_cast<int>(b));
        }
    }
    // Flattened so each entry is its root, and two segments are connected exactly when their
    // numbers are equal.
    for (std::size_t i = 0; i < group.size(); ++i)
        group[i] = find(static_cast<int>(i));
    return group;
}

// The group of the segment a point lies on, or -1.
int GroupAt(const TSegments& segments, const std::vector<int>& groups, QPointF point)
{
    // Returns the group of the first segment the point lies on, by OnSegment's tolerance, and -1
    // when none does.
    for (std::size_t i = 0; i < segments.lines.size(); ++i) {
        if (OnSegment(point, segments.lines[i]))
            return groups[i];
    }
    return -1;
}

// The first answer for a divider asked in a mode, from E24 parts.
struct TAsked {
    // target is the parsed request and answer the first answer found for it; a default-built
    // TAsked marks a failed ask.
    TDividerTarget target;
    TDividerAnswer answer;
};

// Returns the empty TAsked when the texts do not parse or no shape has an answer; callers check
// answer.r1.parts for that.
TAsked Ask(TDividerMode mode, const char* target, const char* voltage)
{
    const TDividerTargetParse parse = ReadDividerTarget(mode, target, voltage, ".");
    if (!parse.target)
        return {};
    // Searches with a default TDividerParts, the E24 parts the heading names, and takes the front
    // of the first non-empty list, so shapes earlier in byShape win.
    const TDividerResult result = TDivider(TDividerParts{}).Find(*parse.target);
    for (const std::vector<TDividerAnswer>& answers : result.byShape) {
        if (!answers.empty())
            return {*parse.target, answers.front()};
    }
    return {};
}

// A leg of one part becomes a lone part; a longer leg becomes shape 0, which puts parts 0 and 1 in
// series, and a parallel leg keeps those two children under a Parallel root.
TNetwork LegOf(const TDividerLeg& leg)
{
    std::vector<long long> values;
    for (const TDividerPart& part : leg.parts)
        values.push_back(part.milliohms);
    if (values.size() == 1)
        return Network(4, values);
    TNetwork network = Network(0, values);
    if (leg.parallel)
        network.root.kind = TNodeKind::Parallel;
    return network;
}

}  // namespace

// Each _data slot feeds rows to the slot of the same name without the suffix, which QTest runs
// once per row.
class TestCircuitPicture : public QObject {
    Q_OBJECT

private slots:
    void networkLayout_data();
    void networkLayout();
    void networkNamesThePartsAndTheirColours_data();
    void networkNamesThePartsAndTheirColours();
    void dividerNodesNamedForTheMode_data();
    void dividerNodesNamedForTheMode();
    void dividerIsOnePath_data();
    void dividerIsOnePath();
    void pictureDrawsTheBands();
};

void TestCircuitPicture::networkLayout_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<int>("parts");
    // Only shapes with a parallel group first put the first two parts one above the other: three
    // in parallel and the two stacked pairs.
    QTest::addColumn<bool>("stacked");  // the first two parts one above the other
    QTest::newRow("one part") << 4 << 1 << false;
    QTest::newRow("two in series") << 0 << 2 << false;
    QTest::newRow("three in parallel") << 2 << 3 << true;
    QTest::newRow("two pairs in a row") << 3 << 4 << true;
}

// Every part inside the drawing and apart from the others, in a row or
// stacked as its tree says, with an open lead at each end of the network.
void TestCircuitPicture::networkLayout()
{
    QFETCH(int, shape);
    QFETCH(int, parts);
    QFETCH(bool, stacked);
    // Every part is 4,700,000 milliohms, that is 4.7 kΩ, so each label must read 4.7K.
    const TCircuitLayout layout = LayOutNetwork(
        Network(shape, std::vector<long long>(static_cast<std::size_t>(parts), 4'700'000)), ".",
        QFontMetrics(QFont()));
    QCOMPARE(static_cast<int>(layout.parts.size()), parts);
    // The drawing's area from the origin with the layout's size; every part box must fit in it.
    const QRect inside(QPoint(0, 0), layout.size);
    for (int i = 0; i < parts; ++i) {
        const TCircuitPart& part = layout.parts[static_cast<std::size_t>(i)];
        QCOMPARE(part.part, i);
        QCOMPARE(part.text, QStringLiteral("4.7K"));
        QVERIFY(inside.contains(part.box));
        QVERIFY(part.box.contains(part.body) && part.box.contains(part.label));
        // Each pair is compared once, a later part against each earlier one, so no two boxes may
        // overlap.
        for (int j = 0; j < i; ++j)
            QVERIFY(!part.box.intersects(layout.parts[static_cast<std::size_t>(j)].box));
    }
    if (parts > 1) {
        const QRect first = layout.parts[0].box;
        const QRect second = layout.parts[1].box;
        // Stacked means the second box starts below the first, otherwise it must start right of
        // it; the two checks together forbid boxes that are both or neither.
        QCOMPARE(stacked, second.top() > first.bottom());
        QCOMPARE(!stacked, second.left() > first.right());
    }
    // A network has exactly two terminals on one horizontal line, the left one before the first
    // part, and no node texts or ground.
    QCOMPARE(layout.terminals.size(), std::size_t{2});
    QCOMPARE(layout.terminals[0].y(), layout.terminals[1].y());
    QVERIFY(layout.terminals[0].x() < layout.parts[0].box.left());
    QVERIFY(layout.texts.empty() && !layout.ground);
    // the network is one piece from lead to lead
    const TSegments segments = Segments(layout);
    // Both terminals must fall in one group of touching wires and bodies, so a gap anywhere
    // between the leads fails.
    const std::vector<int> groups = Groups(segments);
    QCOMPARE(GroupAt(segments, groups, layout.terminals[0]),
             GroupAt(segments, groups, layout.terminals[1]));
}

void TestCircuitPicture::networkNamesThePartsAndTheirColours_data()
{
    QTest::addColumn<int>("shape");  // see Network
    QTest::addColumn<QList<qlonglong>>("parts");
    QTest::addColumn<QString>("name");
    // Bands follow the colour code: 4.7K is 47 × 100, so yellow, purple and a red multiplier; 560
    // is 56 × 10, so green, blue, brown.
    QTest::newRow("series") << 0 << QList<qlonglong>{4'700'000, 560'000}
                            << "4.7K (yellow, purple, red) in series with 560 (green, blue, brown)";
    // The inner series group is wrapped in parentheses while the top-level items stay bare.
    QTest::newRow("nested") << 1 << QList<qlonglong>{1'000'000, 2'200'000, 6'800'000}
                            << "(1K (brown, black, red) in series with 2.2K (red, red, red)) in "
                               "parallel with 6.8K (blue, gray, red)";
    // Three significant digits take a fourth band: 10.2 is 102 × 0.1, so brown, black, red and a
    // gold multiplier.
    QTest::newRow("three digits") << 2 << QList<qlonglong>{4'990'000, 1'020'000, 10'200}
                                  << "4.99K (yellow, white, white, brown) in parallel with 1.02K "
                                     "(brown, black, red, brown) in parallel with 10.2 (brown, "
                                     "black, red, gold)";
    // 866 and 634 milliohms, 0.866 and 0.634 Ω: the name keeps each value and says no bands hold
    // it.
    QTest::newRow("no bands hold it")
        << 0 << QList<qlonglong>{866, 634} << "0.866, no bands in series with 0.634, no bands";
}

void TestCircuitPicture::networkNamesThePartsAndTheirColours()
{
    QFETCH(int, shape);
    QFETCH(QList<qlonglong>, parts);
    QFETCH(QString, name);
    // The QList is copied into the std::vector of milliohms that Network takes.
    const TNetwork network = Network(shape, {parts.begin(), parts.end()});
    // The layout's name and the widget's accessible name must be the same text.
    QCOMPARE(LayOutNetwork(network, ".", QFontMetrics(QFont())).name, name);
    TCircuitPicture picture;
    picture.SetNetwork(network, ".");
    QCOMPARE(picture.accessibleName(), name);
    QCOMPARE(picture.PartCount(), static_cast<int>(parts.size()));
}

void TestCircuitPicture::dividerNodesNamedForTheMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("voltage");
    QTest::addColumn<QString>("top");
    QTest::addColumn<QString>("tap");
    // a regulator holds its feedback tap at Vref and sets the rail at the top
    QTest::newRow("regulator") << static_cast<int>(TDividerMode::Regulator) << "3.3"
                               << "0.8"
                               << "Vout 3.3 V"
                               << "Vref 800 mV";
    // 3.3 V from 5 V: the tap shows the voltage the chosen E24 pair gives, 3.297 V, not the 3.3
    // asked.
    QTest::newRow("Vin and Vout") << static_cast<int>(TDividerMode::VinVout) << "3.3"
                                  << "5"
                                  << "Vin 5 V"
                                  << "Vout 3.297 V";  // what the nearest pair gives
    // A ratio takes no voltage: the voltage text is empty, the top shows Vin alone and the tap the
    // ratio.
    QTest::newRow("a bare ratio") << static_cast<int>(TDividerMode::Ratio) << "0.25"
                                  << ""
                                  << "Vin"
                                  << "Ratio 0.25";
}

void TestCircuitPicture::dividerNodesNamedForTheMode()
{
    QFETCH(int, mode);
    QFETCH(QString, target);
    QFETCH(QString, voltage);
    QFETCH(QString, top);
    QFETCH(QString, tap);
    const TAsked asked =
        Ask(static_cast<TDividerMode>(mode), qPrintable(target), qPrintable(voltage));
    // Fails the row when Ask found nothing, before the answer's legs are used.
    QVERIFY(!asked.answer.r1.parts.empty());
    const TDividerNodes nodes = DividerNodeNames(asked.answer, asked.target, ".");
    QCOMPARE(nodes.top, top);
    QCOMPARE(nodes.tap, tap);
    // Ground is the bottom name in every row here.
    QCOMPARE(nodes.bottom, QStringLiteral("Ground"));
    // the drawing writes them at the top, the tap and the bottom of its path
    const TCircuitLayout layout = LayOutDivider(LegOf(asked.answer.r1), LegOf(asked.answer.r2),
                                                nodes, ".", QFontMetrics(QFont()));
    // Three texts in order top, tap and bottom; the name must mention the top before R1 and the
    // tap before R2.
    QCOMPARE(layout.texts.size(), std::size_t{3});
    QCOMPARE(layout.texts[0].text, top);
    QCOMPARE(layout.texts[1].text, tap);
    QVERIFY(layout.name.startsWith(top + QStringLiteral(" at the top, R1 ")));
    QVERIFY(layout.name.contains(tap + QStringLiteral(" at the tap, R2 ")));
}

void TestCircuitPicture::dividerIsOnePath_data()
{
    QTest::addColumn<QList<qlonglong>>("r1");
    QTest::addColumn<QList<qlonglong>>("r2");
    QTest::addColumn<bool>("parallel");
    QTest::newRow("1+1") << QList<qlonglong>{75'000'000} << QList<qlonglong>{24'000'000} << false;
    QTest::newRow("2+1 in series")
        << QList<qlonglong>{68'000'000, 6'800'000} << QList<qlonglong>{24'000'000} << false;
    QTest::newRow("1+2 in parallel")
        << QList<qlonglong>{75'000'000} << QList<qlonglong>{47'000'000, 47'000'000} << true;
}

// From the top node through R1, the tap and R2 to ground, with no way round
// a leg: take a leg's parts out and the path breaks there.
void TestCircuitPicture::dividerIsOnePath()
{
    QFETCH(QList<qlonglong>, r1);
    QFETCH(QList<qlonglong>, r2);
    QFETCH(bool, parallel);
    // A single value uses shape 4 and two values shape 0, a series pair, which the parallel flag
    // turns into a parallel pair for R2 only.
    const TNetwork upper =
        r1.size() == 1 ? Network(4, {r1.begin(), r1.end()}) : Network(0, {r1.begin(), r1.end()});
    TNetwork lower =
        r2.size() == 1 ? Network(4, {r2.begin(), r2.end()}) : Network(0, {r2.begin(), r2.end()});
    if (parallel)
        lower.root.kind = TNodeKind::Parallel;
    // The node names here are plain labels; this test reads only positions and connections.
    const TCircuitLayout layout =
        LayOutDivider(upper, lower, {"top", "tap", "bottom"}, ".", QFontMetrics(QFont()));
    // Part indices run over both legs, R1's first, so a part number below r1.size() is an R1 part.
    QCOMPARE(layout.parts.size(), static_cast<std::size_t>(r1.size() + r2.size()));
    QCOMPARE(layout.terminals.size(), std::size_t{2});
    QVERIFY(layout.ground.has_value());
    // terminals[0] is the top node and terminals[1] the tap; ground is a separate optional point,
    // absent in the network test.
    const QPointF top = layout.terminals[0];
    const QPointF tap = layout.terminals[1];
    const QPointF ground = *layout.ground;
    // R1 above the tap, R2 below it, ground at the bottom
    for (const TCircuitPart& part : layout.parts) {
        // Each R1 part's wire lies above the tap and each R2 part's below it, since both sides of
        // the comparison must agree for every part.
        QCOMPARE(part.part < r1.size(), part.wireY < tap.y());
        QVERIFY(part.box.bottom() < ground.y());
    }
    QVERIFY(top.y() < tap.y());
    // The rectangle from the top node to ground, normalized in case ground lies left of the top,
    // must fit in the drawing.
    QVERIFY(QRect(QPoint(0, 0), layout.size).contains(QRectF(top, ground).toRect().normalized()));

    const TSegments whole = Segments(layout);
    const std::vector<int> groups = Groups(whole);
    // The top must lie on some segment, so the equal groups below cannot both be -1.
    QVERIFY(GroupAt(whole, groups, top) >= 0);
    QCOMPARE(GroupAt(whole, groups, tap), GroupAt(whole, groups, top));
    QCOMPARE(GroupAt(whole, groups, ground), GroupAt(whole, groups, top));

    std::vector<int> upperParts(static_cast<std::size_t>(r1.size()));
    std::iota(upperParts.begin(), upperParts.end(), 0);
    // Without R1's bodies the top must part from the tap while tap and ground stay joined through
    // R2; a wire round R1 would keep top and tap together.
    const TSegments withoutR1 = Segments(layout, upperParts);
    const std::vector<int> withoutR1Groups = Groups(withoutR1);
    QVERIFY(GroupAt(withoutR1, withoutR1Groups, top) != GroupAt(withoutR1, withoutR1Groups, tap));
    QCOMPARE(GroupAt(withoutR1, withoutR1Groups, tap), GroupAt(withoutR1, withoutR1Groups, ground));

    std::vector<int> lowerParts(static_cast<std::size_t>(r2.size()));
    // R2's parts are numbered from r1.size() on.
    std::iota(lowerParts.begin(), lowerParts.end(), static_cast<int>(r1.size()));
    const TSegments withoutR2 = Segments(layout, lowerParts);
    const std::vector<int> withoutR2Groups = Groups(withoutR2);
    // Without R2 the top still reaches the tap through R1, and the tap loses ground.
    QCOMPARE(GroupAt(withoutR2, withoutR2Groups, top), GroupAt(withoutR2, withoutR2Groups, tap));
    QVERIFY(GroupAt(withoutR2, withoutR2Groups, tap)
            != GroupAt(withoutR2, withoutR2Groups, ground));
}

void TestCircuitPicture::pictureDrawsTheBands()
{
    // (a ∥ b) + (c ∥ d): two stacked pairs in a row
    TCircuitPicture picture;
    // 10,000,000 milliohms is 10 kΩ, whose first digit band is brown.
    picture.SetNetwork(Network(3, {10'000'000, 12'000'000, 1'000'000, 1'000'000}), ".");
    picture.resize(picture.sizeHint());
    const QRect first = picture.PartRect(0);
    // painted at twice the pixels, as at 200 %: the first band brown, the tolerance gold
    QImage image(picture.size() * 2, QImage::Format_ARGB32_Premultiplied);
    // A device pixel ratio of 2 makes render draw each logical coordinate at double size, so every
    // sampled coordinate below is doubled.
    image.setDevicePixelRatio(2.0);
    image.fill(Qt::white);
    picture.render(&image);
    const QRect body = picture.Layout().parts[0].body;
    // y samples the middle row of the first part's body; the x offsets 11 and 51 from its left are
    // where this test expects the first band and the tolerance band.
    const int y = 2 * (body.top() + body.height() / 2);
    const int left = 2 * body.left();
    QVERIFY2(Within(image.pixelColor(left + 2 * 11, y), BandColours[1]),
             qPrintable(image.pixelColor(left + 2 * 11, y).name()));
    QVERIFY2(Within(image.pixelColor(left + 2 * 51, y), BandColours[clGold]),
             qPrintable(image.pixelColor(left + 2 * 51, y).name()));
    // The widget's PartRect for the first part must hold the layout's body, tying the widget's
    // geometry to the layout.
    QVERIFY(first.contains(body));
}

QTEST_MAIN(TestCircuitPicture)
#include "tst_circuitpicture.moc"
