/*
 * Tests menu buttons, picture items and game mode items by building them from generated pictures
 * and inspecting the child nodes they end up with. The shared fixture gives each test a resource
 * root and a theme manager of its own. Frames and theme entries must be in place before an item is
 * made, since creation looks the pictures up and a GameModeMenuItem is styled while it is built.
 * Expected positions are in points with y growing upwards, at a scale of 2 pixels per point.
 */
#include "UiFixture.h"
#include "engine/render/RenderTexture.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "theme/CurrentTheme.h"
#include "theme/ThemeManager.h"
#include "ui/GameModeMenuItem.h"
#include "ui/MenuButton.h"
#include "ui/MenuItemImageExtended.h"
#include "ui/PombiLabelTTF.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using engine::Color3B;
using engine::Point;
using engine::RefPtr;

namespace {

const localizedString kCaption{"Menu", "Menu"};

// Gathers captions, shadows and outlines in child order and leaves out the pictures, whose tags
// differ. The tests lean on that order: the shadow or outline comes first and the caption label
// last.
std::vector<engine::Node*> captionsOf(const MenuButton* button)
{
    std::vector<engine::Node*> captions;
    for (const auto& child : button->getChildren())
        if (child->getTag() == MenuButton::kCaptionTag || child->getTag() == MenuButton::kThinOutlineTag)
            captions.push_back(child.get());
    return captions;
}

// The colour of the most opaque pixel of the picture.
Color3B strongestColour(engine::RenderTexture* texture)
{
    SDL_Surface* pixels = texture->readPixels();
    uint32_t best = 0;
    for (int y = 0; y < pixels->h; ++y)
        for (int x = 0; x < pixels->w; ++x) {
            uint32_t p = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels->pixels) + y * pixels->pitch)[x];
            // Alpha is the top byte. A strict comparison keeps the first of equal pixels, and a
            // fully transparent picture leaves best at 0, which comes out as black.
            if ((p >> 24) > (best >> 24))
                best = p;
        }
    SDL_FreeSurface(pixels);
    // The casts drop the higher bits: 0xFF285ADC gives red 0x28 = 40, green 0x5A = 90 and blue
    // 0xDC = 220.
    return Color3B(static_cast<uint8_t>(best >> 16), static_cast<uint8_t>(best >> 8), static_cast<uint8_t>(best));
}

}  // namespace

class MenuButtonTest : public UiFixture {
protected:
    void SetUp() override
    {
        // Has to run first, as addFrame takes the content scale from the director and puts frames
        // in the shared cache. At 2 pixels per point a 120 x 40 frame is 240 x 80 pixels, and the
        // button's centre is (60, 20).
        UiFixture::SetUp();
        addFrame("btn.png", 120, 40, {250, 200, 80}, {120, 60, 20});
        addFrame("btn_selected.png", 120, 40, {220, 170, 60}, {120, 60, 20});
    }

    static MenuButton* plainForm(kTagMenuType type)
    {
        return MenuButton::itemFromNormalImage("btn.png", "btn_selected.png", kCaption, type, MenuButton::Callback());
    }
    // The overload with two colours: the first is the caption's, the second that of the shadow or
    // thin outline. A blurred outline stays white.
    static MenuButton* colouredForm(kTagMenuType type, Color3B text, Color3B effect)
    {
        return MenuButton::itemFromNormalImage("btn.png", "btn_selected.png", kCaption, type, text, effect,
                                               MenuButton::Callback());
    }
};

