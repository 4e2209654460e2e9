/*
 * Draws labels, a menu and a table view, saves the frames as pictures for a person to look at, and
 * checks only a few facts by itself: the colours around an outlined caption, the toggle's choice
 * and the table's offset. Each test builds its scene first, then runs it and steps, so that the
 * frame it saves holds the finished layout. The second one also keeps a finger down on a button
 * while others tap and scroll, so the picture shows the pressed state.
 */
#include "engine/label/LabelTTF.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemLabel.h"
#include "engine/menu/MenuItemSprite.h"
#include "engine/menu/MenuItemToggle.h"
#include "engine/render/RenderTexture.h"
#include "engine/scroll/TableView.h"
#include "engine/scroll/TableViewCell.h"
#include "finger.h"
#include "pixel_probe.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>

using namespace engine;
namespace probe = pixel_probe;

namespace {

// An outline drawn once into a render texture behind the label: 24 copies of the label in the
// outline colour, around a circle of the outline's size.
void addOutline(LabelTTF* label, float size, Color3B color)
{
    Size text = label->getTexture()->getContentSize();
    // Leaves room for the outline on every side: a text of 100 x 40 with a size of 2 gives 104 x
    // 44.
    RenderTexture* outline =
        RenderTexture::create(std::floor(text.width + 2 * size), std::floor(text.height + 2 * size));
    // The label itself serves as the brush, so its position, colour and blend mode are kept here
    // and put back after drawing.
    Point position = label->getPosition();
    Color3B original = label->getColor();
    BlendMode blend = label->getBlendMode();
    label->setColor(color);
    // Overlapping copies add up, which in white can only saturate. Another colour would shift:
    // (119, 37, 41) added to itself gives (238, 74, 82).
    if (color == Color3B::white())
        label->setBlendMode(BlendMode::Additive);
    // Where the label's anchor must be for the text to sit in the middle of the texture: for 100 x
    // 40, an anchor of one half and a size of 2 it is (52, 22), the centre of 104 x 44.
    Point centre(size + text.width * label->getAnchorPoint().x, size + text.height * label->getAnchorPoint().y);
    outline->setSmooth(true);
    outline->begin();
    // Steps of 15 degrees give 24 copies; 360 is left out because it would repeat 0. With the sine
    // on x and the cosine on y the first copy lies straight above the centre, and the one at 90
    // degrees to its right.
    for (int degrees = 0; degrees < 360; degrees += 15) {
        float a = degrees * std::numbers::pi_v<float> / 180;
        label->setPosition(centre.x + std::sin(a) * size, centre.y + std::cos(a) * size);
        outline->render(label);
    }
    outline->end();
    label->setPosition(position);
    label->setColor(original);
    label->setBlendMode(blend);
    // A child's position counts from the label's lower left corner, so half the text size centres
    // the outline on it, and the order of -1 puts it behind. It is a picture of the present text
    // and does not follow a later change of string.
    outline->setPosition(text.width / 2, text.height / 2);
    label->addChild(outline, -1, 1);
}

LabelTTF* at(Node* parent, LabelTTF* label, Point position)
{
    label->setPosition(position);
    parent->addChild(label);
    return label;
}

}  // namespace

class WidgetsScreenshotTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        FileUtils::shared().setResourceRoot(TARNIX_BINARY_DIR "/assets");
        FileUtils::shared().setSearchPaths({});
        // Makes sure the folder exists before a frame is saved; one that is already there is no
        // error.
        std::filesystem::create_directories(TARNIX_BINARY_DIR "/shots");
    }
};

