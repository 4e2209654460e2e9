/*
 * Builds navigation bars from generated pictures and an optional theme, then checks layout, title
 * labels and the way a tap travels to the delegate. The bar carries the same title in three
 * labels, outlined, plain and shadow, which have to stay equal in text and fit. Frames and theme
 * are set up before a bar is created, since the tests expect its parts to reflect them from the
 * start. Missing pictures must leave a usable bar with its title, not a failure.
 */
#include "UiFixture.h"
#include "engine/finger.h"
#include "engine/menu/Menu.h"
#include "engine/nodes/Scene.h"
#include "ui/MenuButton.h"
#include "ui/pages/NavigationBar.h"

#include <gtest/gtest.h>

#include <vector>

using engine::Point;
using engine::Size;

namespace {

// Both strings are equal, so the expected text does not depend on which of them the bar shows.
const localizedString kTitle{"Options", "Options"};

class RecordingDelegate : public NavigationBarDelegate {
public:
    // Keeps the sender of every press, so one comparison covers both the number of presses and the
    // bar they came from.
    void backButtonPressed(NavigationBar* bar) override { pressedBy.push_back(bar); }
    std::vector<NavigationBar*> pressedBy;
};

// Returns the first menu among the children as a borrowed pointer, or null if the bar has none.
// Callers that dereference the result depend on the bar creating its menu even when the button is
// missing.
engine::Menu* menuOf(const NavigationBar* bar)
{
    for (const auto& child : bar->getChildren())
        if (auto* menu = dynamic_cast<engine::Menu*>(child.get()))
            return menu;
    return nullptr;
}

}  // namespace

class NavigationBarTest : public UiFixture {
protected:
    static void addButtonFrames()
    {
        addFrame("btn_navback.png", 60, 30, {90, 140, 220}, {20, 40, 90});
        addFrame("btn_navback_selected.png", 60, 30, {70, 110, 190}, {20, 40, 90});
    }
};

TEST_F(NavigationBarTest, TheBackgroundSpansTheWindowAndOnlyTheOutlinedTitleShows)
{
    struct Case {
        float pictureWidth;
        float stretch;
    };
    // A picture narrower than the 320-point window is stretched across it, 320 / 200 = 1.6, while
    // a wider one keeps its size. Height is left alone in each case.
    for (Case c : {Case{200, 1.6f}, Case{320, 1}, Case{400, 1}}) {
        SCOPED_TRACE(c.pictureWidth);
        // The frame name is the same in every pass, so each bar must pick up the picture
        // registered last.
        addFrame("topbar.png", c.pictureWidth, 44, {40, 40, 60}, {0, 0, 0});
        addButtonFrames();
        NavigationBar* bar = NavigationBar::barWithTitle(kTitle);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->getContentSize(), Size(320, 44));
        EXPECT_EQ(bar->getAnchorPoint(), Point(0.5f, 0.5f));
        ASSERT_NE(bar->getBackground(), nullptr);
        EXPECT_EQ(bar->getBackground()->getPosition(), Point(160, 22));
        EXPECT_FLOAT_EQ(bar->getBackground()->getScaleX(), c.stretch);
        EXPECT_FLOAT_EQ(bar->getBackground()->getScaleY(), 1);
    }

    NavigationBar* bar = NavigationBar::barWithTitle(kTitle);
    EXPECT_EQ(bar->getTitle(), "Options");
    struct Title {
        engine::LabelTTF* label;
        bool visible;
        int z;
    };
    // The outlined label is the visible one by default; the plain title shares its z-order of 2
    // but is hidden, and the shadow lies below both at 1.
    for (Title t : {Title{bar->getTitleStrokeLabel(), true, 2}, Title{bar->getTitleLabel(), false, 2},
                    Title{bar->getTitleShadowLabel(), false, 1}}) {
        ASSERT_NE(t.label, nullptr);
        EXPECT_EQ(t.label->getParent(), bar);
        EXPECT_EQ(t.label->getString(), "Options");
        EXPECT_EQ(t.label->getFontName(), MenuButton::captionFontName());
        EXPECT_EQ(t.label->getFontSize(), NavigationBar::kTitleFontSize);
        EXPECT_EQ(t.label->isVisible(), t.visible);
        EXPECT_EQ(t.label->getZOrder(), t.z);
    }
    EXPECT_EQ(bar->getTitleStrokeLabel()->getStrokeColor(), engine::Color3B::white());
    EXPECT_EQ(bar->getTitleStrokeLabel()->getStrokeSize(), NavigationBar::kTitleStrokeSize);
    ASSERT_NE(menuOf(bar), nullptr);
    EXPECT_EQ(menuOf(bar)->getChildrenCount(), 1u) << "the back button";
}

TEST_F(NavigationBarTest, TheThemeShowsAndPlacesTheParts)
{
    // The theme reverses the default visibility of the plain and outlined titles. It says nothing
    // about the shadow label, which therefore has to stay hidden.
    useTheme(R"(<key>navigation-bar</key><dict>
        <key>title</key><dict><key>visible</key><string>true</string></dict>
        <key>title-stroke</key><dict><key>visible</key><string>false</string></dict>
        <key>self</key><dict><key>position</key><string>160, 400</string></dict>
        <key>back</key><dict><key>position</key><string>50, 20</string></dict>
    </dict>)");
    addButtonFrames();
    NavigationBar* bar = NavigationBar::barWithTitle(kTitle);
    EXPECT_TRUE(bar->getTitleLabel()->isVisible());
    EXPECT_FALSE(bar->getTitleStrokeLabel()->isVisible());
    EXPECT_FALSE(bar->getTitleShadowLabel()->isVisible());
    EXPECT_EQ(bar->getPosition(), Point(160, 400));
    EXPECT_EQ(menuOf(bar)->getChildren()[0]->getPosition(), Point(50, 20));
}

