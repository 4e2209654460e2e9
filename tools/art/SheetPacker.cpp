/*
 * Packs rectangles onto one sheet by keeping its free space as a list of rectangles and putting
 * each item where it fits most tightly. Items are sorted once, then packed into a small sheet; if
 * some do not fit, the sheet grows and packing starts again with a fresh bin. This ends when
 * everything is placed or the size limit is reached, and items still without a place are returned
 * by name.
 */
#include "tools/art/SheetPacker.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace tools::art {

namespace {

// Shared edges count as inside, so two equal rectangles contain each other; prune has to allow for
// that.
bool contains(const PixelRect& outer, const PixelRect& inner)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// Rectangles that merely share an edge do not overlap: one spanning 0 to 10 and one starting at 10
// are apart.
bool overlaps(const PixelRect& a, const PixelRect& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The free space of one bin as maximal rectangles that may overlap each other.
class MaxRectsBin {
public:
    MaxRectsBin(int width, int height) { free_.push_back(PixelRect{0, 0, width, height}); }

    // The top-left corner for a width x height rectangle, taken from the free space; false when
    // there is no room.
    bool insert(int width, int height, int& x, int& y)
    {
        const PixelRect* best = nullptr;
        int bestShort = std::numeric_limits<int>::max(), bestLong = std::numeric_limits<int>::max();
        for (const PixelRect& space : free_) {
            if (space.width < width || space.height < height)
                continue;
            int leftX = space.width - width, leftY = space.height - height;
            int shortSide = std::min(leftX, leftY), longSide = std::max(leftX, leftY);
            // The smaller leftover decides, then the larger one. For a 10 x 10 item, a 12 x 40
            // space leaves 2 and 30 and beats a 15 x 15 space, which leaves 5 and 5. On a full tie
            // the earlier space stays, which keeps the result repeatable.
            if (shortSide < bestShort || (shortSide == bestShort && longSide < bestLong)) {
                best = &space;
                bestShort = shortSide;
                bestLong = longSide;
            }
        }
        if (!best)
            return false;
        // Copied before the split, because `best` points into free_, which split replaces.
        PixelRect used{best->x, best->y, width, height};
        x = used.x;
        y = used.y;
        split(used);
        prune();
        return true;
    }

private:
    // Free rectangles overlap, so each one that the used area touches must be cut, not just the
    // chosen one. Up to four strips replace it, each keeping the full height or width of the old
    // rectangle. Using 30 x 20 at the corner of a 100 x 100 space leaves a 70 x 100 strip on the
    // right and a 100 x 80 strip below.
    void split(const PixelRect& used)
    {
        std::vector<PixelRect> next;
        for (const PixelRect& space : free_) {
            if (!overlaps(space, used)) {
                next.push_back(space);
                continue;
            }
            if (used.x > space.x)
                next.push_back(PixelRect{space.x, space.y, used.x - space.x, space.height});
            if (used.x + used.width < space.x + space.width)
                next.push_back(PixelRect{used.x + used.width, space.y, space.x + space.width - used.x - used.width,
                                         space.height});
            if (used.y > space.y)
                next.push_back(PixelRect{space.x, space.y, space.width, used.y - space.y});
            if (used.y + used.height < space.y + space.height)
                next.push_back(PixelRect{space.x, used.y + used.height, space.width,
                                         space.y + space.height - used.y - used.height});
        }
        free_ = std::move(next);
    }

    // Drops free rectangles that lie inside another; of two equal ones the first stays.
    void prune()
    {
        std::vector<PixelRect> kept;
        for (size_t i = 0; i < free_.size(); ++i) {
            bool inside = false;
            for (size_t j = 0; j < free_.size() && !inside; ++j) {
                if (i == j || !contains(free_[j], free_[i]))
                    continue;
                // Without the index test two equal rectangles would remove each other and their
                // space would be lost.
                inside = !(free_[i] == free_[j]) || j < i;
            }
            if (!inside)
                kept.push_back(free_[i]);
        }
        free_ = std::move(kept);
    }

    std::vector<PixelRect> free_;
};

PackResult packInto(const std::vector<PackItem>& items, int binWidth, int binHeight, int padding)
{
    // Every frame takes its padding on the right and below; the bin grows by the same amount, so
    // a frame may end exactly on the sheet's edge.
    MaxRectsBin bin(binWidth + padding, binHeight + padding);
    PackResult result;
    for (const PackItem& item : items) {
        int x = 0, y = 0;
        // The padding is reserved but not reported: with padding 2, a 64 x 10 item takes 66 x 12
        // from the bin and is recorded as 64 x 10. An item that finds no room does not stop the
        // loop, as a smaller one after it may still fit.
        if (item.width <= 0 || item.height <= 0 || !bin.insert(item.width + padding, item.height + padding, x, y)) {
            result.unplaced.push_back(item.name);
            continue;
        }
        result.placed.push_back(Placement{item.name, PixelRect{x, y, item.width, item.height}});
        // The sheet's size is the extent of the placed items, without padding at the outer edge,
        // and can be smaller than the bin.
        result.sheetWidth = std::max(result.sheetWidth, x + item.width);
        result.sheetHeight = std::max(result.sheetHeight, y + item.height);
    }
    return result;
}

}  // namespace

PackResult packSheet(std::vector<PackItem> items, int maxSide, int padding)
{
    // Large items first, ties by name, so the outcome does not depend on the caller's order.
    std::sort(items.begin(), items.end(), [](const PackItem& a, const PackItem& b) {
        int sideA = std::max(a.width, a.height), sideB = std::max(b.width, b.height);
        if (sideA != sideB)
            return sideA > sideB;
        long areaA = static_cast<long>(a.width) * a.height, areaB = static_cast<long>(b.width) * b.height;
        if (areaA != areaB)
            return areaA > areaB;
        return a.name < b.name;
    });
    int width = std::min(64, maxSide), height = width;
    while (true) {
        PackResult result = packInto(items, width, height, padding);
        // At the limit the result is returned even with items left over; the caller has to look at
        // `unplaced`.
        if (result.unplaced.empty() || (width >= maxSide && height >= maxSide))
            return result;
        // The sides grow in turn, 64 x 64, 128 x 64, 128 x 128 and so on, so the smaller shapes
        // are tried first. A limit that is not a power of two is still met exactly: with 100, the
        // steps are 64 x 64, 100 x 64 and 100 x 100.
        if (width <= height)
            width = std::min(width * 2, maxSide);
        else
            height = std::min(height * 2, maxSide);
    }
}

}  // namespace tools::art
