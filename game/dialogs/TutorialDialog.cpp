/*
 * Runs a paged modal panel as a chain of timed steps: entering the scene slides the panel in, a
 * pause later taps are taken, each tap advances the page counter, and passing the last page starts
 * a slide out whose final callback removes the dialog. The steps hang on action sequences run by
 * the panel, so stopping its actions also cancels the callback that would come next. Two flags
 * gate the input: one opens the taps, the other marks a departure that cannot be undone. A
 * subclass calls init, setMessages and initDialog in that order before the dialog is added to a
 * parent.
 */
#include "game/dialogs/TutorialDialog.h"

#include "app/AppGlobals.h"
#include "engine/actions/ActionCompound.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionTransform.h"
#include "engine/director/Director.h"
#include "engine/sprites/Sprite.h"
#include "engine/touch/Touch.h"
#include "game/Game.h"
#include "game/dialogs/DialogParts.h"
#include "host/HostBridge.h"
#include "ui/StrokeLabelTTF.h"
#include "theme/CurrentTheme.h"

#include <algorithm>

namespace {

constexpr const char* kFont = "Helvetica-Bold";
// That face has no Japanese letters; Japanese pages take the Japanese caption face.
constexpr const char* kJapaneseFont = "mplus-1c-bold.ttf";
constexpr float kMessageSize = 10;
constexpr float kTapSize = 11;
// The text box is the panel less these margins.
constexpr float kBoxMarginX = 35;
constexpr float kBoxMarginY = 30;

}  // namespace

TutorialDialog::~TutorialDialog() = default;

bool TutorialDialog::init()
{
    if (!Layer::init())
        return false;
    setContentSize(designSize_);
    setTouchMode(engine::TouchMode::OneByOne);
    setTouchPriority(dialog_parts::kModalTouchPriority);
    setTouchEnabled(true);
    page_ = 1;
    pageCount_ = 0;
    tapEnabled_ = false;
    return true;
}

// Has to run before initDialog, which copies the first message into the label; calling init
// afterwards would reset the page count to 0.
void TutorialDialog::setMessages(std::vector<std::string> messages)
{
    messages_ = std::move(messages);
    pageCount_ = static_cast<int>(messages_.size());
}

void TutorialDialog::initDialog()
{
    addChild(dialog_parts::createDimmingLayer(kPage));

    engine::Sprite* panel = dialog_parts::picture("dialog_tutorial.png");
    panel->setPosition(designSize_.width * 0.5f, designSize_.height * 0.5f);
    addChild(panel, 0, kPanelTag);
    styleNode(panel, kPage, "dlg");
    // Read after styling, so that the slides return to the theme's position and not to the centre
    // set above.
    restingPosition_ = panel->getPosition();

    const engine::Size& size = panel->getContentSize();
    // A panel smaller than the margins gives a box of size 0, not a negative one; a 300 by 200
    // panel gives 265 by 170.
    engine::Size box(std::max(0.0f, size.width - kBoxMarginX), std::max(0.0f, size.height - kBoxMarginY));
    engine::Point middle(size.width * 0.5f, size.height * 0.5f);

    AppGlobals* globals = AppGlobals::sharedAppGlobals();
    const char* font = globals->getCurrentLanguage() == kLanguageJapanese ? kJapaneseFont : kFont;
    // Both labels share one box and one centre; the text starts at its top and the tap line sits
    // at its bottom. With no messages the label starts empty.
    StrokeLabelTTF* message = StrokeLabelTTF::create(messages_.empty() ? std::string() : messages_.front(), font,
                                                     kMessageSize, box, engine::TextAlignment::Left,
                                                     engine::VerticalTextAlignment::Top);
    message->setPosition(middle);
    panel->addChild(message, 0, kMessageTag);
    styleNode(message, kPage, "message");

    localizedString tapText = globals->getLocalizeString(44, "Tap to continue");
    StrokeLabelTTF* tap = StrokeLabelTTF::create(tapText.text, font, kTapSize, box, engine::TextAlignment::Center,
                                                 engine::VerticalTextAlignment::Bottom);
    tap->setPosition(middle);
    tap->setVisible(false);
    panel->addChild(tap, 0, kTapTag);
    styleNode(tap, kPage, "tap");
}

// Null when the child is missing or is of another type, so callers test the result; the two label
// getters build on this one.
engine::Sprite* TutorialDialog::getPanel() const
{
    return dynamic_cast<engine::Sprite*>(getChildByTag(kPanelTag));
}

