// The opening of the Challenge dialog's entrance: stage 1 by theme and the text stage, up to the
// moment the stars drop (stage 2).

#include "engine/actions/ActionColor.h"
#include "engine/actions/ActionCompound.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionTransform.h"
#include "engine/sprites/Sprite.h"
#include "game/ThemeChoices.h"
#include "game/dialogs/PuzzleSolvedDialog.h"
#include "game/dialogs/SolvedActions.h"

#include <array>

using namespace solved_actions;
using namespace challenge_tags;

namespace {

// The wait from starting the text's flash to dropping the stars, shared by the plain flash
// opening, the blizzard and the text stage. The opening in which the hand and the cartoon rise
// does not use it: there stage 2 follows the end of the cartoon's rise.
constexpr float kToStage2 = 0.5f;
// The flash as theme 5's hand comes up.
constexpr float kHandFlash = 1.55f;

// Theme 9's bubbles: when each starts rising; the first eight rise in two steps and vanish.
constexpr std::array<float, 8> kBubbleWaits = {0, 0.8f, 0.8f, 0.8f, 1.1f, 1.1f, 1.95f, 1.95f};
// The wait of the bubbles from index 8 on, past the end of the table above; these rise in a single
// step and stay visible.
constexpr float kLateBubbleWait = 2.35f;

}  // namespace

// Picks the theme's opening and returns at once, so each opening must find its own way to stage 2.
// The fading decorations go through FirstStep and SecondStep, the clouds through FirstStep and the
// text stage, the turning hand, the swinging pictures and the figures through the text stage, and
// the blizzard and the plain flash set a timer. An opening that returns early for a lacking node
// ends the entrance there.
void PuzzleSolvedDialog::playDialogAnimateStep1()
{
    const ThemeChoices& choices = configuredThemeChoices();
    switch (choices.opening) {
    case ChallengeOpening::DecorationsFadingIn: enterWithDecorationsFadingIn(); return;
    case ChallengeOpening::CloudsAndPictures: enterWithCloudsAndPictures(); return;
    case ChallengeOpening::TurningHand: enterWithTurningHand(); return;
    case ChallengeOpening::SwingingPictures: enterWithSwingingPictures(); return;
    case ChallengeOpening::FiguresFromAbove: enterWithFiguresFromAbove(); return;
    case ChallengeOpening::Blizzard: enterWithBlizzard(); return;
    case ChallengeOpening::Flash:
        // The theme's own flash value wins; without one the rank decides through starDelay.
        flashText(choices.openingFlash.value_or(starDelay()));
        after(kToStage2, &PuzzleSolvedDialog::playDialogAnimateStep2);
        return;
    }
}

// Fades in four decorations with consecutive tags, then goes on to the hand through
// playDialogAnimateCB_FirstStep.
void PuzzleSolvedDialog::enterWithDecorationsFadingIn()
{
    std::vector<engine::Node*> decorations = require(getPanel(), {kFirstDecoration, kFirstDecoration + 1, kFirstDecoration + 2, kFirstDecoration + 3}, "stage 1");
    if (decorations.empty())
        return;
    constexpr std::array<float, 4> waits = {0, 0, 0.28f, 0.28f};
    for (size_t i = 0; i < decorations.size(); ++i) {
        decorations[i]->setOpacity(0);
        // The callback hangs on the last decoration, which must therefore keep the longest wait:
        // 0.28 + 0.3 = 0.58 s, when the other three are fully in too. A longer wait for an earlier
        // one would let the hand start before it is visible.
        bool last = i + 1 == decorations.size();
        decorations[i]->runAction(engine::Sequence::create(
            {engine::DelayTime::create(waits[i]), engine::FadeIn::create(0.3f),
             last ? engine::CallFunc::create(this, &PuzzleSolvedDialog::playDialogAnimateCB_FirstStep) : nullptr}));
    }
}

void PuzzleSolvedDialog::enterWithCloudsAndPictures()
{
    std::vector<engine::Node*> pictures = require(getPanel(), {kCartoon, kSecondCartoon, kThirdCartoon}, "stage 1");
    if (pictures.empty())
        return;
    // The last picture has the longest fade, so its callback at 0.26 s finds all three in. Keep
    // that order when changing these times.
    constexpr std::array<float, 3> fades = {0.2f, 0.25f, 0.26f};
    for (size_t i = 0; i < pictures.size(); ++i) {
        pictures[i]->setOpacity(0);
        bool last = i + 1 == pictures.size();
        pictures[i]->runAction(engine::Sequence::create(
            {engine::FadeIn::create(fades[i]),
             last ? engine::CallFunc::create(this, &PuzzleSolvedDialog::playDialogAnimateCB_FirstStep) : nullptr}));
    }
}

