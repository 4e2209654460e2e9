/*
 * Plays frame animations on a sprite by stepping the action manager by hand, and checks which
 * frame the sprite shows after a given number of steps. A step is 1/60 s, so a delay of 0.2 s
 * lasts 12 steps and three such frames 36. The last test turns to the shared animation cache,
 * which outlives a single test and is therefore emptied in TearDown.
 */
#include "action_fixture.h"

#include "engine/actions/ActionCompound.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/Animate.h"
#include "engine/render/Texture2D.h"
#include "engine/sprites/Animation.h"
#include "engine/sprites/AnimationCache.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrame.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

using namespace engine;
using action_testing::ActionFixture;

namespace {

// A sprite showing its own frame, and three more frames of the same small texture.
class AnimateTest : public ActionFixture {
protected:
    void SetUp() override
    {
        ActionFixture::SetUp();
        SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 16, 4, 32, SDL_PIXELFORMAT_ARGB8888);
        RefPtr<Texture2D> texture = Texture2D::createWithSurface(picture);
        // The texture does not take over the surface, so the test frees it itself.
        SDL_FreeSurface(picture);
        ASSERT_TRUE(texture);
        // The picture is 16 by 4: this frame covers x 0 to 4, and the animation's frames start at
        // 4, 8 and 12.
        original = SpriteFrame::create(texture, Rect(0, 0, 4, 4));
        for (float x : {4.0f, 8.0f, 12.0f})
            frames.emplace_back(SpriteFrame::create(texture, Rect(x, 0, 4, 4)));
        sprite = Sprite::createWithSpriteFrame(original);
        // Actions wait while their node is off the stage, so without this no frame would change.
        sprite->onEnter();
    }

    void TearDown() override
    {
        AnimationCache::shared().removeAllAnimations();
        // The sprite and the frames are let go before the base class takes the engine down.
        sprite = nullptr;
        frames.clear();
        original = nullptr;
        ActionFixture::TearDown();
    }

    Animation* animation(float delay, bool restore)
    {
        return Animation::create({frames[0].get(), frames[1].get(), frames[2].get()}, delay, restore);
    }

    SpriteFrame* shown() { return sprite->getDisplayFrame(); }

    RefPtr<SpriteFrame> original;
    std::vector<RefPtr<SpriteFrame>> frames;
    RefPtr<Sprite> sprite;
};

TEST_F(AnimateTest, ShowsEachFrameForItsDelayThenRestoresOrKeepsTheLast)
{
    for (bool restore : {true, false}) {
        SCOPED_TRACE(restore ? "restoring" : "not restoring");
        sprite->setDisplayFrame(original);
        sprite->runAction(Animate::create(animation(0.2f, restore)));
        run(1);
        EXPECT_EQ(shown(), frames[0].get());
        // Step 11 is the last of the first frame; step 12 reaches 0.2 s.
        run(10);
        EXPECT_EQ(shown(), frames[0].get());
        run(1);
        EXPECT_EQ(shown(), frames[1].get()) << "the second frame from 0.2 s on";
        run(12);
        EXPECT_EQ(shown(), frames[2].get());
        run(11);
        EXPECT_EQ(shown(), frames[2].get());
        EXPECT_EQ(sprite->numberOfRunningActions(), 1u);
        run(1);
        EXPECT_EQ(shown(), restore ? original.get() : frames[2].get());
        EXPECT_EQ(sprite->numberOfRunningActions(), 0u);
    }
}

TEST_F(AnimateTest, AnAnimationStoppedEarlyStillRestoresTheOriginalFrame)
{
    sprite->runAction(Sequence::create({DelayTime::create(0.1f), Animate::create(animation(0.2f, true))}));
    // The delay takes 6 of the 20 steps, which leaves 14 for the animation: past 12, so the second
    // frame shows.
    run(20);
    EXPECT_EQ(shown(), frames[1].get());
    sprite->stopAllActions();
    EXPECT_EQ(shown(), original.get());
}

TEST_F(AnimateTest, RepeatedAnimationsRestartFromTheirFirstFrame)
{
    // Played twice: the original frame comes back between the runs within one step, so the
    // first frame of the second run shows next.
    sprite->runAction(Repeat::create(Animate::create(animation(0.1f, true)), 2));
    // Three frames of 0.1 s make 18 steps a run. Step 18 ends the first run and already shows the
    // second run's first frame; step 36 ends the whole action.
    run(18);
    EXPECT_EQ(shown(), frames[0].get());
    run(17);
    EXPECT_EQ(shown(), frames[2].get());
    run(1);
    EXPECT_EQ(shown(), original.get());
    EXPECT_EQ(sprite->numberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, OnANodeThatIsNotASpriteItLogsAndOnlyTakesItsTime)
{
    node->runAction(Animate::create(animation(0.1f, true)));
    EXPECT_TRUE(logged("not a sprite"));
    run(17);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    run(1);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, TheCacheHoldsAnimationsByName)
{
    AnimationCache& cache = AnimationCache::shared();
    Animation* idle = animation(0.1f, false);
    cache.addAnimation(idle, "cartoonIdle");
    // Drops the pool's reference, so from here on the cache alone keeps the animation alive.
    AutoreleasePool::shared().drain();
    EXPECT_EQ(cache.animationByName("cartoonIdle"), idle) << "kept alive by the cache";
    EXPECT_EQ(cache.animationByName("cartoonIdle")->getFrames().size(), 3u);

    Animation* replacement = Animation::create({frames[0].get()}, 0.1f);
    cache.addAnimation(replacement, "cartoonIdle");
    EXPECT_EQ(cache.animationByName("cartoonIdle"), replacement);

    cache.removeAnimation("cartoonIdle");
    // Clears what came before, so the name must be logged by the failed lookup.
    logLines.clear();
    EXPECT_EQ(cache.animationByName("cartoonIdle"), nullptr);
    EXPECT_TRUE(logged("cartoonIdle"));
}

}  // namespace
