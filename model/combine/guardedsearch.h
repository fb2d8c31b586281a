// SPDX-License-Identifier: MIT
#pragma once

#include <stdexcept>
#include <utility>

#include "model/readers/messages.h"

namespace veskarn {

// Runs a search of the combiner or the divider and gives back its result.
// Their exact integers throw rather than wrap where a number would outgrow
// its width; the bounds they are sized by say that cannot happen, but were
// those bounds wrong, the user gets a refusal for that target instead of a
// wrong answer, an exception out of main or one that ends a worker thread.
template <class TSearch>
auto GuardedSearch(TSearch&& search) -> decltype(std::forward<TSearch>(search)())
{
    try {
        return std::forward<TSearch>(search)();
    } catch (const std::runtime_error&) {
        // std::overflow_error and std::range_error; nothing of the result is kept
    }
    decltype(std::forward<TSearch>(search)()) refused{};
    refused.refusal = TCombineMessage(TCombineMessageKind::SearchIncomplete);
    return refused;
}

}  // namespace veskarn
