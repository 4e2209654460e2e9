/*
 * Lays out the menus, the game and its dialogs in windows of several shapes, and checks that
 * controls stay in the window and apart from each other and that drawn text stays on its panel.
 * The test starts the application at the wanted size and, for each theme, walks the menu pages
 * first and then the game in both modes. Each stop ends in expectWhole, which walks the running
 * scene anew, turns controls and labels into boxes in scene points and compares those. Positions
 * are read as they stand at that moment, so the entrance animations have to be run out first. The
 * helpers that add a dialog or panel also remove it, so the next stop starts from the plain game
 * screen.
 */
#include "MenusFixture.h"

#include "engine/label/LabelTTF.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/scroll/ScrollView.h"
#include "game/Game.h"
#include "game/dialogs/HintTutorialDialog.h"
#include "game/dialogs/MenuDialog.h"
#include "game/dialogs/PuzzleSolvedDialog.h"
#include "game/dialogs/RelaxPuzzleSolvedDialog.h"
#include "game/dialogs/UndoTutorialDialog.h"
#include "game/dialogs/WaitingDialog.h"
#include "menus/MenuPages.h"
#include "puzzle/Puzzle.h"
#include "support/GeometryBackend.h"
#include "theme/ThemeManager.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using menus_testing::MenusFixture;

// Points a rectangle may reach past what holds it, for antialiased edges and outlines.
constexpr float kSlack = 1.5f;

// Edges in scene points with y growing upwards, so bottom is the smaller y. Both comparisons allow
// for kSlack, in opposite directions: a box may reach 1.5 points outside its holder, and two boxes
// may share a strip of up to 1.5 points.
struct Box {
    float left, bottom, right, top;
    bool inside(const Box& outer) const
    {
        return left >= outer.left - kSlack && bottom >= outer.bottom - kSlack && right <= outer.right + kSlack &&
               top <= outer.top + kSlack;
    }
    // The shared part has to exceed kSlack on both axes. Boxes spanning x 0 to 100 and 99 to 200
    // share 1 point, so they count as apart; from 98 they share 2 points and overlap if their
    // heights do too.
    bool overlaps(const Box& other) const
    {
        return std::min(right, other.right) - std::max(left, other.left) > kSlack &&
               std::min(top, other.top) - std::max(bottom, other.bottom) > kSlack;
    }
};

// A rectangle of the node's own points in the scene's.
Box worldBox(const engine::Node* node, const engine::Rect& local)
{
    // Starts inside out, so the first corner replaces all four edges.
    Box box{1e9f, 1e9f, -1e9f, -1e9f};
    // All four corners are converted because a rotated or mirrored node may turn any of them into
    // the leftmost or lowest one.
    for (engine::Point corner : {local.origin, local.origin + engine::Point(local.size.width, 0),
                                 local.origin + engine::Point(0, local.size.height),
                                 local.origin + engine::Point(local.size.width, local.size.height)}) {
        engine::Point p = node->convertToWorldSpace(corner);
        box = {std::min(box.left, p.x), std::min(box.bottom, p.y), std::max(box.right, p.x), std::max(box.top, p.y)};
    }
    return box;
}

// The box of the whole node, measured by ThemeManager::getNodeSize and not by the content size
// that inkBox uses.
Box worldBox(const engine::Node* node)
{
    return worldBox(node, engine::Rect(engine::Point(0, 0), ThemeManager::getNodeSize(node)));
}

