/*
 * Drives menus with simulated touches on a running scene and checks which item is selected, which
 * action runs and which touches fall through to the layer below. Item actions append names to a
 * journal that is compared as a whole, so an extra activation fails a test just as a missing one
 * does. Touches are given in window points, and the menu's origin at the window centre links them
 * to item positions. A second fixture covers items made from image files and sprite frames, using
 * a picture written to a temporary directory. Both fixtures run the base SetUp before they make
 * any node or texture.
 */
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/menu/MenuItemLabel.h"
#include "engine/menu/MenuItemSprite.h"
#include "engine/menu/MenuItemToggle.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "finger.h"
#include "pixel_probe.h"
#include "support/EngineFixture.h"
#include "support/TempDirectory.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using test_finger::Finger;

namespace {

// Serves as an item image: a bare node with a size is enough for hit tests and visibility checks.
Node* box(float width, float height)
{
    Node* node = Node::create();
    node->setContentSize(Size(width, height));
    return node;
}

// A 60x40 point item whose presses are written into a journal under its name.
MenuItemSprite* namedItem(std::vector<std::string>& journal, const std::string& name, Point position)
{
    // The three states get separate nodes, so visibility tells which one is shown. The action
    // holds the journal by reference, so the journal must outlive the last press; the name is
    // copied, because the argument may be gone by then.
    MenuItemSprite* item = MenuItemSprite::create(box(60, 40), box(60, 40), box(60, 40),
                                                  [&journal, name](MenuItem*) { journal.push_back(name); });
    item->setPosition(position);
    return item;
}

// Claims every touch at the priority blocks use, like a board would.
class Board : public Layer {
public:
    static Board* create()
    {
        auto* board = new Board();
        bool ok = board->init();
        board->setTouchMode(TouchMode::OneByOne);
        board->setTouchEnabled(true);
        return createAutoreleased(board, ok);
    }
    // Returning true claims the touch, so the counter shows how many touches the menu above let
    // through.
    bool touchBegan(Touch*) override
    {
        ++began;
        return true;
    }
    int began = 0;
};

// Looks items up without the visibility test, so hidden items keep taking touches.
class HiddenItemsMenu : public Menu {
public:
    static HiddenItemsMenu* create(MenuItem* item)
    {
        auto* menu = new HiddenItemsMenu();
        return createAutoreleased(menu, menu->initWithItems({item}));
    }
    MenuItem* itemForTouch(Touch* touch) override
    {
        // Counted before the search, so a lookup that finds nothing counts too.
        ++lookups;
        for (const auto& child : getChildren()) {
            // The cast gives null for a child that is not a menu item. The enabled test is kept,
            // so disabled items are still passed over.
            auto* item = dynamic_cast<MenuItem*>(child.get());
            if (item && item->isEnabled() && touchIsOn(item, touch))
                return item;
        }
        return nullptr;
    }
    int lookups = 0;
};

}  // namespace

// A running scene with a board below a menu of two items: A 50 points above the centre of the
// window, B 50 points below it.
class MenuTest : public testing_support::EngineFixture {
protected:
    // The window centre is (160, 240), so an item at (0, 50) in the menu has its middle at (160,
    // 290) and one at (0, -50) at (160, 190). At 60x40, A covers x 130 to 190 and y 270 to 310, B
    // covers y 170 to 210, and (40, 40) misses both.
    static constexpr Point kOnA{160, 290}, kOnB{160, 190}, kOff{40, 40};

    // The board goes in before the menu, which lets a test show that the menu's precedence does
    // not come from the order of registration. The closing step runs a frame, so the tests begin
    // with the scene started.
    void SetUp() override
    {
        EngineFixture::SetUp();
        scene = Scene::create();
        board = Board::create();
        scene->addChild(board);
        a = namedItem(journal, "A", {0, 50});
        b = namedItem(journal, "B", {0, -50});
        menu = Menu::create({a, b});
        scene->addChild(menu);
        Director::shared()->runWithScene(scene);
        step();
    }

