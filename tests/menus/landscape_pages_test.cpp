/*
 * Turns the window between portrait and landscape while a menu page is open, and checks both the
 * landscape layout and what has to survive the turn. A turn makes the menus again, so settings,
 * the chosen theme, an unanswered question and the help section on view must reach the new page
 * from outside the old one. The tests therefore open a page, change something on it, turn, and go
 * on with the page that the turn returns. Positions are compared in the scene's points, or in the
 * parent's when both nodes share one.
 */
#include "MenusFixture.h"

#include "engine/director/RenderBackend.h"
#include "engine/finger.h"
#include "engine/label/LabelTTF.h"
#include "menus/CreditsMenu.h"
#include "menus/InstructionsMenu.h"
#include "menus/MainMenu.h"
#include "menus/MenuPages.h"
#include "menus/OptionsMenu.h"
#include "menus/StatisticsContent.h"
#include "menus/StatisticsMenu.h"
#include "menus/ThemesMenu.h"
#include "theme/WindowShape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace menus_testing {
namespace {

// A node's bounding box in the scene's points.
engine::Rect worldBox(const engine::Node* node)
{
    const engine::Size& size = node->getContentSize();
    // Converting two opposite corners takes the scale and position of all parents into account.
    // The result is a proper box only while nothing is rotated or mirrored, since the size is
    // simply high minus low.
    engine::Point low = node->convertToWorldSpace({0, 0});
    engine::Point high = node->convertToWorldSpace({size.width, size.height});
    return {low, engine::Size(high.x - low.x, high.y - low.y)};
}

bool insideWindow(const engine::Rect& box)
{
    engine::Size win = engine::Director::shared()->getWinSize();
    // A box that ends exactly on the window's edge counts as inside.
    return box.minX() >= 0 && box.minY() >= 0 && box.maxX() <= win.width && box.maxY() <= win.height;
}

bool overlaps(const engine::Rect& a, const engine::Rect& b)
{
    // The comparisons are strict, so boxes that only share an edge do not overlap.
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

// The menus opened on a page of a portrait window, which the player then turns and turns back.
class LandscapePages : public MenusFixture {
protected:
    template <class Page>
    Page* open(unsigned index)
    {
        openMenus(index);
        // Lets the opening slide finish. The cast gives null if the page at this index is of
        // another class, which the tests assert on.
        advance(0.6f);
        return dynamic_cast<Page*>(page(index));
    }
    // The window takes the shape; the menus are made again for it, on the page shown.
    template <class Page>
    Page* turnTo(int width, int height, unsigned index)
    {
        // The new backend has to be in place before followFrameShape() looks at the frame. Page
        // pointers taken before this call belong to the old menus, so callers must go on with the
        // returned page only.
        engine::Director::shared()->setBackend(engine::SoftwareBackend::create(width, height));
        followFrameShape();
        advance(0.6f);
        EXPECT_EQ(shownPage(), index) << width << "x" << height;
        return dynamic_cast<Page*>(page(index));
    }
};

TEST_F(LandscapePages, TheOptionRowsStandInTwoColumnsAndKeepTheSoundSwitch)
{
    auto* options = open<OptionsMenu>(kOptionsMenuPage);
    ASSERT_NE(options, nullptr);
    // Switches the sound off on the portrait page. The caption read at the end shows whether the
    // row made for landscape took over that state.
    options->soundButtonDidPress(options->getRow(OptionsMenu::kSoundRow));
    options = turnTo<OptionsMenu>(1280, 800, kOptionsMenuPage);
    ASSERT_NE(options, nullptr);

    std::vector<engine::Rect> rows;
    for (unsigned row = 0; row < OptionsMenu::kRowCount; ++row) {
        ASSERT_NE(options->getRow(static_cast<OptionsMenu::Row>(row)), nullptr);
        rows.push_back(worldBox(options->getRow(static_cast<OptionsMenu::Row>(row))));
        EXPECT_TRUE(insideWindow(rows.back())) << "row " << row;
    }
    // Rows 0 to 2 form the first column and 3 to 5 the second. Row 3 is left out because it starts
    // a column and has no row above it. With y pointing up, a row's top edge meets the bottom edge
    // of the row before it.
    for (unsigned row : {1u, 2u, 4u, 5u}) {
        EXPECT_EQ(rows[row].minX(), rows[row - 1].minX()) << "row " << row << " in its column";
        EXPECT_FLOAT_EQ(rows[row].maxY(), rows[row - 1].minY()) << "row " << row << " right below";
    }
    EXPECT_GT(rows[3].minX(), rows[0].maxX()) << "the second column beside the first";
    EXPECT_EQ(rows[3].maxY(), rows[0].maxY());
    ASSERT_NE(options->getMascot(), nullptr);
    engine::Rect mascot = worldBox(options->getMascot());
    EXPECT_LT(mascot.minX(), rows[2].minX()) << "below the list's bottom-left corner";
    EXPECT_LT(mascot.minY(), rows[2].minY());
    EXPECT_TRUE(insideWindow(mascot));

    // The caption is looked up on the row of the new page, not on the one that was pressed.
    auto* caption =
        dynamic_cast<engine::LabelTTF*>(options->getRow(OptionsMenu::kSoundRow)->getChildByTag(OptionsMenu::kCaptionTag));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getString(), "Sound Off");
}

// The reset question asked before the window turned is answered on the page made for the new
// shape: Yes resets, and the rows wait for the answer.
TEST_F(LandscapePages, TheResetQuestionOutlivesATurn)
{
    auto* options = open<OptionsMenu>(kOptionsMenuPage);
    ASSERT_NE(options, nullptr);
    // Gives the reset a record to clear; a puzzle without a record reads as 0 moves.
    globals()->setMovesForPuzzle(3, 1, 0, 17);
    options->resetStatsButtonDidPress(options->getRow(OptionsMenu::kResetRow));
    ASSERT_EQ(host.alerts.size(), 1u);
    options = turnTo<OptionsMenu>(1280, 800, kOptionsMenuPage);
    ASSERT_NE(options, nullptr);
    // The question was asked by the old page, yet the new page has to count it as open, or its
    // rows would react at once.
    EXPECT_EQ(options->getOpenAlerts(), 1);
    options->creditsButtonDidPress(options->getRow(OptionsMenu::kCreditsRow));
    advance(0.6f);
    EXPECT_EQ(shownPage(), kOptionsMenuPage) << "a row pressed while the question is open";
    // A second turn with the question still open: the answer has to reach the third page, not the
    // one that asked nor the one in between.
    options = turnTo<OptionsMenu>(640, 960, kOptionsMenuPage);
    ASSERT_NE(options, nullptr);
    answerAlert(OptionsMenu::kResetYesButton);
    EXPECT_EQ(globals()->movesForPuzzle(3, 1, 0), 0) << "the statistics were reset";
    // The list of alerts keeps the answered question, so the done alert makes it two, while the
    // page's count of open ones is back at 0.
    EXPECT_EQ(host.alerts.size(), 2u) << "the done alert";
    EXPECT_EQ(options->getOpenAlerts(), 0);
}

// The exit question asked before the window turned is answered on the main menu made for the new
// shape: it is not asked twice meanwhile, No lets it be asked again, and Yes ends the application.
TEST_F(LandscapePages, TheExitQuestionOutlivesATurn)
{
    auto* menu = open<MainMenu>(kMainMenuPage);
    ASSERT_NE(menu, nullptr);
    menu->keyBackClicked();
    ASSERT_EQ(host.alerts.size(), 1u);
    menu = turnTo<MainMenu>(1280, 800, kMainMenuPage);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isExitAlertShown());
    // Back on the new menu must find the question still open, so the number of alerts stays at 1.
    menu->keyBackClicked();
    EXPECT_EQ(host.alerts.size(), 1u) << "asked again while the first question is open";
    menu = turnTo<MainMenu>(640, 960, kMainMenuPage);
    ASSERT_NE(menu, nullptr);
    // Button 1 is No: the flag is cleared on the current menu and the application goes on.
    answerAlert(1);
    EXPECT_FALSE(menu->isExitAlertShown());
    EXPECT_FALSE(engine::Director::shared()->isEnded());
    menu->keyBackClicked();
    ASSERT_EQ(host.alerts.size(), 2u) << "after No the question is asked again";
    // Turns once more with the second question open, so that Yes, button 0, is also answered on a
    // menu that did not ask it.
    menu = turnTo<MainMenu>(1280, 800, kMainMenuPage);
    ASSERT_NE(menu, nullptr);
    answerAlert(0);
    EXPECT_TRUE(engine::Director::shared()->isEnded());
}

