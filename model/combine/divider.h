// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/combine/combine.h"
#include "model/numbers/rational.h"

namespace veskarn {

// What a divider is asked for. The ratio is always Vout / Vin, that is
// R2 / (R1 + R2) with R1 on top and R2 to ground.
enum class TDividerMode {
    Ratio,      // a bare ratio: no voltages
    VinVout,    // Vin given, the target is the wanted Vout
    Regulator,  // Vref given, the target is the rail: Vout = Vref (1 + R1/R2)
};

struct TDividerTarget {
    TDividerMode mode = TDividerMode::Ratio;
    TDividerRational ratio;    // in (0, 1)
    TDividerRational voltage;  // volts: Vin, or Vref; unused for a bare ratio
    TDividerRational vout;     // volts: the wanted output; unused for a bare ratio
};

// A part of a stock list: its value, its tolerance and how many are on hand
// (0 for as many as wanted).
struct TDividerStockPart {
    long long milliohms = 0;
    int toleranceHundredths = 500;
    int count = 0;
};

inline constexpr long long DividerDefaultLow = 1'000'000;          // 1 kohm, in milliohms
inline constexpr long long DividerDefaultHigh = 1'000'000'000;     // 1 Mohm
inline constexpr long long DividerLowestTotal = 1'000;             // 1 ohm
inline constexpr long long DividerHighestTotal = 100'000'000'000;  // 100 Mohm
inline constexpr int DividerAnswersPerShape = 5;

// Leg shapes by the parts in R1 and in R2, in the order they are listed.
inline constexpr int DividerShapeCount = 4;
inline constexpr std::array<std::array<int, 2>, DividerShapeCount> DividerShapes{
    {{1, 1}, {1, 2}, {2, 1}, {2, 2}}};
std::string DividerShapeName(int shape);  // "1+2"

struct TDividerParts {
    TPartSeries series = TPartSeries::E24;
    std::vector<TDividerStockPart> stock;  // where series is Stock
    int legParts = 2;                      // 1 or 2
    long long totalLow = DividerDefaultLow;
    long long totalHigh = DividerDefaultHigh;
};

// One part of a leg.
struct TDividerPart {
    long long milliohms = 0;
    int toleranceHundredths = 0;
};

// One leg: one part, or two in series or in parallel. The parts are in the
// formula's order: in series the larger first, in parallel the smaller.
struct TDividerLeg {
    std::vector<TDividerPart> parts;
    bool parallel = false;
    TDividerRational milliohms;  // the leg's exact value
    std::string formula;         // with ".": "56K + 1.2K", "10K ∥ 47K"
};

struct TDividerAnswer {
    int shape = 0;  // index into DividerShapes
    TDividerLeg r1;
    TDividerLeg r2;
    TDividerRational ratio;  // R2 / (R1 + R2)
    // The error of what is asked for, relative: of the ratio, or of the
    // rail for a regulator; as an exact fraction (0.01 is 1 %).
    TDividerRational error;
    // Where a voltage is given: the output at the nominal values, and its
    // extremes with every part at either end of its tolerance.
    std::optional<TDividerRational> vout;
    std::optional<TDividerRational> voutLow;
    std::optional<TDividerRational> voutHigh;
    // The current through the divider and each part's power (R1's parts,
    // then R2's), where a voltage is given.
    std::optional<TDividerRational> current;  // amperes
    std::vector<TDividerRational> power;      // watts
    TDividerRational totalMilliohms;
};

struct TDividerResult {
    // [shape]: the best answers of each leg shape, best first.
    std::array<std::vector<TDividerAnswer>, DividerShapeCount> byShape;
    // Shapes searched that came no nearer than a shape of fewer parts.
    std::array<bool, DividerShapeCount> noneNearer{};
    std::string error;  // one sentence; empty when answered
};

// The solver for one set of parts and range; its tables are built on the
// first search that needs them and kept. Find may run on several threads.
class TDivider {
public:
    explicit TDivider(const TDividerParts& parts);
    ~TDivider();
    TDivider(const TDivider&) = delete;
    TDivider& operator=(const TDivider&) = delete;

    // Why the parts or the range cannot be used, or empty.
    const std::string& Error() const;
    // The part values in use, ascending, in milliohms.
    const std::vector<long long>& Values() const;

    // The answers for a target. all keeps every shape's best, not only those
    // nearer than a shape with fewer parts.
    TDividerResult Find(const TDividerTarget& target, bool all = false) const;

private:
    struct TData;
    std::unique_ptr<TData> data_;
};

// A value in the window's style to 4 significant digits with a unit,
// "3.289 V", "40.24 µA", "1.2 mW"; "0 W" for zero.
std::string QuantityText(const TDividerRational& value, std::string_view unit,
                         std::string_view separator = ".");
// A part's value with all its digits, in the window's style: "0.383", "4.99K".
std::string PartValueText(long long milliohms, std::string_view separator = ".");
// num / den to 9 significant digits in plain decimals: "5296.55172".
std::string DecimalNumberText(const TDividerRational& value, int significant = 9);

// What an answer's texts say, the same in every front end.
// The error to 3 significant digits with its sign: "+0.202%", or "exact".
std::string DividerErrorText(const TDividerRational& error, std::string_view separator = ".");
// One answer on one line, as the command line prints it and Ctrl+C copies it:
// "R1 = 75K, R2 = 24K: Vout 3.3 V exact (worst case 3.062 V - 3.563 V),
// 33.33 µA", or for a bare ratio "R1 = 75K, R2 = 24K: ratio 0.2424 exact".
std::string DividerAnswerLine(const TDividerAnswer& answer, std::string_view separator = ".");
// The same with the ohm sign for a screen reader: "R1 75K ohm, ..." in words.
std::string DividerAccessibleText(const TDividerAnswer& answer, std::string_view separator = ".");
// A leg's formula with the given separator.
std::string LegFormula(const TDividerLeg& leg, std::string_view separator = ".");

}  // namespace veskarn
