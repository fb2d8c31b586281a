// SPDX-License-Identifier: MIT
#include "commandline/arguments.h"

#include <algorithm>
#include <array>
#include <optional>

#include "commandline/outputtext.h"
#include "commandline/qtoptions.h"

namespace veskarn {

namespace {

constexpr std::array<TOption, 18> OwnOptionTable{{
    {"--print", TOptionId::Print, "",
     "print the reading of each TEXT, or of each line of stdin\n"
     "(blank lines passed over)"},
    {"--combine", TOptionId::Combine, "", "print the networks of parts nearest each TARGET"},
    {"--divider", TOptionId::Divider, "", "print the voltage dividers nearest each TARGET"},
    {"--smd", TOptionId::Smd, "", "read each TEXT or VALUE as an SMD code: 472, 4R7, 01C"},
    {"--json", TOptionId::Json, "",
     "with --print, --combine or --divider: one JSON\n"
     "object a line"},
    {"--series", TOptionId::Series, "NAME",
     "with --combine or --divider: parts of the series\n"
     "E3, E6, E12, E24 (the default), E48, E96 or E192"},
    {"--stock", TOptionId::Stock, "FILE",
     "with --combine or --divider: parts from a stock\n"
     "list such as \"10, 22; 4k7 1% x2\", # for a comment\n"
     "(- for standard input; see the manual page)"},
    {"--max", TOptionId::Max, "N", "with --combine: at most N parts, 1 to 4 (the default)"},
    {"--range", TOptionId::Range, "LOW-HIGH",
     "with --combine: a series' parts from LOW to HIGH,\n"
     "10-1M by default; a stock list is used whole"},
    {"--exclude-target", TOptionId::ExcludeTarget, "",
     "with --combine: use no part of the target's own value"},
    {"--vin", TOptionId::Vin, "V",
     "with --divider: the input voltage; each TARGET is\n"
     "the wanted output, 3.3, 3.3V or 800mV"},
    {"--vref", TOptionId::Vref, "V",
     "with --divider: a regulator's reference; each\n"
     "TARGET is the rail it is to set"},
    {"--legs", TOptionId::Legs, "N",
     "with --divider: at most N parts a leg, 1 or 2\n"
     "(the default), in series or in parallel"},
    {"--total", TOptionId::Total, "LOW-HIGH",
     "with --divider: R1 + R2 from LOW to HIGH, 1K-1M\n"
     "by default"},
    {"--all", TOptionId::All, "",
     "with --combine or --divider: list each count's or\n"
     "leg shape's best five, also where fewer parts\n"
     "come as near"},
    {"--help", TOptionId::Help, "", "show this help and exit"},
    {"-h", TOptionId::Help, "", ""},
    {"--version", TOptionId::Version, "", "show the version and exit"},
}};

// Qt's options in the form the command line reads its own in.
constexpr std::array<TOption, QtOptions.size()> QtOptionTable = [] {
    std::array<TOption, QtOptions.size()> table{};
    for (std::size_t i = 0; i < QtOptions.size(); ++i)
        table[i] = {QtOptions[i].name, TOptionId::Qt, QtOptions[i].valueName, ""};
    return table;
}();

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

// An option's value read into the arguments, or the reason it is refused.
std::string ReadOptionValue(TArguments& result, TOptionId id, std::string_view value)
{
    switch (id) {
    case TOptionId::Series: {
        const std::optional<TPartSeries> series = PartSeriesByName(value);
        if (!series || *series == TPartSeries::Stock)
            return "the option --series takes E3, E6, E12, E24, E48, E96 or E192, not "
                + Quoted(value);
        result.series = series;
        return {};
    }
    case TOptionId::Stock:
        result.stockFile = value;
        return {};
    case TOptionId::Max:
        if (value.size() != 1 || value[0] < '1' || value[0] > '0' + CombineMostParts)
            return "the option --max takes a number of parts from 1 to 4, not " + Quoted(value);
        result.maxParts = value[0] - '0';
        return {};
    case TOptionId::Range:
        result.range = value;
        return {};
    case TOptionId::Vin:
        result.vin = value;
        return {};
    case TOptionId::Vref:
        result.vref = value;
        return {};
    case TOptionId::Legs:
        if (value != "1" && value != "2")
            return "the option --legs takes 1 or 2, not " + Quoted(value);
        result.legParts = value[0] - '0';
        return {};
    case TOptionId::Total:
        result.total = value;
        return {};
    default:
        return {};
    }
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
    bool combine = false;
    bool divider = false;
    bool help = false;
    bool version = false;
    const TOption* windowOption = nullptr;   // the first of Qt's, for the error that needs it
    const TOption* combineOption = nullptr;  // the first that goes only with --combine
    const TOption* dividerOption = nullptr;  // the first that goes only with --divider
    const TOption* combineOnly = nullptr;    // the first of those that --divider takes not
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
        std::string_view value;
        if (found.attachedValue) {
            value = *found.attachedValue;
        } else if (!option.valueName.empty()) {
            if (i + 1 == arguments.size()) {
                result.error = "the option " + Quoted(argument) + " needs a value";
                return result;
            }
            ++i;
            value = arguments[i] != nullptr ? arguments[i] : "";
        }
        switch (option.id) {
        case TOptionId::Print:
            print = true;
            break;
        case TOptionId::Combine:
            combine = true;
            break;
        case TOptionId::Smd:
            result.smd = true;
            break;
        case TOptionId::Json:
            result.json = true;
            break;
        case TOptionId::Divider:
            divider = true;
            break;
        case TOptionId::Vin:
        case TOptionId::Vref:
        case TOptionId::Legs:
        case TOptionId::Total:
            if (dividerOption == nullptr)
                dividerOption = &option;
            result.error = ReadOptionValue(result, option.id, value);
            if (!result.error.empty())
                return result;
            break;
        case TOptionId::Series:
        case TOptionId::Stock:
        case TOptionId::All:
            if (combineOption == nullptr)
                combineOption = &option;
            if (option.id == TOptionId::All)
                result.all = true;
            result.error = ReadOptionValue(result, option.id, value);
            if (!result.error.empty())
                return result;
            break;
        case TOptionId::Max:
        case TOptionId::Range:
        case TOptionId::ExcludeTarget:
            if (combineOption == nullptr)
                combineOption = &option;
            if (combineOnly == nullptr)
                combineOnly = &option;
            if (option.id == TOptionId::ExcludeTarget)
                result.excludeTarget = true;
            result.error = ReadOptionValue(result, option.id, value);
            if (!result.error.empty())
                return result;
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

    const auto notWith = [](std::string_view option, std::string_view form) {
        return "the option " + std::string(option) + " does not go with " + std::string(form);
    };
    if (help) {
        result.mode = TMode::Help;
    } else if (version) {
        result.mode = TMode::Version;
    } else if (print && combine) {
        result.error = notWith("--print", "--combine");
    } else if (divider && (print || combine)) {
        result.error = notWith("--divider", print ? "--print" : "--combine");
    } else if (divider) {
        result.mode = TMode::Divider;
        if (windowOption != nullptr)
            result.error = "the option -" + std::string(windowOption->name)
                + " is for the window; it does not go with --divider";
        else if (combineOnly != nullptr)
            result.error = notWith(combineOnly->name, "--divider");
        else if (result.smd)
            result.error = notWith("--smd", "--divider");
        else if (result.series && result.stockFile)
            result.error = notWith("--series", "--stock");
        else if (result.vin && result.vref)
            result.error = notWith("--vin", "--vref");
        else if (result.texts.empty())
            result.error = "the option --divider needs at least one TARGET";
    } else if (dividerOption != nullptr) {
        result.error = "the option " + std::string(dividerOption->name) + " goes with --divider";
    } else if (combine) {
        result.mode = TMode::Combine;
        if (windowOption != nullptr)
            result.error = "the option -" + std::string(windowOption->name)
                + " is for the window; it does not go with --combine";
        else if (result.smd)
            result.error = notWith("--smd", "--combine");
        else if (result.series && result.stockFile)
            result.error = notWith("--series", "--stock");
        else if (result.range && result.stockFile)
            result.error = "the option --range is for a series; a stock list is used whole";
        else if (result.texts.empty())
            result.error = "the option --combine needs at least one TARGET";
    } else if (combineOption != nullptr) {
        result.error = "the option " + std::string(combineOption->name) + " goes with --combine"
            + (combineOnly == combineOption ? "" : " or --divider");
    } else if (print) {
        result.mode = TMode::Print;
        if (windowOption != nullptr)
            result.error = "the option -" + std::string(windowOption->name)
                + " is for the window; it does not go with --print";
    } else {
        result.mode = TMode::Window;
        if (result.json)
            result.error = "the option --json goes with --print, --combine or --divider";
        else if (result.texts.size() > 1)
            result.error = "the window opens at one value; " + std::to_string(result.texts.size())
                + " were given (to print readings, use --print)";
    }
    return result;
}

std::string HelpText()
{
    std::string text =
        "Usage: veskarn [--smd] [VALUE]          open the window, its bands set to VALUE\n"
        "       veskarn --print [--smd] [--json] TEXT...  print the reading of each TEXT\n"
        "       veskarn --print [--smd] [--json]          ... of each line of stdin\n"
        "       veskarn --combine [--series NAME | --stock FILE] [--max N]\n"
        "               [--range LOW-HIGH] [--exclude-target] [--all] [--json] TARGET...\n"
        "       veskarn --divider [--vin V | --vref V] [--series NAME | --stock FILE]\n"
        "               [--legs 1|2] [--total LOW-HIGH] [--all] [--json] TARGET...\n"
        "       veskarn --labels [--sheet NAME] [--page A4|Letter|WxH] [--grid COLSxROWS]\n"
        "               [--label WxH] [--pitch HxV] [--margins LEFTxTOP] [--corner R]\n"
        "               [--stock FILE | --series NAME [--range LOW-HIGH]] [--start N]\n"
        "               [--fold] [--outlines] [--sort] --output FILE.pdf\n"
        "       veskarn --help | --version\n"
        "\n"
        "A VALUE, TEXT or TARGET is anything Paste Value takes: 4k7, 4.7K, 470R,\n"
        "2.2meg, \"4.7 kΩ ±5%\", a reading that Copy Reading copied, a part's\n"
        "description (\"RES 4.7K OHM 5% 1/4W\", \"10k 0603 F TC50\") or its colours\n"
        "as one quoted text (\"brown black red gold\"). A --combine TARGET is any\n"
        "resistance from 0.01 Ω to 10G with up to 9 significant digits, such as\n"
        "12.345K; each count of parts lists only answers nearer than fewer parts\n"
        "give. A --divider TARGET is a ratio, 0.2424 or 8/33, or with --vin or\n"
        "--vref a voltage.\n"
        "\n"
        "Options:\n";
    constexpr std::size_t SummaryColumn = 24;
    for (const TOption& option : OwnOptionTable) {
        if (option.summary.empty())
            continue;
        const std::size_t start = text.size();
        text += option.id == TOptionId::Help ? "  -h, " : "  ";
        text += option.name;
        if (!option.valueName.empty()) {
            text += ' ';
            text += option.valueName;
        }
        const std::size_t width = text.size() - start;
        text.append(width < SummaryColumn ? SummaryColumn - width : 1, ' ');
        // a summary's further lines start at its column
        for (const char c : option.summary) {
            text += c;
            if (c == '\n')
                text.append(SummaryColumn, ' ');
        }
        text += '\n';
    }
    text += "\n"
            "--labels writes a label for each value, with its bands and SMD codes, as\n"
            "a PDF of the sheet's own size. --sheet is one of 5260, L7157 (the\n"
            "default), 5160, L7160 and L7651; the options after it change that sheet,\n"
            "or alone describe one of your own. Lengths take mm or in: 64x24.3mm,\n"
            "0.1875x0.5in. --start N begins at label N of a partly used sheet;\n"
            "--fold adds an upside-down copy below a fold line, --outlines draws the\n"
            "labels' edges and --sort puts the lowest value first.\n"
            "\n"
            "The window also takes Qt's own options, such as -platform NAME and\n"
            "-style NAME. Exit status: 0 when every text was read, 2 when any was\n"
            "refused or the arguments are wrong, 1 when the window cannot start.\n";
    return text;
}

}  // namespace veskarn
