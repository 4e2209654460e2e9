/*
 * Checks the packer that arranges named rectangles on one sheet. Item lists are either written out
 * or generated repeatably, packed, and passed to a common checker that verifies limits, sizes,
 * spacing and completeness without expecting particular positions. Separate tests cover what that
 * checker cannot see: independence from input order, a tight sheet size and the reporting of items
 * that do not fit.
 */
#include "tools/art/SheetPacker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

using tools::art::PackItem;
using tools::art::PackResult;
using tools::art::packSheet;
using tools::art::PixelRect;

namespace {

// Sizes from a fixed linear congruential sequence, so every run packs the same items.
std::vector<PackItem> pseudoRandomItems(int count, int smallest, int largest)
{
    std::vector<PackItem> items;
    uint32_t state = 12345;
    auto next = [&] {
        // Unsigned arithmetic wraps at 32 bits, which the sequence relies on; a signed state would
        // overflow with undefined behaviour.
        state = state * 1103515245u + 12345u;
        // The upper bits are used because the low bits of such a sequence repeat after short
        // periods. Both ends of the range are included: for 4 to 180 the remainder is taken by
        // 177, giving 0 to 176, then 4 is added.
        return smallest + static_cast<int>((state >> 16) % static_cast<uint32_t>(largest - smallest + 1));
    };
    for (int i = 0; i < count; ++i) {
        int width = next();
        items.push_back(PackItem{"item" + std::to_string(i), width, next()});
    }
    return items;
}

std::vector<PackItem> repeated(int count, int width, int height)
{
    std::vector<PackItem> items;
    for (int i = 0; i < count; ++i)
        items.push_back(PackItem{"tile" + std::to_string(i), width, height});
    return items;
}

// Two frames are far enough apart when a gap of at least `padding` pixels separates them on
// one axis.
bool apart(const PixelRect& a, const PixelRect& b, int padding)
{
    // With a at x = 0, width 10 and padding 1, b may start at x = 11 but not at 10. A gap on one
    // axis is enough, so frames may share rows as long as their columns are separated.
    return a.x + a.width + padding <= b.x || b.x + b.width + padding <= a.x || a.y + a.height + padding <= b.y ||
           b.y + b.height + padding <= a.y;
}

// Placed frames are matched to their items by name, so names must be unique within a list. The map
// holds pointers into items, which has to stay unchanged meanwhile.
void expectValidPacking(const PackResult& result, const std::vector<PackItem>& items, int maxSide, int padding)
{
    std::map<std::string, const PackItem*> byName;
    for (const PackItem& item : items)
        byName[item.name] = &item;
    EXPECT_LE(result.sheetWidth, maxSide);
    EXPECT_LE(result.sheetHeight, maxSide);
    for (size_t i = 0; i < result.placed.size(); ++i) {
        const PixelRect& rect = result.placed[i].rect;
        const PackItem* item = byName.at(result.placed[i].name);
        // Width and height are compared separately, so a frame turned by 90 degrees to fit would
        // fail.
        EXPECT_EQ(rect.width, item->width) << item->name;
        EXPECT_EQ(rect.height, item->height) << item->name;
        EXPECT_GE(rect.x, 0) << item->name;
        EXPECT_GE(rect.y, 0) << item->name;
        EXPECT_LE(rect.x + rect.width, result.sheetWidth) << item->name << " lies outside the sheet";
        EXPECT_LE(rect.y + rect.height, result.sheetHeight) << item->name << " lies outside the sheet";
        // Starting at i + 1 compares each pair once, which is enough because apart() is symmetric.
        for (size_t j = i + 1; j < result.placed.size(); ++j)
            EXPECT_TRUE(apart(rect, result.placed[j].rect, padding))
                << result.placed[i].name << " and " << result.placed[j].name << " touch or overlap";
    }
    // Together with the name look-up, this catches an item that is dropped without being reported.
    EXPECT_EQ(result.placed.size() + result.unplaced.size(), items.size());
}

// One packing problem that must be solved completely; the name labels it in the test output.
struct PackCase {
    const char* name;
    std::vector<PackItem> items;
    int maxSide;
    int padding;
};

// GoogleTest finds this overload through the namespace of PackCase and prints the name in place of
// the raw bytes of the structure.
void PrintTo(const PackCase& c, std::ostream* os)
{
    *os << c.name;
}

class SheetPackerTest : public ::testing::TestWithParam<PackCase> {};

}  // namespace

