/*
 * Checks what the table cells of the pack, sub-pack and puzzle browsers display: pictures, texts,
 * marks, stars, and where the themed row offsets put them. A test writes its theme values first
 * where it needs them, opens the page, then sets the browse mode or the pack number and calls
 * onEnter by hand so that the page takes up that state. Cells come from cellAt, which scrolls the
 * table, and their parts are looked up by tag. Positions are compared with those of a middle row,
 * which has no offset, so no absolute coordinates are written down.
 */
#include "browser_fixture.h"

#include "menus/MenuPages.h"
#include "menus/PackCell.h"
#include "menus/PuzzleCell.h"
#include "menus/PuzzleMenu.h"
#include "menus/PuzzlePackMenu.h"
#include "menus/PuzzleSubpackMenu.h"
#include "theme/ThemeManager.h"

#include <gtest/gtest.h>

namespace menus_testing {
namespace {

class BrowserCells : public BrowserFixture {
protected:
    // A missing cell or child is recorded as a failure without ending the test, and the default
    // point is returned so that the caller can go on comparing.
    static engine::Point positionOf(engine::TableViewCell* cell, int tag)
    {
        engine::Node* node = cell ? cell->getChildByTag(tag) : nullptr;
        EXPECT_NE(node, nullptr) << "no child " << tag;
        return node ? node->getPosition() : engine::Point();
    }
    // The cell must not be null. A child that is absent or is not a label gives "(none)", so a
    // comparison with a real text fails and prints that word instead of crashing.
    static std::string textOf(engine::TableViewCell* cell, int tag)
    {
        auto* label = dynamic_cast<engine::LabelTTF*>(cell->getChildByTag(tag));
        return label ? label->getString() : "(none)";
    }
};

// The themed offsets of the first and last rows move the icon and the name, never the picture.
TEST_F(BrowserCells, TheFirstAndLastPacksShowTheirRowsPictureAndOffset)
{
    // This has to come before the page is opened, because the launch reads the theme. The two
    // offsets differ in both axes and in sign, so a swap of rows or of x and y would show.
    overrideThemeValues({{"puzzle-pack-menu", "cell-top-offset", "3, -4"},
                         {"puzzle-pack-menu", "cell-bottom-offset", "-5, 6"}});
    for (unsigned mode : {0u, 1u}) {
        SCOPED_TRACE(mode ? "Challenge" : "Relax");
        auto* packs = openBrowser<PuzzlePackMenu>(kPuzzlePackMenuPage);
        ASSERT_NE(packs, nullptr);
        globals()->setBrowseMode(mode);
        // The page was opened before the mode was set, so it is entered again to fill its cells
        // for the mode of this pass.
        packs->onEnter();
        engine::TableView* table = packs->getTableView();
        EXPECT_NE(table->cellAtIndex(3), nullptr) << "every pack in view at once";
        // Row 1 takes neither the top nor the bottom offset, so its children serve as the zero
        // point for all four rows.
        engine::TableViewCell* middle = cellAt(table, 1);
        ASSERT_NE(middle, nullptr);
        struct Row {
            unsigned idx;
            const char* picture;
            engine::Point offset;
        };
        for (const Row& row : {Row{0, "table_topcell.png", {3, -4}}, Row{1, "table_midcell.png", {0, 0}},
                               Row{2, "table_midcell.png", {0, 0}}, Row{3, "table_bottomcell.png", {-5, 6}}}) {
            SCOPED_TRACE(row.idx);
            engine::TableViewCell* cell = cellAt(table, row.idx);
            ASSERT_NE(cell, nullptr);
            EXPECT_TRUE(shows(cell->getChildByTag(PackCell::kBackgroundTag), row.picture));
            EXPECT_TRUE(shows(cell->getChildByTag(PackCell::kIconTag),
                              mode ? "table_challengeicon.png" : "table_relaxicon.png"));
            EXPECT_EQ(positionOf(cell, PackCell::kBackgroundTag), positionOf(middle, PackCell::kBackgroundTag));
            // With the values above, the icon of row 0 is expected 3 to the right of and 4 below
            // the middle row's, and the icon of row 3 is expected 5 to the left and 6 above.
            EXPECT_EQ(positionOf(cell, PackCell::kIconTag), positionOf(middle, PackCell::kIconTag) + row.offset);
            EXPECT_EQ(positionOf(cell, PackCell::kNameTag), positionOf(middle, PackCell::kNameTag) + row.offset);
            EXPECT_EQ(textOf(cell, PackCell::kNameTag), globals()->packName(row.idx).text);
            EXPECT_EQ(cell->getChildByTag(PackCell::kNewTag), nullptr) << "no pack is new";
        }
        // Each mode opens the browser afresh. The page, table and cells found in this pass are
        // local to it, so none is carried over the reset.
        engine::Director::shared()->reset();
    }
}

// The only row is both first and last, and the top picture and top offset are expected to win. The
// offset is proved in two steps: the listed cell's icon stands where that of a hand-made Top cell
// does, and the Top cell's mark is shifted from that of a Middle cell.
TEST_F(BrowserCells, ATableOfOneSubPackHasOneTopCellWithTheTopOffset)
{
    // The bottom offset is far from the top one, so a lone cell that took it would miss the icon
    // position compared below.
    overrideThemeValues({{"puzzle-subpack-menu", "cell-top-offset", "2, 7"},
                         {"puzzle-subpack-menu", "cell-bottom-offset", "-9, -9"}});
    auto* subPacks = openBrowser<PuzzleSubpackMenu>(kPuzzleSubpackMenuPage);
    ASSERT_NE(subPacks, nullptr);
    // The pack number belongs to the class, not to the page object, and is set before onEnter so
    // that the list is made for this pack.
    PuzzleSubpackMenu::setPackNumber(3);
    subPacks->onEnter();
    engine::TableView* table = subPacks->getTableView();
    ASSERT_EQ(subPacks->numberOfCellsInTableView(table), 1u);
    EXPECT_EQ(subPacks->getNavigationBar()->getTitle(), globals()->packName(3).text);
    engine::TableViewCell* cell = cellAt(table, 0);
    ASSERT_NE(cell, nullptr);
    // This sprite is never shown. It supplies the height of the top picture, which the cell must
    // match.
    engine::Sprite* top = engine::Sprite::createWithSpriteFrameName("table_topcell.png");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(cell->getContentSize().height, top->getContentSize().height);
    EXPECT_TRUE(shows(cell->getChildByTag(PackCell::kBackgroundTag), "table_topcell.png"));
    EXPECT_EQ(textOf(cell, PackCell::kNameTag), "Bonus");

    // The same cell of a new sub-pack, made by hand, carries the mark with the same offset.
    PackCell* marked = PackCell::create();
    marked->setContentSize(cell->getContentSize());
    marked->show({PuzzleSubpackMenu::kThemePage, "cell-subpack-name", "Bonus", true, false, BrowserRow::Top, ""});
    ASSERT_NE(marked->getChildByTag(PackCell::kNewTag), nullptr);
    EXPECT_EQ(positionOf(marked, PackCell::kIconTag), positionOf(cell, PackCell::kIconTag));
    // Everything but the row is the same as in the marked cell, so the distance between the two
    // marks is the top offset alone.
    PackCell* unshifted = PackCell::create();
    unshifted->setContentSize(cell->getContentSize());
    unshifted->show({PuzzleSubpackMenu::kThemePage, "cell-subpack-name", "Bonus", true, false, BrowserRow::Middle, ""});
    EXPECT_EQ(positionOf(marked, PackCell::kNewTag), positionOf(unshifted, PackCell::kNewTag) + engine::Point(2, 7));
}

// Pack 0, puzzles 0 to 4, with records in both modes: the minimum (three stars, nothing more
// said), the minimum plus 3 (two stars, "+3" shown), plus 20 (one star), none.
TEST_F(BrowserCells, PuzzlesShowTheirMarkRecordAndStarsOfTheModeBrowsed)
{
    openBrowser<PuzzleMenu>(kPuzzleMenuPage);
    auto* puzzles = dynamic_cast<PuzzleMenu*>(page(kPuzzleMenuPage));
    ASSERT_NE(puzzles, nullptr);
    unsigned minimum[3];
    // The minimum is read from the game's data, so the expected texts follow it. If puzzle 1 had a
    // minimum of 12, its record would be 15 and its text "Record: 15 (+3)".
    for (unsigned p = 0; p < 3; ++p)
        minimum[p] = globals()->minimumMovesForPuzzle(p, 0);
    globals()->setMovesForPuzzle(0, 0, 1, static_cast<int>(minimum[0]));
    globals()->setMovesForPuzzle(1, 0, 1, static_cast<int>(minimum[1] + 3));
    globals()->setMovesForPuzzle(2, 0, 1, static_cast<int>(minimum[2] + 20));
    // The third argument is the mode. Puzzle 1 now has one record in each mode, so showing the
    // record of the wrong mode would fail.
    globals()->setMovesForPuzzle(1, 0, 0, 40);
    PuzzleMenu::setPackNumber(0, 0);

    struct Case {
        unsigned mode;
        unsigned idx;
        bool marked;
        std::string record;
        const char* stars;   // null: no stars
    };
    // Puzzle 0 has a record in mode 1 only, so in mode 0 it must be unmarked and show "--". Puzzle
    // 1 has a record in mode 0 and still gets no stars there.
    const Case cases[] = {
        {1, 0, true, "Record: " + std::to_string(minimum[0]), "cellstar3.png"},
        {1, 1, true, "Record: " + std::to_string(minimum[1] + 3) + " (+3)", "cellstar2.png"},
        {1, 2, true, "Record: " + std::to_string(minimum[2] + 20) + " (+20)", "cellstar1.png"},
        {1, 3, false, "Record: --", nullptr},
        {0, 0, false, "Best: --", nullptr},
        {0, 1, true, "Best: 40", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", cell " << c.idx);
        globals()->setBrowseMode(c.mode);
        puzzles->onEnter();
        engine::TableViewCell* cell = cellAt(puzzles->getTableView(), c.idx);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(textOf(cell, PuzzleCell::kLabelTag), "Puzzle " + std::to_string(c.idx + 1));
        // An unmarked cell has no mark child at all; a hidden one would fail here.
        EXPECT_EQ(cell->getChildByTag(PuzzleCell::kMarkTag) != nullptr, c.marked);
        EXPECT_EQ(textOf(cell, PuzzleCell::kRecordTag), c.record);
        if (c.stars)
            EXPECT_TRUE(shows(cell->getChildByTag(PuzzleCell::kRankTag), c.stars));
        else
            EXPECT_EQ(cell->getChildByTag(PuzzleCell::kRankTag), nullptr);
    }

    // This cell is filled by hand, outside a table, to reach a rank above the three star pictures
    // used in the cases.
    PuzzleCell::Content beyondThree;
    beyondThree.challenge = true;
    beyondThree.moves = 9;
    beyondThree.rank = 4;
    PuzzleCell* beyond = PuzzleCell::create();
    beyond->setContentSize({300, 60});
    beyond->show(beyondThree);
    EXPECT_TRUE(shows(beyond->getChildByTag(PuzzleCell::kRankTag), "cellstar3.png")) << "rank 4 shows three stars";
}

TEST_F(BrowserCells, OnlyTheFirstPreviewMovesByTheTopOffsetWhichDefaultsToTwoPointsDown)
{
    // An empty value takes the key out of the page, so the built-in default is what the cells use.
    overrideThemeValues({{"puzzle-menu", "cell-top-offset", std::nullopt}});
    auto* puzzles = openBrowser<PuzzleMenu>(kPuzzleMenuPage);
    ASSERT_NE(puzzles, nullptr);
    PuzzleMenu::setPackNumber(1, 1);
    puzzles->onEnter();
    engine::TableView* table = puzzles->getTableView();
    ASSERT_EQ(puzzles->numberOfCellsInTableView(table), 100u);
    EXPECT_EQ(puzzles->getNavigationBar()->getTitle(), "Intermediate - Expansion 1");
    engine::TableViewCell* first = cellAt(table, 0);
    // Positions are kept as values because the later cellAt calls scroll the table away from this
    // row.
    engine::Point firstPreview = positionOf(first, PuzzleCell::kPreviewTag);
    EXPECT_EQ(positionOf(first, PuzzleCell::kFrameTag), firstPreview) << "the frame follows its preview";
    engine::Point middle = positionOf(cellAt(table, 1), PuzzleCell::kPreviewTag);
    // The y axis points up, so two points down is -2.
    EXPECT_EQ(firstPreview, middle + engine::Point(0, -2));
    engine::TableViewCell* last = cellAt(table, 99);
    ASSERT_NE(last, nullptr);
    // The last preview stands like a middle one: the puzzle cells have no offset for the bottom
    // row.
    EXPECT_EQ(positionOf(last, PuzzleCell::kPreviewTag), middle);
    // Labels count from 1 through the whole pack, not the sub-pack. This sub-pack starts at index
    // 200, so cell 99 reads 200 + 99 + 1 = 300.
    EXPECT_EQ(textOf(last, PuzzleCell::kLabelTag), "Puzzle 300");
}

}  // namespace
}  // namespace menus_testing
