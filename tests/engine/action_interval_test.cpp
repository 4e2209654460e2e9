/*
 * Checks timed actions by running them on nodes in fixed steps and reading the node's values along
 * the way. An action of 0.2 s takes 12 steps of 1/60 s, so 6 steps reach the middle. Expected
 * values on the way have a small tolerance, but a single action must meet its end value exactly
 * and leave the node in that same step. Tables of lambdas build the actions inside the loops, and
 * the last table holds calls that must return null and log.
 */
#include "action_fixture.h"

#include "engine/actions/ActionColor.h"
#include "engine/actions/ActionCompound.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionTransform.h"
#include "engine/actions/Animate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

using namespace engine;
using action_testing::ActionFixture;

namespace {

class TimedActionTest : public ActionFixture {};

TEST_F(TimedActionTest, EndExactlyInTheStepThatPassesTheirDuration)
{
    struct Case {
        float duration;
        float dt;
        int steps;
    };
    // The step count is the duration divided by dt, rounded up: 0.08 s is 4.8 steps of 1/60 s and
    // ends in the 5th. Over 270 steps the rounding in a float sum may add up, yet the action must
    // end neither a step early nor a step late.
    const Case cases[] = {
        {0.2f, 1 / 60.0f, 12}, {0.08f, 1 / 60.0f, 5}, {0.15f, 1 / 60.0f, 9}, {4.5f, 1 / 60.0f, 270},
        {0.0f, 1 / 60.0f, 1},  {0.3f, 0.1f, 3},       {0.25f, 0.1f, 3},
    };
    // These decimals have no exact float form, so start plus the whole distance may miss the
    // target by a rounding error; the comparison below allows none.
    const Point start(0.1f, 0.3f), target(123.4f, -56.7f);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.duration << " s at dt " << c.dt);
        node->setPosition(start);
        node->runAction(MoveTo::create(c.duration, target));
        // For duration 0 this runs no step at all, so runAction alone must not move the node.
        run(c.steps - 1, c.dt);
        EXPECT_NE(node->getPosition(), target);
        EXPECT_EQ(node->numberOfRunningActions(), 1u);
        run(1, c.dt);
        EXPECT_EQ(node->getPosition(), target) << "the last step lands exactly on the target";
        EXPECT_EQ(node->numberOfRunningActions(), 0u);
    }
}

