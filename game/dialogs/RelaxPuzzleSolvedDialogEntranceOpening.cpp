// The opening of the Relax dialog's entrance: stage 1, by theme.

#include "engine/actions/ActionColor.h"
#include "engine/actions/ActionCompound.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionTransform.h"
#include "engine/sprites/Sprite.h"
#include "game/ThemeChoices.h"
#include "game/dialogs/RelaxPuzzleSolvedDialog.h"
#include "game/dialogs/SolvedActions.h"

#include <array>

using namespace solved_actions;
using namespace relax_tags;

namespace {

// The scale from which the bubble and the clouds grow to 1.
constexpr float kStartScale = 0.1f;

// Theme 9's bubbles: when each starts rising; the first eight rise in two steps and vanish.
constexpr std::array<float, 8> kBubbleWaits = {0.6f, 1.4f, 1.4f, 1.4f, 1.7f, 1.7f, 2.0f, 2.0f};
// The wait of the bubbles from the ninth on, which have no entry in kBubbleWaits. They rise once
// and stay visible.
constexpr float kLateBubbleWait = 2.4f;

}  // namespace

// Picks one opening, and each opening reaches stage 2 through a CallFunc in the sequence of a
// single node, so the stage starts once. None starts nothing. Each opening looks up its nodes
// before changing them, so a missing node leaves the dialog as it was and the later stages do not
// follow.
void RelaxPuzzleSolvedDialog::playDialogAnimateStep1()
{
    switch (configuredThemeChoices().relaxOpening) {
    case RelaxOpening::None: return;
    case RelaxOpening::BubbleGrowing: enterWithBubbleGrowing(false); return;
    case RelaxOpening::BubbleFadingAndGrowing: enterWithBubbleGrowing(true); return;
    case RelaxOpening::ClosingEyes: enterWithClosingEyes(); return;
    case RelaxOpening::BubblesFadingIn: enterWithBubblesFadingIn(); return;
    case RelaxOpening::CloudsAndSlide: enterWithCloudsAndSlide(); return;
    case RelaxOpening::SpinningRecord: enterWithSpinningRecord(); return;
    case RelaxOpening::SwingingNotes: enterWithSwingingNotes(); return;
    case RelaxOpening::RisingBubbles: enterWithRisingBubbles(); return;
    case RelaxOpening::Reveal: enterWithReveal(); return;
    }
}

void RelaxPuzzleSolvedDialog::enterWithBubbleGrowing(bool fading)
{
    std::vector<engine::Node*> bubble = require(getPanel(), {kBubble}, "stage 1");
    if (bubble.empty())
        return;
    bubble[0]->setScale(kStartScale);
    if (fading)
        bubble[0]->setOpacity(0);
    // Both variants last 0.2 s, so stage 2 begins at the same moment with or without the fade.
    engine::ActionInterval* grow = fading ? fadeInGrowing(0.2f, 0.2f, 1) : engine::ScaleTo::create(0.2f, 1);
    bubble[0]->runAction(engine::Sequence::create(
        {grow, engine::CallFunc::create(this, &RelaxPuzzleSolvedDialog::playDialogAnimateStep2)}));
}

void RelaxPuzzleSolvedDialog::enterWithClosingEyes()
{
    std::vector<engine::Node*> second = require(getPanel(), {kSecond}, "stage 1");
    if (second.empty())
        return;
    // The flash is started before the eye animation is looked up, so it runs even when closeEye is
    // not cached. In that case the entrance goes no further.
    flashText(0.3f);
    engine::ActionInterval* closeEye = cached("closeEye");
    if (!closeEye)
        return;
    // The eyes wait 0.3 s, the same delay the flash was given, then play the animation twice
    // before stage 2.
    second[0]->runAction(
        engine::Sequence::create({engine::DelayTime::create(0.3f), engine::Repeat::create(closeEye, 2),
                                  engine::CallFunc::create(this, &RelaxPuzzleSolvedDialog::playDialogAnimateStep2)}));
}

