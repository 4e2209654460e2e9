/*
 * Drives changeScene through a headless director and looks at which scene is running afterwards.
 * Makers are registered per SceneKind in a registry that outlives a single test, so TearDown
 * empties it again. A change shows only after step() has let the director run.
 */
#include "app/SceneRouter.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/transition/TransitionFade.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::Director;

class SceneRouterTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        first = engine::Scene::create();
        // The step makes this scene the running one, so a refused change has something to leave in
        // place.
        Director::shared()->runWithScene(first);
        step();
    }

    void TearDown() override
    {
        // An empty maker counts as none, which lets the last test find no game scene after the
        // first registered one.
        registerScene(SceneKind::Menus, {});
        registerScene(SceneKind::Game, {});
        EngineFixture::TearDown();
    }

    static engine::Scene* runningScene() { return Director::shared()->getRunningScene(); }

    engine::Scene* first = nullptr;
};

TEST_F(SceneRouterTest, AChangeWithoutAFadeReplacesTheSceneAndOneWithAFadeRunsThroughIt)
{
    engine::Scene* made = nullptr;
    registerScene(SceneKind::Game, [&made] { return made = engine::Scene::create(); });

    ASSERT_TRUE(changeScene(SceneKind::Game));
    step();
    EXPECT_EQ(runningScene(), made);

    ASSERT_TRUE(changeScene(SceneKind::Game, 0.5f));
    step();
    auto* fade = dynamic_cast<engine::TransitionFade*>(runningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 0.5f);
    EXPECT_EQ(fade->getInScene(), made);
    // Forty steps outlast the half second fade, after which its target scene runs by itself.
    step(40);
    EXPECT_EQ(runningScene(), made);
}

TEST_F(SceneRouterTest, AKindWithoutAMakerOrAMakerWithoutASceneLeavesTheRunningScene)
{
    registerScene(SceneKind::Menus, [] { return static_cast<engine::Scene*>(nullptr); });
    EXPECT_FALSE(changeScene(SceneKind::Menus, 1.0f));
    EXPECT_TRUE(logged("Scenes: the menu scene cannot be made"));
    EXPECT_FALSE(changeScene(SceneKind::Game));
    EXPECT_TRUE(logged("Scenes: no game scene is registered"));
    step();
    EXPECT_EQ(runningScene(), first);
}

}  // namespace