    // These are plain pointers to nodes kept alive by the scene's tree. A test that takes the menu
    // out of the tree needs its own reference to go on using the menu or its items.
    Scene* scene = nullptr;
    Board* board = nullptr;
    Menu* menu = nullptr;
    MenuItemSprite* a = nullptr;
    MenuItemSprite* b = nullptr;
    std::vector<std::string> journal;
    Finger finger;
};

TEST_F(MenuTest, SitsAtTheCentreOfTheWindowAndCoversIt)
{
    EXPECT_EQ(menu->getPosition(), Point(160, 240));
    EXPECT_EQ(menu->getContentSize(), Size(320, 480));
    // (30, 20) is the middle of a 60x40 item, so this ties the touch constants to the real layout.
    EXPECT_EQ(a->convertToWorldSpace({30, 20}), kOnA);
}

// Runs a table of gestures through one menu. The journal is cleared per gesture, and neither item
// may be left selected after the lift, so a row cannot affect the next one.
TEST_F(MenuTest, ActivatesOnlyWhenTheTouchEndsOnTheItemItBeganOn)
{
    enum Kind { Down, Move, Up };
    struct Gesture {
        const char* name;
        std::vector<std::pair<Kind, Point>> steps;
        std::vector<std::string> activated;
    };
    // Leaving an item is not final: coming back to A before the lift still activates it. Sliding
    // to B activates neither, since the touch belongs to A and ends elsewhere. In the last row the
    // menu does not claim the touch at its start, so arriving on A later has no effect.
    const Gesture gestures[] = {
        {"tap on A", {{Down, kOnA}, {Up, kOnA}}, {"A"}},
        {"slide off A and back", {{Down, kOnA}, {Move, kOff}, {Move, kOnA}, {Up, kOnA}}, {"A"}},
        {"slide from A to B", {{Down, kOnA}, {Move, kOnB}, {Up, kOnB}}, {}},
        {"slide off A and lift", {{Down, kOnA}, {Move, kOff}, {Up, kOff}}, {}},
        {"down beside the items, up on A", {{Down, kOff}, {Move, kOnA}, {Up, kOnA}}, {}},
    };
    for (const Gesture& gesture : gestures) {
        SCOPED_TRACE(gesture.name);
        journal.clear();
        for (auto [kind, at] : gesture.steps) {
            if (kind == Down)
                finger.down(at);
            else if (kind == Move)
                finger.move(at);
            else
                finger.up(at);
        }
        EXPECT_EQ(journal, gesture.activated);
        EXPECT_FALSE(a->isSelected());
        EXPECT_FALSE(b->isSelected());
    }
}

// Follows one touch step by step and checks the images along with the flag: the selected image
// replaces the normal one while the finger is over A. B stays unselected even with the finger on
// it, because the touch did not start there.
TEST_F(MenuTest, TheSelectionStaysWithTheItemTheTouchBeganOn)
{
    finger.down(kOnA);
    EXPECT_TRUE(a->isSelected());
    EXPECT_TRUE(a->getSelectedImage()->isVisible());
    EXPECT_FALSE(a->getNormalImage()->isVisible());

    finger.move(kOnB);
    EXPECT_FALSE(a->isSelected());
    EXPECT_FALSE(b->isSelected());
    EXPECT_TRUE(a->getNormalImage()->isVisible());

    finger.move(kOnA);
    EXPECT_TRUE(a->isSelected());
    finger.up(kOnA);
    EXPECT_FALSE(a->isSelected());
    EXPECT_EQ(journal, std::vector<std::string>{"A"});
}

TEST_F(MenuTest, TakesTouchesBeforeTargetedDelegatesOfPriorityZero)
{
    // The board registered first, yet the menu is asked first and swallows what it claims.
    finger.down(kOnA);
    finger.up(kOnA);
    EXPECT_EQ(board->began, 0);
    EXPECT_EQ(journal, std::vector<std::string>{"A"});

    // No item lies here, so the menu declines the touch and the board's count goes from 0 to 1.
    finger.down(kOff);
    finger.up(kOff);
    EXPECT_EQ(board->began, 1);
}

