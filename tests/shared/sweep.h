// SPDX-License-Identifier: MIT
// How much of a sweep over every case a test checks. The release build
// checks every case, and so proves the property. Under the sanitizers each
// case costs tens of times more, and what they watch for (a bad read, a leak,
// an overflow) lies on the code paths, which a varied sample reaches as well
// as the whole set: there the sweep checks a seeded sample, about one case in
// the given number, spread over the whole range.
//
//   VESKARN_SWEEP=full       every case, under the sanitizers too
//   VESKARN_SWEEP_SEED=<n>   another sample; the one in use is printed
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>

#include <QByteArray>
#include <QtGlobal>

namespace veskarn::tests {

// Whether the build runs under AddressSanitizer (which the sanitizer build
// always pairs with UndefinedBehaviorSanitizer).
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool UnderSanitizers = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool UnderSanitizers = true;
#else
inline constexpr bool UnderSanitizers = false;
#endif
#else
inline constexpr bool UnderSanitizers = false;
#endif

// Whether a test walks all of its cases: always but under the sanitizers,
// and there too with VESKARN_SWEEP=full.
inline bool SweepInFull()
{
    return !UnderSanitizers || qgetenv("VESKARN_SWEEP") == "full";
}

class TSweep {
public:
    // oneIn: under the sanitizers, about one case in oneIn is checked.
    // stream: the rows of one test that walk the same cases each take a
    // sample of their own by a stream of their own.
    explicit TSweep(std::uint32_t oneIn, std::uint32_t stream = 0)
    {
        if (SweepInFull())
            return;
        m_oneIn = oneIn;
        bool ok = false;
        const std::uint32_t seed = qEnvironmentVariable("VESKARN_SWEEP_SEED").toUInt(&ok);
        m_seed = ok ? seed : DefaultSeed;
        std::seed_seq sequence{m_seed, stream};
        m_random.seed(sequence);
    }

    // Whether to check the next case.
    bool Takes()
    {
        ++m_seen;
        if (m_oneIn > 1 && m_random() % m_oneIn != 0)
            return false;
        ++m_checked;
        return true;
    }

    bool Full() const { return m_oneIn <= 1; }
    std::size_t Seen() const { return m_seen; }
    std::size_t Checked() const { return m_checked; }

    // "all 600000 cases" or "a sample of 6012 in 600000 cases (seed 28)"
    QByteArray Summary() const
    {
        if (Full())
            return "all " + QByteArray::number(static_cast<qulonglong>(m_seen)) + " cases";
        return "a sample of " + QByteArray::number(static_cast<qulonglong>(m_checked)) + " in "
            + QByteArray::number(static_cast<qulonglong>(m_seen)) + " cases (seed "
            + QByteArray::number(m_seed) + ", VESKARN_SWEEP=full for all)";
    }

private:
    static constexpr std::uint32_t DefaultSeed = 28;

    std::uint32_t m_oneIn = 1;
    std::uint32_t m_seed = DefaultSeed;
    std::mt19937 m_random;
    std::size_t m_seen = 0;
    std::size_t m_checked = 0;
};

}  // namespace veskarn::tests
