// SPDX-License-Identifier: MIT
#include "commandline/labelsprint.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QGuiApplication>

#include "commandline/combineprint.h"
#include "commandline/commandline.h"
#include "commandline/outputtext.h"
#include "commandline/stockfile.h"
#include "commandline/terminal.h"
#include "frontshared/decimalseparator.h"
#include "labelsheet/labelpainter.h"
#include "model/labels/labelcontent.h"
#include "model/labels/sheetoptions.h"
#include "model/readers/resistanceread.h"

namespace veskarn {

namespace {

// One id for each option that --labels reads; ValueSlot maps the ids that take a value to the
// field they fill.
enum class TLabelOption {
    Labels,
    Sheet,
    Page,
    Grid,
    Label,
    Pitch,
    Margins,
    Corner,
    Stock,
    Series,
    Range,
    Start,
    Fold,
    Outlines,
    Sort,
    Output,
};

// A row of the option table: the name as typed, its id, and whether it takes a value, given either
// after '=' or as the next argument.
struct TLabelOptionName {
    std::string_view name;
    TLabelOption id;
    bool takesValue;
};

// Lookup runs find_if over this table on the part of an argument before '=', so each name must be
// unique and exact.
constexpr std::array<TLabelOptionName, 16> LabelOptions{{
    {"--labels", TLabelOption::Labels, false},
    {"--sheet", TLabelOption::Sheet, true},
    {"--page", TLabelOption::Page, true},
    {"--grid", TLabelOption::Grid, true},
    {"--label", TLabelOption::Label, true},
    {"--pitch", TLabelOption::Pitch, true},
    {"--margins", TLabelOption::Margins, true},
    {"--corner", TLabelOption::Corner, true},
    {"--stock", TLabelOption::Stock, true},
    {"--series", TLabelOption::Series, true},
    {"--range", TLabelOption::Range, true},
    {"--start", TLabelOption::Start, true},
    {"--fold", TLabelOption::Fold, false},
    {"--outlines", TLabelOption::Outlines, false},
    {"--sort", TLabelOption::Sort, false},
    {"--output", TLabelOption::Output, true},
}};

// The default sheet where none is named nor described.
constexpr std::string_view DefaultSheet = "Avery L7157";

// Holds views into the argument strings, so those strings must outlive it. An empty optional means
// the option was not given; an empty error means the arguments were accepted.
struct TLabelArguments {
    std::optional<std::string_view> sheetName;
    TSheetTexts sheet;
    std::optional<std::string_view> stockFile;
    std::optional<std::string_view> series;
    std::optional<std::string_view> range;
    std::optional<std::string_view> start;
    std::optional<std::string_view> output;
    bool fold = false;
    bool outlines = false;
    bool sort = false;
    std::string error;
};

// Wraps the shown form of a text in double quotes for error messages, so invalid bytes and
// invisible characters in a bad argument stay visible.
std::string Quoted(std::string_view text)
{
    std::string quoted = "\"";
    AppendShownText(quoted, text);
    quoted += '"';
    return quoted;
}

// Returns the optional that a value-taking option fills. Every option that answers nullptr here
// has takesValue false, and ReadLabelArguments deals with those before it asks for a slot.
std::optional<std::string_view>* ValueSlot(TLabelArguments& read, TLabelOption id)
{
    switch (id) {
    case TLabelOption::Sheet:
        return &read.sheetName;
    case TLabelOption::Page:
        return &read.sheet.page;
    case TLabelOption::Grid:
        return &read.sheet.grid;
    case TLabelOption::Label:
        return &read.sheet.label;
    case TLabelOption::Pitch:
        return &read.sheet.pitch;
    case TLabelOption::Margins:
        return &read.sheet.margins;
    case TLabelOption::Corner:
        return &read.sheet.corner;
    case TLabelOption::Stock:
        return &read.stockFile;
    case TLabelOption::Series:
        return &read.series;
    case TLabelOption::Range:
        return &read.range;
    case TLabelOption::Start:
        return &read.start;
    case TLabelOption::Output:
        return &read.output;
    default:
        return nullptr;
    }
}

// Walks every argument, --labels included, since it is a table entry that sets nothing, and stops
// at the first error. After the loop only the first failing combination check is reported: --stock
// with --series, then --range without --series, then neither source, then no --output.
TLabelArguments ReadLabelArguments(std::span<const char* const> arguments)
{
    TLabelArguments read;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // A null entry reads as an empty text, which matches no option and is refused as a stray
        // value.
        const std::string_view argument = arguments[i] != nullptr ? arguments[i] : "";
        const std::size_t equals = argument.find('=');
        // With no '=', find returns npos and the whole argument is the name.
        const std::string_view name = argument.substr(0, equals);
        const auto* option =
            std::find_if(LabelOptions.begin(), LabelOptions.end(),
                         [&name](const TLabelOptionName& o) { return o.name == name; });
        if (option == LabelOptions.end() || !argument.starts_with("--")) {
            // An unknown text starting with '-', "--" included, is called an option that does not
            // go with --labels; anything else is taken as a stray value, e.g. 4k7 gives --labels
            // takes its values from --stock or --series, not "4k7".
            read.error = argument.starts_with('-')
                ? "the option " + Quoted(argument) + " does not go with --labels"
                : "--labels takes its values from --stock or --series, not " + Quoted(argument);
            return read;
        }
        // A flag given with '=' is refused, but a repeated flag is accepted, since the three flags
        // are only ORed in.
        if (!option->takesValue) {
            if (equals != std::string_view::npos) {
                read.error = "the option " + std::string(option->name) + " takes no value";
                return read;
            }
            // --labels itself matches none of the three ids, so it leaves every flag as it was.
            read.fold = read.fold || option->id == TLabelOption::Fold;
            read.outlines = read.outlines || option->id == TLabelOption::Outlines;
            read.sort = read.sort || option->id == TLabelOption::Sort;
            continue;
        }
        std::string_view value;
        // The value after '=' may be empty, and "--output=" still counts as given. Without '=',
        // the next argument is taken whatever it holds, so "--output --fold" names a file called
        // --fold.
        if (equals != std::string_view::npos) {
            value = argument.substr(equals + 1);
        } else if (i + 1 < arguments.size()) {
            ++i;
            value = arguments[i] != nullptr ? arguments[i] : "";
        } else {
            read.error = "the option " + std::string(option->name) + " needs a value";
            return read;
        }
        std::optional<std::string_view>* slot = ValueSlot(read, option->id);
        // A second use of a value-taking option is refused even when both uses give the same
        // value.
        if (slot->has_value()) {
            read.error = "the option " + std::string(option->name) + " is given twice";
            return read;
        }
        *slot = value;
    }
    if (read.stockFile && read.series)
        read.error = "the option --series does not go with --stock";
    else if (read.range && !read.series)
        read.error = "the option --range is for a series";
    else if (!read.stockFile && !read.series)
        read.error = "no values for the labels: give --stock FILE or --series NAME";
    else if (!read.output)
        read.error = "--labels needs --output FILE.pdf";
    return read;
}

// Preset names, comma-separated, in the order SheetPresets gives them, for the message about an
// unknown sheet.
std::string PresetNames()
{
    std::string names;
    for (const TSheet& sheet : SheetPresets()) {
        if (!names.empty())
            names += ", ";
        names += sheet.name;
    }
    return names;
}

// The values the arguments name, or the status to end with.
struct TValuesRead {
    std::vector<TLabelValue> values;
    // EXIT_SUCCESS means the values are read, though the list may be empty; PrintLabels returns
    // any other status as it is.
    int status = EXIT_SUCCESS;
};

// A stock file takes precedence, since the argument checks keep the two sources apart. Otherwise
// the series must be a real series, and its range, in milliohms, is the combine default unless
// --range replaces it, read with the same decimal separator. Problems here are written out and end
// with ExitRefused.
TValuesRead ReadValues(const TLabelArguments& read, const std::string& separator)
{
    TValuesRead values;
    if (read.stockFile) {
        const TStockRead stock = ReadStock(*read.stockFile, separator);
        // With no list, ReadStock's own status is passed on and no message is written here.
        if (!stock.list)
            return {{}, stock.status};
        values.values = LabelsFromStock(stock.list->entries);
        return values;
    }
    // Dereferenced without a check because ReadLabelArguments refuses arguments that give neither
    // --stock nor --series.
    const std::optional<TPartSeries> series = PartSeriesByName(*read.series);
    // TPartSeries::Stock names no series of values to list, so it is refused like an unknown name.
    if (!series || *series == TPartSeries::Stock) {
        WriteError("the option --series takes E3, E6, E12, E24, E48, E96 or E192, not "
                   + Quoted(*read.series));
        return {{}, ExitRefused};
    }
    long long low = CombineDefaultLow;
    long long high = CombineDefaultHigh;
    if (read.range) {
        const TRangeRead range = ReadRange(*read.range, separator);
        if (!range.error.empty()) {
            WriteError(range.error);
            return {{}, ExitRefused};
        }
        low = range.lowMilliohms;
        high = range.highMilliohms;
    }
    TLabelValues listed = LabelsFromSeries(*series, low, high);
    if (!listed.error.empty()) {
        WriteError(listed.error);
        return {{}, ExitRefused};
    }
    values.values = std::move(listed.values);
    return values;
}

// Fonts and painting need Qt's GUI, though no display: the offscreen
// platform draws without one.
int WritePdf(const QString& output, const TLabelPrint& print)
{
    // The platform variable is read when the application is built, so it must be set first;
    // qputenv replaces any value already in the environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    // Eight chars hold the seven letters and the terminating null, in a writable buffer because
    // argv is char**; argc and argv must stay alive as long as the application does, which is the
    // rest of this call.
    std::array<char, 8> name{"veskarn"};
    std::array<char*, 2> argv{name.data(), nullptr};
    const QGuiApplication application(argc, argv.data());
    const QString error = WriteLabelPdf(output, print);
    if (!error.isEmpty()) {
        WriteError(error.toStdString());
        return ExitRefused;
    }
    return EXIT_SUCCESS;
}

}  // namespace

