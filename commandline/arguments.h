// SPDX-License-Identifier: MIT
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace veskarn {

// What the command line asks for.
enum class TMode {
    Window,  // open the window, at the one value given if any
    Print,   // print readings, no window
    Help,
    Version,
};

struct TArguments {
    TMode mode = TMode::Window;
    bool json = false;
    // Print: the texts to read, none for standard input. Window: the value
    // to open at, if any.
    std::vector<std::string_view> texts;
    // Set where the arguments are wrong: what is wrong, in a sentence, and
    // everything else is left unread.
    std::string error;
};

enum class TOptionId {
    Print,
    Json,
    Help,
    Version,
    Qt,  // one of Qt's own options, passed on to it untouched
};

struct TOption {
    std::string_view name;
    TOptionId id;
    std::string_view valueName;  // empty for an option that takes no value
    std::string_view summary;    // empty for a form not listed in the help
};

// The program's own options, in the order the help lists them.
std::span<const TOption> OwnOptions();

// Reads the arguments after the program's name. The view's texts point into
// the arguments, which must outlive the result.
TArguments ParseArguments(std::span<const char* const> arguments);

// The help text, usage lines and options.
std::string HelpText();

}  // namespace veskarn
