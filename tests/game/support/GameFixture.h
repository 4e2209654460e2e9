#pragma once

#include "app/AppGlobals.h"
#include "app/LaunchHead.h"
#include "app/LaunchSequence.h"
#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"
#include "engine/menu/Menu.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/finger.h"
#include "game/Game.h"
#include "game/support/RecordingSocialCenter.h"
#include "host/AlertViewDelegate.h"
#include "host/HostBridge.h"
#include "puzzle/Block.h"
#include "support/EngineFixture.h"
#include "support/TempDirectory.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace game_testing {

// A host with the English texts, a database directory and a record of the alerts it was asked to
// open and of the interstitials.
class GameHost : public HostBridge {
public:
    struct Alert {
        int handle;
        int tag;
        std::string title;
        std::vector<std::string> buttons;
    };

    std::string getDatabasePath() override { return databasePath; }
    std::string getLocalizeString(unsigned, const std::string& defaultText) override { return defaultText; }
    void alertView(AlertViewDelegate* delegate, int tag, const std::string& title, const std::string&,
                   const std::string& firstButton, const std::vector<std::string>& otherButtons) override
    {
        std::vector<std::string> buttons = {firstButton};
        buttons.insert(buttons.end(), otherButtons.begin(), otherButtons.end());
        alerts.push_back({delegate ? delegate->alertHandle() : 0, tag, title, buttons});
    }
    void showInterstitial() override { ++interstitials; }

    std::string databasePath;
    std::vector<Alert> alerts;
    int interstitials = 0;
};

// The game as it launches: the build's resources, copies of the shipped databases in a temporary
// directory, the launch head and sequence on the shared AppGlobals, and then a game scene on the
// profile's position. Blocks are dragged with a finger in design points.
class GameFixture : public testing_support::EngineFixture {
protected:
    // Frames of 1/60 s: a snap (0.08 s) is over in the fifth, the red block's exit (0.1 s) in the sixth.
    static constexpr int kSnapFrames = 5;
    static constexpr int kLeaveFrames = 6;

    void SetUp() override
    {
        EngineFixture::SetUp();
        recording_social_center::clear();
        engine::FileUtils& files = engine::FileUtils::shared();
        previousRoot_ = files.resourceRoot();
        previousSearchPaths_ = files.searchPaths();
        previousWritable_ = files.getWritablePath();
        files.setResourceRoot(TARNIX_BINARY_DIR "/assets");
        files.setSearchPaths({});
        files.setWritablePath(writable.path());
        for (const char* name : {"puzzles.db", "users.db"})
            std::filesystem::copy_file(TARNIX_SOURCE_DIR "/assets/root/database/" + std::string(name),
                                       databases.file(name));
        host.databasePath = databases.path() + "/";
        HostBridge::setShared(&host);
    }

    void TearDown() override
    {
        game = nullptr;
        engine::Director::shared()->reset();
        HostBridge::setShared(nullptr);
        engine::SpriteFrameCache::shared().removeSpriteFrames();
        engine::FileUtils& files = engine::FileUtils::shared();
        files.setResourceRoot(previousRoot_);
        files.setSearchPaths(previousSearchPaths_);
        files.setWritablePath(previousWritable_);
        EngineFixture::TearDown();
    }

    // Runs SQL on the users database before the launch reads it.
    void usersSql(const std::string& sql) const
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(databases.file("users.db").c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }

