// SPDX-License-Identifier: MIT
// Reads any bytes as the numbers of a sheet of labels, as --labels and the
// Print Labels dialog take them: the first byte picks the preset they change
// (or none) and which fields are given, then lines hold the page, the grid,
// the label, the pitch, the margins, the corners and the start. A sheet is
// given or a reason, never both; a sheet given fits its page, and every
// label placed on it lies on the page.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "model/labels/sheet.h"
#include "model/labels/sheetoptions.h"

namespace {

std::string_view NextLine(std::string_view& text)
{
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const unsigned choice = data[0];
    std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto presets = veskarn::SheetPresets();
    // the two top bits: three of the presets, or none
    const std::size_t preset = choice >> 6;
    const std::optional<veskarn::TSheet> base =
        preset == 3 ? std::nullopt : std::optional(presets[preset]);
    veskarn::TSheetTexts texts;
    std::optional<std::string_view>* fields[] = {&texts.page,  &texts.grid,    &texts.label,
                                                 &texts.pitch, &texts.margins, &texts.corner};
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        const std::string_view line = NextLine(text);
        if ((choice >> i & 1U) != 0)
            *fields[i] = line;
    }
    const veskarn::TSheetRead read = veskarn::ReadSheet(base, texts);
    if (read.sheet.has_value() == !read.error.empty())
        std::abort();
    const std::optional<int> start = veskarn::ReadStart(NextLine(text));
    if (start && (*start < 1 || *start > 999))
        std::abort();
    if (!read.sheet)
        return 0;
    const veskarn::TSheet& sheet = *read.sheet;
    if (!veskarn::SheetProblem(sheet).empty())
        std::abort();
    const int first = start.value_or(1);
    if (!veskarn::StartProblem(sheet, first).empty())
        return 0;
    // a page and a bit, at most a few hundred labels
    const int count = std::min(veskarn::LabelsPerSheet(sheet) + 1, 300);
    for (const veskarn::TPlacement& place : veskarn::PlaceLabels(sheet, count, first)) {
        const veskarn::TRect& r = place.rect;
        if (r.x < 0 || r.y < 0 || r.x + r.width > sheet.pageWidth
            || r.y + r.height > sheet.pageHeight || place.slot >= veskarn::LabelsPerSheet(sheet))
            std::abort();
    }
    return 0;
}
