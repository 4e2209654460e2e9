// The close of the Challenge dialog's entrance: the earned stars drop into their slots (stage 2),
// the cartoon has its moment (stage 3) and the stars glint (stage 4).

#include "engine/actions/ActionColor.h"
#include "engine/actions/ActionCompound.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionTransform.h"
#include "engine/sprites/Sprite.h"
#include "game/dialogs/PuzzleSolvedDialog.h"
#include "game/dialogs/SolvedActions.h"
#include "theme/CurrentTheme.h"
#include "ui/MenuItemImageExtended.h"

using namespace solved_actions;

namespace {

constexpr const char* kEarnedStar = "Star02.png";
constexpr const char* kGlint = "Star03.png";
constexpr float kPause = 1.0f;

engine::Point centreOf(const engine::Node* node)
{
    const engine::Size& size = node->getContentSize();
    return {size.width * 0.5f, size.height * 0.5f};
}

}  // namespace

void PuzzleSolvedDialog::dropEarnedStars()
{
    for (unsigned i = 0; i < stars_ && i < starSlots_.size(); ++i) {
        engine::Sprite* slot = starSlots_[i].get();
        engine::Sprite* star = MenuItemImageExtended::getSprite(kEarnedStar);
        if (!star)
            return;
        float index = static_cast<float>(i);
        engine::Point centre = centreOf(slot);
        star->setOpacity(0);
        star->setScale(1.5f);
        star->setPosition(centre + engine::Point(40 * index - 40, 20));
        slot->addChild(star, 1, kEarnedStarTag);
        star->runAction(engine::Sequence::create(
            {engine::DelayTime::create(0.1f * index),
             engine::Spawn::create({engine::MoveTo::create(0.1f, centre), engine::FadeIn::create(0.1f),
                                    engine::ScaleTo::create(0.1f, 1)})}));
    }
}

void PuzzleSolvedDialog::playDialogAnimateStep2()
{
    dropEarnedStars();
    switch (configuredThemeId()) {
    case 3:
    case 5:
    case 6: after(kPause, &PuzzleSolvedDialog::playDialogAnimateStep4); return;
    case 4: {
        std::vector<engine::Node*> cartoon = require(getPanel(), {kCartoonTag}, "stage 2");
        if (cartoon.empty())
            return;
        cartoon[0]->runAction(
            engine::Sequence::create({turns(0.3f, {-5, 5, 5, -5}),
                                      engine::CallFunc::create(this, &PuzzleSolvedDialog::playDialogAnimateStep3)}));
        return;
    }
    case 7: {
        std::vector<engine::Node*> nodes = require(getPanel(), {10012, 10013, 10014, 10015}, "stage 2");
        if (nodes.empty())
            return;
        nodes[0]->runAction(
            engine::Sequence::create({engine::RotateBy::create(0.3f, 9), engine::FadeOut::create(0.1f)}));
        nodes[2]->runAction(engine::RotateBy::create(0.3f, 9));
        nodes[1]->runAction(
            engine::Sequence::create({engine::RotateBy::create(0.1f, -15),
                                      engine::CallFunc::create(this, &PuzzleSolvedDialog::playDialogAnimateStep3)}));
        hideForFadeIn(nodes[3]);
        return;
    }
    case 8: {
        std::vector<engine::Node*> frog = require(getPanel(), {10013}, "stage 2");
        if (frog.empty())
            return;
        frog[0]->runAction(
            engine::Sequence::create({engine::MoveBy::create(0.3f, {0, -10}),
                                      engine::CallFunc::create(this, &PuzzleSolvedDialog::playDialogAnimateStep3)}));
        return;
    }
    default: after(kPause, &PuzzleSolvedDialog::playDialogAnimateStep3); return;
    }
}

void PuzzleSolvedDialog::playDialogAnimateStep3()
{
    int theme = configuredThemeId();
    if (theme == 7) {
        std::vector<engine::Node*> kiss = require(getPanel(), {10015}, "stage 3");
        if (kiss.empty())
            return;
        kiss[0]->runAction(
            engine::Sequence::create({engine::FadeIn::create(0.3f), engine::MoveBy::create(0.1f, {-20, -2}),
                                      engine::MoveBy::create(0.1f, {-5, 3}), engine::MoveBy::create(0.08f, {-6, -2}),
                                      engine::MoveBy::create(0.1f, {-16, -3}), engine::MoveBy::create(0.3f, {-10, 8}),
                                      engine::MoveBy::create(0.5f, {-3, -2}), engine::MoveBy::create(0.5f, {-3, 2}),
                                      engine::FadeOut::create(0.3f),
                                      engine::CallFunc::create(this, &PuzzleSolvedDialog::playDialogAnimateStep4)}));
        return;
    }
    if (theme == 8) {
        std::vector<engine::Node*> frog = require(getPanel(), {10013}, "stage 3");
        if (frog.empty())
            return;
        frog[0]->runAction(engine::Sequence::create(
            {engine::EaseOut::create(engine::MoveBy::create(0.3f, {0, 65}), 0.9f), engine::DelayTime::create(0.1f),
             engine::CallFunc::create(this, &PuzzleSolvedDialog::playDialogAnimateStep4)}));
        return;
    }
    engine::ActionInterval* moment = nullptr;
    switch (theme) {
    case 0: {
        engine::ActionInterval* action = cached("cartoonAction");
        engine::ActionInterval* idle = cached("cartoonIdle");
        if (!action || !idle)
            return;
        moment = engine::Sequence::create({action, turns(0.3f, {-5, 5, 5, -5}), idle});
        break;
    }
    case 1: moment = turns(0.45f, {-1, 1, -1, 1}); break;
    case 2: moment = engine::JumpBy::create(0.5f, {0, 0}, 5, 2); break;
    case 4: moment = engine::MoveBy::create(0.5f, {0, 50}); break;
    default: return;
    }
    std::vector<engine::Node*> cartoon = require(getPanel(), {kCartoonTag}, "stage 3");
    if (cartoon.empty())
        return;
    cartoon[0]->runAction(engine::Sequence::create(
        {moment, engine::CallFunc::create(this, &PuzzleSolvedDialog::playDialogAnimateStep4)}));
}

void PuzzleSolvedDialog::playDialogAnimateStep4()
{
    int theme = configuredThemeId();
    engine::Node* cartoon = getPanel()->getChildByTag(kCartoonTag);
    engine::Node* frog = getPanel()->getChildByTag(10013);
    for (unsigned i = 0; i < stars_ && i < starSlots_.size(); ++i) {
        engine::Sprite* slot = starSlots_[i].get();
        if (engine::Sprite* glint = MenuItemImageExtended::getSprite(kGlint)) {
            glint->setOpacity(0);
            glint->setPosition(centreOf(slot));
            slot->addChild(glint, 1, kGlintTag);
            glint->runAction(engine::Sequence::create({engine::DelayTime::create(0.15f * static_cast<float>(i)),
                                                       engine::FadeTo::create(0, 255), engine::DelayTime::create(0.1f),
                                                       engine::FadeOut::create(0.05f)}));
        }
        if (theme == 4 && cartoon)
            cartoon->runAction(engine::Sequence::create(
                {engine::DelayTime::create(0.5f), engine::RotateBy::create(0.3f, 5), cached("cartoonAction")}));
        if (theme == 8 && frog) {
            getPanel()->reorderChild(frog, 2);
            frog->runAction(
                engine::Sequence::create({engine::EaseOut::create(engine::MoveBy::create(0.2f, {0, -10}), 0.2f),
                                          engine::MoveBy::create(0.05f, {0, 1})}));
        }
    }
}
