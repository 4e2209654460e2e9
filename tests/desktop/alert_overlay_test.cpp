/*
 * Runs the desktop alert overlay on a headless window and checks its touches, stacking, scene
 * changes and drawing. The fixture sets up the driver, the director and a host that shows alerts;
 * a test then puts up a page, opens an alert through the host and taps at positions asked of the
 * overlay. Answers arrive at a recording delegate, and touches that slip through are counted on
 * the page. Positions are in design points and must be turned into frame pixels before the driver
 * or the pixel reader can use them.
 */
#include "desktop/DesktopHost.h"
#include "desktop/alert/AlertOverlay.h"
#include "desktop/alert/AlertStage.h"
#include "desktop/headless/HeadlessDriver.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemLabel.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/FileUtils.h"
#include "host/support/RecordingAlertDelegate.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using desktop::AlertOverlay;
using desktop::DesktopHost;
using engine::Director;
using engine::Point;
using Click = std::pair<int, int>;

namespace {

// Counts the touches that reach it: a standard delegate sees only what no targeted one swallowed.
class TouchCounter : public engine::Layer {
public:
    static TouchCounter* create()
    {
        auto* layer = new TouchCounter();
        return engine::createAutoreleased(layer, layer->init());
    }
    // Adds the size of the batch, since one call can carry several touches.
    void touchesBegan(const std::vector<engine::Touch*>& touches) override
    {
        began += static_cast<int>(touches.size());
    }

    int began = 0;
};

// A scene as a page of the game: a white background, a menu with one item covering the window and
// a layer behind it that counts the touches left over.
struct Page {
    // The scene and counter are plain pointers into the node tree, so they are of use only while
    // that scene is alive.
    engine::Scene* scene = nullptr;
    TouchCounter* counter = nullptr;
    int activations = 0;
};

}  // namespace

class AlertOverlayTest : public ::testing::Test {
protected:
    // The frame is 640x960 and the design 320x480, so one design point covers two pixels both
    // ways. A failed ASSERT here skips the test body, but TearDown still runs, and resetting a
    // host that was never made does nothing.
    void SetUp() override
    {
        previousSink_ = engine::setLogSink([](const std::string&) {});
        engine::FileUtils& files = engine::FileUtils::shared();
        previousRoot_ = files.resourceRoot();
        files.setResourceRoot(TARNIX_BINARY_DIR "/assets");
        driver = desktop::HeadlessDriver::create(640, 960);
        ASSERT_NE(driver, nullptr);
        Director* director = Director::shared();
        director->setDesignResolutionSize(320, 480, engine::ResolutionPolicy::NoBorder);
        director->setContentScaleFactor(2.0f);
        host = std::make_unique<DesktopHost>();
        host->setShowsAlerts(true);
    }

    // The host goes first, while the director and its scene still exist. The director then drops
    // its backend before the driver, which lives until the fixture is destroyed. The sink is put
    // back last, so the log stays quiet during the teardown.
    void TearDown() override
    {
        host.reset();
        Director::shared()->reset();
        Director::shared()->setBackend(nullptr);
        engine::FileUtils::shared().setResourceRoot(previousRoot_);
        engine::setLogSink(previousSink_);
    }

    // Puts up a fresh page and runs one frame so that it is in place before a test opens an alert.
    // The order is the background at -1, the counter at 0 and the menu at 1. The returned
    // reference lasts until the next call, which replaces the Page.
    Page& showPage()
    {
        page_ = std::make_unique<Page>();
        Page& page = *page_;
        page.scene = engine::Scene::create();
        page.counter = TouchCounter::create();
        page.counter->setTouchEnabled(true);
        page.scene->addChild(engine::LayerColor::create(engine::Color4B(255, 255, 255, 255)), -1);
        page.scene->addChild(page.counter);
        engine::LabelTTF* caption = engine::LabelTTF::create("Play", "DroidSans-Bold.ttf", 200);
        // The callback keeps a reference to the Page, which works after the return because the
        // Page is on the heap and held by page_.
        auto* item = engine::MenuItemLabel::create(caption, [&page](engine::MenuItem*) { ++page.activations; });
        item->setScale(4);
        page.scene->addChild(engine::Menu::create({item}), 1);
        Director::shared()->runWithScene(page.scene);
        driver->step();
        return page;
    }

