/*
 * Draws nested clip nodes through a real frame and checks both the rectangles they saw and the
 * pixels that came out. A clip lasts as long as the scope object in a node's visit, so the
 * children drawn inside that call are cut and later siblings are not. Design points become frame
 * pixels at a scale of 2, with y turned upside down.
 */
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/render/ClipScope.h"
#include "pixel_probe.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <optional>

using namespace engine;
namespace probe = pixel_probe;

namespace {

// Draws its children clipped to a rectangle in design points and notes the clip it saw.
class ClipNode : public Node {
public:
    static ClipNode* create(const Rect& rect)
    {
        auto* node = new ClipNode(rect);
        return createAutoreleased(node, node->init());
    }

    void visit(Renderer& renderer, const DrawState& parent) override
    {
        // The scope has to stay alive across Node::visit, which draws the children; its end on
        // return lifts the clip again. Its rect is the one in force, already cut to the clips
        // around it.
        ClipScope scope(renderer, rect_);
        seen = scope.rect();
        Node::visit(renderer, parent);
    }

    std::optional<Rect> seen;

private:
    explicit ClipNode(const Rect& rect) : rect_(rect) {}
    Rect rect_;
};

// Notes whether a clip is in force when it is drawn.
class ClipWitness : public Node {
public:
    static ClipWitness* create()
    {
        auto* node = new ClipWitness();
        return createAutoreleased(node, node->init());
    }
    void draw(Renderer& renderer, const DrawState& self) override { clipping = renderer.isClipping(); }
    // Starts as true so that the check for false also fails if draw is never called.
    bool clipping = true;
};

bool isWhite(probe::Argb p)
{
    return p.r == 255 && p.g == 255 && p.b == 255;
}

}  // namespace

class ClipTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        scene = Scene::create();
        Director::shared()->runWithScene(scene);
    }

    static probe::Argb onScreen(SDL_Surface* frame, float x, float y)
    {
        // Design y grows upwards from the bottom and frame rows grow downwards, so y is taken from
        // the frame's height of 960. Point (10, 10) lands on pixel (20, 940).
        return probe::at(frame, static_cast<int>(x * 2), static_cast<int>(960 - y * 2));
    }

    // The frame pixels of a design rectangle.
    static SDL_Rect inFrame(const Rect& r)
    {
        return SDL_Rect{static_cast<int>(r.minX() * 2), static_cast<int>(960 - r.maxY() * 2),
                        static_cast<int>(r.size.width * 2), static_cast<int>(r.size.height * 2)};
    }

    Scene* scene = nullptr;
};

TEST_F(ClipTest, NestedClipsDrawOnlyInTheirIntersectionAndRestoreAfterwards)
{
    ClipNode* outer = ClipNode::create(Rect(50, 50, 200, 200));
    ClipNode* inner = ClipNode::create(Rect(150, 150, 200, 200));
    inner->addChild(LayerColor::create(Color4B(255, 255, 255, 255)));
    outer->addChild(inner);
    scene->addChild(outer);
    LayerColor* after = LayerColor::create(Color4B(255, 0, 0, 255), 20, 20);
    scene->addChild(after);
    ClipWitness* witness = ClipWitness::create();
    scene->addChild(witness);
    step();

    EXPECT_EQ(outer->seen, Rect(50, 50, 200, 200));
    EXPECT_EQ(inner->seen, Rect(150, 150, 100, 100)) << "the inner clip is cut to the outer one";
    EXPECT_FALSE(witness->clipping) << "a later sibling draws unclipped";
    EXPECT_FALSE(Director::shared()->getRenderer()->isClipping());

    auto frame = probe::frame();
    probe::Bounds white = probe::find(frame.get(), SDL_Rect{0, 0, 640, 960}, isWhite);
    // The intersection becomes x = 300, y = 960 - 250 * 2 = 460 and 200 pixels each way. The far
    // bounds are exclusive, and a count of 40000 shows that there are no holes.
    SDL_Rect expected = inFrame(Rect(150, 150, 100, 100));
    EXPECT_EQ(white.x0, expected.x);
    EXPECT_EQ(white.y0, expected.y);
    EXPECT_EQ(white.x1, expected.x + expected.w);
    EXPECT_EQ(white.y1, expected.y + expected.h);
    EXPECT_EQ(white.count, expected.w * expected.h) << "all of the intersection is drawn";
    EXPECT_EQ(onScreen(frame.get(), 10, 10).r, 255) << "the sibling after the clips draws outside them";
}

TEST_F(ClipTest, ClipsThatDoNotMeetHideEverythingInside)
{
    ClipNode* outer = ClipNode::create(Rect(50, 50, 100, 100));
    ClipNode* inner = ClipNode::create(Rect(200, 200, 50, 50));
    inner->addChild(LayerColor::create(Color4B(255, 255, 255, 255)));
    outer->addChild(inner);
    scene->addChild(outer);
    step();
    // A value here proves that the inner node was visited, so the missing white comes from the
    // empty clip and not from a node that was skipped.
    ASSERT_TRUE(inner->seen.has_value());
    EXPECT_EQ(inner->seen->size, Size());
    auto frame = probe::frame();
    EXPECT_TRUE(probe::find(frame.get(), SDL_Rect{0, 0, 640, 960}, isWhite).empty());
}