    // The first row of a query on the users database, its columns joined by "|"; empty without a row.
    std::string usersRow(const std::string& sql) const
    {
        sqlite3* db = nullptr;
        sqlite3_stmt* statement = nullptr;
        std::string row;
        sqlite3_open_v2(databases.file("users.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db);
        else if (sqlite3_step(statement) == SQLITE_ROW)
            for (int column = 0; column < sqlite3_column_count(statement); ++column) {
                const unsigned char* text = sqlite3_column_text(statement, column);
                row += (column ? "|" : "") + std::string(text ? reinterpret_cast<const char*>(text) : "NULL");
            }
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return row;
    }

    // A statistic as the users database holds it; -1 without its row.
    double storedStat(const std::string& name) const
    {
        std::string value = usersRow("SELECT value FROM statistics WHERE name='" + name + "'");
        return value.empty() ? -1 : std::stod(value);
    }

    // Launches on a frame of that size with the profile in `mode` at `puzzle` of `pack`, and shows
    // the game scene.
    void launch(unsigned mode, unsigned pack = 0, unsigned puzzle = 0, int width = 640, int height = 960)
    {
        std::string column = mode == 1 ? "2" : "1";
        usersSql("UPDATE profiles SET mode=" + std::to_string(mode) + ", pack" + column + "=" + std::to_string(pack) +
                 ", puzzle" + column + "=" + std::to_string(puzzle));
        engine::Director* director = engine::Director::shared();
        director->setBackend(engine::SoftwareBackend::create(width, height));
        globals()->init();
        runLaunchHead(globals());
        LaunchSteps steps;
        steps.initializeThemeManager = [](AppGlobals* launched) { launched->initializeThemeManager(0); };
        steps.firstScene = [] { return engine::Scene::create(); };
        ASSERT_TRUE(runLaunchSequence(globals(), steps));
        addMissingButtonFrames();
        engine::Scene* scene = Game::scene();
        ASSERT_NE(scene, nullptr);
        director->replaceScene(scene);
        step();
        game = dynamic_cast<Game*>(scene->getChildByTag(Game::kLayerTag));
        ASSERT_NE(game, nullptr);
    }

    static AppGlobals* globals() { return AppGlobals::sharedAppGlobals(); }
    static PlayerProfile* profile() { return globals()->currentProfile(); }

    Block* block(int index) const { return game->getPuzzle()->blockWithTag(Puzzle::kFirstBlockTag + index); }

    // Where a block's centre lies in the design.
    static engine::Point designCentre(const engine::Node* node)
    {
        const engine::Size& size = node->getContentSize();
        return node->convertToWorldSpace(engine::Point(size.width / 2, size.height / 2));
    }

    // Touches the block at its centre, moves the finger by each offset (design points) from there and
    // lifts it where the last one left it.
    void drag(Block* target, std::initializer_list<engine::Point> path)
    {
        engine::Point start = designCentre(target);
        test_finger::Finger finger;
        finger.down(start);
        engine::Point last = start;
        for (engine::Point offset : path) {
            last = start + offset;
            finger.move(last);
        }
        finger.up(last);
    }

    // One cell of the board in design points.
    float cell() const { return 50 * game->getCenterNode()->getScale(); }

    std::string labelText(int tag) const
    {
        auto* label = dynamic_cast<engine::LabelTTF*>(game->getCenterNode()->getChildByTag(tag));
        return label ? label->getString() : "<none>";
    }

    // Puzzle 0 of pack 0 solved in two moves: the standing block out of row 2, then the red block off.
    void solveFirstPuzzle()
    {
        drag(block(0), {{0, -cell()}, {0, -2 * cell()}});
        step(kSnapFrames);
        drag(block(1), {{2 * cell(), 0}, {4 * cell(), 0}});
        step(kLeaveFrames + 1);
    }

    // Presses button `index` of the latest alert, as the host reports a press.
    void answerAlert(int index)
    {
        ASSERT_FALSE(host.alerts.empty());
        const GameHost::Alert& alert = host.alerts.back();
        AlertViewDelegate::deliverClick(alert.handle, alert.tag, index);
    }

    GameHost host;
    TempDirectory writable;
    TempDirectory databases;
    Game* game = nullptr;

private:
    // The buttons are sprite-frame items; a frame the art does not have yet gets a plain picture.
    static void addMissingButtonFrames()
    {
        engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
        for (const char* name : {"navleft", "navright", "pause", "hint", "undo", "reset"})
            for (const char* state : {"", "_selected", "_disabled"})
                for (const char* wide : {"", "_wide"}) {
                    std::string frame = std::string("btn_") + name + state + wide + ".png";
                    if (frames.hasSpriteFrame(frame))
                        continue;
                    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 80, 80, 32, SDL_PIXELFORMAT_ARGB8888);
                    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 120, 60, 255));
                    engine::Texture2D* texture = engine::Texture2D::createWithSurface(surface);
                    frames.addSpriteFrame(engine::SpriteFrame::create(texture, engine::Rect(0, 0, 80, 80)), frame);
                    SDL_FreeSurface(surface);
                }
    }

    std::string previousRoot_;
    std::vector<std::string> previousSearchPaths_;
    std::string previousWritable_;
};

}  // namespace game_testing
