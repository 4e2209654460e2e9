/*
 * Follows the way from packs through sub-packs to puzzles, back again, and on into the game. touch
 * calls the page's own handler with a cell found by cellAt, and finishSlides must run before the
 * shown page is checked. The choice is read back from the static pack numbers of PuzzleMenu. The
 * last test also reads the user database, to see what is stored before the game scene takes over.
 */
#include "browser_fixture.h"

#include "game/Game.h"
#include "menus/MenuPages.h"
#include "menus/PuzzleMenu.h"
#include "menus/PuzzlePackMenu.h"
#include "menus/PuzzleSubpackMenu.h"

#include "support/Sql.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

namespace menus_testing {
namespace {

class BrowserNavigation : public BrowserFixture {
protected:
    // Touches the cell and lets the slide to the next page end.
    template <class Page>
    void touch(Page* page, unsigned idx)
    {
        // The handler is called directly, so no finger position or hit test is involved; the cell
        // only has to exist.
        engine::TableViewCell* cell = cellAt(page->getTableView(), idx);
        ASSERT_NE(cell, nullptr);
        page->tableCellTouched(page->getTableView(), cell);
    }
    void finishSlides() { advance(2 * MenuLayer::kSlideDuration + 0.1f); }
    static void pressBack() { engine::Director::shared()->getKeypadDispatcher().dispatchBackClicked(); }

    // mode, pack1, puzzle1, pack2, puzzle2 of the saved profile.
    std::array<int, 5> savedProfile() const
    {
        // The -1 values remain if no profile is stored, which cannot match a real position. Only
        // the first profile by key is read.
        std::array<int, 5> row{-1, -1, -1, -1, -1};
        testing_support::SqlRows rows = testing_support::queryRows(
            databases.file("users.db"), "SELECT mode, pack1, puzzle1, pack2, puzzle2 FROM profiles ORDER BY pk");
        if (!rows.empty())
            for (size_t column = 0; column < row.size(); ++column)
                row[column] = std::atoi(rows.front()[column].c_str());
        return row;
    }
};

TEST_F(BrowserNavigation, APackOfOneSubPackOpensItsPuzzlesAndBackReturnsToThePacks)
{
    auto* packs = openBrowser<PuzzlePackMenu>(kPuzzlePackMenuPage);
    ASSERT_NE(packs, nullptr);
    globals()->setMenuPageToShow(0);
    // Another pack and sub-pack are set beforehand, so the 2 and 0 expected below can only come
    // from the touch.
    PuzzleMenu::setPackNumber(0, 3);
    touch(packs, 2);
    finishSlides();
    ASSERT_EQ(shownPage(), kPuzzleMenuPage);
    EXPECT_EQ(PuzzleMenu::getPackNumber(), 2u);
    EXPECT_EQ(PuzzleMenu::getSubPackNumber(), 0u);
    auto* puzzles = dynamic_cast<PuzzleMenu*>(page(kPuzzleMenuPage));
    EXPECT_EQ(puzzles->numberOfCellsInTableView(puzzles->getTableView()), 150u);
    EXPECT_EQ(puzzles->getNavigationBar()->getTitle(), globals()->packName(2).text);
    // The sub-pack page was skipped on the way in, so a single Back must skip it too.
    pressBack();
    finishSlides();
    EXPECT_EQ(shownPage(), kPuzzlePackMenuPage);
}

TEST_F(BrowserNavigation, APackOfSeveralSubPacksGoesThroughTheSubPackPageBothWays)
{
    auto* packs = openBrowser<PuzzlePackMenu>(kPuzzlePackMenuPage);
    ASSERT_NE(packs, nullptr);
    globals()->setMenuPageToShow(0);
    touch(packs, 1);
    finishSlides();
    ASSERT_EQ(shownPage(), kPuzzleSubpackMenuPage);
    auto* subPacks = dynamic_cast<PuzzleSubpackMenu*>(page(kPuzzleSubpackMenuPage));
    EXPECT_EQ(subPacks->getNavigationBar()->getTitle(), globals()->packName(1).text);
    touch(subPacks, 1);
    finishSlides();
    ASSERT_EQ(shownPage(), kPuzzleMenuPage);
    EXPECT_EQ(PuzzleMenu::getPackNumber(), 1u);
    EXPECT_EQ(PuzzleMenu::getSubPackNumber(), 1u);
    // With several sub-packs Back takes one step at a time, so the packs are reached only by the
    // second press.
    pressBack();
    finishSlides();
    EXPECT_EQ(shownPage(), kPuzzleSubpackMenuPage);
    pressBack();
    finishSlides();
    EXPECT_EQ(shownPage(), kPuzzlePackMenuPage);
}

TEST_F(BrowserNavigation, AChallengePuzzleBecomesTheChallengePositionSavedBeforeTheGameStarts)
{
    // The row is written before the launch, so that the game starts from these values. Each column
    // that the touch should change starts out different from what is expected later.
    usersSql("UPDATE profiles SET mode = 0, pack1 = 3, puzzle1 = 17, pack2 = 0, puzzle2 = 4");
    auto* puzzles = openBrowser<PuzzleMenu>(kPuzzleMenuPage);
    ASSERT_NE(puzzles, nullptr);
    globals()->setBrowseMode(1);
    PuzzleMenu::setPackNumber(1, 1);
    puzzles->onEnter();
    touch(puzzles, 2);
    EXPECT_EQ(runningScene(), menus) << "the game is not there yet";
    // No time has passed since the touch, so the save belongs to the touch itself. Mode 1 owns
    // pack2 and puzzle2, while 3 and 17 of the other mode stay. Cell 2 of a sub-pack that starts
    // at 200 is puzzle 202.
    EXPECT_EQ(savedProfile(), (std::array<int, 5>{1, 3, 17, 1, 202}));
    PlayerProfile* profile = globals()->currentProfile();
    EXPECT_EQ(profile->getMode(), 1u);
    EXPECT_EQ(profile->getCurrentPack(), 1u);
    EXPECT_EQ(profile->getCurrentPuzzle(), 202u);
    // The wait covers the slide and a further second, after which the scene's tag shows that the
    // game has replaced the menus.
    advance(MenuLayer::kSlideDuration + 1.1f);
    ASSERT_NE(runningScene(), nullptr);
    EXPECT_EQ(runningScene()->getTag(), Game::kSceneTag);
}

}  // namespace
}  // namespace menus_testing
