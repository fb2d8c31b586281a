// SPDX-License-Identifier: MIT
#include "frontshared/qtoptions.h"

#include <algorithm>

namespace veskarn {

const TQtOption* FindQtOption(std::string_view argument)
{
    // Everything from the first '=' is dropped first, so "--style=Fusion" is looked up as "style".
    if (const std::size_t equals = argument.find('='); equals != std::string_view::npos)
        argument = argument.substr(0, equals);
    // Two dashes are tried before one; an argument with no leading dash is never a Qt option.
    if (argument.starts_with("--"))
        argument.remove_prefix(2);
    else if (argument.starts_with('-'))
        argument.remove_prefix(1);
    else
        return nullptr;
    const auto* const found =
        std::find_if(QtOptions.begin(), QtOptions.end(),
                     [argument](const TQtOption& option) { return option.name == argument; });
    // The pointer is into the constexpr table, so it stays valid for the whole run.
    return found == QtOptions.end() ? nullptr : found;
}

}  // namespace veskarn