// Where a label's text is drawn: the pixels of its picture that are not transparent, in the
// label's points; its whole box when the picture cannot be read.
Box inkBox(const engine::LabelTTF* label)
{
    engine::Size size = label->getContentSize();
    engine::Texture2D* texture = label->getTexture();
    SDL_Surface* surface = texture ? texture->surface() : nullptr;
    // The scan below reads each pixel as one 32-bit value, so other pixel sizes fall back to the
    // whole box. The size check also keeps empty labels out of the scaling.
    if (!surface || surface->format->BytesPerPixel != 4 || size.width <= 0 || size.height <= 0)
        return worldBox(label);
    // The limits start crossed, and x1 stays at -1 when no pixel has any ink, which is tested
    // after the scan.
    int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
    for (int y = 0; y < surface->h; ++y) {
        // The pitch is the length of a row in bytes and may be more than four times the width, so
        // the row is found with byte arithmetic before the cast.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
        // The top byte of a pixel is taken as its alpha; any value but zero counts as ink, so
        // faint antialiased edges widen the box.
        for (int x = 0; x < surface->w; ++x)
            if ((row[x] >> 24) != 0) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    }
    // A picture without ink becomes an empty box at the label's centre, so it can only fail when
    // that centre itself lies outside the panel.
    if (x1 < 0)
        return worldBox(label, engine::Rect(engine::Point(size.width / 2, size.height / 2), engine::Size(0, 0)));
    // The picture may have another resolution than the label's points: 200 pixels across a label
    // 100 points wide give a factor of 0.5.
    float sx = size.width / static_cast<float>(surface->w), sy = size.height / static_cast<float>(surface->h);
    // Rows count from the top but points from the bottom, so the lowest inked row sets the bottom
    // edge. With 40 rows for 20 points and ink in rows 10 to 29, the bottom is 20 - 30 * 0.5 = 5
    // and the height 20 * 0.5 = 10. The + 1 takes in the last pixel whole.
    return worldBox(label, engine::Rect(engine::Point(static_cast<float>(x0) * sx, size.height - static_cast<float>(y1 + 1) * sy),
                                        engine::Size(static_cast<float>(x1 + 1 - x0) * sx, static_cast<float>(y1 + 1 - y0) * sy)));
}

// Names a node in failure messages by the tags on the way down to it, its text if it is a label,
// and its box cut to whole points.
std::string describe(const engine::Node* node)
{
    std::string path;
    // Climbs from the node and puts each tag in front, so the path reads from the top down. The
    // loop stops at the node without a parent, which leaves the scene itself out.
    for (const engine::Node* n = node; n && n->getParent(); n = n->getParent())
        path = "/" + std::to_string(n->getTag()) + path;
    if (auto* label = dynamic_cast<const engine::LabelTTF*>(node))
        path += " '" + label->getString() + "'";
    Box b = worldBox(node);
    return path + " at (" + std::to_string(int(b.left)) + ", " + std::to_string(int(b.bottom)) + ")-(" +
           std::to_string(int(b.right)) + ", " + std::to_string(int(b.top)) + ")";
}

// What a player meets on the screen: the nodes a touch can reach (the items of enabled menus and
// the visible views of scroll views) and the texts with the panel each one is drawn on (the
// nearest picture or button it lies in, else the window).
struct ScreenGeometry {
    // These are plain pointers into the scene tree, so a geometry is good only until the tree
    // changes; expectWhole builds a new one on every call.
    std::vector<const engine::Node*> touchable;
    // The second pointer is null when no picture or button encloses the text.
    std::vector<std::pair<const engine::Node*, const engine::Node*>> texts;

    // Walks the tree depth first. The panel and the menu state are passed by value, so what a node
    // changes holds for its own subtree and not for its siblings.
    void collect(const engine::Node* node, const engine::Node* panel, bool inEnabledMenu)
    {
        // A hidden node takes its whole subtree out of the measurement.
        if (!node->isVisible())
            return;
        if (auto* label = dynamic_cast<const engine::LabelTTF*>(node)) {
            if (!label->getString().empty() && label->getOpacity() > 0)
                texts.emplace_back(label, panel);
            return;
        }
        // The view counts as one control and its contents are not entered, since scrolled contents
        // may reach past the view's edges.
        if (dynamic_cast<const engine::ScrollView*>(node)) {
            touchable.push_back(node);
            return;
        }
        // A touch reaches an item as a whole; the states of a toggle are its children.
        if (dynamic_cast<const engine::MenuItem*>(node)) {
            if (inEnabledMenu)
                touchable.push_back(node);
            // Without this, the items inside a toggle would be listed beside the toggle and
            // reported as overlapping it.
            inEnabledMenu = false;
        }
        // A menu decides for its own subtree, whatever the menu state above it was.
        if (auto* menu = dynamic_cast<const engine::Menu*>(node))
            inEnabledMenu = menu->isEnabled();
        engine::Size size = node->getContentSize();
        // A picture or item without an area cannot hold text, so the texts below it keep the outer
        // panel.
        if ((dynamic_cast<const engine::Sprite*>(node) || dynamic_cast<const engine::MenuItem*>(node)) &&
            size.width > 0 && size.height > 0)
            panel = node;
        for (const auto& child : node->getChildren())
            collect(child.get(), panel, inEnabledMenu);
    }
};

