// The close of the Relax dialog's entrance: stages 2 to 5.

#include "engine/actions/ActionColor.h"
#include "engine/actions/ActionCompound.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionTransform.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "game/ThemeChoices.h"
#include "game/dialogs/RelaxPuzzleSolvedDialog.h"
#include "game/dialogs/SolvedActions.h"

using namespace solved_actions;
using namespace relax_tags;

namespace {

// The delay passed to flashText when the flash is the third stage; a flash as the second stage
// takes its delay from the theme choices instead.
constexpr float kQuickFlash = 0.3f;
// How far theme 1's companions come from.
constexpr float kArrivalDistance = 150;

}  // namespace

// Reached from the opening through a CallFunc. Popping bubbles and the flash both lead on to stage
// 3, while the record arm goes straight to stage 4, so a theme with the arm gets stage 3 only if
// its opening starts it separately, as enterWithSpinningRecord does.
void RelaxPuzzleSolvedDialog::playDialogAnimateStep2()
{
    const ThemeChoices& choices = configuredThemeChoices();
    switch (choices.relaxSecondStage) {
    case RelaxSecondStage::PopBubbles: popBubbles(); return;
    case RelaxSecondStage::RecordArm: {
        // Here the node is a child of the scene, while popBubbles looks for the same tag in the
        // panel. The tag alone does not tell which parent holds it.
        std::vector<engine::Node*> second = require(getScene(), {kSecond}, "stage 2");
        if (second.empty())
            return;
        second[0]->runAction(engine::Sequence::create(
            {engine::RotateBy::create(0.4f, 12),
             engine::CallFunc::create(this, &RelaxPuzzleSolvedDialog::playDialogAnimateStep4)}));
        return;
    }
    // Stage 3 starts in the same call and does not wait for the flash to finish.
    case RelaxSecondStage::Flash:
        flashText(choices.relaxFlash);
        playDialogAnimateStep3();
        return;
    }
}

// The order of the tags is the order in which the bubbles pop, and kSecond has to stay last
// because it is animated apart from them through nodes.back(). If one node is missing, none of
// them is touched and the entrance ends here.
void RelaxPuzzleSolvedDialog::popBubbles()
{
    std::vector<engine::Node*> nodes = require(getPanel(),
                {kBubble, kFirstSmallBubble + 3, kFirstSmallBubble + 4, kFirstSmallBubble + 2, kFirstSmallBubble + 6,
                 kFirstSmallBubble + 1, kFirstSmallBubble, kFirstSmallBubble + 5, kFirstSmallBubble + 8,
                 kFirstSmallBubble + 7, kSecond},
                "stage 2");
    if (nodes.empty())
        return;
    // The bound leaves out the last node. The ten bubbles start 0.035 s apart and take 0.3 s each,
    // so the tenth starts at 0.315 s and is done at 0.615 s.
    for (size_t k = 0; k + 1 < nodes.size(); ++k) {
        hideForFadeIn(nodes[k]);
        nodes[k]->setScale(0.1f);
        // Each bubble overshoots to 1.8 times its size in 0.2 s and falls back to 1 in 0.1 s,
        // which together fill the 0.3 s of the fade.
        nodes[k]->runAction(engine::Sequence::create(
            {engine::DelayTime::create(0.035f * static_cast<float>(k)),
             engine::Spawn::create(
                 {engine::FadeIn::create(0.3f), engine::Sequence::create({engine::ScaleTo::create(0.2f, 1.8f),
                                                                          engine::ScaleTo::create(0.1f, 1)})})}));
    }
    // The turn begins at 0.55 s, while the last bubble is still settling, and stage 3 follows at
    // 0.85 s.
    nodes.back()->runAction(
        engine::Sequence::create({engine::DelayTime::create(0.55f), engine::RotateBy::create(0.3f, 5),
                                  engine::CallFunc::create(this, &RelaxPuzzleSolvedDialog::playDialogAnimateStep3)}));
}

