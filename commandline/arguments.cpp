// SPDX-License-Identifier: MIT
#include "commandline/arguments.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "commandline/outputtext.h"
#include "frontshared/qtoptions.h"

namespace veskarn {

namespace {

using enum TOptionGroup;

// A row an option: adding an option is adding its row here, the line that
// reads its value in ReadOption below, and any rule between it and another
// option in CheckForm.
constexpr std::array<TOption, 18> OwnOptionTable{{
    {"--print", TOptionId::Print, "",
     "print the reading of each TEXT, or of each line of stdin\n"
     "(blank lines passed over)",
     Command, WithPrint},
    {"--combine", TOptionId::Combine, "", "print the networks of parts nearest each TARGET",
     Command, WithCombine},
    {"--divider", TOptionId::Divider, "", "print the voltage dividers nearest each TARGET", Command,
     WithDivider},
    {"--smd", TOptionId::Smd, "", "read each TEXT or VALUE as an SMD code: 472, 4R7, 01C", Text,
     WithWindow | WithPrint},
    {"--json", TOptionId::Json, "",
     "with --print, --combine or --divider: one JSON\n"
     "object a line",
     Text, WithPrint | WithCombine | WithDivider},
    {"--series", TOptionId::Series, "NAME",
     "with --combine or --divider: parts of the series\n"
     "E3, E6, E12, E24 (the default), E48, E96 or E192",
     Search, WithCombine | WithDivider},
    {"--stock", TOptionId::Stock, "FILE",
     "with --combine or --divider: parts from a stock\n"
     "list such as \"10, 22; 4k7 1% x2\", # for a comment\n"
     "(- for standard input; see the manual page)",
     Search, WithCombine | WithDivider},
    {"--all", TOptionId::All, "",
     "with --combine or --divider: list each count's or\n"
     "leg shape's best five, also where fewer parts\n"
     "come as near",
     Search, WithCombine | WithDivider},
    {"--max", TOptionId::Max, "N", "with --combine: at most N parts, 1 to 4 (the default)", Combine,
     WithCombine},
    {"--range", TOptionId::Range, "LOW-HIGH",
     "with --combine: a series' parts from LOW to HIGH,\n"
     "10-1M by default; a stock list is used whole",
     Combine, WithCombine},
    {"--exclude-target", TOptionId::ExcludeTarget, "",
     "with --combine: use no part of the target's own value", Combine, WithCombine},
    {"--vin", TOptionId::Vin, "V",
     "with --divider: the input voltage; each TARGET is\n"
     "the wanted output, 3.3, 3.3V or 800mV",
     Divider, WithDivider},
    {"--vref", TOptionId::Vref, "V",
     "with --divider: a regulator's reference; each\n"
     "TARGET is the rail it is to set",
     Divider, WithDivider},
    {"--legs", TOptionId::Legs, "N",
     "with --divider: at most N parts a leg, 1 or 2\n"
     "(the default), in series or in parallel",
     Divider, WithDivider},
    {"--total", TOptionId::Total, "LOW-HIGH",
     "with --divider: R1 + R2 from LOW to HIGH, 1K-1M\n"
     "by default",
     Divider, WithDivider},
    {"--help", TOptionId::Help, "", "show this help and exit", Program, WithAnyForm},
    {"-h", TOptionId::Help, "", "", Program, WithAnyForm},
    {"--version", TOptionId::Version, "", "show the version and exit", Program, WithAnyForm},
}};

// The help's heading of each group, in the order of TOptionGroup.
constexpr std::array<std::string_view, 6> GroupHeadings{
    "Commands:",       "Texts and output:", "Parts, with --combine or --divider:",
    "With --combine:", "With --divider:",   "Help:",
};

// Qt's options in the form the command line reads its own in, each named
// as QtOptions names it, without its dashes.
constexpr std::array<TOption, QtOptions.size()> QtOptionTable = [] {
    // Built at compile time, one row per entry of QtOptions at the same index, which FindOption
    // depends on to turn a found Qt option into its row. Each row goes with the window only and
    // has an empty summary, so HelpText lists none of them.
    std::array<TOption, QtOptions.size()> table{};
    for (std::size_t i = 0; i < QtOptions.size(); ++i)
        table[i] = {QtOptions[i].name, TOptionId::Qt, QtOptions[i].valueName, "",
                    Program,           WithWindow};
    return table;
}();

// The option an argument names, with a value given after "=" where there is
// one. Null for an argument that is no option.
struct TFound {
    const TOption* option = nullptr;
    std::optional<std::string_view> attachedValue;
};

// The name is split at the first '=', so "--max=3" gives the name "--max" and the value "3", and
// "--series=" gives an empty value. Own options are matched on the name alone.
TFound FindOption(std::string_view argument)
{
    TFound found;
    std::string_view name = argument;
    if (const std::size_t equals = name.find('='); equals != std::string_view::npos) {
        found.attachedValue = name.substr(equals + 1);
        name = name.substr(0, equals);
    }
    const auto* own = std::find_if(OwnOptionTable.begin(), OwnOptionTable.end(),
                                   [name](const TOption& option) { return option.name == name; });
    if (own != OwnOptionTable.end()) {
        found.option = own;
        return found;
    }
    // Qt's options are looked up by the whole argument, '=' included. Any attached value stays in
    // the result, and ParseArguments lets it through for Qt options.
    if (const TQtOption* qt = FindQtOption(argument); qt != nullptr)
        found.option = &QtOptionTable[static_cast<std::size_t>(qt - QtOptions.data())];
    return found;
}

// Wraps the argument in double quotes for an error sentence, its text passed through
// AppendShownText.
std::string Quoted(std::string_view argument)
{
    std::string quoted = "\"";
    AppendShownText(quoted, argument);
    quoted += '"';
    return quoted;
}

// An option read into the arguments, with its value where it takes one; or
// the reason it is refused.
std::string ReadOption(TArguments& result, TOptionId id, std::string_view value)
{
    // Returns an empty string once the value is stored. Otherwise it returns the sentence that
    // refuses it. A repeated option overwrites what came before, so "--series E12 --series E96"
    // leaves E96.
    switch (id) {
    case TOptionId::Smd:
        result.smd = true;
        return {};
    case TOptionId::Json:
        result.json = true;
        return {};
    case TOptionId::Series: {
        const std::optional<TPartSeries> series = PartSeriesByName(value);
        // A stock list only comes from --stock, so a series name that maps to Stock is refused
        // here like an unknown name.
        if (!series || *series == TPartSeries::Stock)
            return "the option --series takes E3, E6, E12, E24, E48, E96 or E192, not "
                + Quoted(value);
        result.series = series;
        return {};
    }
    case TOptionId::Stock:
        result.stockFile = value;
        return {};
    case TOptionId::All:
        result.all = true;
        return {};
    case TOptionId::Max:
        // Only one digit from 1 to CombineMostParts is taken. "--max 3" stores 3, while "--max 03"
        // or "--max 10" is refused for its length.
        if (value.size() != 1 || value[0] < '1' || value[0] > '0' + CombineMostParts)
            return "the option --max takes a number of parts from 1 to 4, not " + Quoted(value);
        result.maxParts = value[0] - '0';
        return {};
    case TOptionId::Range:
        result.range = value;
        return {};
    case TOptionId::ExcludeTarget:
        result.excludeTarget = true;
        return {};
    case TOptionId::Vin:
        result.vin = value;
        return {};
    case TOptionId::Vref:
        result.vref = value;
        return {};
    case TOptionId::Legs:
        // The value is "1" or "2" here, so value[0] exists. "2" stores 2.
        if (value != "1" && value != "2")
            return "the option --legs takes 1 or 2, not " + Quoted(value);
        result.legParts = value[0] - '0';
        return {};
    case TOptionId::Total:
        result.total = value;
        return {};
    case TOptionId::Print:
    case TOptionId::Combine:
    case TOptionId::Divider:
    case TOptionId::Help:
    case TOptionId::Version:
    case TOptionId::Qt:
        // Nothing is stored for these. Which form was chosen is worked out later from the list of
        // given options, and Qt's values are left to Qt.
        return {};  // chose the form; read from the options given
    }
    // Reached only for an id outside the enum's named values.
    return {};
}

std::string NotWith(std::string_view option, std::string_view other)
{
    return "the option " + std::string(option) + " does not go with " + std::string(other);
}

// The commands that give the forms: "--combine or --divider".
std::string CommandsText(unsigned forms)
{
    // Collects the commands in table order whose forms overlap the bits given, then joins them
    // with ", " and " or " before the last. WithCombine | WithDivider gives "--combine or
    // --divider", and all three give "--print, --combine or --divider".
    std::vector<std::string_view> names;
    for (const TOption& option : OwnOptionTable) {
        if (option.group == TOptionGroup::Command && (option.forms & forms) != 0)
            names.push_back(option.name);
    }
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            text += i + 1 == names.size() ? " or " : ", ";
        text += names[i];
    }
    return text;
}

// What is wrong with the options given together for the form the command
// chose (none: the window), or empty.
std::string CheckForm(const TArguments& result, const TOption* command,
                      std::span<const TOption* const> given)
{
    // A command's forms are a single bit in the table, and no command means WithWindow. The given
    // list holds the command itself, which always matches its own form.
    const unsigned form = command != nullptr ? command->forms : unsigned{WithWindow};
    for (const TOption* option : given) {
        if ((option->forms & form) != 0)
            continue;
        // With no command, every option that goes with the window passes the test above, so this
        // branch and the one at the loop's end are reached only with a command set. That makes
        // command->name non-null there. Qt's names carry no dashes, so one is added back:
        // "-platform".
        if (option->forms == WithWindow)  // one of Qt's
            return "the option -" + std::string(option->name)
                + " is for the window; it does not go with " + std::string(command->name);
        // an option of some commands names them; one of the window's, the
        // command it does not go with
        if ((option->forms & WithWindow) == 0)
            return "the option " + std::string(option->name) + " goes with "
                + CommandsText(option->forms);
        // The option goes with the window and maybe other forms, but not this command's. For
        // example, --smd with --combine gives "the option --smd does not go with --combine".
        return NotWith(option->name, command->name);
    }
    // Checks that depend on more than one option, once every option suits the form. Print has none
    // of its own and falls to the default.
    switch (form) {
    case WithDivider:
        if (result.series && result.stockFile)
            return NotWith("--series", "--stock");
        if (result.vin && result.vref)
            return NotWith("--vin", "--vref");
        if (result.texts.empty())
            return "the option --divider needs at least one TARGET";
        break;
    case WithCombine:
        if (result.series && result.stockFile)
            return NotWith("--series", "--stock");
        if (result.range && result.stockFile)
            return "the option --range is for a series; a stock list is used whole";
        if (result.texts.empty())
            return "the option --combine needs at least one TARGET";
        break;
    case WithWindow:
        // For example, "veskarn 4k7 10k" is refused with "2 were given".
        if (result.texts.size() > 1)
            return "the window opens at one value; " + std::to_string(result.texts.size())
                + " were given (to print readings, use --print)";
        break;
    default:
        break;
    }
    return {};
}

TMode ModeOf(const TOption* command)
{
    // No command means the window. The default case covers ids that are not commands, which the
    // caller never passes.
    if (command == nullptr)
        return TMode::Window;
    switch (command->id) {
    case TOptionId::Print:
        return TMode::Print;
    case TOptionId::Combine:
        return TMode::Combine;
    case TOptionId::Divider:
        return TMode::Divider;
    default:
        return TMode::Window;
    }
}

}  // namespace

