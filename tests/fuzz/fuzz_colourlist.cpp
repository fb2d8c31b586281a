// SPDX-License-Identifier: MIT
// Colour lists on their own.
#include "model/readers/colourlist.h"
#include "tests/fuzz/fuzzcheck.h"

// Splits each fuzz input into text and a separator, parses it as a colour list and, only when
// parsing succeeds, checks the result against that input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzzcheck::TInput input = fuzzcheck::Split(data, size);
    if (const auto parse = veskarn::ParseColourList(input.text, input.separator))
        fuzzcheck::Check(*parse, input);
    return 0;
}
