// The close of the Challenge dialog's entrance: the earned stars drop into their slots (stage 2),
// the cartoon has its moment (stage 3) and the stars glint (stage 4).

#include "engine/actions/ActionColor.h"
#include "engine/actions/ActionCompound.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionTransform.h"
#include "engine/sprites/Sprite.h"
#include "game/ThemeChoices.h"
#include "game/dialogs/PuzzleSolvedDialog.h"
#include "game/dialogs/SolvedActions.h"
#include "ui/MenuItemImageExtended.h"

using namespace solved_actions;
using namespace challenge_tags;

namespace {

constexpr const char* kEarnedStar = "Star02.png";
constexpr const char* kGlint = "Star03.png";
// Used by the two variants of stage 2 that move no picture of their own: one goes on to the
// cartoon's moment, the other straight to the glint.
constexpr float kPause = 1.0f;

// The centre in the node's own coordinates, which is what a child added to that node needs: a slot
// of 60 by 50 gives (30, 25).
engine::Point centreOf(const engine::Node* node)
{
    const engine::Size& size = node->getContentSize();
    return {size.width * 0.5f, size.height * 0.5f};
}

}  // namespace

void PuzzleSolvedDialog::dropEarnedStars()
{
    // Bounded by the rank and by the slots that were built, so a rank above the number of slots
    // stays in range.
    for (unsigned i = 0; i < stars_ && i < starSlots_.size(); ++i) {
        engine::Sprite* slot = starSlots_[i].get();
        // Without the picture no further star is added, but the caller still runs the rest of
        // stage 2.
        engine::Sprite* star = MenuItemImageExtended::getSprite(kEarnedStar);
        if (!star)
            return;
        float index = static_cast<float>(i);
        engine::Point centre = centreOf(slot);
        star->setOpacity(0);
        star->setScale(1.5f);
        // The stars come from different sides: the first starts 40 to the left, the second
        // straight above, the third 40 to the right, all 20 higher than the centre. They start
        // transparent and at one and a half times their size.
        star->setPosition(centre + engine::Point(40 * index - 40, 20));
        slot->addChild(star, 1, kEarnedStarTag);
        // A star waits 0.1 s longer than the one before it and then moves, fades in and shrinks
        // together within 0.1 s, so three stars land at 0.1, 0.2 and 0.3 s.
        star->runAction(engine::Sequence::create(
            {engine::DelayTime::create(0.1f * index),
             engine::Spawn::create({engine::MoveTo::create(0.1f, centre), engine::FadeIn::create(0.1f),
                                    engine::ScaleTo::create(0.1f, 1)})}));
    }
}

// The stars drop first in all themes, and the theme's choice then decides what leads on.
// PauseThenGlint skips stage 3; the other variants go there by a timer or by a callback. When a
// variant lacks a node, the stars have already dropped but the entrance ends.
void PuzzleSolvedDialog::playDialogAnimateStep2()
{
    dropEarnedStars();
    switch (configuredThemeChoices().starsStage) {
    case ChallengeStarsStage::PauseThenGlint: after(kPause, &PuzzleSolvedDialog::playDialogAnimateStep4); return;
    case ChallengeStarsStage::CartoonTurns: {
        std::vector<engine::Node*> cartoon = require(getPanel(), {kCartoon}, "stage 2");
        if (cartoon.empty())
            return;
        // The turns add up to zero, so the cartoon is back at its old angle when stage 3 begins.
        cartoon[0]->runAction(
            engine::Sequence::create({turns(0.3f, {-5, 5, 5, -5}),
                                      engine::CallFunc::create(this, &PuzzleSolvedDialog::playDialogAnimateStep3)}));
        return;
    }
    case ChallengeStarsStage::HeadsTurn: {
        std::vector<engine::Node*> nodes = require(getPanel(), {kSecondHead, kTurningHand, kFirstHead, kKiss}, "stage 2");
        if (nodes.empty())
            return;
        // Both heads turn by the same 9 degrees in the same time, so they stay aligned while the
        // second one goes on to fade out and leaves the first showing.
        nodes[0]->runAction(
            engine::Sequence::create({engine::RotateBy::create(0.3f, 9), engine::FadeOut::create(0.1f)}));
        nodes[2]->runAction(engine::RotateBy::create(0.3f, 9));
        // The hand carries the callback and needs just 0.1 s, so stage 3 begins while the heads
        // are still turning.
        nodes[1]->runAction(
            engine::Sequence::create({engine::RotateBy::create(0.1f, -15),
                                      engine::CallFunc::create(this, &PuzzleSolvedDialog::playDialogAnimateStep3)}));
        // Must happen before stage 3, whose kiss begins with a fade-in and so has to start out
        // hidden.
        hideForFadeIn(nodes[3]);
        return;
    }
    case ChallengeStarsStage::FrogDips: {
        std::vector<engine::Node*> frog = require(getPanel(), {kFrog}, "stage 2");
        if (frog.empty())
            return;
        frog[0]->runAction(
            engine::Sequence::create({engine::MoveBy::create(0.3f, {0, -10}),
                                      engine::CallFunc::create(this, &PuzzleSolvedDialog::playDialogAnimateStep3)}));
        return;
    }
    case ChallengeStarsStage::PauseThenMoment: after(kPause, &PuzzleSolvedDialog::playDialogAnimateStep3); return;
    }
}

