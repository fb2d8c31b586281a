// SPDX-License-Identifier: MIT
#include "palette.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace artwork {
namespace {

constexpr int MaxColours = 256;

using Count = std::pair<QRgb, std::int64_t>;

int component(QRgb c, int k)
{
    switch (k) {
    case 0:
        return qAlpha(c);
    case 1:
        return qRed(c);
    case 2:
        return qGreen(c);
    default:
        return qBlue(c);
    }
}

struct Box {
    std::vector<Count> colours;

    // Finds the channel whose max-minus-min span is largest; a tie keeps the lower channel, since
    // only a strictly larger range replaces it. medianCut calls it only on boxes of two or more
    // colours.
    std::pair<int, int> widestComponent() const
    {
        int best = 0;
        int bestRange = -1;
        for (int k = 0; k < 4; ++k) {
            const auto [lo, hi] = std::minmax_element(
                colours.begin(), colours.end(), [k](const Count& a, const Count& b) {
                    return component(a.first, k) < component(b.first, k);
                });
            const int range = component(hi->first, k) - component(lo->first, k);
            if (range > bestRange) {
                bestRange = range;
                best = k;
            }
        }
        return {best, bestRange};
    }

    // Each channel is averaged with pixel counts as weights and rounded to nearest by adding half
    // the total first, e.g. a sum of 302 over 4 pixels gives (302 + 2) / 4 = 76.
    QRgb mean() const
    {
        std::array<std::int64_t, 4> sum{};
        std::int64_t total = 0;
        for (const auto& [colour, n] : colours) {
            for (int k = 0; k < 4; ++k)
                sum[static_cast<std::size_t>(k)] += component(colour, k) * n;
            total += n;
        }
        if (total == 0)
            return 0;  // never: a split leaves colours on both sides
        auto avg = [&](int k) {
            return static_cast<int>((sum[static_cast<std::size_t>(k)] + total / 2) / total);
        };
        return qRgba(avg(1), avg(2), avg(3), avg(0));
    }
};

// Splits boxes until there are 256 or none can split, then turns each box into its weighted mean.
std::vector<QRgb> medianCut(const std::map<QRgb, std::int64_t>& histogram)
{
    std::vector<Box> boxes{Box{{histogram.begin(), histogram.end()}}};
    while (boxes.size() < MaxColours) {
        int pick = -1;
        int pickRange = 0;
        int pickComponent = 0;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].colours.size() < 2)
                continue;
            const auto [k, range] = boxes[i].widestComponent();
            // Since pickRange starts at 0, a box whose colours share every channel is never split;
            // on equal ranges the earlier box wins.
            if (range > pickRange) {
                pick = static_cast<int>(i);
                pickRange = range;
                pickComponent = k;
            }
        }
        if (pick < 0)
            break;
        auto& colours = boxes[static_cast<std::size_t>(pick)].colours;
        // Breaking ties on the whole colour value fixes the order, so the cut and the palette are
        // repeatable.
        std::sort(colours.begin(), colours.end(),
                  [k = pickComponent](const Count& a, const Count& b) {
                      const int ca = component(a.first, k);
                      const int cb = component(b.first, k);
                      return ca != cb ? ca < cb : a.first < b.first;
                  });
        std::int64_t total = 0;
        for (const auto& c : colours)
            total += c.second;
        std::int64_t seen = 0;
        // The cut falls where the counts seen reach half the total, but stays between 1 and size -
        // 1, so both halves keep a colour. Counts 1, 1, 6 (total 8): at cut 1 seen is 1, 2 < 8,
        // and the loop ends at cut 2, giving boxes {1, 1} and {6}.
        std::size_t cut = 1;
        for (; cut < colours.size() - 1; ++cut) {
            seen += colours[cut - 1].second;
            if (2 * seen >= total)
                break;
        }
        Box upper{{colours.begin() + static_cast<std::ptrdiff_t>(cut), colours.end()}};
        colours.resize(cut);
        // push_back may reallocate boxes, so the colours reference is not used after this line.
        boxes.push_back(std::move(upper));
    }
    std::vector<QRgb> palette;
    palette.reserve(boxes.size());
    for (const auto& box : boxes)
        palette.push_back(box.mean());
    return palette;
}

// Squared distance over all four channels; the first of equal distances wins.
int nearest(const std::vector<QRgb>& palette, QRgb colour)
{
    int best = 0;
    int bestDistance = -1;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        int distance = 0;
        for (int k = 0; k < 4; ++k) {
            const int d = component(palette[i], k) - component(colour, k);
            distance += d * d;
        }
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i);
        }
    }
    return best;
}

}  // namespace

QImage toIndexed(const QImage& argb)
{
    const QImage source = argb.convertToFormat(QImage::Format_ARGB32);
    // std::map keeps colours in ascending order, so the exact palette below is repeatable.
    std::map<QRgb, std::int64_t> histogram;
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            ++histogram[source.pixel(x, y)];

    std::vector<QRgb> palette;
    // With at most 256 colours each keeps its own entry, and nearest finds it at distance 0.
    if (histogram.size() <= MaxColours) {
        for (const auto& entry : histogram)
            palette.push_back(entry.first);
    } else {
        palette = medianCut(histogram);
    }

    // The palette lookup runs once for each distinct colour, not once for each pixel.
    std::map<QRgb, int> index;
    for (const auto& entry : histogram)
        index[entry.first] = nearest(palette, entry.first);

    QImage indexed(source.size(), QImage::Format_Indexed8);
    indexed.setColorTable(QList<QRgb>(palette.begin(), palette.end()));
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            indexed.setPixel(x, y, static_cast<uint>(index[source.pixel(x, y)]));
    return indexed;
}

}  // namespace artwork
