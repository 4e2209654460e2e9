#include "browser_fixture.h"

#include "app/Pack.h"
#include "engine/finger.h"
#include "menus/MenuPages.h"
#include "menus/PackCell.h"
#include "menus/PuzzleCell.h"
#include "menus/PuzzleMenu.h"
#include "menus/PuzzlePackMenu.h"
#include "menus/PuzzleSubpackMenu.h"

#include <gtest/gtest.h>

#include <string>

namespace menus_testing {
namespace {

// The browsers reached by taps from the pack browser, with records in the Beginner pack's
// Original sub-pack (puzzles 100 to 299).
class BrowserProgress : public BrowserFixture {
protected:
    static constexpr unsigned kOriginalFirst = 100;
    static constexpr unsigned kOriginalCount = 200;

    // A finger down and up on the centre of a cell in view, then the slide to the next page.
    void tap(engine::TableView* table, unsigned idx)
    {
        engine::TableViewCell* cell = table->cellAtIndex(idx);
        ASSERT_NE(cell, nullptr) << "cell " << idx << " in view";
        const engine::Size& size = cell->getContentSize();
        engine::Point centre = cell->convertToWorldSpace({size.width / 2, size.height / 2});
        test_finger::Finger finger;
        finger.down(centre);
        finger.up(centre);
        advance(2 * MenuLayer::kSlideDuration + 0.1f);
    }
    static std::string textOf(const engine::Node* cell, int tag)
    {
        auto* label = dynamic_cast<const engine::LabelTTF*>(cell ? cell->getChildByTag(tag) : nullptr);
        return label ? label->getString() : "<none>";
    }
    // A launch whose records the next one reads: solve() between the two.
    void launchForRecords()
    {
        launch([] { return engine::Scene::create(); });
    }
    // Records `extra` moves above the minimum for puzzles first.. of the Beginner pack.
    void solve(unsigned mode, unsigned first, unsigned count, unsigned extra) const
    {
        for (unsigned p = first; p < first + count; ++p)
            globals()->setMovesForPuzzle(p, 0, mode, static_cast<int>(globals()->minimumMovesForPuzzle(p, 0) + extra));
    }
    // From the pack browser in `mode`, taps Beginner and then Original.
    PuzzleMenu* openOriginal(unsigned mode)
    {
        auto* packs = openBrowser<PuzzlePackMenu>(kPuzzlePackMenuPage);
        globals()->setMenuPageToShow(0);
        globals()->setBrowseMode(mode);
        packs->onEnter();
        packRow = textOf(packs->getTableView()->cellAtIndex(0), PackCell::kProgressTag);
        tap(packs->getTableView(), 0);
        auto* subPacks = dynamic_cast<PuzzleSubpackMenu*>(page(kPuzzleSubpackMenuPage));
        EXPECT_EQ(shownPage(), kPuzzleSubpackMenuPage);
        subPackRow = textOf(subPacks->getTableView()->cellAtIndex(1), PackCell::kProgressTag);
        tap(subPacks->getTableView(), 1);
        EXPECT_EQ(shownPage(), kPuzzleMenuPage);
        return dynamic_cast<PuzzleMenu*>(page(kPuzzleMenuPage));
    }
    // The index of the cell at the top of the view: the first whose top edge is in it.
    static unsigned topCell(engine::TableView* table, unsigned count)
    {
        float viewTop = table->getViewRect().maxY();
        for (unsigned idx = 0; idx < count; ++idx)
            if (engine::TableViewCell* cell = table->cellAtIndex(idx)) {
                float top = cell->convertToWorldSpace({0, cell->getContentSize().height}).y;
                if (top <= viewTop + 0.5f)
                    return idx;
            }
        return count;
    }

