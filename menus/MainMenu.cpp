/*
 * Shows the title screen with its pictures and three buttons, and runs the buttons' entrance and
 * pulse. init places the pictures and initMenus makes the buttons; once the page has entered, the
 * first-show flag in AppGlobals decides between menuFadeIn, which ends by starting the pulse, and
 * the pulse alone. The pulse returns the buttons to `buttonScale_`, so the theme must have styled
 * them before it is read. The back key asks before ending the app, and `exitAlertShown_` keeps it
 * to one question at a time.
 */
#include "menus/MainMenu.h"

#include "app/AppGlobals.h"
#include "engine/actions/ActionColor.h"
#include "engine/actions/ActionCompound.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionTransform.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "menus/MainMenuBackdrop.h"
#include "menus/MenuPages.h"
#include "menus/PageLook.h"
#include "menus/ProductTitle.h"
#include "menus/PageNavigation.h"
#include "ui/VantorelMenu.h"

#include <string>
#include <utility>

using engine::CallFunc;
using engine::DelayTime;
using engine::Director;
using engine::ScaleTo;
using engine::Sequence;

namespace {

constexpr const char* kPage = "main-menu";
// Where the buttons sit while the theme does not place them: the menu's centre line, 52 points apart.
constexpr float kDefaultMenuY = 108;
constexpr float kDefaultButtonSpacing = 52;
constexpr double kDesignWidth = 320;
constexpr double kDesignHeight = 480;

}  // namespace

MainMenu* MainMenu::create()
{
    auto* page = new MainMenu();
    return engine::createAutoreleased(page, page->init());
}

bool MainMenu::init()
{
    if (!MenuLayer::init())
        return false;
    engine::Size win = Director::shared()->getWinSize();
    // Added first so that it is drawn behind the other pictures, but placed only near the end,
    // when the mascot has its final position.
    engine::Sprite* light = engine::Sprite::createWithSpriteFrameName("titlebg.png");
    if (light)
        addChild(light);
    else
        engine::log("MainMenu: no sprite frame titlebg.png");
    if (engine::Node* backdrop = mainMenuBackdrop(win))
        addChild(backdrop);
    title_ = themedSprite(kPage, "title", "title.png");
    if (title_) {
        // Set before the mascot is placed, because placeMascotUnderTitle measures from the title's
        // position.
        title_->setPosition(0.5f * win.width, 0.8f * win.height);
        addChild(title_.get());
    }
    mascot_ = themedSprite(kPage, "titlepombi", "titlepombi.png");
    if (mascot_) {
        addChild(mascot_.get());
        if (title_)
            placeMascotUnderTitle(title_.get(), mascot_.get());
    }
    // The light shines from behind the mascot wherever the layout puts it.
    if (light)
        light->setPosition(mascot_ ? mascot_->getPosition() : engine::Point(0.5f * win.width, 0.5f * win.height));
    if (engine::Sprite* notice = themedSprite(kPage, "copyright", "copyright_txt.png"))
        addChild(notice);
    if (mascot_)
        engine::log("MainMenu pombiTitle: (%.2f, %.2f)", mascot_->getPositionX(), mascot_->getPositionY());
    return true;
}

// Returns whether the mascot was moved. The edges are cut to whole points before they are
// compared.
bool MainMenu::placeMascotUnderTitle(const engine::Node* title, engine::Node* mascot)
{
    float titleHeight = title->getContentSize().height;
    float mascotHeight = mascot->getContentSize().height;
    int titleBottomY = static_cast<int>(title->getPositionY() - titleHeight * (1 - title->getAnchorPoint().y));
    int pombiTopY = static_cast<int>(mascot->getPositionY() + mascotHeight * (1 - mascot->getAnchorPoint().y));
    // The mascot may reach kMascotOverlap points up from the title's bottom edge. One whose top is
    // no higher than that stays where it is.
    if (titleBottomY + kMascotOverlap >= pombiTopY)
        return false;
    engine::log("titleBottomY(%d) + overlayImageSize(%d)< pombiTopY(%d) : kH(%f)", titleBottomY, kMascotOverlap,
                pombiTopY, static_cast<double>(mascotHeight));
    mascot->setPosition(mascot->getPositionX(), static_cast<float>(titleBottomY + kMascotOverlap) - mascotHeight);
    return true;
}