TEST_F(NavigationBarTest, WithoutItsPicturesTheBarHasNoBackgroundAndNoButton)
{
    // No frames were added, so both pictures are missing. The bar takes its size from the
    // background and ends up empty in size, the menu exists without an item, and each missing name
    // has to appear in the log.
    NavigationBar* bar = NavigationBar::barWithTitle(kTitle);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getBackground(), nullptr);
    EXPECT_EQ(bar->getContentSize(), Size());
    EXPECT_TRUE(logged("topbar.png"));
    EXPECT_TRUE(logged("btn_navback.png"));
    ASSERT_NE(menuOf(bar), nullptr);
    EXPECT_EQ(menuOf(bar)->getChildrenCount(), 0u);
    EXPECT_EQ(bar->getTitleStrokeLabel()->getString(), "Options");
}

TEST_F(NavigationBarTest, ANewTitleReachesAllThreeLabelsAndTheOutlineFollows)
{
    NavigationBar* bar = NavigationBar::barWithTitle(kTitle);
    // Kept as a number, since a new text replaces the outline's node and a pointer to it would not
    // stay valid.
    float outlineWidth = bar->getTitleStrokeLabel()->getStroke()->getTexture()->getContentSize().width;
    bar->setTitle({"Beginner Pack", "Beginner Pack"});
    EXPECT_EQ(bar->getTitle(), "Beginner Pack");
    // The cast gives the list a single element type; the outlined label is of a derived class and
    // the other two are plain labels.
    for (engine::LabelTTF* label : {static_cast<engine::LabelTTF*>(bar->getTitleStrokeLabel()), bar->getTitleLabel(),
                                    bar->getTitleShadowLabel()})
        EXPECT_EQ(label->getString(), "Beginner Pack");
    ASSERT_NE(bar->getTitleStrokeLabel()->getStroke(), nullptr);
    EXPECT_GT(bar->getTitleStrokeLabel()->getStroke()->getTexture()->getContentSize().width, outlineWidth)
        << "the outline is drawn again for the longer text";
}

// A title keeps clear of the back button on the left and as far from the right end; only a title
// too wide for that room is shrunk.
TEST_F(NavigationBarTest, ATitleTooWideForTheBarShrinksToClearTheBackButton)
{
    addFrame("topbar.png", 320, 44, {40, 40, 60}, {0, 0, 0});
    addButtonFrames();
    NavigationBar* bar = NavigationBar::barWithTitle(kTitle);
    ASSERT_NE(bar, nullptr);
    // The button is 60 points wide, kBackButtonMargin from the left end, with that margin again after it.
    float room = 320 - 2 * (60 + 2 * NavigationBar::kBackButtonMargin);
    // Control for the case below: a title that fits must keep its own size and not be scaled up to
    // fill the room.
    for (engine::LabelTTF* label : {static_cast<engine::LabelTTF*>(bar->getTitleStrokeLabel()), bar->getTitleLabel()})
        EXPECT_EQ(label->getScale(), 1.0f) << "Options fits";

    bar->setTitle({"Intermediate - Expansion 1", "Intermediate - Expansion 1"});
    for (engine::LabelTTF* label : {static_cast<engine::LabelTTF*>(bar->getTitleStrokeLabel()), bar->getTitleLabel(),
                                    bar->getTitleShadowLabel()}) {
        // Guards the test itself: were the text narrower than the room, the scale checks after it
        // would prove nothing about shrinking.
        ASSERT_GT(label->getContentSize().width, room) << "the case needs a title wider than the room";
        EXPECT_LT(label->getScale(), 1.0f);
        EXPECT_NEAR(label->getContentSize().width * label->getScale(), room, 0.5f);
    }
    // The scale has to be worked out afresh for each title; one kept from the long text would
    // leave this one small.
    bar->setTitle(kTitle);
    EXPECT_EQ(bar->getTitleLabel()->getScale(), 1.0f) << "a short title again shows at its own size";
}

TEST_F(NavigationBarTest, TappingTheBackButtonReachesTheDelegateIfThereIsOne)
{
    addButtonFrames();
    engine::Scene* scene = engine::Scene::create();
    engine::Director::shared()->runWithScene(scene);
    NavigationBar* bar = NavigationBar::barWithTitle(kTitle);
    scene->addChild(bar);
    // The bar has to be on a running stage before the button can take a touch.
    step();
    engine::Node* button = menuOf(bar)->getChildren()[0].get();
    // The zero offset from the button's anchor, converted to world space, gives a point on the
    // button wherever the bar has placed it.
    Point onButton = button->convertToWorldSpaceAR(Point());
    test_finger::Finger finger;

    // Without a delegate the press goes nowhere.
    finger.down(onButton);
    finger.up(onButton);

    RecordingDelegate delegate;
    bar->setDelegate(&delegate);
    finger.down(onButton);
    finger.up(onButton);
    // A single entry also shows that the earlier tap, made without a delegate, was not kept and
    // delivered later.
    EXPECT_EQ(delegate.pressedBy, std::vector<NavigationBar*>{bar});
    // The delegate is a local that goes away at the end of the test while the bar is still in the
    // scene, so the bar must let go of it first.
    bar->setDelegate(nullptr);
}
