#pragma once

#include "app/AppGlobals.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "host/AlertViewDelegate.h"
#include "host/HostBridge.h"
#include "launch/LaunchGame.h"
#include "support/EngineFixture.h"
#include "support/ScopedResourceRoot.h"
#include "support/Sql.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// A host with the English texts, a database directory, and a record of the alerts it was asked to
// open, of the interstitials, of every achievement reported (in order, passed on to the keeper as a
// host without an achievement service does) and of the scores set. Its score totals read 0.
class RecordingHost : public HostBridge {
public:
    struct Score {
        double score;
        double time;
        int mode;
    };

    struct Alert {
        int handle;
        int tag;
        std::string title;
        std::string message;
        std::vector<std::string> buttons;
    };

    std::string getDatabasePath() override { return databasePath; }
    std::string getLocalizeString(unsigned, const std::string& defaultText) override { return defaultText; }
    void alertView(AlertViewDelegate* delegate, int tag, const std::string& title, const std::string& message,
                   const std::string& firstButton, const std::vector<std::string>& otherButtons) override
    {
        std::vector<std::string> buttons = {firstButton};
        buttons.insert(buttons.end(), otherButtons.begin(), otherButtons.end());
        alerts.push_back({delegate ? delegate->alertHandle() : 0, tag, title, message, buttons});
    }
    void showInterstitial() override { ++interstitials; }
    void updateAchievement(const std::string& identifier, double percent, bool showsBanner) override
    {
        achievements.push_back(identifier);
        HostBridge::updateAchievement(identifier, percent, showsBanner);
    }
    void setScore(double score, double time, int mode) override { scores.push_back({score, time, mode}); }
    double getScore(int) override { return 0.0; }
    double getTime(int) override { return 0.0; }

    std::string databasePath;
    std::vector<Alert> alerts;
    int interstitials = 0;
    std::vector<std::string> achievements;
    std::vector<Score> scores;
};

// The game as it launches: the build's resources, copies of the shipped databases in a temporary
// directory, the whole launch on the shared AppGlobals with the configured theme, and a first scene
// the test chooses.
class LaunchFixture : public EngineFixture {
protected:
    static constexpr float kStep = 1.0f / 60.0f;

    void SetUp() override
    {
        EngineFixture::SetUp();
        resourceRoot_.emplace(TARNIX_BINARY_DIR "/assets", writable.path());
        for (const char* name : {"puzzles.db", "users.db"})
            std::filesystem::copy_file(TARNIX_SOURCE_DIR "/assets/root/database/" + std::string(name),
                                       databases.file(name));
        host.databasePath = databases.path() + "/";
        HostBridge::setShared(&host);
    }

    void TearDown() override
    {
        endGame();
        engine::SpriteFrameCache::shared().removeSpriteFrames();
        resourceRoot_.reset();
        EngineFixture::TearDown();
    }

    // Runs SQL on the users database before the launch reads it.
    void usersSql(const std::string& sql) const { runSql(databases.file("users.db"), sql); }

    // The first row of a query on the users database, its columns joined by "|"; empty without a row.
    std::string usersRow(const std::string& sql) const
    {
        SqlRows rows = queryRows(databases.file("users.db"), sql);
        std::string row;
        if (!rows.empty())
            for (size_t column = 0; column < rows.front().size(); ++column)
                row += (column ? "|" : "") + rows.front()[column];
        return row;
    }

    // The launch on a frame of that size, ending with the scene `firstScene` makes.
    void launchOn(int width, int height, std::function<engine::Scene*()> firstScene)
    {
        launchWith(engine::SoftwareBackend::create(width, height), std::move(firstScene));
    }

    // The same on a backend of the test's choosing.
    void launchWith(std::unique_ptr<engine::RenderBackend> backend, std::function<engine::Scene*()> firstScene)
    {
        engine::Director::shared()->setBackend(std::move(backend));
        globals()->init();
        ASSERT_TRUE(launchGame(host, firstScene));
        step();
    }

    void advance(float seconds) { step(static_cast<int>(seconds / kStep + 0.5f)); }

    // Presses button `index` of the latest alert, as the host reports a press.
    void answerAlert(int index)
    {
        ASSERT_FALSE(host.alerts.empty());
        const RecordingHost::Alert& alert = host.alerts.back();
        AlertViewDelegate::deliverClick(alert.handle, alert.tag, index);
    }

    static AppGlobals* globals() { return AppGlobals::sharedAppGlobals(); }

    RecordingHost host;
    TempDirectory writable;
    TempDirectory databases;

private:
    std::optional<ScopedResourceRoot> resourceRoot_;
};

}  // namespace testing_support