// The board's counter tells where a tap went. With A disabled, and then with the whole menu
// disabled, the tap passes through and the count rises to 1 and then 2. Once both are enabled
// again, the menu takes the tap and A's action runs.
TEST_F(MenuTest, DisabledItemsAndDisabledMenusClaimNothing)
{
    a->setEnabled(false);
    EXPECT_TRUE(a->getDisabledImage()->isVisible());
    EXPECT_FALSE(a->getNormalImage()->isVisible());
    finger.down(kOnA);
    finger.up(kOnA);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(board->began, 1);

    a->setEnabled(true);
    menu->setEnabled(false);
    finger.down(kOnA);
    finger.up(kOnA);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(board->began, 2);

    menu->setEnabled(true);
    finger.down(kOnA);
    finger.up(kOnA);
    EXPECT_EQ(journal, std::vector<std::string>{"A"});
}

// Disabling the menu unselects the item and forgets the touch, so enabling it again before the
// lift does not bring the press back.
TEST_F(MenuTest, DisablingTheMenuDuringATouchDropsIt)
{
    finger.down(kOnA);
    menu->setEnabled(false);
    EXPECT_FALSE(a->isSelected());
    menu->setEnabled(true);
    finger.up(kOnA);
    EXPECT_TRUE(journal.empty());
}

// The hidden item sits at (0, 150) in a second menu, so its middle is at (160, 390) in the window.
// It has a journal of its own, which keeps its presses apart from those of A and B.
TEST_F(MenuTest, TheItemLookupCanBeOverridden)
{
    std::vector<std::string> hiddenJournal;
    MenuItemSprite* hidden = namedItem(hiddenJournal, "hidden", {0, 150});
    hidden->setVisible(false);
    HiddenItemsMenu* custom = HiddenItemsMenu::create(hidden);
    scene->addChild(custom);
    Point onHidden{160, 390};

    // The default lookup passes over hidden items: the touch is not claimed by the first menu.
    a->setVisible(false);
    finger.down(kOnA);
    finger.up(kOnA);
    EXPECT_TRUE(journal.empty());

    // The override answers at the start, at every move and at the end of the touch.
    custom->lookups = 0;
    finger.down(onHidden);
    finger.move(kOff);
    finger.move(onHidden);
    finger.up(onHidden);
    EXPECT_EQ(hiddenJournal, std::vector<std::string>{"hidden"});
    // One lookup each for the down, the two moves and the up; the move to the empty spot counts as
    // well. The counter was reset before this touch so that the earlier tap on A cannot add to it.
    EXPECT_EQ(custom->lookups, 4);
}

// Covers two ways for a menu to lose a touch: its touch handling is switched off, or it leaves the
// scene. Both times the item is unselected at once and the later lift runs no action. The full tap
// in between shows that the menu takes new touches afterwards.
TEST_F(MenuTest, LosingTheTouchMidwayUnselectsTheItemAndTheMenuWorksOn)
{
    finger.down(kOnA);
    menu->setTouchEnabled(false);
    EXPECT_FALSE(a->isSelected());
    finger.up(kOnA);
    menu->setTouchEnabled(true);
    finger.down(kOnA);
    finger.up(kOnA);
    EXPECT_EQ(journal, std::vector<std::string>{"A"});

    finger.down(kOnA);
    // Removal drops the parent's reference, so this one keeps the menu, and through it item A,
    // alive for the checks that follow.
    RefPtr<Menu> keep = menu;
    menu->removeFromParent();
    EXPECT_FALSE(a->isSelected());
    finger.up(kOnA);
    EXPECT_EQ(journal, std::vector<std::string>{"A"});
}

