/*
 * Builds the layer of the playing scene and ties it to the stage. init makes the center node
 * first, because the buttons, labels and puzzle are added to it, and starts a puzzle only once the
 * board exists. Nodes are created here and get their positions from the place functions; the
 * labels and the button menu are found again later by tag. onEnter and onExit form a pair: one
 * styles the scene, continues a waiting snapshot and starts the keyboard, the other stops the
 * keyboard and keeps the time played.
 */
#include "game/Game.h"

#include "app/AppGlobals.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/menu/Menu.h"
#include "engine/nodes/Scene.h"
#include "game/GamePuzzleServices.h"
#include "game/KeyboardPlay.h"
#include "game/ScenePictures.h"
#include "game/ThemeChoices.h"
#include "theme/ThemeManager.h"
#include "ui/MenuButton.h"
#include "ui/MenuItemImageExtended.h"
#include "ui/StrokeLabelTTF.h"
#include "ui/VantorelMenu.h"

#include <algorithm>
#include <utility>

namespace {

constexpr float kBoardSide = 300;

using scene_pictures::picture;

// The image names of a button: normal, selected and, when it has one, disabled.
struct ButtonImages {
    std::string normal;
    std::string selected;
    std::string disabled;
};

// For example, "undo" with disabled and wide both true gives btn_undo_wide.png,
// btn_undo_selected_wide.png and btn_undo_disabled_wide.png. With disabled false the third name
// stays empty.
ButtonImages buttonImages(const std::string& name, bool disabled, bool wide)
{
    std::string suffix = wide ? "_wide.png" : ".png";
    return {"btn_" + name + suffix, "btn_" + name + "_selected" + suffix,
            disabled ? "btn_" + name + "_disabled" + suffix : std::string()};
}

}  // namespace

unsigned Game::currentMode() const
{
    // A custom position wins over the profile. A missing profile also gives mode 0, so callers get
    // a mode without testing for a profile themselves.
    if (custom_)
        return 0;
    PlayerProfile* profile = AppGlobals::sharedAppGlobals()->currentProfile();
    return profile ? profile->getMode() : 0;
}

engine::Scene* Game::scene()
{
    Game* game = Game::create();
    if (!game)
        return nullptr;
    engine::Scene* scene = engine::Scene::create();
    scene->setTag(kSceneTag);
    scene->addChild(game, 0, kLayerTag);
    return scene;
}

Game* Game::create()
{
    Game* game = new Game();
    return engine::createAutoreleased(game, game->init());
}

Game::~Game()
{
    // initBoard handed the puzzle a pointer to this game. The puzzle is reference-counted and may
    // be held elsewhere for longer, so the pointer is cleared here. puzzle_ is null when init
    // stopped before making it.
    if (puzzle_)
        puzzle_->setGame(nullptr);
}

bool Game::init()
{
    if (!Layer::init())
        return false;
    setTouchEnabled(true);
    setKeypadEnabled(true);
    initBoardConfig();
    initBackground();
    initButtons();
    initLabels();
    // The steps below use puzzle_ without testing it, so a failed board or puzzle must end the
    // setup here.
    if (!initBoard())
        return false;
    startPuzzle();
    puzzle_->setIsTouchEnabled(true);
    openAlerts_ = 0;
    keyboard_ = KeyboardPlay::create(this);
    updatePosition();
    return true;
}

void Game::onEnter()
{
    Layer::onEnter();
    // Styled again on each entry, so a mode changed while the layer was off the stage shows when
    // it returns.
    updatePosition();
    // init starts the puzzle before the layer is on the stage, so a puzzle to be continued waits
    // until here. This comes before the keyboard starts, so the first key meets the continued
    // position.
    if (resumePending_)
        continueSnapshot();
    if (keyboard_)
        keyboard_->start();
}

void Game::onExit()
{
    // Keys stop first, so that none changes the play after its time has been kept.
    if (keyboard_)
        keyboard_->stop();
    keepSnapshotTime();
    Layer::onExit();
}

void Game::initBoardConfig()
{
    boardSize_ = engine::Size(kBoardSide, kBoardSide);
}