TEST_F(LandscapePages, TheThemeCardsLieSideBySideAndKeepTheChoiceThroughTurns)
{
    // The order of the cards is not the order of the theme numbers: theme 1 is the card at index
    // 2, and theme 2 the card at index 0.
    usersSql("UPDATE config SET theme=1");
    ASSERT_NE(open<ThemesMenu>(kThemesMenuPage), nullptr);
    // One wide 16:9 window and one 4:3 window, where three cards side by side have less width for
    // their height.
    for (auto [width, height] : {std::pair{1920, 1080}, std::pair{2048, 1536}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        auto* themes = turnTo<ThemesMenu>(width, height, kThemesMenuPage);
        ASSERT_NE(themes, nullptr);
        engine::TableView* table = themes->getTableView();
        ASSERT_NE(table, nullptr);
        for (unsigned idx = 0; idx < ThemesMenu::kCellCount; ++idx) {
            engine::TableViewCell* cell = table->cellAtIndex(idx);
            ASSERT_NE(cell, nullptr);
            engine::Rect box = worldBox(cell);
            EXPECT_TRUE(insideWindow(box)) << "cell " << idx;
            if (idx > 0) {
                engine::Rect before = worldBox(table->cellAtIndex(idx - 1));
                // The small tolerance allows for rounding in the conversion to world points when
                // two cards touch.
                EXPECT_GE(box.minX(), before.maxX() - 0.01f) << "cell " << idx << " right of the one before";
                EXPECT_FLOAT_EQ(box.minY(), before.minY());
            }
            engine::Node* frame = cell->getChildByTag(ThemesMenu::kCellSelectTag);
            ASSERT_NE(frame, nullptr);
            EXPECT_EQ(frame->isVisible(), idx == 2) << "the frame on Lumetta, cell " << idx;
        }
    }

    // A tap on the Rosabel card in landscape picks it; the portrait page shows that choice.
    auto* themes = dynamic_cast<ThemesMenu*>(page(kThemesMenuPage));
    // The page is fetched again above because the pointer inside the loop is gone after it; this
    // is the page of the 2048x1536 window.
    engine::TableViewCell* rosabel = themes->getTableView()->cellAtIndex(0);
    const engine::Size& size = rosabel->getContentSize();
    engine::Point centre = rosabel->convertToWorldSpace({size.width / 2, size.height / 2});
    // Down and up on the same point go through the touch handling as a tap, instead of calling the
    // page's handler directly.
    test_finger::Finger finger;
    finger.down(centre);
    finger.up(centre);
    // The choice must be in the config before the turn, because the portrait page is built anew
    // and has only stored state to read.
    EXPECT_EQ(globals()->getConfig()->getTheme(), 2);
    themes = turnTo<ThemesMenu>(640, 960, kThemesMenuPage);
    ASSERT_NE(themes, nullptr);
    engine::Node* frame = themes->getTableView()->cellAtIndex(0)->getChildByTag(ThemesMenu::kCellSelectTag);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
}

TEST_F(LandscapePages, EachHelpPictureStandsBesideItsText)
{
    ASSERT_NE(open<InstructionsMenu>(kInstructionsMenuPage), nullptr);
    auto* help = turnTo<InstructionsMenu>(1280, 800, kInstructionsMenuPage);
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(insideWindow(worldBox(help->getDialog())));
    engine::Node* content = help->getScrollView()->getContainer();
    std::vector<engine::Rect> pictures, texts;
    // Sorts the nodes by tag while checking that each lies inside the content: those with the
    // invalid tag are pictures, the others titles and paragraphs.
    for (const auto& child : content->getChildren()) {
        engine::Rect box = child->boundingBox();
        EXPECT_GE(box.minX(), 0) << child->getTag();
        EXPECT_LE(box.maxX(), help->getScrollView()->getViewSize().width) << child->getTag();
        EXPECT_GE(box.minY(), 0) << child->getTag();
        EXPECT_LE(box.maxY(), help->getScrollView()->getContentSize().height) << child->getTag();
        (child->getTag() == engine::Node::kInvalidTag ? pictures : texts).push_back(box);
    }
    ASSERT_EQ(pictures.size(), 4u);
    for (size_t i = 0; i < pictures.size(); ++i) {
        // Pairs the pictures with the first four sections in the order in which they were added:
        // picture 0 goes with paragraph tag 2, picture 3 with tag 8. Adding a picture out of order
        // would break this pairing.
        engine::Rect paragraph = content->getChildByTag(static_cast<int>(2 * i + 2))->boundingBox();
        EXPECT_GT(pictures[i].minX(), paragraph.maxX()) << "picture " << i << " right of its paragraph";
        // Level means here that the two vertical ranges overlap; the centres need not match.
        EXPECT_LT(pictures[i].minY(), paragraph.maxY()) << "picture " << i << " level with its paragraph";
        EXPECT_GT(pictures[i].maxY(), paragraph.minY()) << "picture " << i << " level with its paragraph";
    }
    std::vector<engine::Rect> all = pictures;
    all.insert(all.end(), texts.begin(), texts.end());
    // Starts j after i, so each pair is compared once and no box with itself.
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j)
            EXPECT_FALSE(overlaps(all[i], all[j])) << i << " and " << j;
}