void RelaxPuzzleSolvedDialog::enterWithBubblesFadingIn()
{
    std::vector<engine::Node*> nodes =
        require(getPanel(),
                {kBubble, kFirstSmallBubble, kFirstSmallBubble + 1, kFirstSmallBubble + 2, kFirstSmallBubble + 3,
                 kFirstSmallBubble + 4, kFirstSmallBubble + 5},
                "stage 1");
    if (nodes.empty())
        return;
    // One wait for each tag above, in the same order, so the two lists must keep the same length.
    // After the large bubble and the first small one, the small ones follow in pairs.
    constexpr std::array<float, 7> waits = {0, 0.035f, 0.035f, 0.105f, 0.105f, 0.175f, 0.175f};
    for (size_t i = 0; i < nodes.size(); ++i) {
        hideForFadeIn(nodes[i]);
        nodes[i]->setScale(0.2f);
        // Only the last node carries the callback, otherwise stage 2 would start seven times. It
        // fires when that node's fade ends, at 0.175 + 0.35 = 0.525 s, while its growth runs on
        // until 0.625 s.
        bool last = i + 1 == nodes.size();
        engine::ActionInterval* fade = engine::Sequence::create(
            {engine::FadeIn::create(0.35f),
             last ? engine::CallFunc::create(this, &RelaxPuzzleSolvedDialog::playDialogAnimateStep2) : nullptr});
        nodes[i]->runAction(engine::Sequence::create(
            {engine::DelayTime::create(waits[i]), engine::Spawn::create({fade, engine::ScaleTo::create(0.45f, 1)})}));
    }
}

void RelaxPuzzleSolvedDialog::enterWithCloudsAndSlide()
{
    std::vector<engine::Node*> nodes = require(getPanel(), {kCartoon, kBubble, kFirstCloud, kFirstCloud + 1, kFirstCloud + 2}, "stage 1");
    if (nodes.empty())
        return;
    for (engine::Node* node : nodes)
        hideForFadeIn(node);
    // The moves are relative, so the themed place is where the cartoon starts, not where it rests:
    // it ends 45 units to the left and 9 above. Stage 2 follows at 0.4 + 0.4 + 0.1 = 0.9 s.
    nodes[0]->runAction(
        engine::Sequence::create({fadeInMovingBy(0.3f, 0.4f, {-20, 11}), engine::MoveBy::create(0.4f, {-25, -2}),
                                  engine::DelayTime::create(0.1f),
                                  engine::CallFunc::create(this, &RelaxPuzzleSolvedDialog::playDialogAnimateStep2)}));
    nodes[1]->runAction(fadeInMovingBy(0.4f, 0.76f, {0, 32}));
    // Index 2 is the first cloud. The cartoon and the bubble before it keep their scale.
    for (size_t i = 2; i < nodes.size(); ++i)
        nodes[i]->setScale(kStartScale);
    nodes[2]->runAction(fadeInGrowing(0.3f, 0.6f, 1));
    nodes[3]->runAction(engine::Sequence::create({engine::DelayTime::create(0.01f), fadeInGrowing(0.3f, 0.6f, 1)}));
    // The third cloud waits until the first has finished growing at 0.6 s, and is full size at 0.9
    // s, just as stage 2 starts.
    nodes[4]->runAction(engine::Sequence::create({engine::DelayTime::create(0.6f), fadeInGrowing(0.2f, 0.3f, 1)}));
}

// Runs two chains side by side: the turn of kThird starts stage 2 at 0.4 s, and the bubble's fade
// starts stage 3 at 0.8 s. It therefore suits a second stage that does not call stage 3 itself,
// such as RecordArm; with the others stage 3 would run twice.
void RelaxPuzzleSolvedDialog::enterWithSpinningRecord()
{
    std::vector<engine::Node*> bubble = require(getPanel(), {kBubble}, "stage 1");
    std::vector<engine::Node*> scene = require(getScene(), {kThird, kDisk, kFirstRecordNote, kSecondRecordNote}, "stage 1");
    // Both lookups are checked before anything moves, so the bubble never fades in without the
    // record or the other way round.
    if (bubble.empty() || scene.empty())
        return;
    bubble[0]->setOpacity(0);
    bubble[0]->runAction(
        engine::Sequence::create({engine::FadeIn::create(0.8f),
                                  engine::CallFunc::create(this, &RelaxPuzzleSolvedDialog::playDialogAnimateStep3)}));
    scene[0]->runAction(
        engine::Sequence::create({engine::RotateBy::create(0.4f, 23),
                                  engine::CallFunc::create(this, &RelaxPuzzleSolvedDialog::playDialogAnimateStep2)}));
    scene[1]->runAction(forever(engine::RotateBy::create(0.3f, 52)));
    // The two angles cancel out, so the endless repeat swings the note instead of turning it
    // further each time. The second note swings the opposite way.
    scene[2]->runAction(forever(turns(0.8f, {60, -60})));
    scene[3]->runAction(forever(turns(0.8f, {-60, 60})));
}