// Each shape of the table: every menu page, the game scene in both modes and each of its dialogs,
// in every offered theme.
class LayoutOverShapes : public MenusFixture, public testing::WithParamInterface<std::pair<int, int>> {
protected:
    // Measures the screen as it stands now. The failures do not stop the test, so one run reports
    // every broken node of a screen, each with shape, theme and screen name.
    void expectWhole(const std::string& screen)
    {
        auto [width, height] = GetParam();
        std::string where = std::to_string(width) + "x" + std::to_string(height) + ", theme " +
                            std::to_string(theme_) + ", " + screen + ": ";
        engine::Size win = engine::Director::shared()->getWinSize();
        Box frame{0, 0, win.width, win.height};
        ScreenGeometry geometry;
        geometry.collect(runningScene(), nullptr, false);
        for (const engine::Node* node : geometry.touchable)
            EXPECT_TRUE(worldBox(node).inside(frame)) << where << "outside the frame: " << describe(node);
        // Starting at i + 1 compares each pair once and no control with itself.
        for (size_t i = 0; i < geometry.touchable.size(); ++i)
            for (size_t j = i + 1; j < geometry.touchable.size(); ++j)
                EXPECT_FALSE(worldBox(geometry.touchable[i]).overlaps(worldBox(geometry.touchable[j])))
                    << where << describe(geometry.touchable[i]) << " overlaps " << describe(geometry.touchable[j]);
        // The inked part is compared, not the label's box, so transparent margins around the
        // glyphs may hang over the panel's edge.
        for (const auto& [text, panel] : geometry.texts)
            EXPECT_TRUE(inkBox(dynamic_cast<const engine::LabelTTF*>(text)).inside(panel ? worldBox(panel) : frame))
                << where << describe(text) << " leaves " << (panel ? describe(panel) : std::string("the frame"));
    }

    // Replaces the running scene with a new game; the mode has to be in the profile before
    // Game::scene() is called. Returns null if no Game layer is found under its tag.
    Game* showGame(unsigned mode)
    {
        globals()->currentProfile()->setMode(mode);
        engine::Scene* scene = Game::scene();
        engine::Director::shared()->replaceScene(scene);
        advance(0.3f);
        return scene ? dynamic_cast<Game*>(scene->getChildByTag(Game::kLayerTag)) : nullptr;
    }

    // Shows a dialog over the game, measures it and takes it away again. The entrance is the time
    // in seconds the dialog gets to reach its resting place.
    void checkDialog(Game* game, engine::Node* dialog, int tag, float entrance, const std::string& screen)
    {
        // A fatal assertion leaves only this helper, so the caller goes on with the next dialog.
        ASSERT_NE(dialog, nullptr) << screen;
        // collect skips the items of disabled menus, so the buttons behind the dialog are not
        // reported as overlapping the dialog's own.
        game->enableMenuList(false);
        game->getCenterNode()->addChild(dialog, Game::kDialogZOrder, tag);
        advance(entrance);
        expectWhole(screen);
        game->getCenterNode()->removeChildByTag(tag);
        game->enableMenuList(true);
        step();
    }