// Only CartoonArrives carries on to stage 4. Every other choice ends the entrance here, either at
// once or when its own motion is over.
void RelaxPuzzleSolvedDialog::playDialogAnimateStep3()
{
    switch (configuredThemeChoices().relaxThirdStage) {
    case RelaxThirdStage::None: return;
    case RelaxThirdStage::CartoonJumps: {
        std::vector<engine::Node*> cartoon = require(getPanel(), {kCartoon}, "stage 3");
        // The jump has no offset, so after a pause of one second the cartoon hops twice, 5 units
        // high, and lands where it stood.
        if (!cartoon.empty())
            cartoon[0]->runAction(engine::Sequence::create(
                {engine::DelayTime::create(1.0f), engine::JumpBy::create(0.5f, {0, 0}, 5, 2)}));
        return;
    }
    case RelaxThirdStage::CartoonArrives: {
        std::vector<engine::Node*> cartoon = require(getPanel(), {kCartoon}, "stage 3");
        if (cartoon.empty())
            return;
        // The resting place is read before the node is shifted, because MoveTo needs it as the
        // target. A cartoon resting at (100, 200) starts at (250, 150) and slides back in 0.3 s.
        engine::Point place = cartoon[0]->getPosition();
        cartoon[0]->setPosition(place + engine::Point(kArrivalDistance, -50));
        cartoon[0]->setVisible(true);
        cartoon[0]->runAction(engine::Sequence::create(
            {engine::MoveTo::create(0.3f, place),
             engine::CallFunc::create(this, &RelaxPuzzleSolvedDialog::playDialogAnimateStep4)}));
        return;
    }
    case RelaxThirdStage::Blink: {
        std::vector<engine::Node*> second = require(getPanel(), {kSecond}, "stage 3");
        if (!second.empty())
            second[0]->runAction(engine::Sequence::create({engine::DelayTime::create(0.2f), cached("blinkEye")}));
        return;
    }
    case RelaxThirdStage::CartoonFadesIn: {
        std::vector<engine::Node*> cartoon = require(getPanel(), {kCartoon}, "stage 3");
        if (cartoon.empty())
            return;
        hideForFadeIn(cartoon[0]);
        cartoon[0]->runAction(engine::FadeIn::create(0.3f));
        return;
    }
    case RelaxThirdStage::Flash: flashText(kQuickFlash); return;
    case RelaxThirdStage::Shrink: {
        // These are the four nodes that enterWithSwingingNotes leaves enlarged at 1.15. The scale
        // is set to 1 outright, not multiplied, so they end at 1 whatever size they had.
        std::vector<engine::Node*> nodes = require(getPanel(), {kSecond, kThird, kFourthCartoon, kFifthCartoon}, "stage 3");
        for (engine::Node* node : nodes)
            node->runAction(engine::EaseOut::create(engine::ScaleTo::create(0.26f, 1), 0.9f));
        return;
    }
    case RelaxThirdStage::MiniTurns: {
        std::vector<engine::Node*> mini = require(getPanel(), {kTurningMini}, "stage 3");
        if (!mini.empty())
            mini[0]->runAction(engine::RotateBy::create(1.0f, 80));
        return;
    }
    }
}

// Comes after the record arm of stage 2 or the arriving cartoon of stage 3. A changed picture ends
// the entrance; otherwise the node drops in and stage 5 follows.
void RelaxPuzzleSolvedDialog::playDialogAnimateStep4()
{
    std::vector<engine::Node*> second = require(getScene(), {kSecond}, "stage 4");
    if (second.empty())
        return;
    if (configuredThemeChoices().relaxFourthStage == RelaxFourthStage::PictureChanges) {
        engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
        // require hands out plain nodes, and only a sprite can change its frame. When the node is
        // no sprite or the frame is not loaded, the old picture simply stays, with no log line.
        auto* sprite = dynamic_cast<engine::Sprite*>(second[0]);
        if (sprite && frames.hasSpriteFrame("dialog_result_relax07.png"))
            sprite->setDisplayFrame(frames.spriteFrameByName("dialog_result_relax07.png"));
        return;
    }
    // The node starts 150 units above its resting place and drops back onto it, so the place has
    // to be read before the shift.
    engine::Point place = second[0]->getPosition();
    second[0]->setPosition(place + engine::Point(0, kArrivalDistance));
    second[0]->setVisible(true);
    second[0]->runAction(
        engine::Sequence::create({engine::MoveTo::create(0.3f, place),
                                  engine::CallFunc::create(this, &RelaxPuzzleSolvedDialog::playDialogAnimateStep5)}));
}

// The last stage: nothing is called after it.
void RelaxPuzzleSolvedDialog::playDialogAnimateStep5()
{
    std::vector<engine::Node*> bubble = require(getPanel(), {kBubble}, "stage 5");
    if (bubble.empty())
        return;
    // The squeeze is measured from the current scale, so a themed size survives it: a bubble at
    // 0.8 shrinks to 0.76 and returns to 0.8.
    float scale = bubble[0]->getScale();
    bubble[0]->runAction(
        engine::Sequence::create({engine::ScaleTo::create(0.2f, scale * 0.95f), engine::ScaleTo::create(0.2f, scale)}));
}