void PuzzleSolvedDialog::enterWithTurningHand()
{
    std::vector<engine::Node*> hand = require(getPanel(), {kTurningHand}, "stage 1");
    if (hand.empty())
        return;
    // The 15 degrees stay in place during the text stage. In a theme whose stage 2 is HeadsTurn,
    // the same hand is turned by -15 there, which brings it back.
    hand[0]->runAction(
        engine::Sequence::create({engine::RotateBy::create(0.3f, 15),
                                  engine::CallFunc::create(this, &PuzzleSolvedDialog::playDialogTextAnimate)}));
}

void PuzzleSolvedDialog::enterWithSwingingPictures()
{
    std::vector<engine::Node*> nodes = require(getPanel(), {kCartoon, kSecondCartoon, kFrog}, "stage 1");
    if (nodes.empty())
        return;
    for (engine::Node* swinging : {nodes[0], nodes[1]}) {
        // Starting at 15, the turns of -30 and 30 swing the picture to -15 and back to 15. As they
        // add up to zero, the endless loop does not drift.
        swinging->setRotation(15);
        swinging->runAction(forever(turns(0.6f, {-30, 30})));
    }
    // The frog alone carries the callback, since the swinging pictures never finish. It rises by
    // 10 and rests, so the text stage starts after 0.3 + 0.2 = 0.5 s; the FrogDips stage later
    // takes the 10 back.
    nodes[2]->runAction(
        engine::Sequence::create({engine::MoveBy::create(0.3f, {0, 10}), engine::DelayTime::create(0.2f),
                                  engine::CallFunc::create(this, &PuzzleSolvedDialog::playDialogTextAnimate)}));
}

void PuzzleSolvedDialog::enterWithFiguresFromAbove()
{
    std::vector<engine::Node*> nodes = require(getPanel(), {kCartoon, kSecondCartoon, kLeftFigure, kRightFigure}, "stage 1");
    if (nodes.empty())
        return;
    // The two figures come up from below their places, one from each side; each starts the text stage.
    for (auto [figure, side] : {std::pair{nodes[0], 10.0f}, std::pair{nodes[1], -10.0f}}) {
        // The place from the layout is read before the figure is shifted by 10 sideways and 10
        // down, as it is the target of the move back.
        engine::Point place = figure->getPosition();
        figure->setPosition(place + engine::Point(side, -10));
        figure->setOpacity(0);
        figure->runAction(
            engine::Sequence::create({fadeInMovingTo(0.4f, 0.8f, place), engine::DelayTime::create(0.4f),
                                      engine::CallFunc::create(this, &PuzzleSolvedDialog::playDialogTextAnimate)}));
    }
    engine::Node* left = nodes[2];
    // The place is kept for the closing MoveTo. The figure starts 40 above it, sinks by 30 while
    // fading in, and MoveTo covers the remaining 10, ending exactly on the layout's position.
    engine::Point leftPlace = left->getPosition();
    left->setPosition(leftPlace + engine::Point(0, 40));
    left->setOpacity(0);
    left->runAction(engine::Sequence::create({engine::DelayTime::create(0.4f), fadeInMovingBy(0.3f, 0.5f, {0, -30}),
                                              engine::MoveTo::create(0.3f, leftPlace)}));
    engine::Node* right = nodes[3];
    // Same pattern as the left figure with other numbers: 23 up, 17 down, and 6 left for MoveTo.
    // Floating is started by the callback after MoveTo, so that the endless bob does not work on
    // the position while the arrival is still setting it.
    engine::Point rightPlace = right->getPosition();
    right->setPosition(rightPlace + engine::Point(0, 23));
    hideForFadeIn(right);
    right->runAction(engine::Sequence::create({engine::DelayTime::create(1.0f), fadeInMovingBy(0.3f, 0.6f, {0, -17}),
                                               engine::MoveTo::create(0.3f, rightPlace),
                                               engine::CallFunc::create(this, &PuzzleSolvedDialog::playFloating)}));
}

