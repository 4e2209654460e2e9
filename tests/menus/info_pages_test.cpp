/*
 * Checks the layout of the instructions and credits pages: where the help content starts, how its
 * nodes stack, how the gap above the panel follows the window height, and where the credit lines
 * hang. It also leaves the help page and comes back to see that the scroll offset is kept. Help
 * nodes are found by tag: section n, counted from 0, has its title at 2n + 1 and its paragraph at
 * 2n + 2, while pictures keep the invalid tag.
 */
#include "MenusFixture.h"

#include "menus/CreditsMenu.h"
#include "menus/InstructionsMenu.h"
#include "menus/MenuPages.h"
#include "menus/OptionsMenu.h"
#include "theme/CurrentTheme.h"
#include "theme/ThemeManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace menus_testing {
namespace {

class InfoPages : public MenusFixture {
protected:
    InstructionsMenu* openInstructions()
    {
        openMenus(kInstructionsMenuPage);
        // Lets the slide run out before the tests measure positions on the page.
        advance(MenuLayer::kSlideDuration);
        return dynamic_cast<InstructionsMenu*>(page(kInstructionsMenuPage));
    }
};

TEST_F(InfoPages, TheInstructionsOpenAtTheTopOfTheirContent)
{
    InstructionsMenu* help = openInstructions();
    ASSERT_NE(help, nullptr);
    engine::ScrollView* view = help->getScrollView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getContentSize().height, InstructionsMenu::kContentHeight);
    // The offset is where the content's bottom edge lies in the view, with y pointing up, so the
    // top shows when the offset is view height minus content height. A 340-point view over 1000
    // points of content would need -660.
    EXPECT_EQ(view->getContentOffset().y, view->getViewSize().height - InstructionsMenu::kContentHeight);
    const engine::Size& dialog = help->getDialog()->getContentSize();
    EXPECT_EQ(view->getViewSize(), engine::Size(dialog.width - 40, dialog.height - 40));
    engine::Point dialogCorner = help->getDialog()->getPosition() - engine::Point(dialog.width / 2, dialog.height / 2);
    EXPECT_EQ(view->getPosition(), dialogCorner + engine::Point(20, 20)) << "inset by 20 points";

    engine::Node* goal = view->getContainer()->getChildByTag(1);
    ASSERT_NE(goal, nullptr);
    engine::Rect box = goal->boundingBox();
    // The origin is the bottom-left corner of the box, so the title's lower edge is 24 points
    // under the top of the content.
    EXPECT_EQ(box.origin, engine::Point(8, InstructionsMenu::kContentHeight - 24));
    engine::Point onScreen = view->getContainer()->convertToWorldSpace(box.origin);
    EXPECT_LT(onScreen.y, view->getViewRect().maxY()) << "the first title shows";
}

// Every title, paragraph and picture lies inside the content, none covers another, and the last
// paragraph (the keys) is the lowest node.
TEST_F(InfoPages, TheSectionsStackInsideTheContentWithoutOverlapping)
{
    InstructionsMenu* help = openInstructions();
    ASSERT_NE(help, nullptr);
    engine::Node* content = help->getScrollView()->getContainer();
    const engine::Size& size = help->getScrollView()->getContentSize();
    std::vector<engine::Rect> boxes;
    for (const auto& child : content->getChildren())
        boxes.push_back(child->boundingBox());
    EXPECT_EQ(boxes.size(), 16u) << "six titles, six paragraphs, four pictures";
    for (size_t i = 0; i < boxes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(boxes[i].minX(), 0);
        EXPECT_LE(boxes[i].maxX(), size.width);
        EXPECT_GE(boxes[i].minY(), 0);
        EXPECT_LE(boxes[i].maxY(), size.height);
        for (size_t j = 0; j < i; ++j) {
            // Nodes may touch: a shared edge gives an intersection of zero width or height, and
            // the product is then 0.
            engine::Rect overlap = boxes[i].intersection(boxes[j]);
            EXPECT_EQ(overlap.size.width * overlap.size.height, 0) << "covers node " << j;
        }
    }
    // The highest tag belongs to the last section's paragraph; with six sections it is 12.
    engine::Node* last = content->getChildByTag(2 * InstructionsMenu::kSectionCount);
    ASSERT_NE(last, nullptr);
    for (const engine::Rect& box : boxes)
        EXPECT_GE(box.minY(), last->boundingBox().minY());
    for (const auto& child : content->getChildren())
        if (child->getTag() == engine::Node::kInvalidTag) {
            EXPECT_NEAR(child->boundingBox().midX(), size.width / 2, 0.5f) << "pictures are centred";
        }
}

