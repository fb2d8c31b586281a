// SPDX-License-Identifier: MIT
// The value reader, which every paste and the dialog's value mode go through.
#include "tests/fuzz/fuzzcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzzcheck::TInput input = fuzzcheck::Split(data, size);
    fuzzcheck::Check(veskarn::ParseValue(input.text, input.separator, input.thirdBandInUse), input);
    return 0;
}