// Sets ten nodes moving at once. The order of the tags in the list matters, because the code below
// addresses the nodes by index: 0 to 5 are the pictures and the hand, 6 to 9 the blizzard.
void PuzzleSolvedDialog::enterWithBlizzard()
{
    std::vector<engine::Node*> nodes =
        require(getPanel(),
                {kCartoon, kSecondCartoon, kHand, kThirdCartoon, kFourthCartoon, kFifthCartoon, kFirstBlizzard,
                 kFirstBlizzard + 1, kFirstBlizzard + 2, kFirstBlizzard + 3},
                "stage 1");
    if (nodes.empty())
        return;
    // The text and the timer for stage 2 run beside the pictures and not after them: several of
    // the pictures loop without end, so a callback behind them would never be reached. The loops
    // are not stopped here and go on through the later stages.
    flashText(starDelay());
    after(kToStage2, &PuzzleSolvedDialog::playDialogAnimateStep2);
    // The turns of each of these three nodes add up to zero (3 - 5 + 2, and -3 + 5 - 2), so they
    // end at the angle they started from.
    nodes[0]->runAction(turns(1.0f, {3, -5, 2}));
    nodes[1]->runAction(turns(1.0f, {-3, 5, -2}));
    nodes[2]->runAction(turns(1.0f, {-3, 5, -2}));
    nodes[3]->runAction(forever(engine::Sequence::create(
        {engine::DelayTime::create(0.5f),
         frames({"dialog_result_03.png", "dialog_result_03-1.png", "dialog_result_03.png"}, 0.2f)})));
    // Builds a new animation at each call, because the sequence below needs three blinks and a
    // running action keeps its own progress.
    auto blink = [] {
        return frames({"dialog_result_04.png", "dialog_result_04-1.png", "dialog_result_04.png"}, 0.2f);
    };
    nodes[4]->runAction(
        forever(engine::Sequence::create({engine::DelayTime::create(0.2f), blink(), engine::DelayTime::create(0.5f),
                                          blink(), engine::DelayTime::create(0.5f), blink()})));
    // A second endless action on the same node. It can run beside the blinking because one changes
    // the picture and the other the position.
    nodes[4]->runAction(forever(bob(3, 1.0f)));
    nodes[5]->runAction(forever(engine::Sequence::create(
        {engine::DelayTime::create(0.6f),
         frames({"dialog_result_05.png", "dialog_result_05-1.png", "dialog_result_05.png"}, 0.2f)})));
    nodes[5]->runAction(forever(bob(-3, 1.0f)));
    for (size_t i = 6; i < nodes.size(); ++i) {
        // The first and the fourth turn clockwise, the two between them the other way. At 180
        // degrees in 3 s a full turn takes 6 s.
        bool clockwise = nodes[i]->getTag() == kFirstBlizzard || nodes[i]->getTag() == kFirstBlizzard + 3;
        nodes[i]->runAction(forever(engine::RotateBy::create(3.0f, clockwise ? 180.0f : -180.0f)));
    }
}

// The shared second part of two openings, told apart by the theme's choice. The clouds lead on to
// the text stage; the hand flashes the text itself and skips that stage.
void PuzzleSolvedDialog::playDialogAnimateCB_FirstStep()
{
    if (configuredThemeChoices().opening == ChallengeOpening::CloudsAndPictures) {
        std::vector<engine::Node*> nodes = require(
            getPanel(),
            {kCartoon, kSecondCartoon, kThirdCartoon, kFirstCloud, kFirstCloud + 1, kFirstCloud + 2, kFirstCloud + 3},
            "the clouds");
        if (nodes.empty())
            return;
        nodes[0]->runAction(forever(bob(10, 1.4f)));
        nodes[1]->runAction(forever(bob(5, 1.1f)));
        nodes[2]->runAction(forever(bob(-10, 1.4f)));
        // The clouds start almost together, the last two at the same moment. The last one carries
        // the callback, so the text stage starts after 0.07 + 0.2 + 0.3 = 0.57 s.
        constexpr std::array<float, 4> waits = {0, 0.035f, 0.07f, 0.07f};
        for (size_t i = 0; i < waits.size(); ++i) {
            // The clouds follow the three pictures in the list of tags, hence the offset of 3.
            engine::Node* cloud = nodes[3 + i];
            // At a twentieth of its size the cloud first fades in as a small dot, and grows to
            // full size afterwards.
            cloud->setScale(0.05f);
            cloud->setOpacity(0);
            bool last = i + 1 == waits.size();
            cloud->runAction(engine::Sequence::create(
                {engine::DelayTime::create(waits[i]), engine::FadeIn::create(0.2f), engine::ScaleTo::create(0.3f, 1),
                 last ? engine::CallFunc::create(this, &PuzzleSolvedDialog::playDialogTextAnimate) : nullptr}));
        }
        return;
    }
    std::vector<engine::Node*> hand = require(getPanel(), {kHand}, "the hand");
    if (hand.empty())
        return;
    flashText(kHandFlash);
    // Raises the hand above the panel's children of a lower order before it becomes visible.
    getPanel()->reorderChild(hand[0], 1);
    hand[0]->setOpacity(0);
    // The jump by 165, which takes no time, and the first 6 upwards happen while the hand is still
    // transparent. It then fades in and settles by 6, ending 165 above its layout position after
    // 0.45 s.
    hand[0]->runAction(engine::Sequence::create(
        {engine::MoveBy::create(0, {0, 165}), engine::MoveBy::create(0.15f, {0, 6}), engine::FadeIn::create(0.15f),
         engine::MoveBy::create(0.15f, {0, -6}),
         engine::CallFunc::create(this, &PuzzleSolvedDialog::playDialogAnimateCB_SecondStep)}));
}

