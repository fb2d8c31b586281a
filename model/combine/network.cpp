// SPDX-License-Identifier: MIT
#include "model/combine/network.h"

#include <cstdint>

namespace veskarn {

namespace {

TNetworkRational Combined(TNodeKind kind, const TNetworkRational& a, const TNetworkRational& b)
{
    if (kind == TNodeKind::Series)
        return {a.num * b.den + b.num * a.den, a.den * b.den};
    return {a.num * b.num, a.num * b.den + b.num * a.den};
}

// The node's value with each part's value given by partValue(part).
template <class PartValue>
TNetworkRational ValueWith(const TNetwork& network, const TNetworkNode& node, PartValue partValue)
{
    if (node.kind == TNodeKind::Part)
        return partValue(network.parts[static_cast<std::size_t>(node.part)]);
    TNetworkRational value = ValueWith(network, node.children.front(), partValue);
    for (std::size_t i = 1; i < node.children.size(); ++i)
        value = Combined(node.kind, value, ValueWith(network, node.children[i], partValue));
    return value;
}

TUint320 Wide(long long value)
{
    return TUint320(static_cast<std::uint64_t>(value));
}

}  // namespace

TNetworkRational NodeValue(const TNetwork& network, const TNetworkNode& node)
{
    return ValueWith(network, node, [](const TNetworkPart& part) {
        return TNetworkRational{Wide(part.milliohms)};
    });
}

std::pair<TNetworkRational, TNetworkRational> NetworkRange(const TNetwork& network)
{
    // A network's value scales with its parts: every part is taken in units
    // of 1/10000 milliohm, and the whole divided back once.
    const auto atEnd = [&network](int sign) {
        TNetworkRational value = ValueWith(network, network.root, [sign](const TNetworkPart& part) {
            return TNetworkRational{Wide(part.milliohms)
                                    * Wide(10000 + sign * part.toleranceHundredths)};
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
