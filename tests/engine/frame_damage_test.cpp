/*
 * Feeds lists of quads to FrameDamage::update and checks which runs of rows it reports for
 * redrawing. One test gives a fresh tracker a fixed frame and then an edited copy, so the second
 * result covers only the edit. The other changes the clear colour or the size, or forgets the
 * frame, and expects the full height. Runs are half-open, and an empty list means that nothing has
 * to be drawn.
 */
#include "engine/render/FrameDamage.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

using namespace engine;

namespace {

constexpr int kWidth = 100, kHeight = 400;

// A quad over the rows [first, last), told apart from others by `id`.
DrawnQuad quad(int first, int last, int id = 0)
{
    DrawnQuad q;
    q.texture = 7;
    // The id becomes the horizontal shift, so quads on the same rows still differ: quad(100, 120,
    // 3) is 20 rows high and moved by (3, 100).
    q.localToPixel = AffineTransform{1, 0, 0, 1, static_cast<float>(id), static_cast<float>(first)};
    q.local = Rect(0, 0, 10, static_cast<float>(last - first));
    q.clip = raster::Clip{0, 0, kWidth, kHeight};
    q.rows = raster::Rows{first, last};
    return q;
}

std::vector<raster::Rows> rows(std::initializer_list<std::pair<int, int>> runs)
{
    std::vector<raster::Rows> out;
    for (auto [first, last] : runs)
        out.push_back({first, last});
    return out;
}

}  // namespace

TEST(FrameDamageTest, OnlyTheRowsOfChangedQuadsAreDrawnAgain)
{
    // The first quad shares its rows with all the others, so an unchanged quad must not widen the
    // damage of a changed one.
    const std::vector<DrawnQuad> before{quad(0, 400, 1), quad(10, 30, 2), quad(100, 120, 3), quad(300, 310, 4)};
    struct Case {
        const char* name;
        std::function<void(std::vector<DrawnQuad>&)> change;
        std::vector<raster::Rows> drawn;
    };
    // A moved quad damages its old and its new rows. [100, 120) and [150, 170) stay apart, while
    // [100, 120) and [104, 124) overlap and join into [100, 124). Rows beyond the height are cut
    // off, so [390, 450) counts as [390, 400).
    const Case cases[] = {
        {"nothing", [](auto&) {}, {}},
        {"a quad moved down: where it was and where it is",
         [](auto& q) { q[2] = quad(150, 170, 3); }, rows({{100, 120}, {150, 170}})},
        {"a quad moved by a few rows: one run", [](auto& q) { q[2] = quad(104, 124, 3); }, rows({{100, 124}})},
        {"two quads far apart", [](auto& q) { q[1].color.a = 9, q[3].blend = BlendMode::Additive; },
         rows({{10, 30}, {300, 310}})},
        {"another texture", [](auto& q) { q[3].texture = 8; }, rows({{300, 310}})},
        {"another clip keeps to the rows of both clips",
         [](auto& q) { q[2].clip = raster::Clip{0, 110, kWidth, 115}; }, rows({{100, 120}})},
        {"a quad added", [](auto& q) { q.insert(q.begin() + 2, quad(200, 220, 9)); }, rows({{200, 220}})},
        {"a quad removed", [](auto& q) { q.erase(q.begin() + 1); }, rows({{10, 30}})},
        {"the order of two quads", [](auto& q) { std::swap(q[1], q[2]); }, rows({{10, 30}, {100, 120}})},
        {"rows past the frame are not drawn", [](auto& q) { q[3] = quad(390, 450, 4); }, rows({{300, 310}, {390, 400}})},
        {"most of the frame: all of it", [](auto& q) { q[0].color.r = 1; }, rows({{0, kHeight}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameDamage damage;
        EXPECT_EQ(damage.update(before, 0xFF000000, kWidth, kHeight), rows({{0, kHeight}})) << "the first frame is whole";
        std::vector<DrawnQuad> after = before;
        c.change(after);
        EXPECT_EQ(damage.update(after, 0xFF000000, kWidth, kHeight), c.drawn);
    }
}

TEST(FrameDamageTest, AnotherClearSizeOrAForgottenFrameIsDrawnWhole)
{
    const std::vector<DrawnQuad> frame{quad(10, 30)};
    struct Case {
        const char* name;
        uint32_t clear;
        int width, height;
        bool forget;
    };
    const Case cases[] = {
        {"another clear colour", 0xFF000001, kWidth, kHeight, false},
        {"another width", 0xFF000000, kWidth + 1, kHeight, false},
        {"another height", 0xFF000000, kWidth, 200, false},
        {"forgotten", 0xFF000000, kWidth, kHeight, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameDamage damage;
        damage.update(frame, 0xFF000000, kWidth, kHeight);
        if (c.forget)
            damage.forget();
        EXPECT_EQ(damage.update(frame, c.clear, c.width, c.height), rows({{0, c.height}}));
        // The same arguments again yield no rows, so the whole redraw must also have stored the
        // new clear colour and size.
        EXPECT_EQ(damage.update(frame, c.clear, c.width, c.height), rows({})) << "and remembered";
    }
}