// Pins the children each form makes. A shadow or outline lies one z step below the caption, at 10
// and 11 in the plain form and 1 and 2 in the coloured one. A blurred outline carries the
// caption's tag 9, so a lookup by that tag alone may find the outline instead of the label.
TEST_F(MenuButtonTest, CaptionChildrenOfEveryFormAndType)
{
    enum Kind { Label, Outline };
    struct Child {
        Kind kind;
        int tag;
        int z;
        Point offset;   // from the button's centre
        Color3B color;  // of a label
        float grow;     // an outline's picture is the text grown by this on each side
    };
    struct Case {
        const char* name;
        bool coloured;
        kTagMenuType type;
        std::vector<Child> children;
    };
    const Color3B text(20, 30, 40), effect(200, 40, 40), caption(119, 37, 41);
    const Case cases[] = {
        {"normal", false, kTagMenuTypeNormal, {{Label, 9, 11, {0, 0}, caption, 0}}},
        {"shadow", false, kTagMenuTypeShadow, {{Label, 9, 10, {-1, 1}, {64, 64, 64}, 0}, {Label, 9, 11, {0, 0}, caption, 0}}},
        {"stroke", false, kTagMenuTypeStroke, {{Outline, 10, 10, {0, 0}, {}, 1.5f}, {Label, 9, 11, {0, 0}, caption, 0}}},
        {"blur", false, kTagMenuTypeBlurStroke, {{Outline, 9, 10, {0, 0}, {}, 4}, {Label, 9, 11, {0, 0}, caption, 0}}},
        {"coloured normal", true, kTagMenuTypeNormal, {{Label, 9, 2, {0, 0}, text, 0}}},
        {"coloured shadow", true, kTagMenuTypeShadow, {{Label, 9, 1, {-1, 1}, effect, 0}, {Label, 9, 2, {0, 0}, text, 0}}},
        {"coloured stroke", true, kTagMenuTypeStroke, {{Outline, 10, 1, {0, 0}, {}, 1.5f}, {Label, 9, 2, {0, 0}, text, 0}}},
        {"coloured blur", true, kTagMenuTypeBlurStroke, {{Outline, 9, 1, {0, 0}, {}, 4}, {Label, 9, 2, {0, 0}, text, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<MenuButton> button = c.coloured ? colouredForm(c.type, text, effect) : plainForm(c.type);
        ASSERT_TRUE(button);
        EXPECT_EQ(button->getContentSize(), engine::Size(120, 40));
        EXPECT_EQ(button->getCaptionKey(), "Menu");
        EXPECT_EQ(button->getColor(), Color3B::white());
        std::vector<engine::Node*> captions = captionsOf(button.get());
        ASSERT_EQ(captions.size(), c.children.size());
        EXPECT_EQ(captions.back(), button->getCaptionLabel()) << "the caption label comes last";
        // The text size depends on the font, so outlines are measured against the label's own
        // texture rather than fixed numbers.
        engine::Size textSize = button->getCaptionLabel()->getTexture()->getContentSize();
        for (size_t i = 0; i < captions.size(); ++i) {
            const Child& expected = c.children[i];
            SCOPED_TRACE(i);
            EXPECT_EQ(captions[i]->getTag(), expected.tag);
            EXPECT_EQ(captions[i]->getZOrder(), expected.z);
            EXPECT_EQ(captions[i]->getPosition(), Point(60 + expected.offset.x, 20 + expected.offset.y));
            if (expected.kind == Label) {
                auto* label = dynamic_cast<engine::LabelTTF*>(captions[i]);
                ASSERT_NE(label, nullptr);
                EXPECT_EQ(label->getString(), "Menu");
                EXPECT_EQ(label->getFontName(), "CooperBlackStd.ttf");
                EXPECT_EQ(label->getFontSize(), 14);
                EXPECT_EQ(label->getColor(), expected.color);
            } else {
                auto* outline = dynamic_cast<engine::RenderTexture*>(captions[i]);
                ASSERT_NE(outline, nullptr);
                // Grown by the outline's size in whole pixels and one pixel more (2 pixels per point).
                float grow = (std::ceil(expected.grow * 2) + 1) / 2;
                // A grow of 1.5 gives ceil(3) + 1 = 4 pixels, 2 points a side, so the picture is 4
                // points wider than the text. A grow of 4 gives 9 pixels, 4.5 points a side and 9
                // points in all.
                EXPECT_EQ(outline->getTexture()->getContentSize(),
                          engine::Size(textSize.width + 2 * grow, textSize.height + 2 * grow));
            }
        }
    }
}

TEST_F(MenuButtonTest, OutlinesAreWhiteExceptTheColouredThinOneWhichTakesTheEffectColour)
{
    const Color3B effect(40, 90, 220);
    struct Case {
        MenuButton* button;
        int tag;
        Color3B colour;
    };
    const Case cases[] = {
        {plainForm(kTagMenuTypeStroke), MenuButton::kThinOutlineTag, Color3B::white()},
        {plainForm(kTagMenuTypeBlurStroke), MenuButton::kCaptionTag, Color3B::white()},
        {colouredForm(kTagMenuTypeStroke, Color3B::black(), effect), MenuButton::kThinOutlineTag, effect},
        {colouredForm(kTagMenuTypeBlurStroke, Color3B::black(), effect), MenuButton::kCaptionTag, Color3B::white()},
    };
    for (const Case& c : cases) {
        // front() is the outline because it comes before the label. The cast fails on a label, so
        // a button without an outline stops the test.
        auto* outline = dynamic_cast<engine::RenderTexture*>(captionsOf(c.button).front());
        ASSERT_NE(outline, nullptr);
        EXPECT_EQ(outline->getTag(), c.tag);
        Color3B strongest = strongestColour(outline);
        EXPECT_NEAR(strongest.r, c.colour.r, 4);
        EXPECT_NEAR(strongest.g, c.colour.g, 4);
        EXPECT_NEAR(strongest.b, c.colour.b, 4);
    }
    EXPECT_EQ(cases[0].button->getCaptionLabel()->getBlendMode(), engine::BlendMode::Normal);
}

// setColor on a button reaches the caption label alone: the button's own colour stays white and
// the shadow stays grey, so getColor does not return what was set.
TEST_F(MenuButtonTest, SetColorRecoloursTheCaptionLabelOnly)
{
    RefPtr<MenuButton> button = plainForm(kTagMenuTypeShadow);
    button->setColor(Color3B(9, 8, 7));
    EXPECT_EQ(button->getCaptionLabel()->getColor(), Color3B(9, 8, 7));
    EXPECT_EQ(button->getColor(), Color3B::white());
    EXPECT_EQ(captionsOf(button.get()).front()->getColor(), Color3B(64, 64, 64));
}

TEST_F(MenuButtonTest, FontOffsetAndScaleActOnEveryCaptionAndAreReadFromTheFirst)
{
    RefPtr<MenuButton> shadowed = plainForm(kTagMenuTypeShadow);
    EXPECT_EQ(shadowed->getFontOffset(), Point(1, -1));
    // Looks like a no-op but is not: the setter moves each caption by the amount, while the getter
    // returns the centre minus the first caption. Here (60, 20) - (59, 21) = (1, -1), which takes
    // the shadow to (60, 20) and the label from (60, 20) to (61, 19).
    shadowed->setFontOffset(shadowed->getFontOffset());
    std::vector<engine::Node*> captions = captionsOf(shadowed.get());
    EXPECT_EQ(captions[0]->getPosition(), Point(60, 20));
    EXPECT_EQ(captions[1]->getPosition(), Point(61, 19));

    RefPtr<MenuButton> outlined = plainForm(kTagMenuTypeStroke);
    EXPECT_EQ(outlined->getFontOffset(), Point(0, 0));
    EXPECT_EQ(outlined->getFontScale(), 1);
    outlined->setFontScale(0.8f);
    for (engine::Node* caption : captionsOf(outlined.get()))
        EXPECT_EQ(caption->getScale(), 0.8f);
    // With the outline at 0.5 and the label still at 0.8, the getter's 0.5 shows that it reads the
    // first caption only.
    captionsOf(outlined.get()).front()->setScale(0.5f);
    EXPECT_EQ(outlined->getFontScale(), 0.5f);
    EXPECT_EQ(outlined->getNormalImage()->getScale(), 1) << "pictures are no captions";

    outlined->setFontVerticalAlignment(engine::VerticalTextAlignment::Center);
    EXPECT_EQ(outlined->getCaptionLabel()->getVerticalAlignment(), engine::VerticalTextAlignment::Center);
}

TEST_F(MenuButtonTest, RepeatedSetNodeMovesTheCaptionsAgainEachTime)
{
    useTheme(R"(<key>page</key><dict>
  <key>lift</key><dict><key>font-offset</key><string>0, 4</string></dict>
  <key>tint</key><dict><key>color</key><string>10, 20, 30</string></dict>
</dict>)");
    // Fetched after useTheme, which sets up a new theme manager, so an earlier pointer would not
    // see this page.
    ThemeManager* theme = currentTheme();
    ASSERT_NE(theme, nullptr);

    // No "font-offset": the amount is the button's own offset, the centre minus its first caption.
    // The shadow label starts a point left of and above the centre, so the first call moves every
    // caption 1 right and 1 down; the shadow then sits on the centre and later calls find 0.
    RefPtr<MenuButton> shadowed = plainForm(kTagMenuTypeShadow);
    for (int call = 1; call <= 3; ++call) {
        // The page has no such entry, yet setNode still moves and recolours the captions by its
        // defaults.
        theme->setNode(shadowed.get(), "page", "absent");
        std::vector<engine::Node*> captions = captionsOf(shadowed.get());
        EXPECT_EQ(captions[0]->getPosition(), Point(60, 20)) << call;
        EXPECT_EQ(captions[1]->getPosition(), Point(61, 19)) << call;
    }
    EXPECT_EQ(shadowed->getCaptionLabel()->getColor(), Color3B::white()) << "no colour: a white caption";

    // A stated offset moves the captions by it on every call; a centred caption stays put without one.
    RefPtr<MenuButton> outlined = plainForm(kTagMenuTypeStroke);
    theme->setNode(outlined.get(), "page", "absent");
    EXPECT_EQ(outlined->getCaptionLabel()->getPosition(), Point(60, 20));
    for (int call = 1; call <= 2; ++call) {
        // The offsets add up: y is 24 after the first call and 28 after the second.
        theme->setNode(outlined.get(), "page", "lift");
        for (engine::Node* caption : captionsOf(outlined.get()))
            EXPECT_EQ(caption->getPosition(), Point(60, 20 + 4 * call)) << call;
    }

    theme->setNode(outlined.get(), "page", "tint");
    EXPECT_EQ(outlined->getCaptionLabel()->getColor(), Color3B(10, 20, 30));
    EXPECT_EQ(outlined->getColor(), Color3B::white());
}

TEST_F(MenuButtonTest, JapaneseCaptionsUseTheJapaneseFace)
{
    // Set before the button is made, which is when its labels get their font. The fixture's
    // TearDown puts English back for later tests.
    AppGlobals::sharedAppGlobals()->setCurrentLanguage(kLanguageJapanese);
    RefPtr<MenuButton> button = plainForm(kTagMenuTypeShadow);
    for (engine::Node* caption : captionsOf(button.get()))
        EXPECT_EQ(static_cast<engine::LabelTTF*>(caption)->getFontName(), "mplus-1c-bold.ttf");
}

TEST_F(MenuButtonTest, ButtonsActivateTheirTarget)
{
    struct Owner : engine::Ref {
        int presses = 0;
        void buttonDidPress(engine::Ref*) { ++presses; }
    };
    RefPtr<Owner> owner(new Owner());
    // The new object starts with a reference of its own and RefPtr adds one; giving the first back
    // leaves owner as the sole holder.
    owner->release();
    RefPtr<MenuButton> button =
        MenuButton::itemFromNormalImage("btn.png", "btn_selected.png", kCaption, kTagMenuTypeNormal, owner.get(),
                                        &Owner::buttonDidPress);
    RefPtr<MenuButton> coloured = MenuButton::itemFromNormalImage(
        "btn.png", "btn_selected.png", kCaption, kTagMenuTypeNormal, Color3B::white(), Color3B::white(), owner.get(),
        &Owner::buttonDidPress);
    button->activate();
    coloured->activate();
    EXPECT_EQ(owner->presses, 2);
}

using MenuItemImageExtendedTest = UiFixture;

// The same name is given two sizes, 50 x 20 as a frame and 70 x 30 as a file, so the size of the
// result tells which one was used.
TEST_F(MenuItemImageExtendedTest, PicturesComeFromFramesFirstAndImageFilesSecond)
{
    addFrame("shared.png", 50, 20, {0, 200, 0}, {0, 0, 0});
    writeImage("shared.png", 70, 30, {200, 0, 0}, {0, 0, 0});
    writeImage("file-only.png", 60, 24, {0, 0, 200}, {0, 0, 0});

    RefPtr<engine::Sprite> fromFrame = MenuItemImageExtended::getSprite("shared.png");
    ASSERT_TRUE(fromFrame);
    EXPECT_EQ(fromFrame->getContentSize(), engine::Size(50, 20)) << "the frame wins over the file";
    // Has to be checked before file-only.png is asked for, since that lookup logs the missing
    // frame.
    EXPECT_FALSE(logged("not found"));

    RefPtr<engine::Sprite> fromFile = MenuItemImageExtended::getSprite("file-only.png");
    ASSERT_TRUE(fromFile);
    EXPECT_EQ(fromFile->getContentSize(), engine::Size(60, 24));
    EXPECT_TRUE(logged("Frame file-only.png not found"));

    EXPECT_EQ(MenuItemImageExtended::getSprite("nowhere.png"), nullptr);
    EXPECT_EQ(MenuItemImageExtended::getSprite(""), nullptr);

    // The item takes the size of the normal picture, 50 x 20, although the selected one is 60 x
    // 24. An empty selected name leaves an item without that picture, while an unknown normal name
    // gives no item at all.
    RefPtr<MenuItemImageExtended> item = MenuItemImageExtended::create("shared.png", "file-only.png", "shared.png",
                                                                       MenuItemImageExtended::Callback());
    ASSERT_TRUE(item);
    EXPECT_EQ(item->getContentSize(), engine::Size(50, 20));
    EXPECT_NE(item->getSelectedImage(), nullptr);
    EXPECT_NE(item->getDisabledImage(), nullptr);
    EXPECT_EQ(MenuItemImageExtended::create("shared.png", "")->getSelectedImage(), nullptr);
    EXPECT_EQ(MenuItemImageExtended::create("nowhere.png", "shared.png"), nullptr) << "no normal picture, no item";
}

class GameModeMenuItemTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        addFrame("table_relax.png", 300, 60, {120, 200, 120}, {40, 90, 40});
        addFrame("table_challenge.png", 300, 60, {220, 120, 120}, {90, 40, 40});
        addFrame("icon_relax.png", 40, 40, {250, 250, 250}, {40, 90, 40});
        // In these positions hhp comes to 30, half the 60-point height of the table picture, so
        // the title's y is 38.
        useTheme(R"(<key>game-mode-menu-item</key><dict>
  <key>icon</key><dict><key>position</key><string>30, hhp</string></dict>
  <key>title</key><dict><key>anchor</key><string>0, 0.5</string><key>position</key><string>60, hhp + 8</string></dict>
  <key>subtitle</key><dict><key>position</key><string>160, 10</string><key>color</key><string>0, 0, 255</string></dict>
</dict>)");
    }
};

// The type is a plain number and an unlisted one is no error: 1 and 7 get the challenge table like
// the challenge type itself. The normal and selected states show the same picture.
TEST_F(GameModeMenuItemTest, EveryTypeButRelaxShowsTheChallengeTable)
{
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
    const std::pair<int, const char*> cases[] = {
        {GameModeMenuItemTypeRelax, "table_relax.png"}, {1, "table_challenge.png"},
        {GameModeMenuItemTypeChallenge, "table_challenge.png"}, {7, "table_challenge.png"}};
    for (auto [type, picture] : cases) {
        RefPtr<GameModeMenuItem> item =
            GameModeMenuItem::itemWithType(type, "Relax", "No timer", "icon_relax.png", GameModeMenuItem::Callback());
        ASSERT_TRUE(item) << type;
        engine::SpriteFrame* frame = frames.spriteFrameByName(picture);
        EXPECT_TRUE(static_cast<engine::Sprite*>(item->getNormalImage())->isFrameDisplayed(frame)) << type;
        EXPECT_TRUE(static_cast<engine::Sprite*>(item->getSelectedImage())->isFrameDisplayed(frame)) << type;
    }
}

TEST_F(GameModeMenuItemTest, IconTitleAndSubtitleAreMadeAndPlacedByTheTheme)
{
    RefPtr<GameModeMenuItem> item = GameModeMenuItem::itemWithType(
        GameModeMenuItemTypeRelax, "Relax", "Solve at your own pace", "icon_relax.png", GameModeMenuItem::Callback());
    ASSERT_TRUE(item);
    ASSERT_NE(item->getIcon(), nullptr);
    EXPECT_EQ(item->getIcon()->getParent(), item.get());
    // The icon's y of 30 comes from the height of its parent, so the theme can place it only once
    // it has been added to the item.
    EXPECT_EQ(item->getIcon()->getPosition(), Point(30, 30)) << "styled after it was added";

    engine::LabelTTF* title = item->getTitle();
    EXPECT_EQ(title->getString(), "Relax");
    EXPECT_EQ(title->getFontName(), "CooperBlackStd.ttf");
    EXPECT_EQ(title->getFontSize(), 20);
    EXPECT_EQ(title->getDimensions(), engine::Size(300, 30));
    EXPECT_EQ(title->getHorizontalAlignment(), engine::TextAlignment::Left);
    EXPECT_EQ(title->getZOrder(), 1);
    EXPECT_EQ(title->getPosition(), Point(60, 38));
    EXPECT_EQ(title->getAnchorPoint(), Point(0, 0.5f));

    PombiLabelTTF* subtitle = item->getSubtitle();
    EXPECT_EQ(subtitle->getString(), "Solve at your own pace");
    EXPECT_EQ(subtitle->getFontName(), "DroidSans-Bold.ttf");
    EXPECT_EQ(subtitle->getFontSize(), 10);
    EXPECT_EQ(subtitle->getDimensions(), engine::Size(200, 60));
    EXPECT_EQ(subtitle->getHorizontalAlignment(), engine::TextAlignment::Left);
    EXPECT_EQ(subtitle->getZOrder(), 1);
    EXPECT_EQ(subtitle->getPosition(), Point(160, 10));
    EXPECT_EQ(subtitle->getColor(), Color3B(0, 0, 255));
}

TEST_F(GameModeMenuItemTest, AMissingTablePictureMakesNoItem)
{
    // No image file of this name exists under the test's root either, so both lookups fail. Later
    // tests are unaffected, as SetUp adds the frame again.
    engine::SpriteFrameCache::shared().removeSpriteFrameByName("table_challenge.png");
    EXPECT_EQ(GameModeMenuItem::itemWithType(GameModeMenuItemTypeChallenge, "Challenge", "Stars", "icon_relax.png",
                                             GameModeMenuItem::Callback()),
              nullptr);
    EXPECT_TRUE(logged("Frame table_challenge.png not found"));
}
