// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/combine/combine.h"

namespace veskarn {

// What the command line asks for.
enum class TMode {
    Window,   // open the window, at the one value given if any
    Print,    // print readings, no window
    Combine,  // print combinations of parts, no window
    Divider,  // print voltage dividers, no window
    Help,
    Version,
};

struct TArguments {
    TMode mode = TMode::Window;
    bool json = false;
    bool smd = false;  // each text is the code printed on an SMD part
    // Print: the texts to read, none for standard input. Window: the value
    // to open at, if any. Combine: the targets, at least one.
    std::vector<std::string_view> texts;
    // Combine: the parts, a series (E24 where neither is given) or the file
    // of a stock list ("-" for standard input); the range of the parts, as
    // typed; how many parts at most; and whether to leave out a part of the
    // target's own value.
    std::optional<TPartSeries> series;
    std::optional<std::string_view> stockFile;
    std::optional<std::string_view> range;
    int maxParts = CombineMostParts;
    bool excludeTarget = false;
    // Divider: the voltage typed with --vin or --vref (neither: each target
    // is a ratio), the most parts a leg takes, the total's range as typed,
    // and whether every shape's best is listed.
    std::optional<std::string_view> vin;
    std::optional<std::string_view> vref;
    int legParts = 2;
    std::optional<std::string_view> total;
    bool all = false;
    // Set where the arguments are wrong: what is wrong, in a sentence, and
    // everything else is left unread.
    std::string error;
};

enum class TOptionId {
    Print,
    Combine,
    Smd,
    Json,
    Series,
    Stock,
    Max,
    Range,
    ExcludeTarget,
    Divider,
    Vin,
    Vref,
    Legs,
    Total,
    All,
    Help,
    Version,
    Qt,  // one of Qt's own options, passed on to it untouched
};

// Where the help lists an option: under its group's heading, the groups in
// this order.
enum class TOptionGroup {
    Command,  // an option that chooses what the program does
    Text,     // how the texts are read and the output written
    Search,   // the parts of --combine and of --divider
    Combine,
    Divider,
    Program,
};

// The forms an option goes with, as bits: the window is the form that no
// command chooses.
enum TFormBits : unsigned {
    WithWindow = 1U << 0U,
    WithPrint = 1U << 1U,
    WithCombine = 1U << 2U,
    WithDivider = 1U << 3U,
    WithAnyForm = WithWindow | WithPrint | WithCombine | WithDivider,
};

struct TOption {
    std::string_view name;
    TOptionId id;
    std::string_view valueName;  // empty for an option that takes no value
    std::string_view summary;    // empty for a form not listed in the help
    TOptionGroup group;
    // The forms it goes with; a command (TOptionGroup::Command) chooses one
    // of its own.
    unsigned forms;
};

// The program's own options, in the order the help lists them in a group.
std::span<const TOption> OwnOptions();

// Reads the arguments after the program's name. The view's texts point into
// the arguments, which must outlive the result.
TArguments ParseArguments(std::span<const char* const> arguments);

// The help text, usage lines and options.
std::string HelpText();

}  // namespace veskarn