    // Frame pixels of a point in design points.
    static Point framePoint(Point design) { return Director::shared()->convertToUI(design); }

    // Looks the overlay up on each call, so it taps whichever alert is open now. The ASSERT leaves
    // only this helper when no alert is open; the calling test goes on and fails at its own
    // checks.
    void tapButton(int index)
    {
        AlertOverlay* overlay = host->openAlertOverlay();
        ASSERT_NE(overlay, nullptr);
        Point at = framePoint(overlay->buttonCentre(index));
        driver->tap(at.x, at.y);
    }

    std::unique_ptr<desktop::HeadlessDriver> driver;
    std::unique_ptr<DesktopHost> host;

private:
    std::unique_ptr<Page> page_;
    engine::LogSink previousSink_;
    std::string previousRoot_;
};

TEST_F(AlertOverlayTest, ATapOnAButtonReachesTheDelegateWithTheButtonsIndex)
{
    // The first button's text comes as its own argument and the rest as a list, so Yes is 0,
    // Restart 1 and Cancel 2.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 2}};
    showPage();
    for (auto [index, expected] : cases) {
        RecordingAlertDelegate delegate;
        host->alertView(&delegate, 4104, "Hint in progress", "Undo the last move?", "Yes", {"Restart", "Cancel"});
        driver->step();
        ASSERT_EQ(host->openAlertOverlay()->buttonCount(), 3);
        tapButton(index);
        EXPECT_EQ(delegate.clicks, (std::vector<Click>{{4104, expected}})) << index;
        EXPECT_FALSE(host->hasOpenAlert());
    }
}

TEST_F(AlertOverlayTest, TheOverlaySitsAboveTheSceneUntilItIsAnswered)
{
    Page& page = showPage();
    RecordingAlertDelegate delegate;
    host->alertView(&delegate, 1001, "Exit", "Leave the game?", "Yes", {"No"});
    AlertOverlay* overlay = host->openAlertOverlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getParent(), page.scene);
    // The overlay is itself one of these children, so the check has to allow an equal order.
    for (engine::Node* child : page.scene->getChildren())
        EXPECT_LE(child->getZOrder(), overlay->getZOrder());
    // Holds a reference of its own, so the overlay can still be asked for its parent after the
    // answer has removed it from the scene.
    engine::RefPtr<AlertOverlay> kept(overlay);
    tapButton(1);
    EXPECT_EQ(kept->getParent(), nullptr);
    EXPECT_EQ(host->openAlertOverlay(), nullptr);
}

TEST_F(AlertOverlayTest, TouchesOnTheDimmedWindowAndTheBackKeyReachNothing)
{
    Page& page = showPage();
    RecordingAlertDelegate delegate;
    host->alertView(&delegate, 4097, "Reset Statistics", "Do you really want to reset your statistics?", "Yes", {"No"});
    driver->step();
    // Three points near the bottom, left and top edges of the 320x480 design, away from the
    // buttons. The menu item covers the window, so without the alert these taps would land on it.
    for (Point design : {Point(160, 20), Point(20, 240), Point(300, 460)}) {
        Point at = framePoint(design);
        driver->tap(at.x, at.y);
    }
    driver->back();
    EXPECT_TRUE(host->hasOpenAlert()) << "neither a touch beside the buttons nor the back key closes it";
    EXPECT_TRUE(delegate.clicks.empty());
    EXPECT_EQ(page.activations, 0) << "the menu under the alert was not touched";
    EXPECT_EQ(page.counter->began, 0) << "no touch went past the alert";

    // Answers through the host and not by a tap, so the tap that follows is the only one that can
    // raise activations from 0 to 1.
    host->answerAlert(1);
    Point middle = framePoint(Point(160, 240));
    driver->tap(middle.x, middle.y);
    EXPECT_EQ(page.activations, 1) << "once answered, the page takes touches again";
}