TEST_F(InfoPages, TheHelpDialogSitsFurtherBelowTheBarOnWindowsOf480PointsAndMore)
{
    // An empty scene is enough, since each case makes its own page for its own window height.
    launch([] { return engine::Scene::create(); });
    struct Case {
        float height;
        float gap;
    };
    // A 4:3 window has room for 30 points below the bar only with the panel running past the
    // bottom: the gap shrinks to the room there is (bar 44, panel 380, 2 points kept below).
    float low = 320.0f * 1024 / 768;
    // The 4:3 window is about 426.67 points high, which leaves a gap of 426.67 - 44 - 380 - 2 =
    // 0.67 points.
    for (const Case& c : {Case{480, 50}, Case{low, low - 44 - 380 - InstructionsMenu::kBottomMargin}, Case{568, 50}}) {
        SCOPED_TRACE(c.height);
        engine::Director::shared()->setDesignResolutionSize(320, c.height, engine::ResolutionPolicy::NoBorder);
        InstructionsMenu* help = InstructionsMenu::create();
        ASSERT_NE(help, nullptr);
        // Called by hand because this page is created alone and not opened through the menus.
        help->initMenus();
        engine::Sprite* dialog = help->getDialog();
        ASSERT_NE(dialog, nullptr);
        float top = dialog->getPositionY() + dialog->getContentSize().height / 2;
        float bar = help->getNavigationBar()->getContentSize().height;
        // With a 44-point bar, the 480-point window puts the panel's top at 480 - 44 - 50 = 386,
        // and the 4:3 window at 382. A fraction of a point is cut off, not rounded.
        EXPECT_EQ(top, std::trunc(c.height - bar - c.gap));
        EXPECT_GE(dialog->getPositionY() - dialog->getContentSize().height / 2, 0) << "the panel is whole";
    }
}

TEST_F(InfoPages, TheInstructionsKeepTheirScrollPositionWhenShownAgain)
{
    InstructionsMenu* help = openInstructions();
    ASSERT_NE(help, nullptr);
    engine::Point scrolled(0, -300);
    help->getScrollView()->setContentOffset(scrolled);
    help->keyBackClicked();
    // Twice the slide time and a little more, so that the page change is over before shownPage()
    // is asked.
    advance(MenuLayer::kSlideDuration * 2 + 0.1f);
    auto* options = dynamic_cast<OptionsMenu*>(page(kOptionsMenuPage));
    ASSERT_EQ(shownPage(), kOptionsMenuPage);
    options->helpButtonDidPress(nullptr);
    advance(MenuLayer::kSlideDuration * 2 + 0.1f);
    ASSERT_EQ(shownPage(), kInstructionsMenuPage);
    // The pointer from before the page was left is used again, so the test also depends on the
    // same page object living through both changes.
    EXPECT_EQ(help->getScrollView()->getContentOffset(), scrolled);
}

TEST_F(InfoPages, TheCreditLinesHangFromTheThemesPointThirtyAndSixtyApart)
{
    openMenus(kCreditsMenuPage);
    auto* credits = dynamic_cast<CreditsMenu*>(page(kCreditsMenuPage));
    ASSERT_NE(credits, nullptr);
    // All three lines are checked first because the comparisons below use them without a check.
    for (unsigned line = 0; line < 3; ++line)
        ASSERT_NE(credits->getLine(line), nullptr) << line;
    engine::Point base = currentTheme()->getPosition(credits->getNavigationBar(), "creditmenu", "credit");
    // Only the height is scaled. A theme point at y = 200 puts the lines at 160, 130 and 70.
    EXPECT_EQ(credits->getLine(0)->getPosition(), engine::Point(base.x, base.y * 0.8f));
    EXPECT_EQ(credits->getLine(1)->getPosition(), credits->getLine(0)->getPosition() - engine::Point(0, 30));
    EXPECT_EQ(credits->getLine(2)->getPosition(), credits->getLine(1)->getPosition() - engine::Point(0, 60));
    EXPECT_EQ(credits->getLine(0)->getString(), "Pombi in Tarnix");
    EXPECT_NE(credits->getLine(1)->getString(), "");
    EXPECT_NE(credits->getLine(2)->getString(), "");
}

}  // namespace
}  // namespace menus_testing
