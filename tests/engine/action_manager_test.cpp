/*
 * Drives the action manager step by step and checks the rules by which it finds, orders, pauses,
 * stops and releases actions. Callbacks play a large part: a Hook runs a test's lambda in the
 * middle of a step, and the lambda stops actions, removes its node or adds new ones while the
 * manager is going through them. Lifetimes are read from destruction counters and a retain count,
 * and the autorelease pool is drained first because it still holds freshly made objects.
 */
#include "action_fixture.h"

#include "engine/actions/ActionColor.h"
#include "engine/actions/ActionCompound.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionTransform.h"
#include "engine/base/AutoreleasePool.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;
using action_testing::ActionFixture;
using action_testing::CountedNode;
using action_testing::Hook;

namespace {

class ActionManagerTest : public ActionFixture {};

TEST_F(ActionManagerTest, TagsFindAndStopTheRunningActionWithThatTag)
{
    Action* snap = MoveBy::create(0.08f, Point(10, 0));
    snap->setTag(65537);
    Action* fade = FadeOut::create(0.2f);
    fade->setTag(65538);
    node->runAction(snap);
    node->runAction(fade);
    RefPtr<Node> other = Node::create();
    EXPECT_EQ(node->getActionByTag(65537), snap);
    EXPECT_EQ(node->getActionByTag(65538), fade);
    EXPECT_EQ(other->getActionByTag(65537), nullptr);
    EXPECT_EQ(node->getActionByTag(65539), nullptr);

    node->stopActionByTag(65537);
    EXPECT_EQ(node->getActionByTag(65537), nullptr);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    run(6);
    EXPECT_EQ(node->getPosition(), Point(0, 0)) << "the stopped move never ran";
    EXPECT_LT(node->getOpacity(), 255) << "the other one runs on";
    run(6);
    EXPECT_EQ(node->getActionByTag(65538), nullptr) << "a finished action is no longer found";
}

TEST_F(ActionManagerTest, ActionsRunByTargetThenInTheOrderTheyWereAdded)
{
    RefPtr<Node> second = Node::create();
    second->onEnter();
    // Added to the first node, the second and the first again, yet both actions of the first node
    // run before the other's.
    node->runAction(call("first a"));
    second->runAction(call("second a"));
    node->runAction(call("first b"));
    run(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"first a@1", "first b@1", "second a@1"}));
}

