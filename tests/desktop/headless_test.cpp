/*
 * Drives the game without a display, first in-process and then as a finished program. The fixture
 * puts a layer that notes its touches under a HeadlessDriver, so the tests can compare the frame
 * pixels they send with the design points that arrive. The program tests write small scripts, run
 * the binary on them, and judge it by exit status, screenshots and log.
 */
#include "desktop/headless/HeadlessDriver.h"
#include "engine/director/Director.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/touch/Touch.h"

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A layer that claims every touch and keeps, in design points, where each phase of it happened,
// and counts the back key.
class RecordingLayer : public Layer {
public:
    // Touches come one at a time through the touch methods below, and the back key comes only
    // because the keypad is enabled too.
    static RecordingLayer* create()
    {
        auto* layer = new RecordingLayer();
        bool ok = layer->init();
        layer->setTouchMode(TouchMode::OneByOne);
        layer->setTouchEnabled(true);
        layer->setKeypadEnabled(true);
        return createAutoreleased(layer, ok);
    }

    bool touchBegan(Touch* touch) override
    {
        // The location is stored as a value, so the tests can read it after the touch is over.
        began.push_back(touch->getLocation());
        return true;
    }
    void touchMoved(Touch* touch) override { moved.push_back(touch->getLocation()); }
    void touchEnded(Touch* touch) override { ended.push_back(touch->getLocation()); }
    void keyBackClicked() override { ++backKeys; }

    std::vector<Point> began, moved, ended;
    int backKeys = 0;
};

}  // namespace

// Frame and design have the same shape, 640x960 against 320x480, so NoBorder cuts nothing off and
// one design point is two frame pixels on both axes.
class HeadlessDriverTest : public ::testing::Test {
protected:
    static constexpr int kLayerTag = 5;
    static constexpr int kChildTag = 6;

    void SetUp() override
    {
        driver = desktop::HeadlessDriver::create(640, 960);
        ASSERT_NE(driver, nullptr);
        Director* director = Director::shared();
        director->setDesignResolutionSize(320, 480, ResolutionPolicy::NoBorder);
        director->setContentScaleFactor(2.0f);
        Scene* scene = Scene::create();
        layer = RecordingLayer::create();
        layer->addChild(Node::create(), 0, kChildTag);
        scene->addChild(layer, 0, kLayerTag);
        director->runWithScene(scene);
        // One frame is run so that the scene is in place before a test touches it.
        driver->step();
    }
    // The director is shared by all tests, so its scene and backend are taken away here. The
    // driver is still alive at this point; it goes later, with the fixture object.
    void TearDown() override
    {
        Director::shared()->reset();
        Director::shared()->setBackend(nullptr);
    }

    std::unique_ptr<desktop::HeadlessDriver> driver;
    // Not deleted by the fixture; the layer lives in the scene.
    RecordingLayer* layer = nullptr;
};

TEST_F(HeadlessDriverTest, ADragTouchesDownMovesOverItsTimeAndLiftsInDesignPoints)
{
    // Frame pixels from the top-left at 2x: (100, 900) is the design point (50, 30).
    driver->drag(100, 900, 300, 500, 0.1f);
    ASSERT_EQ(layer->began.size(), 1u);
    EXPECT_FLOAT_EQ(layer->began[0].x, 50);
    // Design y grows upwards and frame y downwards: (960 - 900) / 2 = 30.
    EXPECT_FLOAT_EQ(layer->began[0].y, 30);
    // One move for each frame of the drag, so the count follows framesFor() and not a fixed
    // number.
    ASSERT_EQ(layer->moved.size(), static_cast<size_t>(desktop::HeadlessDriver::framesFor(0.1f)));
    EXPECT_LT(layer->moved.front().x, layer->moved.back().x) << "the finger moves step by step";
    ASSERT_EQ(layer->ended.size(), 1u);
    EXPECT_FLOAT_EQ(layer->ended[0].x, 150);
    // The finger lifts at frame pixel (300, 500), which gives 300 / 2 = 150 and (960 - 500) / 2 =
    // 230.
    EXPECT_FLOAT_EQ(layer->ended[0].y, 230);
}

TEST_F(HeadlessDriverTest, TheBackKeyReachesTheScene)
{
    driver->back();
    EXPECT_EQ(layer->backKeys, 1);
}

// The path starts below the running scene, so its first tag is the layer's. A wrong tag gives null
// whether it is the last step or the first.
TEST_F(HeadlessDriverTest, FindNodeFollowsTagsAndGivesNullForAMissingStep)
{
    EXPECT_EQ(driver->findNode({kLayerTag}), layer);
    EXPECT_NE(driver->findNode({kLayerTag, kChildTag}), nullptr);
    EXPECT_EQ(driver->findNode({kLayerTag, 9999}), nullptr);
    EXPECT_EQ(driver->findNode({12345, 1}), nullptr);
}

