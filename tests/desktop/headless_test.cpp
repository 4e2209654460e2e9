#include "desktop/demo/DemoScene.h"
#include "desktop/headless/HeadlessDriver.h"
#include "engine/director/Director.h"

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace engine;
namespace fs = std::filesystem;

class HeadlessDriverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        driver = desktop::HeadlessDriver::create(640, 960);
        ASSERT_NE(driver, nullptr);
        Director* director = Director::shared();
        director->setDesignResolutionSize(320, 480, ResolutionPolicy::NoBorder);
        director->setContentScaleFactor(2.0f);
        director->runWithScene(desktop::DemoScene::create());
        driver->step();
    }
    void TearDown() override
    {
        Director::shared()->reset();
        Director::shared()->setBackend(nullptr);
    }

    // Frame pixels of a node's centre.
    static Point onScreen(Node* node)
    {
        return Director::shared()->convertToUI(node->convertToWorldSpace(
            Point(node->getContentSize().width / 2, node->getContentSize().height / 2)));
    }

    std::unique_ptr<desktop::HeadlessDriver> driver;
};

TEST_F(HeadlessDriverTest, ADraggedBlockFollowsItsAxisAndSnapsToTheNearestCell)
{
    int board = desktop::DemoScene::kBoardTag, red = desktop::DemoScene::kFirstBlockTag;
    Node* block = driver->findNode({board, red});
    ASSERT_NE(block, nullptr);
    Point start = block->getPosition();
    Point from = onScreen(block);
    // 130 frame pixels are 65 points: more than one cell, less than one and a half.
    driver->drag(from.x, from.y, from.x + 130, from.y + 40, 0.2f);
    driver->advance(0.2f);
    EXPECT_FLOAT_EQ(block->getPosition().x, start.x + 50) << "snapped one cell to the right";
    EXPECT_FLOAT_EQ(block->getPosition().y, start.y) << "a horizontal block keeps its row";
    EXPECT_FLOAT_EQ(block->getScale(), 1.0f);
}

TEST_F(HeadlessDriverTest, TheBackKeyEndsTheDemonstration)
{
    EXPECT_FALSE(Director::shared()->isEnded());
    driver->back();
    EXPECT_TRUE(Director::shared()->isEnded());
}

TEST_F(HeadlessDriverTest, FindNodeFollowsTagsAndGivesNullForAMissingStep)
{
    EXPECT_NE(driver->findNode({desktop::DemoScene::kBoardTag}), nullptr);
    EXPECT_EQ(driver->findNode({desktop::DemoScene::kBoardTag, 9999}), nullptr);
    EXPECT_EQ(driver->findNode({12345, 1}), nullptr);
}

TEST_F(HeadlessDriverTest, ScreenshotsShowTheDemonstrationBoard)
{
    fs::path shot = fs::temp_directory_path() / ("tarnix-demo-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(driver->screenshot(shot.string()));
    SDL_Surface* image = IMG_Load(shot.c_str());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->w, 640);
    EXPECT_EQ(image->h, 960);
    SDL_FreeSurface(image);
    fs::remove(shot);
}

namespace {

// Runs the built program and returns its exit status.
int runTarnix(const std::string& arguments)
{
    std::string command = std::string(TARNIX_BINARY_DIR) + "/bin/tarnix " + arguments + " >/dev/null 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(HeadlessProgramTest, RunsAScriptAndReportsBadInputWithExitStatus)
{
    fs::path dir = fs::temp_directory_path() / ("tarnix-headless-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "good.txt") << "wait 0.1\ndrag 100 550 200 550\nshot after\nquit\n";
    std::ofstream(dir / "bad.txt") << "wait 0.1\nfly 1 2\n";
    std::ofstream(dir / "noalert.txt") << "alert 0\n";
    std::string common = "--headless --data-dir " + (dir / "data").string() + " --shots " + (dir / "shots").string();

    EXPECT_EQ(runTarnix(common + " --script " + (dir / "good.txt").string()), 0);
    EXPECT_TRUE(fs::exists(dir / "shots" / "after.png"));
    EXPECT_EQ(runTarnix(common + " --script " + (dir / "bad.txt").string()), 2);
    EXPECT_EQ(runTarnix(common + " --script " + (dir / "missing.txt").string()), 2);
    EXPECT_EQ(runTarnix(common + " --script " + (dir / "noalert.txt").string()), 1);
    EXPECT_EQ(runTarnix("--no-such-option"), 2);
    fs::remove_all(dir);
}