    std::string packRow;
    std::string subPackRow;
};

TEST_F(BrowserProgress, RowsCountSolvedPuzzlesAndChallengeStars)
{
    unsigned slack = Pack::rankSlack(0);
    launchForRecords();
    solve(1, kOriginalFirst, 4, 0);              // three stars each
    solve(1, kOriginalFirst + 4, 2, slack);      // two stars each
    solve(1, kOriginalFirst + 6, 1, slack + 5);  // one star
    solve(1, 0, 3, 0);                           // the Free sub-pack: the pack counts them too
    solve(0, kOriginalFirst, 2, 7);
    engine::Director::shared()->reset();

    PuzzleMenu* puzzles = openOriginal(1);
    EXPECT_EQ(packRow, "10/500 solved   26/1500 stars");
    EXPECT_EQ(subPackRow, "7/200 solved   17/600 stars");
    ASSERT_NE(puzzles, nullptr);
    EXPECT_EQ(puzzles->getNavigationBar()->getTitle(), "Beginner - Original");

    engine::Director::shared()->reset();
    puzzles = openOriginal(0);
    EXPECT_EQ(packRow, "2/500 solved") << "Relax has no stars";
    EXPECT_EQ(subPackRow, "2/200 solved");
    ASSERT_NE(puzzles, nullptr);
    // Opened on the first unsolved puzzle (102) with 101 above it.
    engine::TableView* table = puzzles->getTableView();
    EXPECT_EQ(textOf(table->cellAtIndex(1), PuzzleCell::kRecordTag),
              "Best: " + std::to_string(globals()->minimumMovesForPuzzle(kOriginalFirst + 1, 0) + 7));
    EXPECT_EQ(textOf(table->cellAtIndex(2), PuzzleCell::kRecordTag), "Best: --");
}

// The puzzle browser opens on the profile's puzzle of the mode when it is in the sub-pack, else on
// the first puzzle without a record, with one cell above it; from the top when all are solved.
TEST_F(BrowserProgress, ThePuzzleBrowserOpensWhereThePlayerIs)
{
    struct Case {
        const char* what;
        unsigned mode;
        unsigned profilePack;
        unsigned profilePuzzle;
        unsigned solved;      // puzzles of the sub-pack solved from its first
        unsigned expectedTop;  // index of the top cell
    };
    const Case cases[] = {
        {"the puzzle last played", 1, 0, kOriginalFirst + 50, 3, 49},
        {"the Relax position in Relax", 0, 0, kOriginalFirst + 120, 0, 119},
        {"a position in another pack", 1, 2, kOriginalFirst + 50, 6, 5},
        {"a position in another sub-pack", 1, 0, 40, 6, 5},
        {"nothing solved", 1, 3, 0, 0, 0},
        {"the last puzzles", 1, 0, kOriginalFirst + kOriginalCount - 1, 0, kOriginalCount - 7},
        {"everything solved", 1, 3, 0, kOriginalCount, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string pack = c.mode == 0 ? "pack1" : "pack2";
        std::string puzzle = c.mode == 0 ? "puzzle1" : "puzzle2";
        usersSql("UPDATE profiles SET " + pack + "=" + std::to_string(c.profilePack) + ", " + puzzle + "=" +
                 std::to_string(c.profilePuzzle));
        for (const char* file : {"challenge00.mvs", "relax00.mvs"})
            std::filesystem::remove(writable.file(file));
        launchForRecords();
        solve(c.mode, kOriginalFirst, c.solved, 0);
        engine::Director::shared()->reset();
        PuzzleMenu* puzzles = openOriginal(c.mode);
        ASSERT_NE(puzzles, nullptr);
        engine::TableView* table = puzzles->getTableView();
        unsigned top = topCell(table, kOriginalCount);
        if (c.expectedTop == kOriginalCount - 7)
            EXPECT_EQ(table->getContentOffset(), engine::Point(0, 0)) << "the content's end at the view's";
        else
            EXPECT_EQ(top, c.expectedTop);
        unsigned target = c.expectedTop == 0 ? 0 : c.expectedTop + 1;
        EXPECT_NE(table->cellAtIndex(std::min(target, kOriginalCount - 1)), nullptr);
        engine::Director::shared()->reset();
    }
}

}  // namespace
}  // namespace menus_testing
