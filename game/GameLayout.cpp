/*
 * Lays out the game scene for the window and the mode. relayout runs the steps in order; they set
 * plain default places first and let the theme's styles change them, so the whole can be run again
 * after a change of window or mode. The wallpaper belongs to the layer itself and covers the
 * window, while the mode's pictures and the labels hang on the center node and share its scale.
 */
#include "app/AppGlobals.h"
#include "app/ScreenShape.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/menu/Menu.h"
#include "game/Game.h"
#include "game/ScenePictures.h"
#include "game/ThemeChoices.h"
#include "ui/WallStrips.h"
#include "theme/CurrentTheme.h"
#include "ui/MenuItemImageExtended.h"

#include <cmath>
#include <utility>

namespace {

constexpr const char* kPage = "game";
// A portrait window this wide for its height (4:3 or wider) shows the design area at 0.9.
constexpr float kShortScreenRatio = 1.3333334f;
constexpr float kShortScreenScale = 0.9f;
// Landscape windows show a picture of this many points around the center node, which the
// wallpaper strips continue on either side.
constexpr float kLandscapePictureWidth = ScreenShape::kLandscapeWidth;

void style(engine::Node* node, const char* element, const std::string& page = kPage)
{
    styleNode(node, page, element);
}

using scene_pictures::picture;

// Takes away the child with that tag, when there is one.
void removeTagged(engine::Node* parent, int tag)
{
    if (engine::Node* child = parent ? parent->getChildByTag(tag) : nullptr)
        parent->removeChild(child, true);
}

// Copies of the picture `name` side by side with it, in it, until they reach `width` points centred on
// it: a valance whose pattern repeats over the picture's width goes on to the window's edges.
void repeatAcross(engine::Sprite* picture, const std::string& name, float width)
{
    const engine::Size& size = picture->getContentSize();
    if (size.width <= 0)
        return;
    // A picture 320 wide in a width of 800 leaves 240 on each side, 0.75 of a picture, which
    // rounds up to one copy per side at x -320 and 320. A width below the picture's own rounds to
    // 0 copies.
    auto copies = static_cast<int>(std::ceil((width - size.width) / 2 / size.width));
    for (int k = -copies; k <= copies; ++k) {
        if (k == 0)
            continue;
        // Qualified because the parameter named picture hides the function here.
        engine::Sprite* copy = scene_pictures::picture(name);
        copy->setAnchorPoint(engine::Point(0, 0));
        copy->setPosition(static_cast<float>(k) * size.width, 0);
        picture->addChild(copy);
    }
}

}  // namespace

void Game::relayout()
{
    // updatePosition comes last, since it puts the theme's places over the defaults that
    // placeButtons and placeLabels set.
    placeBackground();
    placeButtons();
    placeLabels();
    placeBoard();
    updatePosition();
}

void Game::designSizeChanged()
{
    relayout();
    Layer::designSizeChanged();
}

void Game::placeBackground()
{
    // The pictures are made afresh at each layout, so those of the last one have to go first.
    removeTagged(this, kBackgroundTag);
    removeTagged(centerNode_, kModePictureTag);
    removeTagged(centerNode_, kTopPictureTag);

    engine::Size window = engine::Director::shared()->getWinSize();
    bool challenge = currentMode() == 1;
    bool landscape = isLandscapeWindow();
    centerNode_->setScale(1);
    centerNode_->setPosition(window.width / 2, window.height / 2);
    engine::Point middle(kDesignArea.width / 2, kDesignArea.height / 2);

    style(centerNode_, "center-node");
    // A window of 768 by 1024 has the ratio 1.3333334 and is shrunk to 0.9 of the styled scale;
    // one of 320 by 480 has 1.5 and is left alone.
    if (!landscape && window.height / window.width <= kShortScreenRatio)
        centerNode_->setScale(centerNode_->getScale() * kShortScreenScale);

    // The wallpaper strips lie at the design area's scale, level with its picture and in step with
    // its pattern, so the picture's wallpaper goes on to every edge of the window.
    float scale = centerNode_->getScale() > 0 ? centerNode_->getScale() : 1;
    // The window measured in the center node's units: 768 points at scale 0.9 are 853.3, which
    // come out as 768 again once the wall is scaled by 0.9.
    engine::Size wallArea(window.width / scale, window.height / scale);
    float pictureWidth = landscape ? kLandscapePictureWidth : kDesignArea.width;
    if (engine::Node* wall = wallStrips(challenge ? "challengewall.png" : "relaxwall.png", wallArea,
                                        (wallArea.width - pictureWidth) / 2)) {
        wall->setAnchorPoint(engine::Point(0, 0));
        wall->setPosition(0, 0);
        wall->setScale(scale);
        addChild(wall, -1, kBackgroundTag);
    }

    std::string modePicture = challenge ? "challengeui" : "relaxui";
    engine::Sprite* modeImage =
        landscape ? scene_pictures::imagePicture(modePicture + "_land.png") : picture(modePicture + ".png");
    modeImage->setPosition(middle);
    centerNode_->addChild(modeImage, -2, kModePictureTag);
    style(modeImage, "bg-ui-game");
    if (configuredThemeChoices().topPicture && !landscape && !AppGlobals::sharedAppGlobals()->isTallScreen()) {
        engine::Sprite* top = picture(modePicture + "00.png");
        top->setPosition(middle);
        centerNode_->addChild(top, -1, kTopPictureTag);
        style(top, "top-ui-game");
        repeatAcross(top, modePicture + "00.png", wallArea.width);
    }
}