void Game::initBackground()
{
    centerNode_ = engine::Node::create();
    centerNode_->setContentSize(kDesignArea);
    // With the anchor in the middle, the node's position is the centre of the design area,
    // whatever the window's shape.
    centerNode_->setAnchorPoint(engine::Point(0.5f, 0.5f));
    addChild(centerNode_, 0, kCenterNodeTag);

    seal_ = picture("result_relaxtext_cleared.png");
    seal_->setVisible(false);
    centerNode_->addChild(seal_, kDialogZOrder);
    // stars_[0] to stars_[2] load cellstar1.png to cellstar3.png, the order getStar counts on.
    // They start hidden until dropStar shows one.
    for (size_t i = 0; i < stars_.size(); ++i) {
        stars_[i] = picture("cellstar" + std::to_string(i + 1) + ".png");
        stars_[i]->setVisible(false);
        centerNode_->addChild(stars_[i], kControlsZOrder);
    }
    placeBackground();
}

void Game::initButtons()
{
    // Wide images need both a tall screen and a theme that asks for them. The arrows ignore the
    // choice.
    bool wide = AppGlobals::sharedAppGlobals()->isTallScreen() && configuredThemeChoices().wideButtons;
    // Binds each action through boardCommand, so a press is ignored while something else has the
    // screen. A button that cannot be made is logged and stays null, which is why undoButton_ is
    // tested before its long press is set.
    auto button = [this](const ButtonImages& images, void (Game::*action)(engine::Ref*)) -> engine::MenuItem* {
        engine::MenuItem* item =
            MenuItemImageExtended::create(images.normal, images.selected, images.disabled, boardCommand(action));
        if (!item)
            engine::log("Game: no button %s", images.normal.c_str());
        return item;
    };
    previousArrow_ = button(buttonImages("navleft", false, false), &Game::prevPuzzleButtonDidPress);
    nextArrow_ = button(buttonImages("navright", false, false), &Game::nextPuzzleButtonDidPress);
    pauseButton_ = button(buttonImages("pause", false, wide), &Game::pauseButtonDidPress);
    undoButton_ = button(buttonImages("undo", true, wide), &Game::undoButtonDidPress);
    resetButton_ = button(buttonImages("reset", true, wide), &Game::resetButtonDidPress);
    if (undoButton_)
        undoButton_->setLongPressCallback(boardCommand(&Game::undoButtonDidLongPress));

    // The toggle's three items are its states by index: 0 normal, 1 selected, 2 disabled.
    // addHintCount and getHintCountLabel rely on this order.
    ButtonImages hint = buttonImages("hint", true, wide);
    hintButton_ = engine::MenuItemToggle::create({MenuItemImageExtended::create(hint.normal, {}),
                                                  MenuItemImageExtended::create(hint.selected, {}),
                                                  MenuItemImageExtended::create(hint.disabled, {})},
                                                 boardCommand(&Game::hintButtonDidPress));
    if (hintButton_) {
        hintButton_->setTag(kHintButtonTag);
        addHintCount(hintButton_);
    }

    VantorelMenu* menu = VantorelMenu::menuWithItems(
        {pauseButton_, hintButton_, undoButton_, resetButton_, previousArrow_, nextArrow_});
    menu->setPosition(0, 0);
    centerNode_->addChild(menu, kControlsZOrder, kMenuTag);
    placeButtons();
}

void Game::addHintCount(engine::MenuItemToggle* hint)
{
    PlayerProfile* profile = AppGlobals::sharedAppGlobals()->currentProfile();
    std::string count = std::to_string(profile ? profile->getHintPoint() : 0);
    bool tall = AppGlobals::sharedAppGlobals()->isTallScreen();
    const auto& states = hint->getSubItems();
    // Only states 0 and 1 carry a count. Each gets its own label as a child of its image, so the
    // label shows and moves with that state.
    for (unsigned state = 0; state < 2 && state < states.size(); ++state) {
        auto* item = dynamic_cast<engine::MenuItemSprite*>(states[state].get());
        engine::Node* image = item ? item->getNormalImage() : nullptr;
        if (!image)
            continue;
        const ThemeChoices& choices = configuredThemeChoices();
        const HintCountLook& look = tall ? choices.tallHintCount : choices.hintCount;
        engine::LabelTTF* label = engine::LabelTTF::create(count, "DroidSans-Bold.ttf", 12);
        label->setColor(state == 0 ? look.normal : look.selected);
        label->setScale(look.scale);
        label->setPosition(look.position(image->getContentSize()));
        image->addChild(label, 1, state == 0 ? kHintCountNormalTag : kHintCountSelectedTag);
    }
}

