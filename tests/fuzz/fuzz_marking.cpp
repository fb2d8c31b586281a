// SPDX-License-Identifier: MIT
// The dialog's marking mode.
#include "model/readers/marking.h"
#include "tests/fuzz/fuzzcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzzcheck::TInput input = fuzzcheck::Split(data, size);
    // Checked as every reader is: a short, quoted refusal, or offered bands whose copy text and
    // colour line read back alike.
    fuzzcheck::Check(veskarn::ParseMarking(input.text, input.separator, input.thirdBandInUse),
                     input);
    return 0;
}
