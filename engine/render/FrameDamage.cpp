#include "engine/render/FrameDamage.h"

#include <algorithm>

namespace engine {

namespace {
// Changed rows closer than this are drawn as one run: a few rows more cost less than another pass
// over the quads.
constexpr int kJoinGap = 8;

// More changed rows than this share of the frame and the whole frame is drawn.
constexpr int kWholeFramePercent = 75;

void addRows(std::vector<raster::Rows>& changed, const DrawnQuad& quad, int height)
{
    int first = std::max({quad.rows.first, quad.clip.y0, 0});
    int last = std::min({quad.rows.last, quad.clip.y1, height});
    if (first < last)
        changed.push_back({first, last});
}
}  // namespace

std::vector<raster::Rows> FrameDamage::update(std::vector<DrawnQuad> quads, uint32_t clearPixel, int width, int height)
{
    const std::vector<raster::Rows> whole{{0, height}};
    bool comparable = known_ && clearPixel == clearPixel_ && width == width_ && height == height_;
    std::vector<raster::Rows> changed;
    if (comparable) {
        const size_t before = quads_.size(), now = quads.size();
        size_t same = 0;
        while (same < before && same < now && quads_[same] == quads[same])
            ++same;
        size_t tail = 0;
        while (tail < before - same && tail < now - same && quads_[before - 1 - tail] == quads[now - 1 - tail])
            ++tail;
        // With as many quads on both sides each one is compared with its counterpart; otherwise
        // every quad between the common start and the common end has changed.
        for (size_t i = same; i < before - tail; ++i)
            if (before != now || !(quads_[i] == quads[i]))
                addRows(changed, quads_[i], height);
        for (size_t i = same; i < now - tail; ++i)
            if (before != now || !(quads_[i] == quads[i]))
                addRows(changed, quads[i], height);
    }
    quads_ = std::move(quads);
    clearPixel_ = clearPixel;
    width_ = width;
    height_ = height;
    known_ = true;
    if (!comparable)
        return whole;

    std::sort(changed.begin(), changed.end(), [](const raster::Rows& a, const raster::Rows& b) { return a.first < b.first; });
    std::vector<raster::Rows> runs;
    int total = 0;
    for (const raster::Rows& rows : changed) {
        if (!runs.empty() && rows.first <= runs.back().last + kJoinGap) {
            total += std::max(0, rows.last - runs.back().last);
            runs.back().last = std::max(runs.back().last, rows.last);
            continue;
        }
        runs.push_back(rows);
        total += rows.last - rows.first;
    }
    if (total * 100 > height * kWholeFramePercent)
        return whole;
    return runs;
}

}  // namespace engine
