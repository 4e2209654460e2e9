/*
 * Tests how two puzzles are judged to be near copies, both by the final verdict and by the two
 * measures, lane edits and shared places. Boards are written as strings, decoded by blocks() and
 * turned into PuzzleLook values. In a board string each block is x, y, horizontal, red and length,
 * followed by a space.
 */
#include "tools/verify/PuzzleLook.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

tools::BlockList blocks(const std::string& board)
{
    std::string reason;
    std::optional<tools::BlockList> decoded = tools::blocksOfBoardString(board, reason);
    // Not fatal, since the function returns a value; a string that fails to decode is reported and
    // becomes an empty list.
    EXPECT_TRUE(decoded) << reason;
    return decoded.value_or(tools::BlockList {});
}

struct NearCopyCase {
    const char* what;
    const char* first;
    const char* second;
    bool nearCopies;
};

TEST(PuzzleLook, TellsRepeatsFromDifferentPuzzles)
{
    // Twelve blocks allow three lane edits; eight shared places of eleven are not two thirds.
    constexpr const char* kHard = "0,0,1,0,3 3,0,0,0,2 4,0,0,0,3 5,0,0,0,3 0,1,0,0,2 1,1,1,0,2 2,2,1,1,2 0,3,1,0,2 "
                                  "2,3,0,0,2 1,4,0,0,2 3,4,1,0,2 2,5,1,0,2 4,5,1,0,2 ";
    // Sliding a block within its row or column changes nothing, while a new length or an extra
    // block counts as an edit. The mirror keeps row 2 and swaps 0 with 4 and 1 with 3: a vertical
    // block at (2,0) covers rows 0 and 1, which become 4 and 3, so it starts at (2,3).
    const NearCopyCase cases[] = {
        {"the same puzzle", "0,2,1,1,2 2,2,0,0,3 1,5,1,0,2 ", "0,2,1,1,2 2,2,0,0,3 1,5,1,0,2 ", true},
        {"blocks moved along their lanes", "0,2,1,1,2 2,2,0,0,3 1,5,1,0,2 ", "1,2,1,1,2 2,0,0,0,3 3,5,1,0,2 ", true},
        {"one block longer", "0,2,1,1,2 2,2,0,0,3 1,5,1,0,2 ", "0,2,1,1,2 2,2,0,0,3 0,5,1,0,3 ", true},
        {"one block more", "0,2,1,1,2 2,2,0,0,3 ", "0,2,1,1,2 2,2,0,0,3 1,5,1,0,2 ", true},
        {"blocks in other lanes", "0,2,1,1,2 2,2,0,0,3 1,5,1,0,2 ", "0,2,1,1,2 3,1,0,0,2 2,0,1,0,2 ", false},
        {"two edits among four blocks", "0,2,1,1,2 2,2,0,0,3 1,5,1,0,2 4,0,0,0,2 ",
            "0,2,1,1,2 2,2,0,0,3 1,5,1,0,3 4,0,0,0,3 ", false},
        // The second is the first with rows 0 and 1 exchanged with rows 4 and 3 and the columns reversed.
        {"mirrored about the red row", "0,2,1,1,2 2,0,0,0,2 3,1,1,0,2 5,2,0,0,2 ",
            "0,2,1,1,2 2,3,0,0,2 3,3,1,0,2 5,1,0,0,2 ", true},
        {"two thirds of the blocks in the same places",
            "0,0,1,0,3 3,0,0,0,2 0,1,0,0,2 1,1,1,0,2 2,2,1,1,2 0,3,1,0,2 2,3,0,0,2 1,4,0,0,2 ",
            "0,0,1,0,3 3,0,0,0,2 0,1,0,0,2 1,1,1,0,2 2,2,1,1,2 0,3,1,0,2 5,0,0,0,2 4,3,0,0,3 ", true},
        {"a small puzzle inside a large one", "2,2,1,1,2 2,3,0,0,2 ", kHard, false},
    };
    for (const NearCopyCase& c : cases) {
        tools::PuzzleLook first = tools::PuzzleLook::of(blocks(c.first));
        tools::PuzzleLook second = tools::PuzzleLook::of(blocks(c.second));
        EXPECT_EQ(tools::areNearCopies(first, second), c.nearCopies) << c.what;
        // The verdict has to be symmetric, which matters most when the two puzzles differ in size.
        EXPECT_EQ(tools::areNearCopies(second, first), c.nearCopies) << c.what << ", the other way round";
    }
}

TEST(PuzzleLook, CountsLaneEditsAndSharedPlaces)
{
    tools::PuzzleLook first = tools::PuzzleLook::of(blocks("0,2,1,1,2 2,2,0,0,3 1,5,1,0,2 4,0,0,0,2 "));
    tools::PuzzleLook second = tools::PuzzleLook::of(blocks("0,2,1,1,2 2,2,0,0,3 1,5,1,0,3 4,0,0,0,3 5,0,0,0,2 "));
    // One edit each for the longer block in row 5, the longer one in column 4 and the added one in
    // column 5.
    EXPECT_EQ(first.laneEditsTo(second, false, 5), 3);
    EXPECT_EQ(first.laneEditsTo(second, false, 1), 2) << "beyond the limit it reports limit + 1";
    // Only the vertical block at (2,2) counts. Those at (1,5) and (4,0) start in the same cells
    // but differ in length, so their places differ.
    EXPECT_EQ(first.sharedPlacesWith(second, false), 1) << "the red block is not counted";
    // The mirror of a block in row 5 would leave the board: it has no mirrored place.
    tools::PuzzleLook bottom = tools::PuzzleLook::of(blocks("0,2,1,1,2 1,5,1,0,2 "));
    EXPECT_EQ(bottom.sharedPlacesWith(bottom, true), 0);
    EXPECT_EQ(bottom.laneEditsTo(bottom, true, 3), 0) << "row 5 keeps its lane in the mirror";
}

}  // namespace