std::span<const TOption> OwnOptions()
{
    return OwnOptionTable;
}

// A null entry is read as an empty text. After "--", every argument is a text, a later "--"
// included. An argument such as "-5" is read as an option, and is refused as unknown unless
// FindQtOption finds it.
TArguments ParseArguments(std::span<const char* const> arguments)
{
    TArguments result;
    std::vector<const TOption*> given;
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
        // "--json=1" is refused with "takes no value". Qt options are exempt because Qt reads
        // their values itself.
        if (option.valueName.empty() && found.attachedValue && option.id != TOptionId::Qt) {
            result.error = "the option " + std::string(option.name) + " takes no value";
            return result;
        }
        std::string_view value;
        // An attached value is used even when empty. Otherwise a valued option takes the next
        // argument whatever it starts with, so "--stock -" takes "-" for standard input.
        if (found.attachedValue) {
            value = *found.attachedValue;
        } else if (!option.valueName.empty()) {
            // The option is the last argument, so nothing is left for its value. The sentence
            // quotes the argument as typed.
            if (i + 1 == arguments.size()) {
                result.error = "the option " + Quoted(argument) + " needs a value";
                return result;
            }
            ++i;
            value = arguments[i] != nullptr ? arguments[i] : "";
        }
        // The first refused value stops the parse, and the fields read before it stay set.
        result.error = ReadOption(result, option.id, value);
        if (!result.error.empty())
            return result;
        // Every option is kept in order, repeats included. The checks below only ask whether an id
        // was given.
        given.push_back(&option);
    }

    const auto isGiven = [&given](TOptionId id) {
        return std::any_of(given.begin(), given.end(),
                           [id](const TOption* option) { return option->id == id; });
    };
    // Help is checked before version and before the form rules, so "--version --help" shows the
    // help. Only errors from reading the options themselves come first.
    if (isGiven(TOptionId::Help)) {
        result.mode = TMode::Help;
        return result;
    }
    if (isGiven(TOptionId::Version)) {
        result.mode = TMode::Version;
        return result;
    }
    // one command at most, named in the order of the table
    const TOption* command = nullptr;
    // Commands are taken in table order, not argument order. "--divider --print" therefore reports
    // "the option --print does not go with --divider".
    for (const TOption& option : OwnOptionTable) {
        if (option.group != TOptionGroup::Command || !isGiven(option.id))
            continue;
        if (command != nullptr) {
            result.error = NotWith(command->name, option.name);
            return result;
        }
        command = &option;
    }
    result.mode = ModeOf(command);
    // The mode is set even when CheckForm refuses, but the caller checks the error first.
    result.error = CheckForm(result, command, given);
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
        "--vref a voltage.\n";
    // Each option's name and value name are padded out to this column before its summary. "
    // --series NAME" is 15 characters and gets 9 spaces, while an entry of 24 or more characters
    // gets a single space.
    constexpr std::size_t SummaryColumn = 24;
    // The group index is compared with the option's group cast to a number, so GroupHeadings must
    // keep TOptionGroup's order.
    for (std::size_t group = 0; group < GroupHeadings.size(); ++group) {
        text += '\n';
        text += GroupHeadings[group];
        text += '\n';
        for (const TOption& option : OwnOptionTable) {
            // The "-h" row has an empty summary and is skipped. Its name is printed beside --help
            // on the Help row instead.
            if (static_cast<std::size_t>(option.group) != group || option.summary.empty())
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
                // Each line break inside a summary is followed by SummaryColumn spaces, so its
                // further lines line up under its first.
                if (c == '\n')
                    text.append(SummaryColumn, ' ');
            }
            text += '\n';
        }
    }
    // The label options and Qt's options are in neither table, so they are described here in
    // prose.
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