void Game::placeButtons()
{
    style(getButtonMenu(), "menu-list");
    // Defaults: the button row along the bottom, the arrows beside the puzzle number.
    float x = 40;
    // x moves on for a missing button too, so the others keep their places at 40, 120, 200 and
    // 280. The cast gives the list a single element type.
    for (engine::MenuItem* item : {pauseButton_.get(), static_cast<engine::MenuItem*>(hintButton_.get()),
                                   undoButton_.get(), resetButton_.get()}) {
        if (item) {
            // Set anew each time because decorateButtonsWithBears lowers a button from where it
            // stands; without this it could sink further at each layout.
            item->setPosition(x, 40);
            item->setScale(1);
        }
        x += 80;
    }
    if (previousArrow_)
        previousArrow_->setPosition(112, 420);
    if (nextArrow_)
        nextArrow_->setPosition(208, 420);
    style(pauseButton_, "pause");
    style(hintButton_, "hint");
    style(undoButton_, "undo");
    style(resetButton_, "reset");
    if (configuredThemeChoices().bearButtons)
        decorateButtonsWithBears();
}

void Game::decorateButtonsWithBears()
{
    const std::pair<engine::MenuItem*, const char*> bears[] = {{pauseButton_, "btn_bear_pause.png"},
                                                               {hintButton_, "btn_bear_hint.png"},
                                                               {undoButton_, "btn_bear_undo.png"},
                                                               {resetButton_, "btn_bear_reset.png"}};
    // Old bears go before the checks below, so a layout without room for them shows none.
    for (const auto& [item, name] : bears)
        removeTagged(item, kBearTag);
    engine::Sprite* probe = MenuItemImageExtended::getSprite("btn_bear_pause.png");
    if (!probe)
        return;
    int bearHeight = static_cast<int>(probe->getContentSize().height);
    // Half of the height beyond the design area: a window 88 points taller gives 44, which a bear
    // of 40 fits and one of 44 does not.
    float room = (engine::Director::shared()->getWinSize().height - kDesignArea.height) * 0.5f;
    if (isLandscapeWindow() || room <= static_cast<float>(bearHeight))
        return;
    for (const auto& [item, name] : bears) {
        engine::Sprite* bear = item ? MenuItemImageExtended::getSprite(name) : nullptr;
        if (!bear)
            continue;
        const engine::Size& size = item->getContentSize();
        bear->setAnchorPoint(engine::Point(0.5f, 0));
        bear->setPosition(size.width * 0.5f, size.height - 5);
        item->addChild(bear, 0, kBearTag);
        // The button makes way for the bear on top of it: at a bear height of 40 it goes down by
        // 40 / 2 + 8 = 28.
        item->setPosition(item->getPositionX(), item->getPositionY() - static_cast<float>(bearHeight / 2 + 8));
    }
}

void Game::placeLabels()
{
    const std::pair<int, engine::Point> defaults[] = {
        {kMovesLabelTag, {250, 462}},  {kMoveCountLabelTag, {250, 430}},    {kRecordLabelTag, {250, 404}},
        {kMinimumLabelTag, {250, 388}},
        {kPuzzleLabelTag, {160, 462}}, {kPuzzleNumberLabelTag, {160, 430}}, {kPackNameLabelTag, {160, 404}},
    };
    for (const auto& [tag, position] : defaults)
        if (engine::Node* label = centerNode_->getChildByTag(tag))
            label->setPosition(position);
}

void Game::placeBoard()
{
    puzzle_->setAnchorPoint(engine::Point(0.5f, 0.5f));
    puzzle_->setScale(1);
    puzzle_->setPosition(kDesignArea.width / 2, 215);
    style(puzzle_, "board");
    // Read after the style, as this is the place the board slides out from and back to between
    // puzzles.
    boardPosition_ = puzzle_->getPosition();
}