// The kiss and the frog act on nodes of their own and are handled first. The remaining moments
// build an action for the cartoon, which is run at the end with stage 4 behind it.
void PuzzleSolvedDialog::playDialogAnimateStep3()
{
    ChallengeMoment moment = configuredThemeChoices().moment;
    if (moment == ChallengeMoment::Kiss) {
        std::vector<engine::Node*> kiss = require(getPanel(), {kKiss}, "stage 3");
        if (kiss.empty())
            return;
        // The kiss appears, drifts 63 to the left and 4 up over seven small moves, and fades out.
        // Stage 4 follows after 2.28 s in all.
        kiss[0]->runAction(
            engine::Sequence::create({engine::FadeIn::create(0.3f), engine::MoveBy::create(0.1f, {-20, -2}),
                                      engine::MoveBy::create(0.1f, {-5, 3}), engine::MoveBy::create(0.08f, {-6, -2}),
                                      engine::MoveBy::create(0.1f, {-16, -3}), engine::MoveBy::create(0.3f, {-10, 8}),
                                      engine::MoveBy::create(0.5f, {-3, -2}), engine::MoveBy::create(0.5f, {-3, 2}),
                                      engine::FadeOut::create(0.3f),
                                      engine::CallFunc::create(this, &PuzzleSolvedDialog::playDialogAnimateStep4)}));
        return;
    }
    if (moment == ChallengeMoment::FrogLeaps) {
        std::vector<engine::Node*> frog = require(getPanel(), {kFrog}, "stage 3");
        if (frog.empty())
            return;
        // The frog stays 65 higher at the end of this leap; the way down belongs to the glint
        // variant FrogLands in stage 4.
        frog[0]->runAction(engine::Sequence::create(
            {engine::EaseOut::create(engine::MoveBy::create(0.3f, {0, 65}), 0.9f), engine::DelayTime::create(0.1f),
             engine::CallFunc::create(this, &PuzzleSolvedDialog::playDialogAnimateStep4)}));
        return;
    }
    engine::ActionInterval* action = nullptr;
    switch (moment) {
    case ChallengeMoment::CartoonActs: {
        // Both animations are fetched before anything is built, since the sequence needs the two
        // of them. If either is lacking, the entrance stops without the glint.
        engine::ActionInterval* acting = cached("cartoonAction");
        engine::ActionInterval* idle = cached("cartoonIdle");
        if (!acting || !idle)
            return;
        action = engine::Sequence::create({acting, turns(0.3f, {-5, 5, 5, -5}), idle});
        break;
    }
    case ChallengeMoment::CartoonRocks: action = turns(0.45f, {-1, 1, -1, 1}); break;
    // A jump with no displacement, two hops of height 5, so the cartoon lands where it stood.
    case ChallengeMoment::CartoonJumps: action = engine::JumpBy::create(0.5f, {0, 0}, 5, 2); break;
    case ChallengeMoment::CartoonRises: action = engine::MoveBy::create(0.5f, {0, 50}); break;
    // None ends the entrance here, without stage 4. Kiss and FrogLeaps have returned above and
    // cannot arrive; they are listed so that the switch names each moment.
    case ChallengeMoment::None:
    case ChallengeMoment::Kiss:
    case ChallengeMoment::FrogLeaps: return;
    }
    std::vector<engine::Node*> cartoon = require(getPanel(), {kCartoon}, "stage 3");
    if (cartoon.empty())
        return;
    cartoon[0]->runAction(engine::Sequence::create(
        {action, engine::CallFunc::create(this, &PuzzleSolvedDialog::playDialogAnimateStep4)}));
}

// The last stage: nothing is called after it.
void PuzzleSolvedDialog::playDialogAnimateStep4()
{
    ChallengeGlint glint = configuredThemeChoices().glint;
    // Looked up directly and not through require, because most glints need neither node. A lacking
    // one is tested for below and does not hold up the stars.
    engine::Node* cartoon = getPanel()->getChildByTag(kCartoon);
    engine::Node* frog = getPanel()->getChildByTag(kFrog);
    for (unsigned i = 0; i < stars_ && i < starSlots_.size(); ++i) {
        engine::Sprite* slot = starSlots_[i].get();
        // A lacking picture skips the glint of this slot, and the loop goes on.
        if (engine::Sprite* star = MenuItemImageExtended::getSprite(kGlint)) {
            star->setOpacity(0);
            star->setPosition(centreOf(slot));
            slot->addChild(star, 1, kGlintTag);
            // The glint becomes opaque at once, holds for 0.1 s and fades in 0.05 s. As the waits
            // are 0, 0.15 and 0.3 s, one glint ends just as the next begins.
            star->runAction(engine::Sequence::create({engine::DelayTime::create(0.15f * static_cast<float>(i)),
                                                       engine::FadeTo::create(0, 255), engine::DelayTime::create(0.1f),
                                                       engine::FadeOut::create(0.05f)}));
        }
        if (glint == ChallengeGlint::CartoonTurns && cartoon)
            cartoon->runAction(engine::Sequence::create(
                {engine::DelayTime::create(0.5f), engine::RotateBy::create(0.3f, 5), cached("cartoonAction")}));
        if (glint == ChallengeGlint::FrogLands && frog) {
            getPanel()->reorderChild(frog, 2);
            frog->runAction(
                engine::Sequence::create({engine::EaseOut::create(engine::MoveBy::create(0.2f, {0, -10}), 0.2f),
                                          engine::MoveBy::create(0.05f, {0, 1})}));
        }
    }
}