TEST_F(HeadlessDriverTest, AVisibleNodesCentreIsInFramePixelsAndAHiddenOneHasNone)
{
    Node* child = layer->getChildByTag(kChildTag);
    child->setContentSize({40, 20});
    // With the anchor at the lower left corner the centre is the position plus half the size: (100
    // + 20, 200 + 10).
    child->setAnchorPoint({0, 0});
    child->setPosition({100, 200});
    // Design (120, 210) at 2x on a 960-pixel-high frame.
    auto centre = driver->visibleNodeCentre({kLayerTag, kChildTag});
    ASSERT_TRUE(centre.has_value());
    EXPECT_FLOAT_EQ(centre->x, 240);
    // 960 - 2 * 210 = 540, as frame y counts from the top.
    EXPECT_FLOAT_EQ(centre->y, 540);
    layer->setVisible(false);
    EXPECT_FALSE(driver->visibleNodeCentre({kLayerTag, kChildTag}).has_value()) << "a hidden parent hides it";
    EXPECT_FALSE(driver->visibleNodeCentre({kLayerTag, 9999}).has_value());
}

TEST_F(HeadlessDriverTest, ScreenshotsHaveTheFrameSize)
{
    // The process id in the name keeps test processes that run at the same time from sharing a
    // file.
    fs::path shot = fs::temp_directory_path() / ("tarnix-shot-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(driver->screenshot(shot.string()));
    SDL_Surface* image = IMG_Load(shot.c_str());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->w, 640);
    EXPECT_EQ(image->h, 960);
    SDL_FreeSurface(image);
    fs::remove(shot);
}

namespace {

// Runs the built program with its output going to `output` and returns its exit status.
int runTarnix(const std::string& arguments, const std::string& output = "/dev/null")
{
    std::string command = TARNIX_BINARY_DIR;
    // The order matters: standard output goes to the file first, and standard error then follows
    // it there.
    command.append("/bin/tarnix ").append(arguments).append(" >").append(output).append(" 2>&1");
    int status = std::system(command.c_str());
    // std::system gives a wait status, from which the exit code has to be taken. A program ended
    // by a signal gives -1, which matches none of the expected codes.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

// Status 0 is a script played to its end. Status 2 is input that cannot be used: an unknown
// command, a script file that is not there, an unknown option. Status 1 is a readable script with
// a step that cannot be carried out, such as answering an alert when none is open.
TEST(HeadlessProgramTest, RunsAScriptAndReportsBadInputWithExitStatus)
{
    fs::path dir = fs::temp_directory_path() / ("tarnix-headless-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Ends in quit and takes a shot named after, which has to turn up as after.png in the shots
    // directory.
    std::ofstream(dir / "good.txt") << "wait 0.1\ndrag 100 550 200 550\nshot after\nquit\n";
    std::ofstream(dir / "bad.txt") << "wait 0.1\nfly 1 2\n";
    std::ofstream(dir / "noalert.txt") << "alert 0\n";
    std::ofstream(dir / "nonode.txt") << "wait 0.1\ntap-node 9999/1\n";
    std::string common = "--headless --data-dir " + (dir / "data").string() + " --shots " + (dir / "shots").string();

    EXPECT_EQ(runTarnix(common + " --script " + (dir / "good.txt").string()), 0);
    EXPECT_TRUE(fs::exists(dir / "shots" / "after.png"));
    EXPECT_EQ(runTarnix(common + " --script " + (dir / "bad.txt").string()), 2);
    EXPECT_EQ(runTarnix(common + " --script " + (dir / "missing.txt").string()), 2);
    EXPECT_EQ(runTarnix(common + " --script " + (dir / "noalert.txt").string()), 1);
    EXPECT_EQ(runTarnix(common + " --script " + (dir / "nonode.txt").string()), 1);
    EXPECT_EQ(runTarnix("--no-such-option"), 2);
    fs::remove_all(dir);
}

// Nodes are named by their tags from the scene down, so the script does not depend on where a
// 1280x800 window puts them. The drag offsets are in points, 50 to a cell: 100 down is two cells,
// 200 to the right is four.
TEST(HeadlessProgramTest, APuzzleIsPlayedToTheEndInALandscapeWindowByNodesAndDrags)
{
    fs::path dir = fs::temp_directory_path() / ("tarnix-landscape-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The main menu's Play, the Relax card, then puzzle 1: the standing block two cells down and
    // the red block out through the exit.
    std::ofstream(dir / "solve.txt") << "wait 3.6\ntap-node 4097/0/1002/1003\nwait 0.6\ntap-node 4097/1/10/11\nwait 1.5\n"
                                        "drag-node 19/4120/4119/2000 0 100 0.3\nwait 0.3\n"
                                        "drag-node 19/4120/4119/2001 200 0 0.3\nwait 1\nshot solved\nquit\n";
    fs::path log = dir / "log.txt";
    EXPECT_EQ(runTarnix("--headless --size 1280x800 --data-dir " + (dir / "data").string() + " --shots " +
                            (dir / "shots").string() + " --script " + (dir / "solve.txt").string(),
                        log.string()),
              0);
    std::ifstream in(log);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // On failure only the last 2000 characters are shown. The comparison comes before the
    // subtraction because sizes are unsigned: for a log of 500 characters it starts at 0 instead
    // of wrapping round.
    EXPECT_NE(text.find("solved in 2 moves"), std::string::npos) << text.substr(text.size() > 2000 ? text.size() - 2000 : 0);
    EXPECT_TRUE(fs::exists(dir / "shots" / "solved.png"));
    fs::remove_all(dir);
}