void Game::initLabels()
{
    AppGlobals* globals = AppGlobals::sharedAppGlobals();
    std::string textFont = MenuButton::captionFontName();
    const char* numberFont = "CooperBlackStd.ttf";
    struct LabelLook {
        int tag;
        std::string text;
        std::string font;
        float size;
        bool visible;
    };
    // The texts are starting values. The counter, its caption, the record and the minimum start
    // hidden; the puzzle caption, number and pack name start visible.
    const LabelLook labels[] = {
        {kMovesLabelTag, globals->getLocalizeString(35, "Moves").text, textFont, 18, false},
        {kMoveCountLabelTag, "0", numberFont, 34, false},
        {kRecordLabelTag, "Record --", textFont, 12, false},
        {kMinimumLabelTag, "Min: --", textFont, 12, false},
        {kPuzzleLabelTag, globals->getLocalizeString(38, "Puzzle").text, textFont, 12, true},
        {kPuzzleNumberLabelTag, "1", numberFont, 34, true},
        {kPackNameLabelTag, "Beginner", textFont, 10, true},
    };
    // No member holds these labels, so the tag given here is the way to reach them afterwards.
    for (const LabelLook& wanted : labels) {
        StrokeLabelTTF* label = StrokeLabelTTF::create(wanted.text, wanted.font, wanted.size);
        label->setVisible(wanted.visible);
        centerNode_->addChild(label, kControlsZOrder, wanted.tag);
    }
    placeLabels();
}

bool Game::initBoard()
{
    board_ = Board::create(6, 6);
    if (!board_) {
        engine::log("Game: the board cannot be made");
        return false;
    }
    board_->setContentSize(boardSize_);
    puzzle_ = Puzzle::createWithGame(this, board_, &GamePuzzleServices::shared());
    if (!puzzle_) {
        engine::log("Game: the puzzle cannot be made");
        return false;
    }
    puzzle_->setContentSize(boardSize_);
    // Only the puzzle is added to the center node here; the board was handed to it at creation,
    // and board_ keeps its own reference.
    centerNode_->addChild(puzzle_, kControlsZOrder, kPuzzleTag);
    placeBoard();
    return true;
}

engine::Menu* Game::getButtonMenu() const
{
    // Null before initBackground has made the center node, or when the tagged child is no menu.
    return centerNode_ ? dynamic_cast<engine::Menu*>(centerNode_->getChildByTag(kMenuTag)) : nullptr;
}

engine::LabelTTF* Game::getHintCountLabel(unsigned state) const
{
    if (!hintButton_ || state > 1 || state >= hintButton_->getSubItems().size())
        return nullptr;
    auto* item = dynamic_cast<engine::MenuItemSprite*>(hintButton_->getSubItems()[state].get());
    engine::Node* image = item ? item->getNormalImage() : nullptr;
    if (!image)
        return nullptr;
    return dynamic_cast<engine::LabelTTF*>(image->getChildByTag(state == 0 ? kHintCountNormalTag : kHintCountSelectedTag));
}

engine::Sprite* Game::getStar(int rank) const
{
    // Ranks 1 to 3 map to indexes 0 to 2. Another rank, such as 0 or 4, gives null, which dropStar
    // takes as no star to show.
    if (rank < 1 || rank > static_cast<int>(stars_.size()))
        return nullptr;
    return stars_[static_cast<size_t>(rank - 1)].get();
}

std::string Game::modePage(unsigned mode)
{
    return mode == 1 ? "game-challenge" : "game-relax";
}
