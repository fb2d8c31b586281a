// SPDX-License-Identifier: MIT
#include "commandline/arguments.h"

#include <algorithm>
#include <array>
#include <optional>

#include "commandline/outputtext.h"

namespace veskarn {

namespace {

constexpr std::array<TOption, 5> OwnOptionTable{{
    {"--print", TOptionId::Print, "",
     "print the reading of each TEXT, or of each line of standard input"},
    {"--json", TOptionId::Json, "", "with --print: one JSON object a line"},
    {"--help", TOptionId::Help, "", "show this help and exit"},
    {"-h", TOptionId::Help, "", ""},
    {"--version", TOptionId::Version, "", "show the version and exit"},
}};

// Qt's options for the window, each written with one dash or two. Qt takes
// them out of the arguments itself; they are listed here so that their
// values are not taken for the value to open at.
constexpr std::array<TOption, 24> QtOptionTable{{
    {"platform", TOptionId::Qt, "name", ""},
    {"platformpluginpath", TOptionId::Qt, "path", ""},
    {"platformtheme", TOptionId::Qt, "name", ""},
    {"plugin", TOptionId::Qt, "name", ""},
    {"qwindowgeometry", TOptionId::Qt, "geometry", ""},
    {"geometry", TOptionId::Qt, "geometry", ""},
    {"qwindowtitle", TOptionId::Qt, "title", ""},
    {"title", TOptionId::Qt, "title", ""},
    {"qwindowicon", TOptionId::Qt, "icon", ""},
    {"icon", TOptionId::Qt, "icon", ""},
    {"session", TOptionId::Qt, "id", ""},
    {"style", TOptionId::Qt, "style", ""},
    {"stylesheet", TOptionId::Qt, "file", ""},
    {"display", TOptionId::Qt, "display", ""},
    {"name", TOptionId::Qt, "name", ""},
    {"visual", TOptionId::Qt, "visual", ""},
    {"reverse", TOptionId::Qt, "", ""},
    {"testability", TOptionId::Qt, "", ""},
    {"widgetcount", TOptionId::Qt, "", ""},
    {"nograb", TOptionId::Qt, "", ""},
    {"dograb", TOptionId::Qt, "", ""},
    {"sync", TOptionId::Qt, "", ""},
    {"qmljsdebugger", TOptionId::Qt, "", ""},
    {"cmap", TOptionId::Qt, "", ""},
}};

// The option an argument names, with a value given after "=" where there is
// one. Null for an argument that is no option.
struct TFound {
    const TOption* option = nullptr;
    std::optional<std::string_view> attachedValue;
};

TFound FindOption(std::string_view argument)
{
    TFound found;
    std::string_view name = argument;
    if (const std::size_t equals = name.find('='); equals != std::string_view::npos) {
        found.attachedValue = name.substr(equals + 1);
        name = name.substr(0, equals);
    }
    const auto named = [&name](const TOption& option) { return option.name == name; };
    if (const auto* own = std::find_if(OwnOptionTable.begin(), OwnOptionTable.end(), named);
        own != OwnOptionTable.end()) {
        found.option = own;
        return found;
    }
    // Qt's: "-style" or "--style"
    if (name.starts_with("--"))
        name.remove_prefix(2);
    else if (name.starts_with('-'))
        name.remove_prefix(1);
    else
        return {};
    if (const auto* qt = std::find_if(QtOptionTable.begin(), QtOptionTable.end(), named);
        qt != QtOptionTable.end())
        found.option = qt;
    return found;
}

std::string Quoted(std::string_view argument)
{
    std::string quoted = "\"";
    AppendShownText(quoted, argument);
    quoted += '"';
    return quoted;
}

}  // namespace

std::span<const TOption> OwnOptions()
{
    return OwnOptionTable;
}

TArguments ParseArguments(std::span<const char* const> arguments)
{
    TArguments result;
    bool print = false;
    bool help = false;
    bool version = false;
    const TOption* windowOption = nullptr;  // the first of Qt's, for the error that needs it
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i] != nullptr ? arguments[i] : "";
        // a lone dash is a text, as in most programs
        if (optionsEnded || !argument.starts_with('-') || argument == "-") {
            result.texts.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        const TFound found = FindOption(argument);
        if (found.option == nullptr) {
            result.error = "unknown option " + Quoted(argument);
            return result;
        }
        const TOption& option = *found.option;
        if (option.valueName.empty() && found.attachedValue && option.id != TOptionId::Qt) {
            result.error = "the option " + std::string(option.name) + " takes no value";
            return result;
        }
        if (!option.valueName.empty() && !found.attachedValue) {
            if (i + 1 == arguments.size()) {
                result.error = "the option " + Quoted(argument) + " needs a value";
                return result;
            }
            ++i;  // the value, Qt's to read
        }
        switch (option.id) {
        case TOptionId::Print:
            print = true;
            break;
        case TOptionId::Json:
            result.json = true;
            break;
        case TOptionId::Help:
            help = true;
            break;
        case TOptionId::Version:
            version = true;
            break;
        case TOptionId::Qt:
            if (windowOption == nullptr)
                windowOption = &option;
            break;
        }
    }

    if (help) {
        result.mode = TMode::Help;
    } else if (version) {
        result.mode = TMode::Version;
    } else if (print) {
        result.mode = TMode::Print;
        if (windowOption != nullptr)
            result.error = "the option -" + std::string(windowOption->name)
                + " is for the window; it does not go with --print";
    } else {
        result.mode = TMode::Window;
        if (result.json)
            result.error = "the option --json goes with --print";
        else if (result.texts.size() > 1)
            result.error = "the window opens at one value; " + std::to_string(result.texts.size())
                + " were given (to print readings, use --print)";
    }
    return result;
}

std::string HelpText()
{
    std::string text =
        "Usage: veskarn [VALUE]                 open the window, its bands set to VALUE\n"
        "       veskarn --print [--json] TEXT...  print the reading of each TEXT\n"
        "       veskarn --print [--json]          ... of each line of standard input\n"
        "       veskarn --help | --version\n"
        "\n"
        "A VALUE or TEXT is anything Paste Value takes: 4k7, 4.7K, 470R, 2.2meg,\n"
        "\"4.7 kΩ ±5%\", or a reading that Copy Reading copied.\n"
        "\n"
        "Options:\n";
    for (const TOption& option : OwnOptionTable) {
        if (option.summary.empty())
            continue;
        constexpr std::size_t SummaryColumn = 16;
        const std::size_t start = text.size();
        text += option.id == TOptionId::Help ? "  -h, " : "  ";
        text += option.name;
        if (!option.valueName.empty()) {
            text += ' ';
            text += option.valueName;
        }
        const std::size_t width = text.size() - start;
        text.append(width < SummaryColumn ? SummaryColumn - width : 1, ' ');
        text += option.summary;
        text += '\n';
    }
    text += "\n"
            "The window also takes Qt's own options, such as -platform NAME and\n"
            "-style NAME. Exit status: 0 when every text was read, 2 when any was\n"
            "refused or the arguments are wrong, 1 when the window cannot start.\n";
    return text;
}

}  // namespace veskarn