void MainMenu::initMenus()
{
    // Keeps a second call from adding another set of buttons; the base class still gets its turn.
    if (isMenusInitialised()) {
        MenuLayer::initMenus();
        return;
    }
    AppGlobals* globals = AppGlobals::sharedAppGlobals();
    playButton_ = MenuButton::itemFromNormalImage("btn_title_play.png", "btn_title_play_selected.png",
                                                  globals->getLocalizeString(57, "Play"), kTagMenuTypeStroke, this,
                                                  &MainMenu::playButtonDidPress);
    puzzlesButton_ = MenuButton::itemFromNormalImage("btn_title_puzzle.png", "btn_title_puzzle_selected.png",
                                                     globals->getLocalizeString(60, "Puzzles"), kTagMenuTypeStroke,
                                                     this, &MainMenu::puzzlesButtonDidPress);
    optionsButton_ = MenuButton::itemFromNormalImage("btn_title_option.png", "btn_title_option_selected.png",
                                                     globals->getLocalizeString(56, "Options"), kTagMenuTypeStroke,
                                                     this, &MainMenu::optionsButtonDidPress);
    engine::Size win = Director::shared()->getWinSize();
    // Gives the offsets 52, 0 and -52 around the menu's own position. The step is taken for a
    // missing button too, so the others keep their places.
    float y = kDefaultButtonSpacing;
    for (MenuButton* button : buttons()) {
        if (button)
            button->setPosition(0, y);
        y -= kDefaultButtonSpacing;
    }
    buttonMenu_ = VantorelMenu::menuWithItems({playButton_.get(), puzzlesButton_.get(), optionsButton_.get()});
    buttonMenu_->setPosition(win.width / 2, kDefaultMenuY);
    addChild(buttonMenu_.get(), 0, kMenuTag);
    // The first show starts from a layout of its own; menuFadeIn later changes it to "menu". The
    // theme is applied after the default positions, so its values replace them.
    styleNode(buttonMenu_.get(), kPage, globals->isFirstMenuShow() ? "menu-first-start" : "menu");

    engine::log("Screen: (%.2f, %.2f) DesignRes: (%.2f, %.2f)", win.width, win.height, kDesignWidth, kDesignHeight);
    styleNode(playButton_.get(), kPage, "play");
    styleNode(puzzlesButton_.get(), kPage, "puzzles");
    styleNode(optionsButton_.get(), kPage, "options");
    // Read after styling, so it holds the theme's scale. The play button's scale stands for all
    // three: playMenuAnimation gives it to the other buttons as well.
    if (playButton_)
        buttonScale_ = playButton_->getScale();
    for (auto [button, tag] : {std::pair{playButton_.get(), kPlayTag}, std::pair{puzzlesButton_.get(), kPuzzlesTag},
                               std::pair{optionsButton_.get(), kOptionsTag}})
        if (button)
            button->setTag(tag);
    engine::log("MainMenu menu: (%.2f, %.2f)", buttonMenu_->getPositionX(), buttonMenu_->getPositionY());
    MenuLayer::initMenus();
}

// From top to bottom, the order of both the layout and the pulse. An entry is null when its button
// could not be made, so callers check before use.
std::array<MenuButton*, 3> MainMenu::buttons() const
{
    return {playButton_.get(), puzzlesButton_.get(), optionsButton_.get()};
}

void MainMenu::switchToPlayMenu()
{
    switchPage(this, kPlayMenuPage);
}

void MainMenu::switchToPuzzleModeMenu()
{
    switchPage(this, kPuzzleModeMenuPage);
}

void MainMenu::switchToOptionsMenu()
{
    switchPage(this, kOptionsMenuPage);
}

// Can be called again at any time. It stops the old pulse and restores the scale first, because
// playAnimationB takes the scale it finds as the size to return to; a button caught half shrunk
// would otherwise stay small.
void MainMenu::playMenuAnimation()
{
    stopActionByTag(kPulseTag);
    for (MenuButton* button : buttons())
        if (button) {
            button->stopAllActions();
            button->setScale(buttonScale_);
        }
    // The call comes before the delay, so the first pulse starts without waiting for a period. It
    // runs on the page and not on a button, so stopping the buttons' actions does not end it.
    engine::Action* pulse = runAction(engine::RepeatForever::create(
        Sequence::create({CallFunc::create(this, &MainMenu::playAnimationB), DelayTime::create(kPulsePeriod)})));
    pulse->setTag(kPulseTag);
}

// One wave through the buttons: shrink, hold and grow back. The whole wave, with the last button's
// delay, has to fit into kPulsePeriod, or the next one would read a scale that is still shrunk.
void MainMenu::playAnimationB()
{
    int index = 0;
    for (MenuButton* button : buttons()) {
        if (!button)
            continue;
        float scale = button->getScale();
        // The delays are 0, 1 and 2 times kPulseStagger; a missing button takes no turn. A shrink
        // of 10 percent, for example, would take a scale of 1 to 0.9.
        button->runAction(Sequence::create({
            DelayTime::create(static_cast<float>(index++) * kPulseStagger),
            ScaleTo::create(kPulseShrinkDuration, scale - scale * kPulseShrinkPercent / 100),
            DelayTime::create(kPulseHoldDuration),
            ScaleTo::create(kPulseGrowDuration, scale),
        }));
    }
}