TEST_F(WidgetsScreenshotTest, LabelsInBoxesShadowsAndAnOutlineThroughARenderTexture)
{
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(38, 56, 104, 255)));

    LabelTTF* clear = at(scene, LabelTTF::create("Clear", "CooperBlackStd.ttf", 34), {160, 440});
    clear->setColor(Color3B(237, 69, 167));
    addOutline(clear, 2, Color3B::white());
    LabelTTF* record = at(scene, LabelTTF::create("Record 12", "CooperBlackStd.ttf", 18), {160, 404});
    record->setColor(Color3B(255, 214, 64));
    addOutline(record, 1.5f, Color3B(119, 37, 41));

    LabelTTF* master = at(scene, LabelTTF::create("Puzzle Master!", "CooperBlackStd.ttf", 24), {160, 370});
    master->enableShadow(Size(2, -2), 0.6f, 1.0f);
    LabelTTF* resume = at(scene, LabelTTF::create("Resume", "CooperBlackStd.ttf", 20), {90, 336});
    resume->setColor(Color3B(255, 160, 60));
    resume->enableShadow(Size(0.5f, -0.5f), 0.25f, 0.25f);
    at(scene, LabelTTF::create("パズルマスター！", "mplus-1c-bold.ttf", 18), {230, 336});

    // The names further down run parallel to these arrays, so each box states the alignment it
    // should show.
    const TextAlignment across[] = {TextAlignment::Left, TextAlignment::Center, TextAlignment::Right};
    const VerticalTextAlignment down[] = {VerticalTextAlignment::Top, VerticalTextAlignment::Center,
                                          VerticalTextAlignment::Bottom};
    const char* acrossNames[] = {"Left", "Centre", "Right"};
    const char* downNames[] = {"top", "middle", "bottom"};
    Size box(96, 54);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            // The boxes are 96 x 54 with gaps of 8, hence steps of 104 and 62. The columns start
            // at 8, 112 and 216, and the last ends at 312, inside the 320 points of the window.
            Point corner(8 + column * 104.0f, 250 - row * 62.0f);
            LayerColor* frame = LayerColor::create(Color4B(72, 96, 160, 255), box.width, box.height);
            frame->setPosition(corner);
            scene->addChild(frame);
            std::string text = std::string(acrossNames[column]) + "\n" + downNames[row];
            LabelTTF* label = LabelTTF::create(text, "DroidSans-Bold.ttf", 10, box, across[column], down[row]);
            // With its anchor in the lower left corner the label's box covers the frame exactly,
            // so a wrong alignment is visible against the edges.
            label->setAnchorPoint({0, 0});
            label->setPosition(corner);
            scene->addChild(label);
        }

    LabelTTF* paragraph = LabelTTF::create(
        "The goal of the game is to get the red block out of the board. You have to slide the other blocks "
        "back and forth to clear the path and let the red block move out of the board.",
        "DroidSans-Bold.ttf", 10, Size(240, 70), TextAlignment::Left);
    // Anchored at its upper left corner, the box of 70 points hangs down from y = 116 to 46, clear
    // of the labels at 30.
    paragraph->setAnchorPoint({0, 1});
    paragraph->enableShadow(Size(1, -1), 0.25f, 0.25f);
    at(scene, paragraph, {40, 116});
    at(scene, LabelTTF::create("Tap to continue", "Helvetica-Bold", 11), {100, 30});
    at(scene, LabelTTF::create("Marker Felt", "Marker Felt", 16), {230, 30});

    Director::shared()->runWithScene(scene);
    step();
    std::string path = TARNIX_BINARY_DIR "/shots/widgets-labels.png";
    ASSERT_TRUE(Director::shared()->saveFrame(path));
    EXPECT_FALSE(logged("FontCatalog")) << "every font had its face";

    // The outline rings the pink caption in white.
    auto frame = probe::frame();
    Rect caption = clear->boundingBox();
    // Points become pixels at two to one, and y is turned over because the frame counts down from
    // the top of its 960 rows: a top edge at 460 points gives 960 - 920 - 8 = 32. The margin of 8
    // pixels has room for the outline's 2 points, which are 4 pixels.
    SDL_Rect area{static_cast<int>(caption.minX() * 2) - 8, static_cast<int>(960 - caption.maxY() * 2) - 8,
                  static_cast<int>(caption.size.width * 2) + 16, static_cast<int>(caption.size.height * 2) + 16};
    // The limits lie around the caption's (237, 69, 167); the background of (38, 56, 104) meets
    // neither these nor those for white.
    probe::Bounds pink = probe::find(frame.get(), area, [](probe::Argb p) { return p.r > 220 && p.g < 90 && p.b > 150; });
    probe::Bounds white = probe::find(frame.get(), area, [](probe::Argb p) { return p.r > 240 && p.g > 240 && p.b > 240; });
    ASSERT_FALSE(pink.empty());
    ASSERT_FALSE(white.empty());
    // White has to reach further than pink on all four sides, so an outline that is missing or
    // shifted too far fails.
    EXPECT_LT(white.x0, pink.x0);
    EXPECT_GT(white.x1, pink.x1);
    EXPECT_LT(white.y0, pink.y0);
    EXPECT_GT(white.y1, pink.y1);
}

