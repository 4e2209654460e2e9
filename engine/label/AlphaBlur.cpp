/*
 * Blurs by repeated box averages, rows then columns in each pass. A sliding sum follows the
 * window, so the cost per pixel does not grow with the radius. Both directions read from a copy,
 * since the image is overwritten as they go, and count samples outside it as zero.
 */
#include "engine/label/AlphaBlur.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// One box: `whole` full taps each side and one tap weighing `fraction` beyond them.
struct Box {
    int whole;
    float fraction;
    // One over the total weight, 2 * radius + 1. A radius of 1.5 gives whole 1, fraction 0.5 and
    // norm 0.25: the taps weigh 0.5, 1, 1, 1 and 0.5, which add up to 4.
    float norm;
};

// Box along each row, with a sliding sum over a zero-padded copy of the row.
void blurRows(std::vector<float>& alpha, int width, int height, const Box& box, std::vector<float>& line)
{
    // Leaves room for the fractional tap beyond the whole ones, so the loops need no bounds
    // checks. Rows overwrite just the middle of the line, and the padding stays zero.
    int pad = box.whole + 1;
    line.assign(width + 2 * pad + 1, 0.0f);
    for (int y = 0; y < height; ++y) {
        float* row = alpha.data() + static_cast<size_t>(y) * width;
        std::copy(row, row + width, line.begin() + pad);
        float sum = 0;
        for (int k = -box.whole; k <= box.whole; ++k)
            sum += line[pad + k];
        for (int x = 0; x < width; ++x) {
            int at = pad + x;
            row[x] = (sum + box.fraction * (line[at - box.whole - 1] + line[at + box.whole + 1])) * box.norm;
            // Moves the window one pixel right: the tap at whole + 1 comes in and the one at
            // -whole goes out.
            sum += line[at + box.whole + 1] - line[at - box.whole];
        }
    }
}

// Box down the columns, keeping a sliding sum per column so that every access runs along a row.
void blurColumns(std::vector<float>& alpha, int width, int height, const Box& box, std::vector<float>& source,
                 std::vector<float>& sums)
{
    source = alpha;
    auto row = [&](int y) -> const float* {
        return y >= 0 && y < height ? source.data() + static_cast<size_t>(y) * width : nullptr;
    };
    sums.assign(width, 0.0f);
    for (int k = -box.whole; k <= box.whole; ++k)
        if (const float* r = row(k))
            for (int x = 0; x < width; ++x)
                sums[x] += r[x];
    for (int y = 0; y < height; ++y) {
        float* out = alpha.data() + static_cast<size_t>(y) * width;
        const float* above = row(y - box.whole - 1);
        const float* below = row(y + box.whole + 1);
        for (int x = 0; x < width; ++x) {
            float edge = (above ? above[x] : 0.0f) + (below ? below[x] : 0.0f);
            out[x] = (sums[x] + box.fraction * edge) * box.norm;
        }
        const float* leaving = row(y - box.whole);
        for (int x = 0; x < width; ++x)
            sums[x] += (below ? below[x] : 0.0f) - (leaving ? leaving[x] : 0.0f);
    }
}

}  // namespace

void blurAlpha(std::vector<float>& alpha, int width, int height, float radius, int passes)
{
    if (radius <= 0 || width <= 0 || height <= 0 || alpha.size() < static_cast<size_t>(width) * height)
        return;
    int whole = static_cast<int>(std::floor(radius));
    Box box{whole, radius - whole, 1.0f / (2 * radius + 1)};
    std::vector<float> line, source, sums;
    for (int pass = 0; pass < passes; ++pass) {
        blurRows(alpha, width, height, box, line);
        blurColumns(alpha, width, height, box, source, sums);
    }
}

int blurReach(float radius, int passes)
{
    // A fractional tap reaches a full pixel further: radius 1.5 spreads 2 pixels a pass, 6 in
    // three passes.
    return radius > 0 ? static_cast<int>(std::ceil(radius)) * passes : 0;
}

}  // namespace engine
