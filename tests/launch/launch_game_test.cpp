/*
 * Launches the whole game on a test backend and checks what it leaves behind: the running scene,
 * the installed host, the theme with its search path, and the scene kinds known to the router. The
 * stored theme is written before the launch, because the launch is what reads it. Many checks go
 * by the log lines gathered by the fixture, which are cleared before each round so that they
 * belong to one launch. Tests that launch several times call endGame between rounds.
 */
#include "app/SceneRouter.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/transition/TransitionFade.h"
#include "game/Game.h"
#include "launch/LaunchGame.h"
#include "menus/MenuScene.h"
#include "support/LaunchFixture.h"
#include "theme/CurrentTheme.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using engine::Director;
using testing_support::LaunchFixture;

class LaunchGameTest : public LaunchFixture {
protected:
    // A line that was not logged gives logLines.size(), which is past every real index, so callers
    // must rule that value out before trusting an order.
    long lineIndex(const std::string& line) const
    {
        return std::find(logLines.begin(), logLines.end(), line) - logLines.begin();
    }

    static engine::Scene* runningScene() { return Director::shared()->getRunningScene(); }
};

TEST_F(LaunchGameTest, TheLaunchMakesTheConfiguredThemeAfterTheDataAndRunsTheFirstScene)
{
    for (int theme : {1, 2}) {
        SCOPED_TRACE(theme);
        usersSql("UPDATE config SET theme=" + std::to_string(theme));
        logLines.clear();
        engine::Scene* first = nullptr;
        // The maker also stores the scene it returns, so the running scene can be compared by
        // identity.
        launchOn(640, 960, [&first] { return first = engine::Scene::create(); });
        EXPECT_EQ(runningScene(), first);
        EXPECT_EQ(&HostBridge::shared(), &host);
        ASSERT_NE(currentTheme(), nullptr);
        std::vector<std::string> searchPaths = engine::FileUtils::shared().searchPaths();
        ASSERT_EQ(searchPaths.size(), 1u);
        EXPECT_NE(searchPaths[0].find("640x960/0" + std::to_string(theme)), std::string::npos) << searchPaths[0];
        long statistics = lineIndex("Done initializeStatistics...");
        long themeManager = lineIndex("Starting initializeThemeManager()...");
        // Without this, a missing theme line would count as coming last and the order check below
        // could pass. A missing statistics line fails that check by itself.
        ASSERT_LT(themeManager, static_cast<long>(logLines.size()));
        EXPECT_LT(statistics, themeManager) << "the theme manager comes after the data";
        endGame();
    }
}

TEST_F(LaunchGameTest, WithoutAFirstSceneTheLaunchReportsFailure)
{
    engine::Director::shared()->setBackend(engine::SoftwareBackend::create(640, 960));
    // Two ways to have no scene: an empty function, which must not be called, and a maker that
    // returns null.
    for (const SceneMaker& maker : {SceneMaker{}, SceneMaker([] { return static_cast<engine::Scene*>(nullptr); })}) {
        globals()->init();
        logLines.clear();
        EXPECT_FALSE(launchGame(host, maker));
        EXPECT_EQ(runningScene(), nullptr);
        EXPECT_TRUE(logged("There is no first scene to run."));
    }
}

// Theme 5 has no sprite sheets among the build's resources: stored in the configuration or in the
// older version's game.cfg, it is drawn as theme 0, with one warning.
TEST_F(LaunchGameTest, AStoredThemeWithoutSheetsIsDrawnAsTheFirstTheme)
{
    struct Case {
        bool legacyFile;
        int stored;
        int drawn;
    };
    // Both sources are tried with a theme that must fall back, 5 drawn as 0, and with one that is
    // kept, 1 drawn as 1.
    for (Case c : {Case{false, 5, 0}, Case{false, 1, 1}, Case{true, 5, 0}, Case{true, 1, 1}}) {
        SCOPED_TRACE(testing::Message() << (c.legacyFile ? "game.cfg" : "config") << " theme " << c.stored);
        // The braces make a string of exactly four characters, the inner zero included, with the
        // theme as the last one.
        if (c.legacyFile)
            writable.write("files/game.cfg", std::string{1, 1, 0, static_cast<char>(c.stored)});
        else
            usersSql("UPDATE config SET theme=" + std::to_string(c.stored));
        logLines.clear();
        // The frame cache is shared by all launches. Emptied here, it can hold btn_hint.png below
        // only if this launch loaded it.
        engine::SpriteFrameCache::shared().removeSpriteFrames();
        launchOn(640, 960, [] { return engine::Scene::create(); });
        EXPECT_EQ(configuredThemeId(), c.drawn);
        std::vector<std::string> searchPaths = engine::FileUtils::shared().searchPaths();
        ASSERT_EQ(searchPaths.size(), 1u);
        EXPECT_NE(searchPaths[0].find("640x960/0" + std::to_string(c.drawn)), std::string::npos) << searchPaths[0];
        EXPECT_TRUE(engine::SpriteFrameCache::shared().hasSpriteFrame("btn_hint.png")) << "the game's buttons are drawn";
        long warnings = std::count_if(logLines.begin(), logLines.end(), [](const std::string& line) {
            return line.find("has no sprite sheets among the resources; using theme 0.") != std::string::npos;
        });
        EXPECT_EQ(warnings, c.drawn == c.stored ? 0 : 1);
        endGame();
    }
}

// The menus fade into the game for a second; the game's dialogs go back to the menus at once.
TEST_F(LaunchGameTest, TheLaunchRegistersEverySceneKindWithTheRouter)
{
    launchOn(640, 960, [] { return engine::Scene::create(); });

    ASSERT_TRUE(changeScene(SceneKind::Game, 1.0f));
    step();
    // During the fade the transition itself is the running scene, and the game's scene is found
    // inside it as the incoming one.
    auto* fade = dynamic_cast<engine::TransitionFade*>(runningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 1.0f);
    EXPECT_NE(fade->getInScene()->getChildByTag(Game::kLayerTag), nullptr);
    // 1.1 seconds go past the end of the one-second fade, after which the game's own scene must be
    // the running one.
    advance(1.1f);
    ASSERT_NE(runningScene(), nullptr);
    EXPECT_NE(runningScene()->getChildByTag(Game::kLayerTag), nullptr);

    // The page is chosen before the change, as the log line checked below names the page the new
    // menu scene opened on.
    globals()->setMenuPageToShow(0);
    ASSERT_TRUE(changeScene(SceneKind::Menus));
    step();
    EXPECT_NE(dynamic_cast<MenuScene*>(runningScene()), nullptr);
    EXPECT_TRUE(logged("Menu scene on page 0"));
}

}  // namespace