void PuzzleSolvedDialog::playDialogAnimateCB_SecondStep()
{
    std::vector<engine::Node*> cartoon = require(getPanel(), {kCartoon}, "the cartoon's rise");
    if (cartoon.empty())
        return;
    // The cartoon overshoots and settles: 120 up, 6 back, so it ends 114 above its layout
    // position. Stage 2 starts from here after 0.53 s, without the timer that the text stage uses.
    cartoon[0]->runAction(
        engine::Sequence::create({engine::MoveBy::create(0.33f, {0, 120}), engine::MoveBy::create(0.2f, {0, -6}),
                                  engine::CallFunc::create(this, &PuzzleSolvedDialog::playDialogAnimateStep2)}));
}

void PuzzleSolvedDialog::playFloating()
{
    // No later stage waits for the floating, so a lacking figure costs just this movement.
    std::vector<engine::Node*> right = require(getPanel(), {kRightFigure}, "floating");
    if (!right.empty())
        right[0]->runAction(forever(bob(5, 0.6f)));
}

// Flashes the text and sets the timer for stage 2. In a theme with bubbles they are looked up
// first, and if a node is lacking the method returns before the flash, which also ends the
// entrance.
void PuzzleSolvedDialog::playDialogTextAnimate()
{
    const ThemeChoices& choices = configuredThemeChoices();
    if (choices.textStageBubbles) {
        std::vector<int> tags = {kLeftFigure};
        // Tags are added in rising order because riseBubbles picks a bubble's wait by its position
        // in the list.
        for (int i = 0; i < kBubbleCount; ++i)
            tags.push_back(kFirstBubble + i);
        std::vector<engine::Node*> nodes = require(getPanel(), tags, "the text stage");
        if (nodes.empty())
            return;
        nodes[0]->runAction(forever(bob(4, 0.5f)));
        // Node 0 is the left figure, so the bubbles begin at the second entry.
        riseBubbles({nodes.begin() + 1, nodes.end()});
    }
    flashText(choices.textFlash.value_or(starDelay()));
    after(kToStage2, &PuzzleSolvedDialog::playDialogAnimateStep2);
}

void PuzzleSolvedDialog::riseBubbles(const std::vector<engine::Node*>& bubbles)
{
    for (size_t i = 0; i < bubbles.size(); ++i) {
        engine::Node* bubble = bubbles[i];
        hideForFadeIn(bubble);
        // The bubble at index 5 waits 1.1 s and takes the two-step rise; the one at index 8 is
        // past the table and waits 2.35 s. The check also keeps the index inside kBubbleWaits.
        bool early = i < kBubbleWaits.size();
        float wait = early ? kBubbleWaits[i] : kLateBubbleWait;
        // Both kinds rise by 30 in all. An early bubble does it as 20 while appearing and 10 while
        // vanishing; its fade ends after 0.2 s, so the rest of that 0.9 s move is not seen. A late
        // bubble rises in one go and is left visible.
        engine::ActionInterval* rise =
            early ? engine::Sequence::create(
                        {fadeInMovingBy(0.2f, 1.2f, {0, 20}),
                         engine::Spawn::create({engine::MoveBy::create(0.9f, {0, 10}), engine::FadeOut::create(0.2f)})})
                  : fadeInMovingBy(0.2f, 2.1f, {0, 30});
        bubble->runAction(engine::Sequence::create({engine::DelayTime::create(wait), rise}));
    }
}
