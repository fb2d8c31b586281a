// SPDX-License-Identifier: MIT
#pragma once

#include <compare>
#include <utility>
#include <vector>

#include "model/numbers/rational.h"

namespace veskarn {

// One resistor of a network: its exact value and the tolerance it is bought
// with, in hundredths of a percent (100 is ±1 %).
struct TNetworkPart {
    long long milliohms = 0;
    int toleranceHundredths = 0;
    friend bool operator==(const TNetworkPart&, const TNetworkPart&) = default;
};

enum class TNodeKind : unsigned char { Part, Series, Parallel };

// A node of a network's tree: a part, or two or more nodes in series or in
// parallel. The children stand in the order the formula writes them, the one
// that sets the value first (the largest in series, the smallest in parallel).
struct TNetworkNode {
    TNodeKind kind = TNodeKind::Part;
    int part = 0;  // a Part's index into TNetwork::parts
    std::vector<TNetworkNode> children;
    friend bool operator==(const TNetworkNode&, const TNetworkNode&) = default;
};

// A network of series and parallel nodes over parts. The parts are listed in
// the order the formula names them, left to right, so that part i of the list
// is the i-th part a reader meets in the formula and in the drawing.
struct TNetwork {
    TNetworkNode root;
    std::vector<TNetworkPart> parts;
    friend bool operator==(const TNetwork&, const TNetwork&) = default;
};

// The exact value of a node of the network, in milliohms (not reduced).
TNetworkRational NodeValue(const TNetwork& network, const TNetworkNode& node);
inline TNetworkRational NetworkValue(const TNetwork& network)
{
    return NodeValue(network, network.root);
}

// The lowest and highest value the network can take with every part at the
// end of its tolerance, in milliohms: a network's value rises with each of
// its parts, so all parts low give the lowest and all high the highest.
std::pair<TNetworkRational, TNetworkRational> NetworkRange(const TNetwork& network);

// A network of one part.
TNetwork SinglePart(TNetworkPart part);

}  // namespace veskarn