// The section at the top of the view stays there whichever way the window turns.
TEST_F(LandscapePages, TheHelpKeepsTheSectionShownThroughTurns)
{
    auto* help = open<InstructionsMenu>(kInstructionsMenuPage);
    ASSERT_NE(help, nullptr);
    engine::ScrollView* view = help->getScrollView();
    // Tag 5 is 2 * 2 + 1, the title of section 2 counted from 0.
    engine::Node* redBlock = view->getContainer()->getChildByTag(5);
    ASSERT_NE(redBlock, nullptr);
    // Puts the title 30 points below the top of the view. A content point y shows at y + offset,
    // so with a 340-point view and a title at 700 the offset is 340 - 700 - 30 = -390, and the
    // title shows at 310. The move is not animated, as sectionOnTop() is read right after it.
    view->setContentOffset({0, view->getViewSize().height - redBlock->getPositionY() - 30}, false);
    ASSERT_EQ(help->sectionOnTop(), 2u);
    // The turns follow one another without scrolling in between, so a shift made by one turn would
    // carry into the next.
    for (auto [width, height] : {std::pair{1920, 1080}, std::pair{640, 960}, std::pair{960, 640}}) {
        help = turnTo<InstructionsMenu>(width, height, kInstructionsMenuPage);
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(help->sectionOnTop(), 2u) << width << "x" << height;
        // The view belongs to the page just made, so it has to be taken again after each turn.
        view = help->getScrollView();
        engine::Point title = view->getContainer()->convertToWorldSpace(
            view->getContainer()->getChildByTag(5)->getPosition());
        const engine::Size& size = view->getViewSize();
        // The title must lie strictly between the bottom and top edges of the view, both converted
        // to world points like the title itself.
        EXPECT_GT(title.y, view->convertToWorldSpace({0, 0}).y) << width << "x" << height << ": the title shows";
        EXPECT_LT(title.y, view->convertToWorldSpace({0, size.height}).y) << width << "x" << height << ": the title shows";
    }
}