TEST_P(SheetPackerTest, PlacesEveryItemApartAndInsideTheSheet)
{
    const PackCase& c = GetParam();
    PackResult result = packSheet(c.items, c.maxSide, c.padding);
    EXPECT_TRUE(result.unplaced.empty());
    expectValidPacking(result, c.items, c.maxSide, c.padding);
}

// Some sets are tight on purpose. Twenty tiles of 101 pixels with 19 gaps take 2039 of 2048
// pixels, and a 21st would not fit, so 400 tiles need a full 20 by 20 grid. The 2048-pixel frame
// fits only if no padding is demanded at the sheet's edge.
INSTANTIATE_TEST_SUITE_P(
    Sets, SheetPackerTest,
    ::testing::Values(
        PackCase{"the five blocks at 2x",
                 {{"b02000.png", 99, 197}, {"b03000.png", 99, 297}, {"b02010.png", 199, 97}, {"b03010.png", 299, 97},
                  {"b02110.png", 199, 97}},
                 2048, 1},
        PackCase{"400 equal tiles filling the largest sheet", repeated(400, 101, 101), 2048, 1},
        PackCase{"mixed sizes", pseudoRandomItems(150, 4, 180), 2048, 1},
        PackCase{"long thin strips", {{"wide", 2000, 3}, {"tall", 3, 2000}, {"dot", 1, 1}}, 2048, 1},
        PackCase{"one frame as large as the sheet", {{"full", 2048, 2048}}, 2048, 1},
        PackCase{"wider padding", pseudoRandomItems(60, 10, 90), 1024, 4}),
    [](const ::testing::TestParamInfo<PackCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "mixed sizes"
        // becomes "mixed_sizes". Two names that differ only in punctuation would collide.
        std::string name = info.param.name;
        std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        return name;
    });

TEST(SheetPackerTest, TheSameItemsInAnyOrderPackTheSameWay)
{
    // The same 80 items are packed in three orders. The results are compared index by index, so
    // the order of the placed list must match too, not just the positions.
    std::vector<PackItem> items = pseudoRandomItems(80, 5, 120);
    PackResult first = packSheet(items);
    std::reverse(items.begin(), items.end());
    PackResult reversed = packSheet(items);
    std::rotate(items.begin(), items.begin() + 31, items.end());
    PackResult rotated = packSheet(items);
    ASSERT_EQ(first.placed.size(), items.size());
    for (const PackResult* other : {&reversed, &rotated}) {
        EXPECT_EQ(other->sheetWidth, first.sheetWidth);
        EXPECT_EQ(other->sheetHeight, first.sheetHeight);
        ASSERT_EQ(other->placed.size(), first.placed.size());
        for (size_t i = 0; i < first.placed.size(); ++i) {
            EXPECT_EQ(other->placed[i].name, first.placed[i].name);
            EXPECT_EQ(other->placed[i].rect, first.placed[i].rect) << first.placed[i].name;
        }
    }
}

TEST(SheetPackerTest, TheSheetIsNoLargerThanItsFrames)
{
    // The sheet is cut to the frames, with no padding around them and no rounding up to a power of
    // two.
    PackResult one = packSheet({{"only", 37, 12}});
    EXPECT_EQ(one.sheetWidth, 37);
    EXPECT_EQ(one.sheetHeight, 12);
    EXPECT_EQ(one.placed.at(0).rect, (PixelRect{0, 0, 37, 12}));
    PackResult none = packSheet({});
    EXPECT_EQ(none.sheetWidth, 0);
    EXPECT_EQ(none.sheetHeight, 0);
}

TEST(SheetPackerTest, WhatDoesNotFitIsListedAndTheRestStaysValid)
{
    // Four 1100-pixel squares: only one fits in a 2048-pixel sheet, and a smaller frame still
    // finds room beside it.
    std::vector<PackItem> items = repeated(4, 1100, 1100);
    items.push_back({"small", 500, 500});
    // One pixel over the limit of 2048, so this can never be placed.
    items.push_back({"too wide", 2049, 10});
    items.push_back({"empty", 0, 5});
    PackResult result = packSheet(items);
    expectValidPacking(result, items, 2048, 1);
    // Two squares side by side would need 2201 pixels. One square and "small" are placed, which
    // leaves three squares, "too wide" and "empty" as the five unplaced.
    ASSERT_EQ(result.placed.size(), 2u);
    EXPECT_EQ(result.unplaced.size(), 5u);
    EXPECT_NE(std::find(result.unplaced.begin(), result.unplaced.end(), "too wide"), result.unplaced.end());
    EXPECT_NE(std::find(result.unplaced.begin(), result.unplaced.end(), "empty"), result.unplaced.end());
}