// The action takes the menu out of the tree while the menu is still handling the lift, so the menu
// has to last until that handling returns. The frame run afterwards gives the pool a chance to
// release it; the board is then the scene's one remaining child.
TEST_F(MenuTest, AnActionMayRemoveItsOwnMenu)
{
    a->setCallback([this](MenuItem*) {
        journal.push_back("A");
        menu->removeFromParent();
    });
    finger.down(kOnA);
    finger.up(kOnA);
    step();
    EXPECT_EQ(journal, std::vector<std::string>{"A"});
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

// The toggle starts at index 0 and advances before it calls back, so the first tap reports 1. Four
// taps on three sub-items cover the wrap: 0 to 1, 1 to 2, 2 to 0, 0 to 1.
TEST_F(MenuTest, AToggleMovesItsIndexOnBeforeItsActionRuns)
{
    std::vector<unsigned> seen;
    MenuItemToggle* toggle = MenuItemToggle::create({MenuItemSprite::create(box(50, 30), nullptr),
                                                     MenuItemSprite::create(box(50, 30), nullptr),
                                                     MenuItemSprite::create(box(50, 30), nullptr)},
                                                    [&seen](MenuItem* sender) {
                                                        seen.push_back(static_cast<MenuItemToggle*>(sender)->getSelectedIndex());
                                                    });
    toggle->setPosition(0, 150);
    menu->addChild(toggle);
    EXPECT_EQ(toggle->getContentSize(), Size(50, 30));
    Point onToggle{160, 390};
    for (int i = 0; i < 4; ++i) {
        finger.down(onToggle);
        // The toggle is what the finger presses, and it has to pass the selection on to the
        // sub-item it shows.
        EXPECT_TRUE(toggle->getSelectedItem()->isSelected());
        finger.up(onToggle);
    }
    EXPECT_EQ(seen, (std::vector<unsigned>{1, 2, 0, 1}));
    // Only the chosen sub-item is shown, filling the toggle.
    ASSERT_EQ(toggle->getChildrenCount(), 1u);
    EXPECT_EQ(toggle->getChildren()[0].get(), toggle->getSubItems()[1].get());
    // (25, 15) is the middle of the 50x30 toggle.
    EXPECT_EQ(toggle->getSelectedItem()->getPosition(), Point(25, 15));

    toggle->setSelectedIndex(2);
    // With three sub-items the highest index is 2, so 3 is refused with a log line and the
    // selection stays as it was.
    toggle->setSelectedIndex(3);
    EXPECT_EQ(toggle->getSelectedIndex(), 2u);
    EXPECT_TRUE(logged("out of range"));

    toggle->setEnabled(false);
    // Sub-item 0 is not the one shown, so this proves that disabling also reaches sub-items that
    // are out of sight.
    EXPECT_FALSE(toggle->getSubItems()[0]->isEnabled());
    finger.down(onToggle);
    finger.up(onToggle);
    EXPECT_EQ(seen.size(), 4u);
}

// Reads a pixel of the drawn frame, because the opacity is set on the menu and has to reach the
// sprite inside its item. White at opacity 128 over black comes to 255 * 128 / 255 = 128, with 2
// allowed for rounding.
TEST_F(MenuTest, TheMenuOpacityCascadesToTheItemImages)
{
    SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(white, nullptr, 0xFFFFFFFF);
    Texture2D* texture = Texture2D::createWithSurface(white);
    SDL_FreeSurface(white);
    MenuItemSprite* item = MenuItemSprite::create(Sprite::createWithTexture(texture), nullptr);
    item->setPosition(-100, -200);  // centred on (60, 40) in the window
    Menu* faded = Menu::create({item});
    faded->setOpacity(128);
    scene->addChild(faded);
    step();
    auto frame = pixel_probe::frame();
    // The frame has two pixels per point and its rows run from the top, so the point (60, 40) is
    // at x 120 and y 960 - 80 = 880.
    pixel_probe::Argb p = pixel_probe::at(frame.get(), 120, 960 - 80);
    EXPECT_NEAR(p.r, 128, 2);
}

// The size change is animated, so frames have to pass before the scale is checked; ten are enough
// for growing to 1.2 and for shrinking back. Moving off the item is enough to shrink it, before
// any lift.
TEST_F(MenuTest, ALabelItemGrowsWhileSelectedAndGreysOutWhenDisabled)
{
    Node* label = box(80, 20);
    label->setColor(Color3B(10, 200, 30));
    MenuItemLabel* item = MenuItemLabel::create(label);
    item->setPosition(0, 150);
    menu->addChild(item);
    EXPECT_EQ(item->getContentSize(), Size(80, 20));

    finger.down({160, 390});
    step(10);
    EXPECT_FLOAT_EQ(item->getScale(), 1.2f);
    finger.move(kOff);
    step(10);
    EXPECT_FLOAT_EQ(item->getScale(), 1.0f);
    finger.up(kOff);

    item->setEnabled(false);
    EXPECT_EQ(label->getColor(), MenuItemLabel::kDefaultDisabledColor);
    item->setEnabled(true);
    // The item has to keep the label's own colour while the disabled one is shown, and gives back
    // that colour rather than a default.
    EXPECT_EQ(label->getColor(), Color3B(10, 200, 30));
}

// Image items from both kinds of names: files found through the file lookup and frames of
// loaded sheets.
class MenuItemImageTest : public testing_support::EngineFixture {
protected:
    // Offers one picture by two routes: as button.png on disk, with the resource root set to the
    // temporary directory, and as a texture with a 40x20 region registered under frame.png.
    // Neither name is set up on the other route, which the failure test relies on.
    void SetUp() override
    {
        EngineFixture::SetUp();
        SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 80, 60, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(picture, nullptr, 0xFF336699);
        IMG_SavePNG(picture, dir.file("button.png").c_str());
        texture = Texture2D::createWithSurface(picture);
        SDL_FreeSurface(picture);
        FileUtils::shared().setResourceRoot(dir.path());
        FileUtils::shared().setSearchPaths({});
        SpriteFrameCache::shared().addSpriteFrame(SpriteFrame::create(texture, Rect(0, 0, 40, 20)), "frame.png");
    }

    TempDirectory dir;
    Texture2D* texture = nullptr;
};

TEST_F(MenuItemImageTest, MakesImagesFromFilesAndFromFrames)
{
    MenuItemImage* fromFiles = MenuItemImage::create("button.png", "button.png");
    ASSERT_NE(fromFiles, nullptr);
    // Sizes are in points of two pixels each: the 80x60 picture gives 40x30 here, and the 40x20
    // frame gives 20x10 below.
    EXPECT_EQ(fromFiles->getContentSize(), Size(40, 30));
    EXPECT_NE(fromFiles->getSelectedImage(), nullptr);
    EXPECT_EQ(fromFiles->getDisabledImage(), nullptr);

    MenuItemImage* fromFrames = MenuItemImage::createWithSpriteFrameNames("frame.png", "", "frame.png");
    ASSERT_NE(fromFrames, nullptr);
    EXPECT_EQ(fromFrames->getContentSize(), Size(20, 10));
    EXPECT_EQ(fromFrames->getSelectedImage(), nullptr);
    EXPECT_NE(fromFrames->getDisabledImage(), nullptr);
    // Without a selected image the normal one stays up while the finger is on the item.
    fromFrames->selected();
    EXPECT_TRUE(fromFrames->getNormalImage()->isVisible());
}

// The normal image is the required one: the first call fails although its selected image exists.
// The second fails because button.png is a file and not a registered frame, so a frame name does
// not fall back to the file lookup.
TEST_F(MenuItemImageTest, AnItemWithoutANormalImageIsNotMade)
{
    EXPECT_EQ(MenuItemImage::create("missing.png", "button.png"), nullptr);
    EXPECT_EQ(MenuItemImage::createWithSpriteFrameNames("button.png", "frame.png"), nullptr);
    EXPECT_TRUE(logged("no normal image"));
}
