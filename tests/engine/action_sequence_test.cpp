/*
 * Checks the timing of compound actions by running them on one node for a counted number of equal
 * time steps. Callbacks leave their name and step number in a journal, while position, opacity and
 * the count of running actions show the state between steps. The expected steps rest on a default
 * step of 1/60 s, so 0.2 s takes 12 steps.
 */
#include "action_fixture.h"

#include "engine/actions/ActionColor.h"
#include "engine/actions/ActionCompound.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionTransform.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;
using action_testing::ActionFixture;
using action_testing::Hook;

namespace {

class CompoundActionTest : public ActionFixture {
protected:
    void expectAt(Point expected)
    {
        EXPECT_NEAR(node->getPositionX(), expected.x, 1e-3f);
        EXPECT_NEAR(node->getPositionY(), expected.y, 1e-3f);
    }
};

TEST_F(CompoundActionTest, SequenceRunsInstantActionsInTheStepTheirTurnComes)
{
    Hook* atEnd = Hook::create([this] {
        journal.push_back("x=" + std::to_string(node->getPositionX()) + "@" + std::to_string(stepNumber));
    });
    // The move takes 12 steps and the delay 3, so b and c share step 12 with the end of the move,
    // and d comes in step 15. Instant actions use up no time of the step they run in.
    node->runAction(Sequence::create({call("a"), MoveTo::create(0.2f, Point(50, 0)), CallFunc::create(atEnd, &Hook::fire),
                                      call("b"), call("c"), DelayTime::create(0.05f), call("d")}));
    run(14);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    run(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a@1", "x=50.000000@12", "b@12", "c@12", "d@15"}));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(CompoundActionTest, TimeLeftOverWhenAChildEndsGoesIntoTheNextInTheSameStep)
{
    struct Case {
        const char* name;
        std::function<ActionInterval*()> make;
        std::vector<Point> afterEachStep;  // dt = 0.1 s
    };
    // In the first case step 3 reaches 0.3 s: the first move ends at 0.25 s, and the 0.05 s left
    // is half of the second, so y is 50. All three cases last 0.35 s and therefore finish within
    // step 4.
    const Case cases[] = {
        {"two moves",
         [] { return Sequence::create({MoveBy::create(0.25f, Point(100, 0)), MoveBy::create(0.1f, Point(0, 100))}); },
         {{40, 0}, {80, 0}, {100, 50}, {100, 100}}},
        {"spawn then eased move",
         [] {
             // The spawn lasts as long as its longer child, 0.25 s. The second move again gets
             // 0.05 s in step 3, and easing at rate 2 turns progress 0.5 into 0.25, hence y = 25.
             return Sequence::create({Spawn::create({MoveBy::create(0.25f, Point(100, 0)), FadeOut::create(0.05f)}),
                                      EaseIn::create(MoveBy::create(0.1f, Point(0, 100)), 2)});
         },
         {{40, 0}, {80, 0}, {100, 25}, {100, 100}}},
        {"nested sequence",
         [] {
             return Sequence::create({Sequence::create({MoveBy::create(0.15f, Point(100, 0)), MoveBy::create(0.1f, Point(0, 100))}),
                                      MoveBy::create(0.1f, Point(-100, 0))});
         },
         {{66.6667f, 0}, {100, 50}, {50, 100}, {0, 100}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // MoveBy is relative, so a case must not begin where the last one left the node.
        node->setPosition(0, 0);
        node->runAction(c.make());
        for (size_t i = 0; i < c.afterEachStep.size(); ++i) {
            SCOPED_TRACE(::testing::Message() << "step " << i + 1);
            run(1, 0.1f);
            expectAt(c.afterEachStep[i]);
        }
        EXPECT_EQ(node->numberOfRunningActions(), 0u);
    }
}

TEST_F(CompoundActionTest, SpawnEndsEachChildAtItsOwnDurationAndItselfAtTheLongest)
{
    node->setOpacity(255);
    node->runAction(Spawn::create({MoveTo::create(0.1f, Point(60, 0)), FadeTo::create(0.2f, 0), call("now")}));
    run(1);
    EXPECT_EQ(journal, std::vector<std::string>{"now@1"});
    // After 6 steps, or 0.1 s, the move is complete and the fade half done. The fade alone then
    // keeps the spawn running until step 12.
    run(5);
    EXPECT_EQ(node->getPosition(), Point(60, 0));
    EXPECT_NEAR(node->getOpacity(), 128, 1);
    run(5);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    run(1);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(CompoundActionTest, RepeatForeverCarriesOverflowIntoTheNextRunAndMovesOnFromWhereItStopped)
{
    node->setPosition(0, 0);
    node->runAction(RepeatForever::create(Sequence::create({call("run"), MoveBy::create(0.25f, Point(100, 0))})));
    run(2, 0.1f);
    expectAt({80, 0});
    // 0.3 s is one run of 0.25 s and a fifth of the next, so x is 100 + 20. Dropping the surplus
    // would leave the node at 100.
    run(1, 0.1f);
    expectAt({120, 0});
    EXPECT_EQ(journal, (std::vector<std::string>{"run@1", "run@3"}));
    run(2, 0.1f);
    expectAt({200, 0});
    EXPECT_EQ(journal.size(), 3u) << "the third run starts in the step where the second ends";
    run(95, 0.1f);
    expectAt({4000, 0});
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
}

TEST_F(CompoundActionTest, RepeatForeverKeepsAFourAndAHalfSecondCycleExactOverManyCycles)
{
    // The hint arrow: back to the centre and transparent, fade in, slide, wait, fade out, wait.
    int restarts = 0;
    Hook* reposition = Hook::create([this, &restarts] {
        ++restarts;
        node->setOpacity(0);
        node->setPosition(25, 25);
    });
    node->runAction(RepeatForever::create(
        Sequence::create({CallFunc::create(reposition, &Hook::fire), FadeIn::create(1), MoveBy::create(1, Point(20, 0)),
                          DelayTime::create(0.5f), FadeOut::create(1), DelayTime::create(1)})));
    run(60);
    EXPECT_EQ(node->getOpacity(), 255);
    expectAt({25, 25});
    run(60);
    EXPECT_EQ(node->getPosition(), Point(45, 25));
    // 60 + 60 + 149 makes 269 steps, one short of the 270 that 4.5 s take.
    run(149);
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(node->getOpacity(), 0);
    run(1);
    EXPECT_EQ(restarts, 2) << "the second cycle starts in step 270";
    EXPECT_EQ(node->getPosition(), Point(25, 25));
    // Ends at step 5399, the last one of cycle 20. Rounding errors that added up over the cycles
    // would move the restart away from step 5400.
    run(270 * 19 - 1);
    EXPECT_EQ(restarts, 20);
    run(1);
    EXPECT_EQ(restarts, 21) << "cycle 21 starts in step 5400, not a step early or late";
}

TEST_F(CompoundActionTest, RepeatRunsItsActionTheGivenNumberOfTimes)
{
    node->runAction(Repeat::create(Sequence::create({call("run"), DelayTime::create(0.1f)}), 3));
    // Three runs of 6 steps make 18. Step 18 ends the third run and must not start a fourth, which
    // would add a journal entry.
    run(17);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    run(1);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_EQ(journal, (std::vector<std::string>{"run@1", "run@6", "run@12"})) << "each run starts in the step where the last ends";
}

}  // namespace
