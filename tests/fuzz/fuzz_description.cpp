// SPDX-License-Identifier: MIT
// Part descriptions on their own, so that the fuzzer need not first get
// past the value reader.
#include "model/readers/description.h"
#include "tests/fuzz/fuzzcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzzcheck::TInput input = fuzzcheck::Split(data, size);
    fuzzcheck::Check(veskarn::ParseDescription(input.text, input.separator, input.thirdBandInUse),
                     input);
    return 0;
}