TEST_F(AlertOverlayTest, ATouchThatLeavesItsButtonPressesNothing)
{
    showPage();
    RecordingAlertDelegate delegate;
    host->alertView(&delegate, 4102, "Puzzle in progress", "Leave the puzzle?", "Yes", {"No"});
    driver->step();
    AlertOverlay* overlay = host->openAlertOverlay();
    Point yes = framePoint(overlay->buttonCentre(0));
    Point no = framePoint(overlay->buttonCentre(1));
    // The first drag ends on the other button, the second 300 pixels (150 design points) away from
    // where it began. Neither the button pressed nor the one under the release may answer.
    driver->drag(yes.x, yes.y, no.x, no.y, 0.1f);
    driver->drag(yes.x, yes.y, yes.x, yes.y - 300, 0.1f);
    EXPECT_TRUE(delegate.clicks.empty());
    EXPECT_TRUE(host->hasOpenAlert());
}

TEST_F(AlertOverlayTest, StackedAlertsAreAnsweredNewestFirst)
{
    showPage();
    RecordingAlertDelegate options, done;
    host->alertView(&options, 4097, "Reset Statistics", "Sure?", "Yes", {"No"});
    host->alertView(&done, 0, "Reset Statistics", "Your statistics have been reset.", "OK", {});
    driver->step();
    // One button shows that this is the newer alert's overlay, as the older alert has two.
    ASSERT_EQ(host->openAlertOverlay()->buttonCount(), 1);
    tapButton(0);
    EXPECT_EQ(done.clicks, (std::vector<Click>{{0, 0}}));
    EXPECT_TRUE(options.clicks.empty()) << "the tap went to the newer alert only";
    ASSERT_TRUE(host->hasOpenAlert());
    // The same helper now finds the older alert's overlay, and index 1 is its No.
    tapButton(1);
    EXPECT_EQ(options.clicks, (std::vector<Click>{{4097, 1}}));
}

TEST_F(AlertOverlayTest, AnAlertMovesOntoTheSceneThatReplacesItsOwn)
{
    showPage();
    RecordingAlertDelegate delegate;
    host->alertView(&delegate, 4103, "Puzzle in progress", "Leave the puzzle?", "Yes", {"No"});
    engine::Scene* next = engine::Scene::create();
    Director::shared()->replaceScene(next);
    // Frames have to run before the check, so that the director can change scenes and the alert
    // can follow.
    driver->step(2);
    ASSERT_NE(host->openAlertOverlay(), nullptr);
    EXPECT_EQ(host->openAlertOverlay()->getParent(), next);
    // Being attached to the new scene is not enough: the moved overlay must still take touches and
    // reach its delegate.
    tapButton(0);
    EXPECT_EQ(delegate.clicks, (std::vector<Click>{{4103, 0}}));
}

TEST_F(AlertOverlayTest, TheScriptsAnswerTakesTheOverlayAway)
{
    showPage();
    RecordingAlertDelegate delegate;
    host->alertView(&delegate, 4105, "Hint in progress", "Disable the hint?", "Yes", {"No"});
    // Taken before the answer, because the host stops offering the overlay once the alert is
    // closed.
    engine::RefPtr<AlertOverlay> overlay(host->openAlertOverlay());
    EXPECT_TRUE(host->answerAlert(0));
    EXPECT_EQ(overlay->getParent(), nullptr);
    EXPECT_EQ(delegate.clicks, (std::vector<Click>{{4105, 0}}));
}

