// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <string_view>

namespace veskarn {

// One of Qt's own options for the window. Qt takes them out of the arguments
// itself, written with one dash or two; the command line passes them on
// untouched, and knows them so that their values are not taken for the value
// to open at.
struct TQtOption {
    std::string_view name;       // without its dashes
    std::string_view valueName;  // empty for an option that takes no value
};

inline constexpr std::array<TQtOption, 24> QtOptions{{
    {"platform", "name"},
    {"platformpluginpath", "path"},
    {"platformtheme", "name"},
    {"plugin", "name"},
    {"qwindowgeometry", "geometry"},
    {"geometry", "geometry"},
    {"qwindowtitle", "title"},
    {"title", "title"},
    {"qwindowicon", "icon"},
    {"icon", "icon"},
    {"session", "id"},
    {"style", "style"},
    {"stylesheet", "file"},
    {"display", "display"},
    {"name", "name"},
    {"visual", "visual"},
    {"reverse", ""},
    {"testability", ""},
    {"widgetcount", ""},
    {"nograb", ""},
    {"dograb", ""},
    {"sync", ""},
    {"qmljsdebugger", ""},
    {"cmap", ""},
}};

// The Qt option an argument names: "-style", "--style" or "--style=Fusion".
// Null for any other argument.
const TQtOption* FindQtOption(std::string_view argument);

}  // namespace veskarn