// A sequence on the node whose callback does something to the running actions, followed in
// the same sequence by a note and on the node by a second action added after the sequence.
TEST_F(ActionManagerTest, CallbacksMayRemoveActionsDuringAStep)
{
    struct Case {
        const char* name;
        std::function<void(Node* node, Action* sequence, Action* second)> callback;
        bool sequenceGoesOn;
        bool secondGoesOn;
    };
    const Case cases[] = {
        {"stop all of its own target", [](Node* n, Action*, Action*) { n->stopAllActions(); }, false, false},
        {"stop its own sequence by tag", [](Node* n, Action*, Action*) { n->stopActionByTag(7); }, false, true},
        {"stop its own sequence", [](Node* n, Action* seq, Action*) { n->stopAction(seq); }, false, true},
        {"stop the action after it", [](Node* n, Action*, Action* second) { n->stopAction(second); }, true, false},
        {"clean the node up", [](Node* n, Action*, Action*) { n->cleanup(); }, false, false},
        {"remove every action of every node",
         [](Node*, Action*, Action*) { Director::shared()->getActionManager()->removeAllActions(); }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        RefPtr<Node> subject = Node::create();
        subject->onEnter();
        // These references keep both actions alive after the manager drops them, so that target
        // and retain count can still be read.
        RefPtr<Action> sequence;
        RefPtr<Action> second = MoveBy::create(1, Point(0, 60));
        // The lambda captures by reference and runs in step 6, so it sees the sequence that is
        // assigned after it.
        Hook* hook = Hook::create([&] { c.callback(subject, sequence, second); });
        // The move lasts 6 steps, and the callback and the note follow within the sixth, so x
        // reaches 10 in all cases.
        sequence = Sequence::create({MoveBy::create(0.1f, Point(10, 0)), CallFunc::create(hook, &Hook::fire), call("after")});
        sequence->setTag(7);
        subject->runAction(sequence);
        subject->runAction(second);
        run(6);
        EXPECT_EQ(!journal.empty(), c.sequenceGoesOn);
        EXPECT_FLOAT_EQ(subject->getPositionX(), 10);
        // The second action moves 60 in 1 s, so 1 a step. Its turn comes after the sequence;
        // removed in step 6 before that turn, it has run 5 times.
        EXPECT_FLOAT_EQ(subject->getPositionY(), c.secondGoesOn ? 6 : 5)
            << "a removed action does not run in the step of its removal";
        run(1);
        EXPECT_FLOAT_EQ(subject->getPositionY(), c.secondGoesOn ? 7 : 5);
        EXPECT_EQ(subject->numberOfRunningActions(), c.secondGoesOn ? 1u : 0u);
        if (!c.secondGoesOn) {
            EXPECT_EQ(second->getTarget(), nullptr) << "a removed action is stopped";
            // The pool may still hold the action; once drained, the reference left is the test's
            // own.
            AutoreleasePool::shared().drain();
            EXPECT_EQ(second->retainCount(), 1u) << "and released by the manager";
        }
        // Ends the second action of the cases that kept it, so it does not run on into the next
        // case.
        subject->stopAllActions();
    }
}

TEST_F(ActionManagerTest, ANodeRemovedByItsOwnCallbackLivesUntilTheStepEnds)
{
    int destroyed = 0;
    RefPtr<Node> parent = Node::create();
    parent->onEnter();
    Node* child = CountedNode::create(&destroyed);
    parent->addChild(child);
    // Leaves the child to its parent and, later, its running actions, so removal from the parent
    // could destroy it.
    AutoreleasePool::shared().drain();
    Hook* leave = Hook::create([&] {
        child->removeFromParent();
        EXPECT_EQ(destroyed, 0) << "the step still holds the node";
        child->setPosition(1, 1);
    });
    // The callback comes in step 3. It takes the node out of its parent while the manager is still
    // at this very sequence, with Place and a second action to come.
    child->runAction(Sequence::create({DelayTime::create(0.05f), CallFunc::create(leave, &Hook::fire), Place::create(Point(9, 9))}));
    child->runAction(MoveBy::create(1, Point(5, 5)));
    run(3);
    EXPECT_EQ(destroyed, 1) << "released with its actions at the end of the step";
}

TEST_F(ActionManagerTest, ActionsAddedDuringAStepStartInTheNextStepButAreFoundAtOnce)
{
    RefPtr<Node> other = Node::create();
    other->onEnter();
    bool foundAtOnce = false;
    Hook* start = Hook::create([&] {
        // With duration 0 it would move the node at once if it got a turn in this step, so a
        // position still at 0, 0 shows that it waited.
        Action* snap = MoveTo::create(0, Point(7, 7));
        snap->setTag(65537);
        node->runAction(snap);
        other->runAction(MoveTo::create(0, Point(3, 3)));
        foundAtOnce = node->getActionByTag(65537) == snap;
    });
    node->runAction(CallFunc::create(start, &Hook::fire));
    run(1);
    EXPECT_TRUE(foundAtOnce);
    EXPECT_EQ(node->getPosition(), Point(0, 0));
    EXPECT_EQ(other->getPosition(), Point(0, 0));
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    run(1);
    EXPECT_EQ(node->getPosition(), Point(7, 7));
    EXPECT_EQ(other->getPosition(), Point(3, 3));
}

TEST_F(ActionManagerTest, ActionsWaitWhileTheirNodeIsOffTheStage)
{
    node->runAction(MoveBy::create(0.2f, Point(120, 0)));
    run(6);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60);
    node->onExit();
    // These 10 steps must not count towards the duration: 6 steps before and 6 after still make up
    // the 12, at 10 each.
    run(10);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60);
    node->onEnter();
    run(5);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    run(1);
    EXPECT_EQ(node->getPositionX(), 120);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);

    RefPtr<Node> offStage = Node::create();
    offStage->runAction(MoveTo::create(0, Point(4, 4)));
    run(3);
    EXPECT_EQ(offStage->getPosition(), Point(0, 0)) << "a node that never entered waits";
    offStage->onEnter();
    run(1);
    EXPECT_EQ(offStage->getPosition(), Point(4, 4));
}

TEST_F(ActionManagerTest, TargetsAndCallbackObjectsAreHeldWhileTheirActionsExist)
{
    int nodesDestroyed = 0, hooksDestroyed = 0;
    Node* target = CountedNode::create(&nodesDestroyed);
    target->onEnter();
    Hook* hook = Hook::create([] {}, &hooksDestroyed);
    target->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create(hook, &Hook::fire)}));
    // No RefPtr here holds the target or the hook, so after this drain they live through the
    // action alone.
    AutoreleasePool::shared().drain();
    run(5);
    EXPECT_EQ(nodesDestroyed, 0);
    EXPECT_EQ(hooksDestroyed, 0);
    // Step 6 ends the sequence and lets both go; the drain clears references the pool may still
    // have.
    run(1);
    AutoreleasePool::shared().drain();
    EXPECT_EQ(nodesDestroyed, 1);
    EXPECT_EQ(hooksDestroyed, 1);
}

TEST_F(ActionManagerTest, CallFuncNPassesTheNodeThatRunsTheAction)
{
    Hook* hook = Hook::create([] {});
    // fireWith stores the node it is given, which is how the test learns whom the action passed
    // on.
    node->runAction(Sequence::create({DelayTime::create(0.05f), CallFuncN::create(hook, &Hook::fireWith)}));
    run(3);
    EXPECT_EQ(hook->lastSender, node.get());
}

TEST_F(ActionManagerTest, AnActionAlreadyRunningIsNotAddedTwice)
{
    RefPtr<Node> other = Node::create();
    other->onEnter();
    Action* move = MoveBy::create(0.1f, Point(10, 0));
    node->runAction(move);
    // The second node is refused and the first keeps the action, which still moves it by the full
    // 10.
    other->runAction(move);
    EXPECT_TRUE(logged("already running"));
    EXPECT_EQ(other->numberOfRunningActions(), 0u);
    run(6);
    EXPECT_EQ(node->getPositionX(), 10);
    EXPECT_EQ(other->getPositionX(), 0);
}

}  // namespace
