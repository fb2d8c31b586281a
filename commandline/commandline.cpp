// SPDX-License-Identifier: MIT
#include "commandline/commandline.h"

#include <span>
#include <string_view>

#include "commandline/arguments.h"
#include "commandline/labelsprint.h"
#include "commandline/printcommand.h"
#include "commandline/printreading.h"
#include "commandline/searchcommands.h"
#include "commandline/terminal.h"
#include "frontshared/decimalseparator.h"

namespace veskarn {

namespace {

// The window's value, read as Paste Value reads it; refused here, before
// any window opens.
TCommandLineOutcome OpenWindow(const TArguments& arguments)
{
    // No text opens the window with no entry set. Only the first text is read, since the argument
    // checks refuse more than one for the window.
    if (arguments.texts.empty())
        return {};
    const std::string_view value = arguments.texts.front();
    const TValueParse parse = ReadValueText(value, DecimalSeparator(),
                                            arguments.smd ? TTextKind::Marking : TTextKind::Value);
    // A refused value ends the program with ExitRefused before any window opens.
    if (!parse.entry) {
        WriteRefusal(value, parse.error);
        return {ExitRefused, std::nullopt};
    }
    return {std::nullopt, parse.entry};
}

}  // namespace

TCommandLineOutcome RunCommandLine(int argc, const char* const* argv)
{
    // argv[0] is the program's name, so only what follows is passed on. An argc of 1 or less gives
    // an empty span.
    const std::span<const char* const> arguments = argc > 1
        ? std::span<const char* const>(argv + 1, static_cast<std::size_t>(argc - 1))
        : std::span<const char* const>();
    // The label form is checked before ParseArguments because its options are not in the option
    // table, which would refuse them as unknown.
    if (AsksForLabels(arguments))
        return {PrintLabels(arguments), std::nullopt};
    const TArguments parsed = ParseArguments(arguments);
    if (!parsed.error.empty()) {
        // The reason goes first, then a pointer to the help, and the status is ExitRefused.
        WriteError(parsed.error);
        WriteError("try \"veskarn --help\" for more");
        return {ExitRefused, std::nullopt};
    }
    switch (parsed.mode) {
    case TMode::Help:
        return {WriteOut(HelpText()), std::nullopt};
    case TMode::Version:
        // VESKARN_VERSION must expand to a string literal for this concatenation to compile.
        return {WriteOut("Veskarn " VESKARN_VERSION "\n"), std::nullopt};
    case TMode::Print:
        return {PrintReadings(parsed), std::nullopt};
    case TMode::Combine:
        return {FindCombinations(parsed), std::nullopt};
    case TMode::Divider:
        return {FindDividers(parsed), std::nullopt};
    case TMode::Window:
        break;
    }
    // Only the window form gets here; every other mode has returned its status above.
    return OpenWindow(parsed);
}

}  // namespace veskarn
