/*
 * Reduces weighted colours to a small palette and matches single colours against it. All colours
 * start in one box, which is split until the requested count is reached or no box has two colours
 * left, and each box then gives its average. Pixel counts weigh in that average but have no say in
 * where a box is cut.
 */
#include "centre_cut.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace artgen {

namespace {

struct Entry {
    QRgb colour;
    int weight;
};

using Box = std::vector<Entry>;

int channel(QRgb colour, int which)
{
    return which == 0 ? qRed(colour) : which == 1 ? qGreen(colour)
                                                  : qBlue(colour);
}

// The box's widest channel and its width.
std::pair<int, int> widestChannel(const Box& box)
{
    // Starting below zero lets channel 0 win even when the box has no spread, and equal widths
    // keep the earlier channel. The box must not be empty, since both iterators are dereferenced.
    std::pair<int, int> best{0, -1};
    for (int c = 0; c < 3; ++c) {
        const auto [lo, hi] = std::minmax_element(box.begin(), box.end(), [c](const Entry& a, const Entry& b) {
            return channel(a.colour, c) < channel(b.colour, c);
        });
        const int width = channel(hi->colour, c) - channel(lo->colour, c);
        if (width > best.second)
            best = {c, width};
    }
    return best;
}

QRgb average(const Box& box)
{
    std::array<std::int64_t, 3> sum{};
    std::int64_t total = 0;
    for (const Entry& e : box) {
        for (int c = 0; c < 3; ++c)
            sum[c] += std::int64_t(channel(e.colour, c)) * e.weight;
        total += e.weight;
    }
    // Adding half the total rounds to nearest: 10 and 13 with weight 1 each sum to 23, and (23 +
    // 1) / 2 gives 12. The total must be above zero, which holds because no box is ever empty.
    auto mean = [total](std::int64_t s) { return int((s + total / 2) / total); };
    return qRgb(mean(sum[0]), mean(sum[1]), mean(sum[2]));
}

} // namespace

std::vector<QRgb> centreCutPalette(const std::map<QRgb, int>& histogram, int count)
{
    if (histogram.empty() || count <= 0)
        return {};
    // Alpha plays no part in the palette; colours that differ only there are one colour.
    std::map<QRgb, int> opaque;
    for (const auto& [colour, weight] : histogram)
        opaque[qRgb(qRed(colour), qGreen(colour), qBlue(colour))] += weight;
    std::vector<Box> boxes(1);
    for (const auto& [colour, weight] : opaque)
        boxes.front().push_back({colour, weight});

    while (int(boxes.size()) < count) {
        int chosen = -1;
        std::pair<int, int> chosenChannel{0, 0};
        for (int i = 0; i < int(boxes.size()); ++i) {
            if (boxes[i].size() < 2)
                continue;
            const auto widest = widestChannel(boxes[i]);
            // On equal widths the earlier box is cut first, which keeps the result repeatable.
            if (widest.second > chosenChannel.second) {
                chosen = i;
                chosenChannel = widest;
            }
        }
        if (chosen < 0)
            break;

        Box& box = boxes[chosen];
        const int c = chosenChannel.first;
        std::sort(box.begin(), box.end(), [c](const Entry& a, const Entry& b) {
            const int ka = channel(a.colour, c), kb = channel(b.colour, c);
            return ka != kb ? ka < kb : a.colour < b.colour;
        });
        // Both halves are non-empty: the range is at least 1 wide, so the lowest
        // value is at or below the middle and the highest above it.
        const int middle = (channel(box.front().colour, c) + channel(box.back().colour, c)) / 2;
        // With values 10, 20 and 250 the middle is 130, so 250 gets a box of its own however few
        // pixels have it. The search relies on the sort above.
        const auto cut = std::find_if(box.begin(), box.end(), [c, middle](const Entry& e) {
            return channel(e.colour, c) > middle;
        });
        const std::size_t split = std::size_t(cut - box.begin());
        // The upper part is copied out and the box shortened before push_back, which may move the
        // vector's storage and leave `box` dangling.
        Box upper(box.begin() + std::ptrdiff_t(split), box.end());
        box.resize(split);
        boxes.push_back(std::move(upper));
    }

    std::vector<QRgb> palette;
    palette.reserve(boxes.size());
    for (const Box& box : boxes)
        palette.push_back(average(box));
    return palette;
}

// Compares squared distances over red, green and blue, ignoring alpha. The largest possible, 3 *
// 255 * 255 = 195075, fits an int easily. An empty palette gives 0, which is then no valid index.
int nearestIndex(const std::vector<QRgb>& palette, QRgb colour)
{
    int best = 0;
    int bestDistance = INT32_MAX;
    for (int i = 0; i < int(palette.size()); ++i) {
        const int dr = qRed(palette[i]) - qRed(colour);
        const int dg = qGreen(palette[i]) - qGreen(colour);
        const int db = qBlue(palette[i]) - qBlue(colour);
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace artgen
