/*
 * Checks how the browsers lay out their lists and answer keys and taps in windows of different
 * shapes. openOn launches a frame of the given size, sets the pack, mode and page, and only then
 * creates the menu scene, and the tests let the slide end before they measure. Boxes are compared
 * in window coordinates, keys go straight to the focus navigator and taps come from a test finger.
 * After a change of theme or a turn of the window the page is looked up again, not reached through
 * the earlier pointer.
 */
#include "browser_fixture.h"

#include "engine/director/RenderBackend.h"
#include "engine/finger.h"
#include "engine/keys/FocusNavigator.h"
#include "menus/MenuPages.h"
#include "menus/PackCell.h"
#include "menus/PuzzleMenu.h"
#include "menus/PuzzlePackMenu.h"
#include "menus/PuzzleSubpackMenu.h"
#include "theme/WindowShape.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace menus_testing {
namespace {

class BrowserLandscape : public BrowserFixture {
protected:
    // The menus on `page` in a frame of width x height, once the page has slid in, browsing
    // `mode`; the puzzle browser lists the 150 puzzles of the Advanced pack.
    template <class Page>
    Page* openOn(int width, int height, unsigned index, unsigned mode = 0)
    {
        // An empty scene is launched first, so that the settings below can be made in a running
        // game before the menus are created from them.
        launchOn(width, height, [] { return engine::Scene::create(); });
        PuzzleMenu::setPackNumber(2, 0);
        globals()->setBrowseMode(mode);
        globals()->setFirstMenuShow(false);
        globals()->setMenuPageToShow(index);
        menus = MenuScene::create();
        // A fatal assertion may only stand in a function returning void, so the failure is
        // recorded here and null is returned for the caller to check.
        EXPECT_NE(menus, nullptr);
        if (!menus)
            return nullptr;
        engine::Director::shared()->replaceScene(menus);
        // The extra tenth of a second carries the clock past the end of the slide, so positions
        // are read at rest.
        advance(MenuLayer::kSlideDuration + 0.1f);
        return dynamic_cast<Page*>(page(index));
    }

    // The cell's box on the window.
    static engine::Rect boxOf(const engine::Node* cell)
    {
        // The local origin is turned into a window point while the size is taken as it is, so the
        // box is right for a cell drawn without scaling.
        engine::Point origin = cell->convertToWorldSpace({0, 0});
        return engine::Rect(origin, cell->getContentSize());
    }

    static void turnTo(int width, int height)
    {
        // The new backend brings the new frame size, so it must be in place before the game is
        // told to follow the frame's shape.
        engine::Director::shared()->setBackend(engine::SoftwareBackend::create(width, height));
        followFrameShape();
    }