StrokeLabelTTF* TutorialDialog::getMessageLabel() const
{
    engine::Sprite* panel = getPanel();
    return panel ? dynamic_cast<StrokeLabelTTF*>(panel->getChildByTag(kMessageTag)) : nullptr;
}

StrokeLabelTTF* TutorialDialog::getTapLabel() const
{
    engine::Sprite* panel = getPanel();
    return panel ? dynamic_cast<StrokeLabelTTF*>(panel->getChildByTag(kTapTag)) : nullptr;
}

engine::Point TutorialDialog::outsidePosition(bool top) const
{
    engine::Sprite* panel = getPanel();
    float height = panel ? panel->getContentSize().height : 0;
    // Half the window plus a whole panel height, measured from the middle of the design area. With
    // a design height of 480, a window of 560 and a panel of 200, this is 480, giving y 720 for
    // the top and -240 for the bottom.
    float away = engine::Director::shared()->getWinSize().height * 0.5f + height;
    float centre = designSize_.height * 0.5f;
    return {restingPosition_.x, top ? centre + away : centre - away};
}

void TutorialDialog::onEnter()
{
    Layer::onEnter();
    if (slidesAtBottom())
        moveInFromBottom();
    else
        moveInFromTop();
}

void TutorialDialog::moveInFromTop() { slideIn(true); }
void TutorialDialog::moveInFromBottom() { slideIn(false); }
void TutorialDialog::moveOutToTop() { slideOut(true); }
void TutorialDialog::moveOutToBottom() { slideOut(false); }

void TutorialDialog::slideIn(bool top)
{
    engine::Sprite* panel = getPanel();
    if (!panel)
        return;
    panel->stopAllActions();
    panel->setPosition(outsidePosition(top));
    // Taps open about 1.2 seconds after entering: 0.2 for the move and 1 for the pause.
    panel->runAction(engine::Sequence::create({engine::MoveTo::create(kSlideDuration, restingPosition_),
                                               engine::DelayTime::create(kArrivalPause),
                                               engine::CallFunc::create(this, &TutorialDialog::enableTapToContinue)}));
}

void TutorialDialog::slideOut(bool top)
{
    engine::Sprite* panel = getPanel();
    // Without a panel there is nothing to run the closing callback, so the dialog is dismissed at
    // once; otherwise it would stay and keep claiming touches.
    if (!panel) {
        dismissDialog();
        return;
    }
    // The back key can arrive while the panel is still sliding in; this ends that move and drops
    // its pending enableTapToContinue.
    panel->stopAllActions();
    panel->runAction(engine::Sequence::create({engine::MoveTo::create(kSlideDuration, outsidePosition(top)),
                                               engine::CallFunc::create(this, &TutorialDialog::dismissDialog)}));
}

void TutorialDialog::enableTapToContinue()
{
    // A call that comes after the departure began must not open the taps again.
    if (leaving_)
        return;
    if (StrokeLabelTTF* tap = getTapLabel())
        tap->setVisible(true);
    tapEnabled_ = true;
}

void TutorialDialog::touchEnded(engine::Touch* touch)
{
    if (!tapEnabled_ || leaving_ || !touch)
        return;
    engine::Point at = touch->getLocation();
    engine::Size window = engine::Director::shared()->getWinSize();
    if (!(at.x > 0 && at.x < window.width && at.y > 0 && at.y < window.height))
        return;
    // Pages count from 1. With two messages the first tap shows messages_[1] and the second makes
    // page_ 3, which dismisses; with no messages the first tap dismisses.
    ++page_;
    if (page_ > pageCount_) {
        dismissButtonDidPress(this);
        return;
    }
    if (StrokeLabelTTF* message = getMessageLabel())
        message->setString(messages_[static_cast<size_t>(page_ - 1)]);
}

void TutorialDialog::keyBackClicked()
{
    dismissButtonDidPress(this);
}

void TutorialDialog::dismissButtonDidPress(engine::Ref*)
{
    if (leaving_)
        return;
    // Set before the slide starts and not cleared again, so a second key press or tap during the
    // slide cannot start another one.
    leaving_ = true;
    tapEnabled_ = false;
    if (slidesAtBottom())
        moveOutToBottom();
    else
        moveOutToTop();
}

void TutorialDialog::dismissDialog()
{
    // Holds the dialog alive through its own removal, which may release the last other reference.
    // The game is looked up first, while the dialog is still attached.
    engine::RefPtr<TutorialDialog> keep(this);
    Game* game = dialog_parts::gameOf(this);
    removeFromParentAndCleanup(true);
    if (game)
        game->puzzleReady(true);
}