TEST_F(TimedActionTest, EachKindGoesFromTheNodesValueAtItsStartToItsEndValue)
{
    using Values = std::vector<float>;
    struct Case {
        const char* name;
        std::function<void(Node*)> prepare;
        std::function<ActionInterval*()> make;
        std::function<Values(Node*)> read;
        Values half;  // after 0.1 of 0.2 s
        Values end;
    };
    // A jump adds its height to the straight path: one hop of 30 from y 20 is at 50 halfway, while
    // two hops have just landed there, back at 20.
    auto position = [](Node* n) { return Values{n->getPositionX(), n->getPositionY()}; };
    // ScaleBy multiplies the scale it finds: 2 by 3 ends at 6, with 4 halfway. ScaleTo heads for 2
    // on both axes, from 3 through 2.5.
    auto scale = [](Node* n) { return Values{n->getScaleX(), n->getScaleY()}; };
    // Read without folding into one turn, so the route shows. From 350 to 10 the turn is 20 up,
    // through 360, and the end is set to 10, not 370. From 725, which is 5 past two turns, it goes
    // down through 722.5 and ends at 0.
    auto rotation = [](Node* n) { return Values{n->getRotation()}; };
    auto opacity = [](Node* n) { return Values{static_cast<float>(n->getOpacity())}; };
    auto color = [](Node* n) {
        Color3B c = n->getColor();
        return Values{static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b)};
    };
    const Case cases[] = {
        {"MoveBy", [](Node* n) { n->setPosition(10, 20); }, [] { return MoveBy::create(0.2f, Point(30, -40)); },
         position, {25, 0}, {40, -20}},
        {"JumpBy one hop", [](Node* n) { n->setPosition(10, 20); },
         [] { return JumpBy::create(0.2f, Point(40, 0), 30, 1); }, position, {30, 50}, {50, 20}},
        {"JumpBy two hops", [](Node* n) { n->setPosition(10, 20); },
         [] { return JumpBy::create(0.2f, Point(40, 0), 30, 2); }, position, {30, 20}, {50, 20}},
        {"ScaleTo sets x and y", [](Node* n) { n->setScaleX(1); n->setScaleY(3); },
         [] { return ScaleTo::create(0.2f, 2); }, scale, {1.5f, 2.5f}, {2, 2}},
        {"ScaleBy", [](Node* n) { n->setScaleX(2); n->setScaleY(0.5f); },
         [] { return ScaleBy::create(0.2f, 3); }, scale, {4, 1}, {6, 1.5f}},
        {"RotateBy", [](Node* n) { n->setRotation(10); }, [] { return RotateBy::create(0.2f, 90); }, rotation,
         {55}, {100}},
        {"RotateTo turns the short way up", [](Node* n) { n->setRotation(350); },
         [] { return RotateTo::create(0.2f, 10); }, rotation, {360}, {10}},
        {"RotateTo turns the short way down", [](Node* n) { n->setRotation(170); },
         [] { return RotateTo::create(0.2f, -170); }, rotation, {180}, {-170}},
        {"RotateTo from many turns", [](Node* n) { n->setRotation(725); },
         [] { return RotateTo::create(0.2f, 0); }, rotation, {722.5f}, {0}},
        {"FadeIn", [](Node* n) { n->setOpacity(55); }, [] { return FadeIn::create(0.2f); }, opacity, {155}, {255}},
        {"FadeOut", [](Node* n) { n->setOpacity(200); }, [] { return FadeOut::create(0.2f); }, opacity, {100}, {0}},
        {"FadeTo", [](Node* n) { n->setOpacity(250); }, [] { return FadeTo::create(0.2f, 10); }, opacity, {130},
         {10}},
        {"TintTo", [](Node* n) { n->setColor(Color3B(200, 100, 0)); },
         [] { return TintTo::create(0.2f, 0, 200, 100); }, color, {100, 150, 50}, {0, 200, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new node for each case, so a scale or opacity set by one does not reach the next.
        RefPtr<Node> subject = Node::create();
        subject->onEnter();
        c.prepare(subject);
        subject->runAction(c.make());
        run(6);
        Values half = c.read(subject);
        ASSERT_EQ(half.size(), c.half.size());
        for (size_t i = 0; i < half.size(); ++i)
            EXPECT_NEAR(half[i], c.half[i], 1e-3f) << "value " << i << " halfway";
        run(6);
        EXPECT_EQ(c.read(subject), c.end);
        EXPECT_EQ(subject->numberOfRunningActions(), 0u);
    }
}

TEST_F(TimedActionTest, RelativeMovesRunningTogetherAddUp)
{
    node->setPosition(5, 5);
    node->runAction(MoveBy::create(0.2f, Point(100, 0)));
    // The hop has no distance of its own and lasts twice as long as the moves. For the results to
    // add up, a relative action must not simply write its start plus its progress, which would
    // wipe out what the others did.
    node->runAction(JumpBy::create(0.4f, Point(0, 0), 10, 1));
    node->runAction(MoveBy::create(0.2f, Point(0, 50)));
    run(12);
    EXPECT_NEAR(node->getPositionX(), 105, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 55 + 10, 1e-3f) << "the hop at its top on top of both moves";
    run(12);
    EXPECT_NEAR(node->getPositionX(), 105, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 55, 1e-3f);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(TimedActionTest, EasesReshapeProgressAndStillEndOnTheTarget)
{
    struct Case {
        const char* name;
        std::function<ActionInterval*(ActionInterval*)> ease;
        float quarter;  // x after a quarter of the time
        float half;
    };
    // Time t is 0.25, then 0.5. EaseOut raises it to 1 / rate: rate 2 gives 0.5 and 0.7071, rate
    // 0.2 the fifth power, 0.03125 at half. EaseIn raises it to the rate: 0.0625 and 0.25.
    // EaseInOut at a quarter gives 0.5 * 0.5 * 0.5 = 0.125. Times the distance of 100 these are
    // the x values.
    const Case cases[] = {
        {"EaseOut rate 2", [](ActionInterval* a) { return EaseOut::create(a, 2); }, 50, 70.7107f},
        {"EaseOut rate 0.2", [](ActionInterval* a) { return EaseOut::create(a, 0.2f); }, 0.0977f, 3.125f},
        {"EaseIn rate 2", [](ActionInterval* a) { return EaseIn::create(a, 2); }, 6.25f, 25},
        {"EaseInOut rate 2", [](ActionInterval* a) { return EaseInOut::create(a, 2); }, 12.5f, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        node->setPosition(0, 0);
        node->runAction(c.ease(MoveTo::create(0.2f, Point(100, 0))));
        run(3);
        EXPECT_NEAR(node->getPositionX(), c.quarter, 1e-3f);
        run(3);
        EXPECT_NEAR(node->getPositionX(), c.half, 1e-3f);
        run(5);
        EXPECT_EQ(node->numberOfRunningActions(), 1u);
        run(1);
        EXPECT_EQ(node->getPosition(), Point(100, 0));
        EXPECT_EQ(node->numberOfRunningActions(), 0u);
    }
}

TEST_F(TimedActionTest, FactoriesRejectBadInputWithALogLine)
{
    struct Case {
        const char* name;
        std::function<Action*()> make;
    };
    // NaN compares false with any number, so a check for duration < 0 alone would let it through.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"negative duration", [] { return MoveTo::create(-0.1f, Point()); }},
        {"duration not a number", [nan] { return DelayTime::create(nan); }},
        {"negative jumps", [] { return JumpBy::create(1, Point(), 10, -1); }},
        {"sequence of nothing", [] { return Sequence::create({nullptr, nullptr}); }},
        {"spawn of nothing", [] { return Spawn::create(std::vector<ActionInterval*>{}); }},
        {"ease without action", [] { return EaseOut::create(nullptr, 2); }},
        {"ease rate 0", [] { return EaseOut::create(DelayTime::create(1), 0); }},
        {"repeat 0 times", [] { return Repeat::create(DelayTime::create(1), 0); }},
        {"repeat forever without action", [] { return RepeatForever::create(nullptr); }},
        {"call on no object", [] { return CallFunc::create(static_cast<Node*>(nullptr), &Node::stopAllActions); }},
        {"animate without animation", [] { return Animate::create(nullptr); }},
        {"animate without frames", [] { return Animate::create(Animation::create()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each factory has to log for itself, not lean on the line of the case before.
        logLines.clear();
        EXPECT_EQ(c.make(), nullptr);
        EXPECT_FALSE(logLines.empty());
    }
}

}  // namespace
