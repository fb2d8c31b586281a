// SPDX-License-Identifier: MIT
#include "model/combine/shapes.h"

#include <algorithm>
#include <vector>

namespace veskarn::solver {

namespace {

constexpr std::array<TShapeInfo, 17> ShapeInfos{{
    {"a", 1, {{{0, 0}, {0, 0}}}, false},
    {"S2ab", 2, {{{0, 2}, {0, 0}}}, false},
    {"P2ab", 2, {{{0, 2}, {0, 0}}}, false},
    {"S3abc", 3, {{{0, 3}, {0, 0}}}, false},
    {"P3abc", 3, {{{0, 3}, {0, 0}}}, false},
    {"S2aP2bc", 3, {{{1, 3}, {0, 0}}}, false},
    {"P2aS2bc", 3, {{{1, 3}, {0, 0}}}, false},
    {"S4abcd", 4, {{{0, 4}, {0, 0}}}, false},
    {"P4abcd", 4, {{{0, 4}, {0, 0}}}, false},
    {"S3abP2cd", 4, {{{0, 2}, {2, 4}}}, false},
    {"P3abS2cd", 4, {{{0, 2}, {2, 4}}}, false},
    {"S2P2abP2cd", 4, {{{0, 2}, {2, 4}}}, true},
    {"P2S2abS2cd", 4, {{{0, 2}, {2, 4}}}, true},
    {"S2aP3bcd", 4, {{{1, 4}, {0, 0}}}, false},
    {"P2aS3bcd", 4, {{{1, 4}, {0, 0}}}, false},
    {"S2aP2bS2cd", 4, {{{2, 4}, {0, 0}}}, false},
    {"P2aS2bP2cd", 4, {{{2, 4}, {0, 0}}}, false},
}};

struct TNode {
    char kind = 'a';  // 'S', 'P', or the part's letter
    std::array<int, 4> children{};
    int childCount = 0;
};

struct TPattern {
    std::array<TNode, 8> nodes{};
    int count = 0;
};

int ParseNode(std::string_view pattern, std::size_t& at, TPattern& parsed)
{
    const int index = parsed.count++;
    TNode& node = parsed.nodes[static_cast<std::size_t>(index)];
    node.kind = pattern[at++];
    if (node.kind == 'S' || node.kind == 'P') {
        const int operands = pattern[at++] - '0';
        for (int i = 0; i < operands; ++i) {
            const int child = ParseNode(pattern, at, parsed);
            TNode& again = parsed.nodes[static_cast<std::size_t>(index)];
            again.children[static_cast<std::size_t>(again.childCount++)] = child;
        }
    }
    return index;
}

const TPattern& PatternOf(TShape shape)
{
    static const std::array<TPattern, ShapeCount> patterns = [] {
        std::array<TPattern, ShapeCount> all{};
        for (std::size_t i = 0; i < ShapeCount; ++i) {
            std::size_t at = 0;
            ParseNode(ShapeInfos[i].pattern, at, all[i]);
        }
        return all;
    }();
    return patterns[static_cast<std::size_t>(shape)];
}

// A network laid out for its formula: operands ordered by what they add,
// the largest first in series and the smallest first in parallel (the part

TNetworkRational Combined(bool series, const TNetworkRational& a, const TNetworkRational& b)
{
    return series ? TNetworkRational{a.num * b.den + b.num * a.den, a.den * b.den}
                  : TNetworkRational{a.num * b.num, a.num * b.den + b.num * a.den};
}

TNetworkRational Evaluate(const TPattern& pattern, int index,
                          const std::array<long long, 4>& values)
{
    const TNode& node = pattern.nodes[static_cast<std::size_t>(index)];
    if (node.kind != 'S' && node.kind != 'P')
        return {TUint320(
            static_cast<std::uint64_t>(values[static_cast<std::size_t>(node.kind - 'a')]))};
    TNetworkRational value = Evaluate(pattern, node.children[0], values);
    for (int i = 1; i < node.childCount; ++i)
        value = Combined(node.kind == 'S', value,
                         Evaluate(pattern, node.children[static_cast<std::size_t>(i)], values));
    return value;
}

using TSlotTexts = std::array<std::string_view, 4>;

// A node laid out: its value, its formula with "." and its tree, whose
// parts are numbered by their slot in the shape (a is 0) until the whole is
// laid out.
struct TLaidOut {
    TNetworkRational value;
    std::string text;
    TNetworkNode node;
};

TLaidOut LayOut(const TPattern& pattern, int index, const std::array<long long, 4>& values,
                const TSlotTexts& texts)
{
    const TNode& node = pattern.nodes[static_cast<std::size_t>(index)];
    if (node.kind != 'S' && node.kind != 'P') {
        const auto slot = static_cast<std::size_t>(node.kind - 'a');
        return {{TUint320(static_cast<std::uint64_t>(values[slot]))},
                std::string(texts[slot]),
                {TNodeKind::Part, static_cast<int>(slot), {}}};
    }
    const bool series = node.kind == 'S';
    std::vector<TLaidOut> operands;
    operands.reserve(static_cast<std::size_t>(node.childCount));
    for (int i = 0; i < node.childCount; ++i)
        operands.push_back(
            LayOut(pattern, node.children[static_cast<std::size_t>(i)], values, texts));
    std::sort(operands.begin(), operands.end(), [series](const TLaidOut& a, const TLaidOut& b) {
        const std::strong_ordering order = (a.value <=> b.value);
        if (std::is_neq(order))
            return series ? std::is_gt(order) : std::is_lt(order);
        return a.text < b.text;
    });
    TLaidOut laid;
    laid.node.kind = series ? TNodeKind::Series : TNodeKind::Parallel;
    laid.value = operands.front().value;
    for (std::size_t i = 0; i < operands.size(); ++i) {
        TLaidOut& operand = operands[i];
        if (i > 0) {
            laid.value = Combined(series, laid.value, operand.value);
            laid.text += series ? " + " : " \u2225 ";
        }
        const bool compound = operand.node.kind != TNodeKind::Part;
        laid.text += compound ? "(" + operand.text + ")" : operand.text;
        laid.node.children.push_back(std::move(operand.node));
    }
    return laid;
}

// Numbers the parts left to right and lists them so.
void NumberParts(TNetworkNode& node, const std::array<TNetworkPart, 4>& slots,
                 std::vector<TNetworkPart>& parts)
{
    if (node.kind == TNodeKind::Part) {
        parts.push_back(slots[static_cast<std::size_t>(node.part)]);
        node.part = static_cast<int>(parts.size()) - 1;
        return;
    }
    for (TNetworkNode& child : node.children)
        NumberParts(child, slots, parts);
}

TSlotTexts Texts(const TPartBook& book, TShape shape, const TParts& parts)
{
    TSlotTexts slotTexts{};
    for (int i = 0; i < InfoOf(shape).parts; ++i)
        slotTexts[static_cast<std::size_t>(i)] = book.texts[parts[static_cast<std::size_t>(i)]];
    return slotTexts;
}

// The formula as LayOut writes it; parts in series alone, the most common tie,
// without exact arithmetic: indices rise with the values.
std::string Formula(const TPartBook& book, TShape shape, TParts parts)
{
    if (!IsSeriesOnly(shape))
        return LayOut(PatternOf(shape), 0, book.Ohms(shape, parts), Texts(book, shape, parts)).text;
    const int count = InfoOf(shape).parts;
    SortRun(parts, 0, count);
    std::string text;
    for (int i = count - 1; i >= 0; --i) {
        text += book.texts[parts[static_cast<std::size_t>(i)]];
        if (i > 0)
            text += " + ";
    }
    return text;
}

// How the formulas of two networks of parts in series alone, with `count`
// parts each, compare as texts, without writing them. The texts are joined by
// " + ", the largest part first; as no text holds a character below the blank,
// the joined texts compare as their lists of texts do, part by part.
std::strong_ordering CompareSeriesFormulas(const TPartBook& book, TParts a, TParts b, int count)
{
    SortRun(a, 0, count);
    SortRun(b, 0, count);
    for (int i = count - 1; i >= 0; --i) {
        const std::uint16_t rankA = book.textRanks[a[static_cast<std::size_t>(i)]];
        const std::uint16_t rankB = book.textRanks[b[static_cast<std::size_t>(i)]];
        if (rankA != rankB)
            return rankA <=> rankB;
    }
    return std::strong_ordering::equal;
}

}  // namespace

const TShapeInfo& InfoOf(TShape shape)
{
    return ShapeInfos[static_cast<std::size_t>(shape)];
}

bool IsSeriesOnly(TShape shape)
{
    return shape == TShape::One || shape == TShape::Series2 || shape == TShape::Series3
        || shape == TShape::Series4;
}

// Insertion sort: at most four entries.
void SortRun(TParts& parts, int first, int last)
{
    for (int i = first + 1; i < last; ++i)
        for (int k = i; k > first
             && parts[static_cast<std::size_t>(k - 1)] > parts[static_cast<std::size_t>(k)];
             --k)
            std::swap(parts[static_cast<std::size_t>(k - 1)], parts[static_cast<std::size_t>(k)]);
}

// One order for the same network, so that it is kept once however found.
void Canonicalise(TShape shape, TParts& parts)
{
    const TShapeInfo& info = InfoOf(shape);
    for (const auto& [first, last] : info.runs)
        SortRun(parts, first, last);
    if (info.pairsSwap && std::pair(parts[0], parts[1]) > std::pair(parts[2], parts[3])) {
        std::swap(parts[0], parts[2]);
        std::swap(parts[1], parts[3]);
    }
}

std::uint64_t NetworkKey(TShape shape, const TParts& parts)
{
    std::uint64_t key = static_cast<std::uint64_t>(shape);
    for (const std::uint16_t part : parts)
        key = (key << 12) | part;
    return key;
}

// The parts as a multiset, for telling answers apart.
std::uint64_t MultisetKey(TParts parts, int count)
{
    SortRun(parts, 0, count);
    std::uint64_t key = static_cast<std::uint64_t>(count);
    for (int i = 0; i < 4; ++i)
        key = (key << 12) | (i < count ? parts[static_cast<std::size_t>(i)] : 0xFFFU);
    return key;
}

std::array<long long, 4> TPartBook::Ohms(TShape shape, const TParts& parts) const
{
    std::array<long long, 4> ohms{};
    for (int i = 0; i < InfoOf(shape).parts; ++i)
        ohms[static_cast<std::size_t>(i)] = values[parts[static_cast<std::size_t>(i)]];
    return ohms;
}

TNetworkRational ShapeValue(TShape shape, const std::array<long long, 4>& values)
{
    return Evaluate(PatternOf(shape), 0, values);
}

TNetwork LaidOutNetwork(const TPartBook& book, TShape shape, const TParts& parts)
{
    TLaidOut laid = LayOut(PatternOf(shape), 0, book.Ohms(shape, parts), Texts(book, shape, parts));
    std::array<TNetworkPart, 4> slots{};
    for (int i = 0; i < InfoOf(shape).parts; ++i) {
        const std::uint16_t part = parts[static_cast<std::size_t>(i)];
        slots[static_cast<std::size_t>(i)] = {book.values[part], book.tolerances[part]};
    }
    TNetwork network;
    network.root = std::move(laid.node);
    NumberParts(network.root, slots, network.parts);
    return network;
}

// Whether the formula of one network comes before another's, both of the
// same number of parts. A text is written only where the shapes need it, and
// then kept in the given string for the next comparison.
bool FormulaBefore(const TPartBook& book, TShape shapeA, const TParts& partsA,
                   std::string& formulaA, TShape shapeB, const TParts& partsB,
                   std::string& formulaB)
{
    if (!book.textRanks.empty() && IsSeriesOnly(shapeA) && IsSeriesOnly(shapeB))
        return std::is_lt(CompareSeriesFormulas(book, partsA, partsB, InfoOf(shapeA).parts));
    if (formulaA.empty())
        formulaA = Formula(book, shapeA, partsA);
    if (formulaB.empty())
        formulaB = Formula(book, shapeB, partsB);
    return formulaA < formulaB;
}

}  // namespace veskarn::solver