// Writes the frame for a person to look at, and checks the dimming and the panel in it.
TEST_F(AlertOverlayTest, AnOpenAlertDimsTheWindowAndShowsItsPanel)
{
    showPage();
    host->alertView(nullptr, 4104, "Hint in progress",
                    "Tarnix needs to resolve the puzzle again.Do you want to continue to undo the last move?If you "
                    "want to undo so many steps you may want to restart the puzzle.",
                    "Yes", {"Restart", "Cancel"});
    driver->step();
    std::filesystem::create_directories(TARNIX_BINARY_DIR "/shots");
    ASSERT_TRUE(driver->screenshot(TARNIX_BINARY_DIR "/shots/alert-overlay.png"));

    // The surface is freed however the test leaves, including the early return of a failed ASSERT.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> frame(Director::shared()->readFrame(), SDL_FreeSurface);
    ASSERT_NE(frame, nullptr);
    // Adds the three colour channels, giving 0 for black and 765 for white. The pitch is in bytes
    // and a pixel takes four, so with a pitch of 2560 the pixel at (10, 20) has index 20 * 2560 /
    // 4 + 10 = 12810.
    auto brightness = [&](Point design) {
        Point at = framePoint(design);
        uint32_t pixel = static_cast<const uint32_t*>(frame->pixels)[static_cast<int>(at.y) * frame->pitch / 4 +
                                                                     static_cast<int>(at.x)];
        return ((pixel >> 16) & 0xff) + ((pixel >> 8) & 0xff) + (pixel & 0xff);
    };
    AlertOverlay* overlay = host->openAlertOverlay();
    engine::Node* panel = overlay->getChildByTag(AlertOverlay::kPanelTag);
    ASSERT_NE(panel, nullptr);
    // Four points inside the panel's own corner, clear of the title, message and buttons,
    // converted to the window's space for the reader.
    Point panelCorner = panel->convertToWorldSpace(Point(4, 4));
    EXPECT_GT(brightness(panelCorner), 700u) << "the panel is light";
    // The window's corner lies outside the panel over the white page. Undimmed it would read 765
    // and fully covered in black 0, so the bounds of 200 and 500 ask for something between.
    unsigned dimmed = brightness(Point(5, 5));
    EXPECT_GT(dimmed, 200u);
    EXPECT_LT(dimmed, 500u) << "the white page around the panel is dimmed, not hidden";
    EXPECT_NE(panel->getChildByTag(AlertOverlay::kTitleTag), nullptr);
    EXPECT_NE(panel->getChildByTag(AlertOverlay::kMessageTag), nullptr);
    // Three buttons go one under the other, in order.
    EXPECT_GT(overlay->buttonCentre(0).y, overlay->buttonCentre(1).y);
    EXPECT_GT(overlay->buttonCentre(1).y, overlay->buttonCentre(2).y);
}

TEST_F(AlertOverlayTest, AJapaneseAlertIsDrawnInTheJapaneseFace)
{
    showPage();
    // Set before the alert is opened, so the language is already known when the overlay is built.
    host->setCurrentLanguage("ja");
    host->alertView(nullptr, 4097, "統計のリセット",
                    "統計をリセットしてもよろしいですか？\nすべての記録が消去されます。", "はい", {"いいえ"});
    driver->step();
    std::filesystem::create_directories(TARNIX_BINARY_DIR "/shots");
    ASSERT_TRUE(driver->screenshot(TARNIX_BINARY_DIR "/shots/alert-overlay-ja.png"));
    engine::Node* panel = host->openAlertOverlay()->getChildByTag(AlertOverlay::kPanelTag);
    // The cast gives null if the title is missing or is not a label, and the ASSERT catches both
    // before the font is read.
    auto* title = dynamic_cast<engine::LabelTTF*>(panel->getChildByTag(AlertOverlay::kTitleTag));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getFontName(), "mplus-1c-bold.ttf");
}