void RelaxPuzzleSolvedDialog::enterWithSwingingNotes()
{
    std::vector<int> tags;
    for (int i = 0; i < kNoteCount; ++i)
        tags.push_back(kFirstNote + i);
    // The fixed indices below rely on this order and on kNoteCount being 9: notes at 0 to 8, then
    // the cartoon at 9 and its four companions at 10 to 13.
    tags.insert(tags.end(), {kCartoon, kSecond, kThird, kFourthCartoon, kFifthCartoon});
    std::vector<engine::Node*> nodes = require(getPanel(), tags, "stage 1");
    if (nodes.empty())
        return;
    for (size_t i = 0; i < 9; ++i)
        nodes[i]->runAction(forever(turns(0.6f, {-55, 55})));
    engine::Node* cartoon = nodes[9];
    hideForFadeIn(cartoon);
    cartoon->setScale(0.3f);
    // Stage 2 follows at 0.8 + 0.4 = 1.2 s. By then the companions have settled too, the slowest
    // of them at 1.1 s.
    cartoon->runAction(engine::Sequence::create(
        {engine::Spawn::create(
             {engine::FadeIn::create(0.8f), engine::EaseOut::create(engine::ScaleTo::create(0.8f, 1), 0.25f)}),
         engine::DelayTime::create(0.4f),
         engine::CallFunc::create(this, &RelaxPuzzleSolvedDialog::playDialogAnimateStep2)}));
    // These two end at 1.15, not at 1. The Shrink choice of stage 3 is what brings them back to
    // normal size.
    for (engine::Node* friendNode : {nodes[10], nodes[11]}) {
        hideForFadeIn(friendNode);
        friendNode->setScale(1);
        friendNode->runAction(engine::Sequence::create(
            {engine::DelayTime::create(0.3f),
             engine::Spawn::create({engine::FadeIn::create(0.1f),
                                    engine::EaseOut::create(engine::ScaleTo::create(0.2f, 1.15f), 0.95f)})}));
    }
    for (auto [node, turned] : {std::pair{nodes[12], 45.0f}, std::pair{nodes[13], -35.0f}}) {
        engine::Point place = node->getPosition();
        hideForFadeIn(node);
        node->setScale(1);
        node->setRotation(turned);
        // The inner wait of 0.2 s lets the node finish growing before it straightens from its
        // starting tilt. The whole motion is over at 0.3 + 0.2 + 0.6 = 1.1 s.
        node->runAction(engine::Sequence::create(
            {engine::DelayTime::create(0.3f),
             engine::Spawn::create(
                 {engine::FadeIn::create(0.15f), engine::ScaleTo::create(0.2f, 1.15f),
                  engine::MoveTo::create(0.2f, place),
                  engine::Sequence::create({engine::DelayTime::create(0.2f), engine::RotateTo::create(0.6f, 0)})})}));
    }
}

void RelaxPuzzleSolvedDialog::enterWithRisingBubbles()
{
    // The three figures come first, so the bubbles begin at index 3, which the loop at the end
    // relies on.
    std::vector<int> tags = {kCartoon, kSecond, kThird};
    for (int i = 0; i < kRisingBubbleCount; ++i)
        tags.push_back(kFirstRisingBubble + i);
    std::vector<engine::Node*> nodes = require(getPanel(), tags, "stage 1");
    if (nodes.empty())
        return;
    engine::Node* cartoon = nodes[0];
    engine::Point place = cartoon->getPosition();
    // The themed place was saved the line before, because the cartoon now jumps to the height of
    // the panel's top edge, half its own width in from the left.
    cartoon->setPosition(cartoon->getContentSize().width * 0.5f, getPanel()->getContentSize().height);
    hideForFadeIn(cartoon);
    // The cartoon overshoots its place by 10 to the left and 8 up, then settles in 0.3 s. The
    // callback sits between the two moves, so stage 2 starts at 0.6 s while the cartoon is still
    // settling.
    cartoon->runAction(
        engine::Sequence::create({fadeInMovingTo(0.5f, 0.6f, place + engine::Point(-10, 8)),
                                  engine::CallFunc::create(this, &RelaxPuzzleSolvedDialog::playDialogAnimateStep2),
                                  engine::MoveTo::create(0.3f, place)}));
    engine::Node* second = nodes[1];
    engine::Point secondPlace = second->getPosition();
    second->setPosition(secondPlace + engine::Point(30, 30));
    hideForFadeIn(second);
    // Comes in from 30 units right and above, stops 5 short on both axes, then closes the rest. It
    // is at its place after 0.6 + 0.6 + 0.2 = 1.4 s.
    second->runAction(engine::Sequence::create({engine::DelayTime::create(0.6f),
                                                fadeInMovingTo(0.4f, 0.6f, secondPlace + engine::Point(5, 5)),
                                                engine::MoveTo::create(0.2f, secondPlace)}));
    engine::Node* third = nodes[2];
    engine::Point thirdPlace = third->getPosition();
    third->setPosition(thirdPlace + engine::Point(20, 10));
    hideForFadeIn(third);
    third->runAction(
        engine::Sequence::create({engine::DelayTime::create(0.8f), fadeInMovingTo(0.3f, 0.5f, thirdPlace)}));
    for (size_t i = 3; i < nodes.size(); ++i) {
        size_t bubble = i - 3;
        hideForFadeIn(nodes[i]);
        // The wait table has only eight entries, so this test also keeps the lookup below inside
        // it.
        bool early = bubble < kBubbleWaits.size();
        // Both kinds climb 30 units in 2.1 s. The early ones do it as 20 in 1.2 s and 10 in 0.9 s,
        // and fade out at the start of the second step: the first bubble waits 0.6 s and is
        // invisible by 2.0 s.
        engine::ActionInterval* rise =
            early ? engine::Sequence::create(
                        {fadeInMovingBy(0.2f, 1.2f, {0, 20}),
                         engine::Spawn::create({engine::MoveBy::create(0.9f, {0, 10}), engine::FadeOut::create(0.2f)})})
                  : fadeInMovingBy(0.2f, 2.1f, {0, 30});
        nodes[i]->runAction(engine::Sequence::create(
            {engine::DelayTime::create(early ? kBubbleWaits[bubble] : kLateBubbleWait), rise}));
    }
}