    // Hands the key to the focus navigator directly and passes on its answer. The tests insist on
    // that answer for Tab and judge the other keys by the cell that has the focus afterwards.
    static bool press(engine::Key key)
    {
        engine::KeyPress press;
        press.key = key;
        return engine::Director::shared()->getKeyDispatcher().getFocus().keyPressed(press);
    }
    static unsigned focusedCell()
    {
        auto* cell = dynamic_cast<engine::TableViewCell*>(engine::Director::shared()->getKeyDispatcher().getFocus().getFocused());
        // 999 means that the focus is on no cell. It is above each index the tests expect, so it
        // cannot pass for one of them.
        return cell ? cell->getIdx() : 999;
    }
};

struct ShapeCase {
    int width, height;
    unsigned puzzleColumns, packColumns;
};

class BrowserColumnsOverShapes : public BrowserLandscape, public testing::WithParamInterface<ShapeCase> {};

// The puzzles take as many columns as the width holds, the packs two in any landscape window; the
// columns stand side by side in the window, in each theme.
TEST_P(BrowserColumnsOverShapes, TheCellsStandInColumnsThatFitTheWindow)
{
    const ShapeCase c = GetParam();
    auto* puzzles = openOn<PuzzleMenu>(c.width, c.height, kPuzzleMenuPage);
    ASSERT_NE(puzzles, nullptr);
    for (unsigned theme : {0u, 1u, 2u}) {
        std::string where = std::to_string(c.width) + "x" + std::to_string(c.height) + ", theme " + std::to_string(theme);
        // The same launched game goes through the themes, and each pass needs the slide to end
        // before boxes are measured.
        showMenusInTheme(theme, kPuzzleMenuPage);
        advance(MenuLayer::kSlideDuration + 0.1f);
        puzzles = dynamic_cast<PuzzleMenu*>(page(kPuzzleMenuPage));
        engine::TableView* table = puzzles->getTableView();
        ASSERT_EQ(table->getColumns(), c.puzzleColumns) << where;
        engine::Rect window(engine::Point(0, 0), engine::Director::shared()->getWinSize());
        engine::Rect first = boxOf(cellAt(table, 0));
        // Indexes run along a row first, so cells 0 to columns - 1 make up the top row. Each must
        // begin at least its column number of cell widths from the first: at a width of 300,
        // column 2 starts 600 or more to the right, which rules out overlap.
        for (unsigned column = 1; column < c.puzzleColumns; ++column) {
            engine::Rect beside = boxOf(table->cellAtIndex(column));
            EXPECT_FLOAT_EQ(beside.origin.y, first.origin.y) << where << ", column " << column;
            EXPECT_GE(beside.origin.x, first.origin.x + static_cast<float>(column) * first.size.width) << where;
            EXPECT_LE(beside.maxX(), window.maxX()) << where;
        }
        EXPECT_GE(first.origin.x, 0) << where;
        // The index equal to the column count is the first cell of the second row, cell 3 with
        // three columns. It has the smaller y because y points up.
        EXPECT_LT(boxOf(table->cellAtIndex(c.puzzleColumns)).origin.y, first.origin.y) << where << ": the next row";

        auto* packs = dynamic_cast<PuzzlePackMenu*>(page(kPuzzlePackMenuPage));
        // The pack page is read without being switched to. Its table is put back to the top first,
        // and then all packs must have a cell without further scrolling.
        showFromTop(packs->getTableView());
        EXPECT_EQ(packs->getTableView()->getColumns(), c.packColumns) << where;
        for (unsigned pack = 0; pack < globals()->numberOfPacks(); ++pack)
            EXPECT_NE(packs->getTableView()->cellAtIndex(pack), nullptr) << where << ": every pack in sight";
    }
}

// The name becomes part of the test's name, such as 1280x800. GoogleTest needs these to be unique,
// so two cases must not share a size.
std::string shapeName(const testing::TestParamInfo<ShapeCase>& info)
{
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

// The first two shapes are portrait with one column each. The widest one separates the two rules:
// the puzzles get a third column while the packs stay at two.
INSTANTIATE_TEST_SUITE_P(Shapes, BrowserColumnsOverShapes,
                         testing::Values(ShapeCase{640, 960, 1, 1}, ShapeCase{768, 1024, 1, 1},
                                         ShapeCase{1280, 800, 2, 2}, ShapeCase{2048, 1536, 2, 2},
                                         ShapeCase{2300, 1000, 3, 2}),
                         shapeName);

// Sub-packs stand in two columns only when each column holds two or more, so that every panel
// has its top and its bottom.
TEST_F(BrowserLandscape, SubPacksTakeASecondColumnOnlyWhenEachColumnHoldsTwo)
{
    openOn<PuzzleMenu>(1280, 800, kPuzzleMenuPage);
    struct Case {
        unsigned pack, columns;
        std::vector<std::string> pictures;
    };
    // Pack 0 has four sub-packs, so two columns hold two each: cells 0 and 1 are the tops, 2 and 3
    // the bottoms. Pack 1 has two, which would leave one per column, so they stay in one column as
    // a top and a bottom.
    for (const Case& c : {Case{0, 2, {"table_topcell.png", "table_topcell.png", "table_bottomcell.png", "table_bottomcell.png"}},
                          Case{1, 1, {"table_topcell.png", "table_bottomcell.png"}}}) {
        // The pack must be set before the switch, because the page is filled for the pack that is
        // current when it comes on.
        PuzzleSubpackMenu::setPackNumber(c.pack);
        menus->getMultiplex()->switchTo(kPuzzleSubpackMenuPage);
        advance(MenuLayer::kSlideDuration + 0.1f);
        auto* subPacks = dynamic_cast<PuzzleSubpackMenu*>(page(kPuzzleSubpackMenuPage));
        engine::TableView* table = subPacks->getTableView();
        ASSERT_EQ(table->getColumns(), c.columns) << "pack " << c.pack;
        // The middle of the view is checked for both column counts, so a single column may not
        // stay at the left.
        EXPECT_FLOAT_EQ(table->getViewRect().midX(), winWidth() / 2) << "pack " << c.pack << ": centred";
        for (unsigned idx = 0; idx < c.pictures.size(); ++idx) {
            engine::TableViewCell* cell = table->cellAtIndex(idx);
            ASSERT_NE(cell, nullptr) << "pack " << c.pack << ", sub-pack " << idx;
            EXPECT_TRUE(shows(cell->getChildByTag(PackCell::kBackgroundTag), c.pictures[idx]))
                << "pack " << c.pack << ", sub-pack " << idx;
        }
    }
}

TEST_F(BrowserLandscape, TheArrowsWalkTheGridByColumnsAndRowsAndATapOpensTheCellUnderIt)
{
    auto* puzzles = openOn<PuzzleMenu>(1280, 800, kPuzzleMenuPage, 1);
    ASSERT_NE(puzzles, nullptr);
    engine::TableView* table = puzzles->getTableView();
    ASSERT_EQ(table->getColumns(), 2u);
    // The list is put at its top and a frame is run before the first key, so that the walk starts
    // from cell 0 in view.
    showFromTop(table);
    step();

    // The ring starts on the back button of the bar above the table; Down goes into the table.
    ASSERT_TRUE(press(engine::Key::Tab));
    press(engine::Key::Down);
    EXPECT_EQ(focusedCell(), 0u);
    // In two columns Right adds 1 and Down adds 2, so the walk goes 0, 1, 3, and Left then gives
    // 2.
    press(engine::Key::Right);
    EXPECT_EQ(focusedCell(), 1u) << "Right: the cell beside";
    press(engine::Key::Down);
    EXPECT_EQ(focusedCell(), 3u) << "Down: the same column of the next row";
    press(engine::Key::Left);
    EXPECT_EQ(focusedCell(), 2u);
    // Each Down moves one row, so as many presses as there are cells are more than enough. The
    // surplus ones must leave the focus on the last row.
    unsigned count = puzzles->numberOfCellsInTableView(table);
    for (unsigned i = 0; i < count; ++i)
        press(engine::Key::Down);
    // Integer division gives the left cell of the last row: for 150 cells, 149 / 2 * 2 = 148.
    EXPECT_EQ(focusedCell(), (count - 1) / 2 * 2) << "walking down the left column scrolls on to its last cell";

    showFromTop(table);
    step();
    engine::Rect second = boxOf(table->cellAtIndex(1));
    test_finger::Finger finger;
    // Half a gap to the left of the second cell is the middle of the space between the columns.
    engine::Point gap(second.origin.x - BrowserCellSizes::kDefaultColumnGap / 2, second.midY());
    finger.down(gap);
    finger.up(gap);
    // Time for a whole slide passes, so a page opened by this tap would be on show in the next
    // check.
    advance(MenuLayer::kSlideDuration + 0.1f);
    EXPECT_EQ(shownPage(), kPuzzleMenuPage) << "a tap between the columns touches no cell";
    finger.down({second.midX(), second.midY()});
    finger.up({second.midX(), second.midY()});
    // Read straight after the finger lifts, with no time passing. The menus browse mode 1, and
    // cell 1 is puzzle 1 because the listed sub-pack is the pack's first.
    EXPECT_EQ(globals()->currentProfile()->getPuzzleOfMode(1), 1u) << "the right column's cell was touched";
}

struct PlaceCase {
    int width, height;
    unsigned page;
    // The pack whose sub-packs are listed; the puzzle browser lists the Advanced pack's.
    unsigned pack;
    bool centred;
};

// In landscape a list shorter than the room below the bar gets a view just as high as its cells,
// with as much room above it as below; a list that overflows, and any list in portrait, starts
// right under the bar.
TEST_F(BrowserLandscape, ShortListsStandCentredBelowTheBarInLandscapeOnly)
{
    // The last three cases are the ones that must not be centred: a puzzle list that overflows in
    // landscape, and two short lists in portrait.
    for (const PlaceCase& c : {PlaceCase{1280, 800, kPuzzlePackMenuPage, 0, true},
                               PlaceCase{1280, 800, kPuzzleSubpackMenuPage, 0, true},
                               PlaceCase{1280, 800, kPuzzleSubpackMenuPage, 1, true},
                               PlaceCase{2300, 1000, kPuzzleSubpackMenuPage, 0, true},
                               PlaceCase{2048, 1536, kPuzzlePackMenuPage, 0, true},
                               PlaceCase{1280, 800, kPuzzleMenuPage, 2, false},
                               PlaceCase{640, 960, kPuzzlePackMenuPage, 0, false},
                               PlaceCase{640, 960, kPuzzleSubpackMenuPage, 1, false}}) {
        std::string where = std::to_string(c.width) + "x" + std::to_string(c.height) + ", page " +
                            std::to_string(c.page) + ", pack " + std::to_string(c.pack);
        // Each case launches on the pack page and then switches, so that the wanted page comes on
        // after both pack numbers are set. The page type differs from case to case, hence the base
        // class.
        openOn<MenuLayer>(c.width, c.height, kPuzzlePackMenuPage);
        PuzzleSubpackMenu::setPackNumber(c.pack);
        PuzzleMenu::setPackNumber(c.pack, 0);
        menus->getMultiplex()->switchTo(c.page);
        advance(MenuLayer::kSlideDuration + 0.1f);
        MenuLayer* shown = page(c.page);
        ASSERT_NE(shown, nullptr) << where;
        engine::TableView* table = nullptr;
        NavigationBar* bar = nullptr;
        // Table and bar are reached through each page's own class, so the class is found by
        // casting. A page of another class leaves both null and stops at the assertions below.
        if (auto* packs = dynamic_cast<PuzzlePackMenu*>(shown))
            std::tie(table, bar) = std::tuple(packs->getTableView(), packs->getNavigationBar());
        else if (auto* subPacks = dynamic_cast<PuzzleSubpackMenu*>(shown))
            std::tie(table, bar) = std::tuple(subPacks->getTableView(), subPacks->getNavigationBar());
        else if (auto* puzzles = dynamic_cast<PuzzleMenu*>(shown))
            std::tie(table, bar) = std::tuple(puzzles->getTableView(), puzzles->getNavigationBar());
        ASSERT_NE(table, nullptr) << where;
        ASSERT_NE(bar, nullptr) << where;
        engine::Rect view = table->getViewRect();
        // The bar's local origin is its lower edge, so the difference to the top of the view is
        // the free room between them.
        float barBottom = bar->convertToWorldSpace({0, 0}).y;
        float above = barBottom - view.maxY();
        // One row height, that of the puzzle page, serves as the measure for all pages: less than
        // half of it counts as right under the bar.
        float rowHeight = BrowserCellSizes::measure(PuzzleMenu::kThemePage).middle.height;
        EXPECT_GE(above, 0) << where << ": clear of the bar";
        EXPECT_GE(view.origin.y, 0) << where << ": inside the window";
        if (c.centred) {
            EXPECT_FLOAT_EQ(view.size.height, table->getContentSize().height) << where;
            // The window's bottom is y = 0, so the view's own y is the room below it. With the
            // bar's edge at 700 and a view 400 high, both should be 150; a difference of 1 is let
            // through for rounding.
            EXPECT_NEAR(above, view.origin.y, 1) << where << ": as much room above as below";
        } else {
            EXPECT_LT(above, rowHeight / 2) << where << ": right under the bar";
        }
    }
}

// The cells of a centred list answer the keys and the taps where they are shown; a tap where a
// list stood before it was centred touches nothing.
TEST_F(BrowserLandscape, TheKeysAndTapsFindTheCellsOfACentredList)
{
    auto* packs = openOn<PuzzlePackMenu>(1280, 800, kPuzzlePackMenuPage);
    ASSERT_NE(packs, nullptr);
    engine::TableView* table = packs->getTableView();
    ASSERT_EQ(table->getColumns(), 2u);
    step();
    ASSERT_TRUE(press(engine::Key::Tab));
    press(engine::Key::Down);
    EXPECT_EQ(focusedCell(), 0u);
    press(engine::Key::Right);
    EXPECT_EQ(focusedCell(), 1u);
    // Four packs stand two by two, so Down from 1 leads to 3 and Up leads back to 1.
    press(engine::Key::Down);
    EXPECT_EQ(focusedCell(), 3u);
    press(engine::Key::Up);
    EXPECT_EQ(focusedCell(), 1u);

    test_finger::Finger finger;
    engine::Rect second = boxOf(table->cellAtIndex(1));
    // Ten points above the view but still in line with the second cell, so only the height of the
    // tap decides that it misses.
    engine::Point above(second.midX(), table->getViewRect().maxY() + 10);
    finger.down(above);
    finger.up(above);
    advance(MenuLayer::kSlideDuration + 0.1f);
    EXPECT_EQ(shownPage(), kPuzzlePackMenuPage) << "above the list is no cell";
    finger.down({second.midX(), second.midY()});
    finger.up({second.midX(), second.midY()});
    advance(MenuLayer::kSlideDuration + 0.1f);
    // Pack 1 has more than one sub-pack, so its cell opens the sub-pack page and not the puzzles.
    ASSERT_EQ(shownPage(), kPuzzleSubpackMenuPage);
    EXPECT_EQ(PuzzleSubpackMenu::getPackNumber(), 1u);

    auto* subPacks = dynamic_cast<PuzzleSubpackMenu*>(page(kPuzzleSubpackMenuPage));
    ASSERT_NE(subPacks, nullptr);
    // From here on the table is that of the sub-pack page; the boxes measured on the pack page no
    // longer apply.
    table = subPacks->getTableView();
    step();
    // The focus starts again on the new page. This list has one column, so the first Down reaches
    // cell 0 and the second cell 1.
    ASSERT_TRUE(press(engine::Key::Tab));
    press(engine::Key::Down);
    press(engine::Key::Down);
    EXPECT_EQ(focusedCell(), 1u) << "the second sub-pack, below the first";
    engine::Rect last = boxOf(table->cellAtIndex(1));
    finger.down({last.midX(), last.midY()});
    finger.up({last.midX(), last.midY()});
    advance(MenuLayer::kSlideDuration + 0.1f);
    EXPECT_EQ(shownPage(), kPuzzleMenuPage);
    EXPECT_EQ(PuzzleMenu::getPackNumber(), 1u);
    EXPECT_EQ(PuzzleMenu::getSubPackNumber(), 1u);
}

TEST_F(BrowserLandscape, TurningTheWindowKeepsTheBrowserOnTheCellsItShowed)
{
    auto* puzzles = openOn<PuzzleMenu>(640, 960, kPuzzleMenuPage);
    ASSERT_NE(puzzles, nullptr);
    // In portrait the list has one column, so cell 20 can stand alone at the top and be followed
    // through the turns.
    showCellAtTop(puzzles->getTableView(), 20, BrowserCellSizes::measure(PuzzleMenu::kThemePage));
    step();
    std::string title = puzzles->getNavigationBar()->getTitle();
    // The top cell after a turn is the first of the row that holds the old one. In two columns 20
    // begins its own row and stays; in three it shares a row with 18 and 19, so 18 is on top. Each
    // turn starts from where the last one ended.
    for (auto [width, height, top] : {std::tuple{1280, 800, 20u}, std::tuple{640, 960, 20u}, std::tuple{2300, 1000, 18u}}) {
        turnTo(width, height);
        advance(MenuLayer::kSlideDuration + 0.1f);
        std::string where = std::to_string(width) + "x" + std::to_string(height);
        ASSERT_EQ(shownPage(), kPuzzleMenuPage) << where;
        puzzles = dynamic_cast<PuzzleMenu*>(page(kPuzzleMenuPage));
        ASSERT_NE(puzzles, nullptr);
        EXPECT_EQ(puzzles->getPositionX(), 0) << where << ": on stage at once";
        EXPECT_EQ(topCellOf(puzzles->getTableView(), BrowserCellSizes::measure(PuzzleMenu::kThemePage)), top) << where;
        EXPECT_EQ(puzzles->getNavigationBar()->getTitle(), title) << where;
    }
}

}  // namespace
}  // namespace menus_testing