bool AsksForLabels(std::span<const char* const> arguments)
{
    for (const char* argument : arguments) {
        // A null entry reads as an empty text and is passed over.
        const std::string_view text = argument != nullptr ? argument : "";
        if (text == "--")
            return false;
        if (text == "--labels")
            return true;
    }
    return false;
}

// Runs the steps in order: arguments, sheet, start label, values, label contents, PDF, then the
// summary. Each refusal writes its message and returns before WritePdf, so nothing is drawn unless
// every check has passed.
int PrintLabels(std::span<const char* const> arguments)
{
    const TLabelArguments read = ReadLabelArguments(arguments);
    if (!read.error.empty()) {
        WriteError(read.error);
        WriteError("try \"veskarn --help\" for more");
        return ExitRefused;
    }
    std::optional<TSheet> base;
    // True when any of the six sheet-geometry options was given.
    const bool described = read.sheet.page || read.sheet.grid || read.sheet.label
        || read.sheet.pitch || read.sheet.margins || read.sheet.corner;
    // A preset is looked up when one is named, or when no geometry is described, and then the
    // default sheet is used. Geometry given without --sheet leaves the base empty for ReadSheet.
    if (read.sheetName || !described) {
        base = SheetPresetByName(read.sheetName.value_or(DefaultSheet));
        if (!base) {
            WriteError("no sheet is named " + Quoted(*read.sheetName) + "; there are "
                       + PresetNames());
            return ExitRefused;
        }
    }
    const TSheetRead sheet = ReadSheet(base, read.sheet);
    if (!sheet.sheet) {
        WriteError(sheet.error);
        return ExitRefused;
    }
    TLabelPrint print;
    print.sheet = *sheet.sheet;
    print.folded = read.fold;
    print.outlines = read.outlines;
    if (read.start) {
        const std::optional<int> start = ReadStart(*read.start);
        if (!start) {
            WriteError("the option --start takes a label number from 1, not "
                       + Quoted(*read.start));
            return ExitRefused;
        }
        print.start = *start;
    }
    // Runs even without --start, checking the default start against the sheet.
    if (const std::string problem = StartProblem(print.sheet, print.start); !problem.empty()) {
        WriteError(problem);
        return ExitRefused;
    }
    const std::string separator = DecimalSeparator();
    TValuesRead values = ReadValues(read, separator);
    if (values.status != EXIT_SUCCESS)
        return values.status;
    if (values.values.empty()) {
        WriteError("no values for the labels: the range holds none of the series");
        return ExitRefused;
    }
    // Sorting happens before the contents are built, so the order on the sheet follows it.
    if (read.sort)
        SortByValue(values.values);
    // The first value that no label can show ends the run.
    for (const TLabelValue& value : values.values) {
        const std::optional<TLabelContent> content = LabelContent(value, separator);
        if (!content) {
            WriteError("no label can show " + LabelProblem(value, separator));
            return ExitRefused;
        }
        print.labels.push_back(*content);
    }
    // Decodes the file name bytes with the local 8-bit encoding, with an explicit size since a
    // string_view need not end in a null.
    const QString output =
        QString::fromLocal8Bit(read.output->data(), static_cast<qsizetype>(read.output->size()));
    if (const int status = WritePdf(output, print); status != EXIT_SUCCESS)
        return status;
    std::string said;
    AppendShownText(said, *read.output);
    // The ", " after the sheet name is added only when the name is not empty.
    said += ": " + print.sheet.name + (print.sheet.name.empty() ? "" : ", ")
        + LabelSummary(static_cast<int>(print.labels.size()), PrintPageCount(print), print.start)
        + '\n';
    std::fwrite(said.data(), 1, said.size(), stdout);
    // The exit status follows the flush, so a failure writing stdout gives EXIT_FAILURE even
    // though the PDF was written.
    return std::fflush(stdout) == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace veskarn