void RelaxPuzzleSolvedDialog::enterWithReveal()
{
    std::vector<engine::Node*> nodes =
        require(getPanel(), {kCartoon, kFirstMini, kFirstMini + 1, kFirstMini + 2, kFirstMini + 3, kFirstMini + 4, kBubbleClipping},
                "stage 1");
    // The bubble is a child of the clipping node, not of the panel. When the first lookup failed
    // there is no such node, and require answers a null parent with an empty list.
    std::vector<engine::Node*> bubble = require(nodes.empty() ? nullptr : nodes[6], {kBubble}, "stage 1");
    if (nodes.empty() || bubble.empty())
        return;
    // The cartoon and the first three minis dip by 2 units once and are back after 1.6 s; only the
    // last two minis bob without end.
    for (size_t i = 0; i < 4; ++i)
        nodes[i]->runAction(bob(-2, 0.8f));
    nodes[1]->runAction(forever(engine::Sequence::create(
        {engine::DelayTime::create(0.5f),
         frames({"dialog_result_relax_02.png", "dialog_result_relax_02-1.png", "dialog_result_relax_02.png"}, 0.2f)})));
    nodes[4]->runAction(forever(engine::Sequence::create(
        {engine::DelayTime::create(0.6f),
         frames({"dialog_result_relax_05.png", "dialog_result_relax_05-1.png", "dialog_result_relax_05.png"}, 0.2f)})));
    // Runs beside the frame loop above: one changes the picture and the other the position, so
    // they do not disturb each other.
    nodes[4]->runAction(forever(bob(3, 1.2f)));
    nodes[5]->runAction(forever(engine::Sequence::create(
        {engine::DelayTime::create(0.5f),
         frames({"dialog_result_relax_06.png", "dialog_result_relax_06-1.png", "dialog_result_relax_06.png"}, 0.2f)})));
    // The wait is inside the loop, so a round takes 2.7 s against 2.4 s for the mini before it,
    // and the two drift out of step.
    nodes[5]->runAction(forever(engine::Sequence::create({engine::DelayTime::create(0.3f), bob(3, 1.2f)})));
    nodes[3]->setRotation(-65);
    // The window rises by the bubble's height while the bubble inside it sinks by as much, so the
    // bubble stays where the theme put it and is uncovered from the bottom up.
    engine::Node* clipping = nodes[6];
    // The content size ignores scaling, so it is multiplied by the vertical scale: 200 units at a
    // scale of 0.5 give a shift of 100.
    float height = bubble[0]->getContentSize().height * bubble[0]->getScaleY();
    clipping->setPosition(clipping->getPosition() - engine::Point(0, height));
    clipping->runAction(engine::MoveBy::create(2.2f, {0, height}));
    bubble[0]->setPosition(bubble[0]->getPosition() + engine::Point(0, height));
    bubble[0]->setOpacity(0);
    // The move must last the same 2.2 s as the window's, or the bubble would drift from its place
    // during the reveal. The fade is shorter and ends after 0.5 s.
    bubble[0]->runAction(fadeInMovingBy(0.5f, 2.2f, {0, -height}));
    // Turns the mini from -65 to -80 degrees. Stage 2 starts at 0.4 s, long before the bubble is
    // fully uncovered.
    nodes[3]->runAction(
        engine::Sequence::create({engine::RotateBy::create(0.4f, -15),
                                  engine::CallFunc::create(this, &RelaxPuzzleSolvedDialog::playDialogAnimateStep2)}));
}
