// SPDX-License-Identifier: MIT
// The reader of resistances that are not band codes: a target, a stock
// entry, the end of a range. A value read is named as the window names it,
// and that name reads back to the same value; a target keeps to its bounds;
// a range end is the value in whole milliohms or refused, never rounded; a
// refusal says why in a short sentence.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "model/numbers/resistance.h"
#include "model/readers/resistanceread.h"
#include "tests/fuzz/fuzzcheck.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::string& error)
{
    std::fprintf(stderr, "property failed: %s (error \"%s\")\n", what, error.c_str());
    std::abort();
}

void CheckRead(const veskarn::TResistanceRead& read, std::string_view separator)
{
    using namespace veskarn;
    fuzzcheck::CheckQuoted(read.error, "a resistance's refusal");
    if (!read.value) {
        if (read.error.empty() || read.error.size() > 400)
            Fail("a refusal without a short reason", read.error);
        return;
    }
    if (!read.error.empty())
        Fail("a value with a reason", read.error);
    const TResistance value = *read.value;
    if (value.digits < 0 || SignificantDigits(value) > ResistanceMostDigits
        || (value.digits != 0 && value.digits % 10 == 0))
        Fail("a value not normalised or with too many digits", read.error);
    const std::string usable = IsUsableSeparator(separator) ? std::string(separator) : ".";
    const TResistanceRead again = ReadResistance(ResistanceName(value, usable), usable);
    if (!again.value || *again.value != value)
        Fail("a value's name reads back otherwise", again.error);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzzcheck::TInput input = fuzzcheck::Split(data, size);
    CheckRead(veskarn::ReadResistance(input.text, input.separator), input.separator);
    const veskarn::TResistanceRead target = veskarn::ReadTarget(input.text, input.separator);
    CheckRead(target, input.separator);
    if (target.value
        && (*target.value < veskarn::LowestTarget || *target.value > veskarn::HighestTarget))
        Fail("a target out of bounds", target.error);
    // a range end is the resistance read, in whole milliohms, or refused
    const veskarn::TResistanceRead read = veskarn::ReadResistance(input.text, input.separator);
    const veskarn::TMilliohmsRead end = veskarn::ReadRangeEnd(input.text, input.separator);
    fuzzcheck::CheckQuoted(end.error, "a range end's refusal");
    if (end.milliohms.has_value() != end.error.empty())
        Fail("a range end both read and refused, or neither", end.error);
    if (end.milliohms && (!read.value || veskarn::WholeMilliohms(*read.value) != end.milliohms))
        Fail("a range end other than the resistance read", end.error);
    if (!end.milliohms && read.value && veskarn::WholeMilliohms(*read.value))
        Fail("a range end of whole milliohms refused", end.error);
    return 0;
}