// The entrance for the first show only. Without a menu it returns early and leaves the flag set.
void MainMenu::menuFadeIn()
{
    AppGlobals* globals = AppGlobals::sharedAppGlobals();
    if (!globals->isFirstMenuShow() || !buttonMenu_)
        return;
    // Centred across the window first, so that the theme's "menu" element has the last word on the
    // position.
    buttonMenu_->setPosition(Director::shared()->getWinSize().width / 2, buttonMenu_->getPositionY());
    styleNode(buttonMenu_.get(), kPage, "menu");
    // Cleared as the entrance starts, so that a later return to this page goes straight to the
    // pulse.
    globals->setFirstMenuShow(false);
    menuWillMove();
    for (MenuButton* button : buttons()) {
        if (!button)
            continue;
        float scale = button->getScale();
        button->setOpacity(0);
        // A fixed step and not a share of the scale: a button at 1 starts at 0.9 and one at 0.5 at
        // 0.4, and both grow back to where they were.
        button->setScale(scale - 0.1f);
        button->runAction(
            engine::Spawn::create({engine::FadeIn::create(kFadeInDuration), ScaleTo::create(kFadeInDuration, scale)}));
    }
    // Waits as long as the fade, then closes the move opened by menuWillMove and starts the pulse.
    // Starting sooner would cut the fade short, since playMenuAnimation stops the buttons'
    // actions.
    buttonMenu_->runAction(
        Sequence::create({DelayTime::create(kFadeInDuration), CallFunc::create(this, &MainMenu::menuDidMove),
                          CallFunc::create(this, &MainMenu::playMenuAnimation)}));
    countEntranceFromRight();
    globals->updateSavedGameVersion();
}

void MainMenu::menuLoaded(engine::Ref*)
{
    menuFadeIn();
}

void MainMenu::exitApp()
{
    Director::shared()->end();
}

// The pulse is not started on the first-show branch, because menuFadeIn does that itself when its
// fade is over.
void MainMenu::onEnterTransitionDidFinish()
{
    MenuLayer::onEnterTransitionDidFinish();
    if (AppGlobals::sharedAppGlobals()->isFirstMenuShow())
        menuLoaded(this);
    else
        playMenuAnimation();
}

void MainMenu::keyBackClicked()
{
    // While the question is open, more presses of the back key do nothing instead of opening
    // another one.
    if (exitAlertShown_)
        return;
    exitAlertShown_ = true;
    AppGlobals* globals = AppGlobals::sharedAppGlobals();
    std::string yes = globals->getLocalizeString(17, "Yes").text;
    std::string no = globals->getLocalizeString(5, "No").text;
    std::string message =
        globals->getLocalizeString(4, "Are you sure you want to exit ").text + " " + productTitle().text + "?";
    globals->alertView(this, kExitAlertTag, "", message, yes, no);
}

void MainMenu::clickedButtonAtIndex(int tag, int buttonIndex)
{
    if (tag != kExitAlertTag)
        return;
    // Index 0 is the first answer handed to alertView, "Yes". Any other index only clears the
    // flag, so the back key can ask again.
    if (buttonIndex == 0)
        exitApp();
    else
        exitAlertShown_ = false;
}

// When the replaced menu had its exit question open, this one carries it on. The flag is copied
// along with the alert, so the back key does not ask a second time.
void MainMenu::continueFrom(const MenuLayer& replaced, bool inPlace)
{
    MenuLayer::continueFrom(replaced, inPlace);
    auto* before = dynamic_cast<const MainMenu*>(&replaced);
    if (!before || !before->exitAlertShown_)
        return;
    exitAlertShown_ = true;
    takeOverAlertsOf(*before);
}

void MainMenu::playButtonDidPress(engine::Ref*)
{
    AppGlobals::sharedAppGlobals()->playSound("sound/click.mp3");
    // The page leaves to the left here, and the switch is passed along as the callback; the other
    // two buttons differ only in their target page.
    moveOutToLeftAndCall(&MainMenu::switchToPlayMenu);
}

void MainMenu::puzzlesButtonDidPress(engine::Ref*)
{
    AppGlobals::sharedAppGlobals()->playSound("sound/click.mp3");
    moveOutToLeftAndCall(&MainMenu::switchToPuzzleModeMenu);
}

void MainMenu::optionsButtonDidPress(engine::Ref*)
{
    AppGlobals::sharedAppGlobals()->playSound("sound/click.mp3");
    moveOutToLeftAndCall(&MainMenu::switchToOptionsMenu);
}