TEST_F(LandscapePages, TheCreditsStandBesideTheMascotInLandscapeOnly)
{
    auto* credits = open<CreditsMenu>(kCreditsMenuPage);
    ASSERT_NE(credits, nullptr);
    ASSERT_NE(credits->getMascot(), nullptr);
    // The mascot exists in portrait too and is only hidden, so a null check alone would not tell
    // the two layouts apart.
    EXPECT_FALSE(credits->getMascot()->isVisible());
    credits = turnTo<CreditsMenu>(1280, 800, kCreditsMenuPage);
    ASSERT_NE(credits, nullptr);
    ASSERT_NE(credits->getMascot(), nullptr);
    EXPECT_TRUE(credits->getMascot()->isVisible());
    engine::Rect mascot = worldBox(credits->getMascot());
    EXPECT_TRUE(insideWindow(mascot));
    for (unsigned line = 0; line < 3; ++line) {
        ASSERT_NE(credits->getLine(line), nullptr);
        engine::Rect box = worldBox(credits->getLine(line));
        EXPECT_TRUE(insideWindow(box)) << "line " << line;
        EXPECT_GT(box.minX(), mascot.maxX()) << "line " << line << " right of the mascot";
    }
}

TEST_F(LandscapePages, TheAchievementsStandBesideTheRecords)
{
    ASSERT_NE(open<StatisticsMenu>(kStatisticsMenuPage), nullptr);
    auto* statistics = turnTo<StatisticsMenu>(1920, 1080, kStatisticsMenuPage);
    ASSERT_NE(statistics, nullptr);
    engine::Node* column = statistics->getColumn();
    ASSERT_NE(column, nullptr);
    // The right edge of the column's content has to fit the window's width, counted from the
    // column's own position.
    EXPECT_LE(column->getPositionX() + column->getContentSize().width, winWidth());
    float recordsRight = 0;
    for (int mode = 0; mode < 2; ++mode)
        for (int pack = 0; pack < 4; ++pack) {
            // The row tags leave ten places for each mode: mode 1, pack 3 is kPackRowTag + 13. The
            // loop keeps the rightmost edge of the eight rows.
            engine::Node* row = column->getChildByTag(StatisticsContent::kPackRowTag + 10 * mode + pack);
            ASSERT_NE(row, nullptr);
            recordsRight = std::max(recordsRight, row->boundingBox().maxX());
        }
    engine::Node* firstAchievement = column->getChildByTag(StatisticsContent::kAchievementRowTag);
    ASSERT_NE(firstAchievement, nullptr);
    // Both boxes are in the points of the same parent, the column, so they compare without a
    // conversion to world points.
    EXPECT_GT(firstAchievement->boundingBox().minX(), recordsRight);
    engine::Node* firstPack = column->getChildByTag(StatisticsContent::kPackRowTag);
    EXPECT_FLOAT_EQ(firstAchievement->boundingBox().maxY(), firstPack->boundingBox().maxY())
        << "both columns start at the top, under their section titles";
}

}  // namespace
}  // namespace menus_testing
