// SPDX-License-Identifier: MIT
#include "model/combine/network.h"

#include <cstdint>

namespace veskarn {

namespace {

TFraction Combined(TNodeKind kind, const TFraction& a, const TFraction& b)
{
    if (kind == TNodeKind::Series)
        return {a.num * b.den + b.num * a.den, a.den * b.den};
    return {a.num * b.num, a.num * b.den + b.num * a.den};
}

// The node's value with each part's value given by partValue(part).
template <class PartValue>
TFraction ValueWith(const TNetwork& network, const TNetworkNode& node, PartValue partValue)
{
    if (node.kind == TNodeKind::Part)
        return partValue(network.parts[static_cast<std::size_t>(node.part)]);
    TFraction value = ValueWith(network, node.children.front(), partValue);
    for (std::size_t i = 1; i < node.children.size(); ++i)
        value = Combined(node.kind, value, ValueWith(network, node.children[i], partValue));
    return value;
}

TWideUint Wide(long long value)
{
    return TWideUint(static_cast<std::uint64_t>(value));
}

}  // namespace

std::strong_ordering CompareFractions(const TFraction& a, const TFraction& b)
{
    return a.num * b.den <=> b.num * a.den;
}

TFraction Reduced(const TFraction& fraction)
{
    const TWideUint common = TWideUint::Gcd(fraction.num, fraction.den);
    if (common.IsZero())
        return fraction;
    TFraction reduced;
    TWideUint rest;
    TWideUint::Divide(fraction.num, common, reduced.num, rest);
    TWideUint::Divide(fraction.den, common, reduced.den, rest);
    return reduced;
}

TFraction NodeValue(const TNetwork& network, const TNetworkNode& node)
{
    return ValueWith(network, node,
                     [](const TNetworkPart& part) { return TFraction{Wide(part.milliohms)}; });
}

std::pair<TFraction, TFraction> NetworkRange(const TNetwork& network)
{
    // A network's value scales with its parts: every part is taken in units
    // of 1/10000 milliohm, and the whole divided back once.
    const auto atEnd = [&network](int sign) {
        TFraction value = ValueWith(network, network.root, [sign](const TNetworkPart& part) {
            return TFraction{Wide(part.milliohms) * Wide(10000 + sign * part.toleranceHundredths)};
        });
        value.den = value.den * Wide(10000);
        return value;
    };
    return {atEnd(-1), atEnd(1)};
}

TNetwork SinglePart(TNetworkPart part)
{
    return {{TNodeKind::Part, 0, {}}, {part}};
}

}  // namespace veskarn