    // The solver's waiting panel, on the board as the puzzle shows it.
    void checkWaitingPanel(Game* game, const std::string& screen)
    {
        // The panel is added to the puzzle node and not to the centre node as the dialogs are. The
        // game's menus are left as they are, so their items are measured together with it.
        engine::Node* puzzle = game->getCenterNode()->getChildByTag(Game::kPuzzleTag);
        ASSERT_NE(puzzle, nullptr) << screen;
        WaitingDialog* panel = WaitingDialog::dialogWithMessage("Solving puzzle...");
        ASSERT_NE(panel, nullptr) << screen;
        puzzle->addChild(panel, Puzzle::kWaitingDialogZOrder, Puzzle::kWaitingDialogTag);
        advance(0.3f);
        expectWhole(screen);
        puzzle->removeChildByTag(Puzzle::kWaitingDialogTag);
        step();
    }

    // The theme being shown, kept only for the failure messages; the test sets it before it shows
    // the theme.
    int theme_ = 0;
};

TEST_P(LayoutOverShapes, EveryScreenKeepsItsControlsAndTextsWhole)
{
    auto [width, height] = GetParam();
    // The application starts on an empty scene, which the menus of the first theme then replace.
    launchWith(testing_support::GeometryBackend::create(width, height), [] { return engine::Scene::create(); });
    for (int theme : {2, 0, 1}) {
        theme_ = theme;
        showMenusInTheme(static_cast<unsigned>(theme), kMainMenuPage);
        advance(0.6f);
        // Relies on the page numbers being consecutive. The main page is already on show, so only
        // the later ones are switched to, each with time to settle.
        for (unsigned index = kMainMenuPage; index <= kStatisticsMenuPage; ++index) {
            if (index != kMainMenuPage) {
                menus->getMultiplex()->switchTo(index);
                advance(0.6f);
            }
            expectWhole("menu page " + std::to_string(index));
        }
        // Relax is measured six times: the bare screen, three dialogs, one solved dialog and the
        // waiting panel. Challenge is measured eight times, because it has three solved dialogs.
        for (unsigned mode : {0u, 1u}) {
            Game* game = showGame(mode);
            ASSERT_NE(game, nullptr);
            std::string screen = mode == 1 ? "Challenge game" : "Relax game";
            expectWhole(screen);
            checkDialog(game, MenuDialog::create(), Game::kPauseDialogTag, 0.6f, screen + ", pause");
            checkDialog(game, HintTutorialDialog::create(), Game::kHintTutorialTag, 1.2f, screen + ", hint tutorial");
            checkDialog(game, UndoTutorialDialog::create(), Game::kUndoTutorialTag, 1.2f, screen + ", undo tutorial");
            if (mode == 1) {
                // Each rank has its own title, and a solve with a hint shows one line more.
                struct Solve {
                    unsigned stars;
                    bool hintUsed;
                } solves[] = {{3, false}, {2, true}, {1, false}};
                for (Solve solve : solves)
                    checkDialog(game, PuzzleSolvedDialog::dialogWithMoveCount(5, 7, solve.stars, solve.hintUsed),
                                Game::kSolvedDialogTag, 4.0f,
                                screen + ", solved with " + std::to_string(solve.stars) + " stars" +
                                    (solve.hintUsed ? " and a hint" : ""));
            } else {
                checkDialog(game, RelaxPuzzleSolvedDialog::create(), Game::kSolvedDialogTag, 4.0f, screen + ", solved");
            }
            checkWaitingPanel(game, screen + ", waiting for the solver");
        }
    }
}

// Test names may hold only letters, digits and underscores, so the sides are joined by an x, as in
// 320x480.
std::string shapeName(const testing::TestParamInfo<std::pair<int, int>>& info)
{
    return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
}

// Five upright and three wide shapes, each run as a test of its own.
INSTANTIATE_TEST_SUITE_P(Shapes, LayoutOverShapes,
                         testing::Values(std::pair{320, 480}, std::pair{640, 960}, std::pair{768, 1024},
                                         std::pair{1080, 1920}, std::pair{1080, 2340}, std::pair{1280, 800},
                                         std::pair{1920, 1080}, std::pair{2048, 1536}),
                         shapeName);

}  // namespace