namespace {

// Twenty rows of alternating colour, each with its number.
class NumberedRows : public TableViewDataSource {
public:
    unsigned numberOfCellsInTableView(TableView*) override { return 20; }
    Size cellSizeForTable(TableView*) override { return Size(200, 36); }
    TableViewCell* tableCellAtIndex(TableView* table, unsigned idx) override
    {
        TableViewCell* cell = table->dequeueCell();
        // The parts are built only for a new cell and found again by their tags, 1 for the strip
        // and 2 for the label. A reused cell brings them along from another row, so colour and
        // text are set below in both cases.
        if (!cell) {
            cell = TableViewCell::create();
            // Two points less than the cell's 36, which leaves a line of background between rows.
            cell->addChild(LayerColor::create(Color4B(255, 255, 255, 255), 200, 34), 0, 1);
            LabelTTF* label = LabelTTF::create("", "DroidSans-Bold.ttf", 14);
            label->setPosition(100, 17);
            label->setColor(Color3B(40, 40, 60));
            cell->addChild(label, 1, 2);
        }
        cell->getChildByTag(1)->setColor(idx % 2 ? Color3B(250, 214, 120) : Color3B(160, 210, 250));
        static_cast<LabelTTF*>(cell->getChildByTag(2))->setString("Puzzle " + std::to_string(idx + 1));
        return cell;
    }
};

Sprite* swatch(Color3B color, Size size)
{
    // Two pixels to a point: a swatch of 120 x 36 is drawn as 240 x 72.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(size.width * 2),
                                                          static_cast<int>(size.height * 2), 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, color.r, color.g, color.b, 255));
    Sprite* sprite = Sprite::createWithTexture(Texture2D::createWithSurface(surface));
    SDL_FreeSurface(surface);
    return sprite;
}

}  // namespace

TEST_F(WidgetsScreenshotTest, AMenuAndAScrolledTableView)
{
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(38, 56, 104, 255)));

    MenuItemSprite* play = MenuItemSprite::create(swatch({90, 190, 90}, {120, 36}), swatch({60, 140, 60}, {120, 36}));
    LabelTTF* playText = LabelTTF::create("Play", "CooperBlackStd.ttf", 20);
    playText->setPosition(60, 18);
    play->addChild(playText, 1);
    MenuItemSprite* locked = MenuItemSprite::create(swatch({200, 90, 90}, {120, 36}), swatch({150, 60, 60}, {120, 36}),
                                                    swatch({120, 120, 120}, {120, 36}));
    locked->setEnabled(false);
    MenuItemLabel* options = MenuItemLabel::create(LabelTTF::create("Options", "CooperBlackStd.ttf", 18));
    MenuItemToggle* sound = MenuItemToggle::create({MenuItemLabel::create(LabelTTF::create("Sound: on", "DroidSans-Bold.ttf", 14)),
                                                    MenuItemLabel::create(LabelTTF::create("Sound: off", "DroidSans-Bold.ttf", 14))});
    Menu* menu = Menu::create({play, locked, options, sound});
    // Positions count from the menu's origin at the middle of the window, (160, 240). Play is
    // therefore at (80, 430) and the toggle at (240, 380), where the fingers go down below.
    play->setPosition(-80, 190);
    locked->setPosition(80, 190);
    options->setPosition(-80, 140);
    sound->setPosition(80, 140);
    scene->addChild(menu);

    NumberedRows rows;
    TableView* table = TableView::create(&rows, Size(200, 250));
    table->setPosition(60, 20);
    scene->addChild(table);
    Director::shared()->runWithScene(scene);
    step();

    // Tap the toggle, press Play without lifting, and scroll the table up by about three rows.
    test_finger::Finger tapper(2);
    tapper.down({240, 380});
    tapper.up({240, 380});
    // Stays down until the frame is saved, while another finger scrolls the table.
    test_finger::Finger presser(3);
    presser.down({80, 430});
    test_finger::Finger scroller(4);
    scroller.down({160, 60});
    // Ten moves of 11 points make 110, about three rows of 36.
    for (int i = 1; i <= 10; ++i) {
        scroller.move({160, 60 + i * 11.0f});
        step();
    }
    scroller.up({160, 170});
    // Gives the table time to come to rest before the picture is taken.
    step(120);
    EXPECT_EQ(sound->getSelectedIndex(), 1u);
    // The table starts at 250 - 720 = -470, so an offset above -410 means that it has moved by
    // more than 60 points.
    EXPECT_GT(table->getContentOffset().y, -720 + 250 + 60) << "scrolled toward the end";

    ASSERT_TRUE(Director::shared()->saveFrame(TARNIX_BINARY_DIR "/shots/widgets-menu-table.png"));
    presser.up({80, 430});
}
