#pragma once

#include "app/AppGlobals.h"
#include "app/support/FakeHostBridge.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/FileUtils.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "support/EngineFixture.h"
#include "support/TempDirectory.h"

#include <sqlite3.h>

#include <string>
#include <vector>

// The game has one AppGlobals for the whole run; a test makes its own, as fresh as the shared one
// before its first use.
class FreshAppGlobals : public AppGlobals {
public:
    static engine::RefPtr<AppGlobals> make()
    {
        engine::RefPtr<AppGlobals> globals(new FreshAppGlobals);
        globals->release();
        return globals;
    }

private:
    FreshAppGlobals() = default;
};

// A headless director, a fake host installed as the shared one, resources in a temporary
// directory and a fresh AppGlobals.
class AppGlobalsFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        engine::FileUtils& files = engine::FileUtils::shared();
        previousRoot_ = files.resourceRoot();
        previousSearchPaths_ = files.searchPaths();
        files.setResourceRoot(resources.path());
        files.setSearchPaths({});
        HostBridge::setShared(&host);
        globals = FreshAppGlobals::make();
    }

    void TearDown() override
    {
        globals.reset();
        HostBridge::setShared(nullptr);
        engine::SpriteFrameCache::shared().removeSpriteFrames();
        engine::FileUtils& files = engine::FileUtils::shared();
        files.setResourceRoot(previousRoot_);
        files.setSearchPaths(previousSearchPaths_);
        EngineFixture::TearDown();
    }

    // Makes a frame of width x height pixels for the director to lay out.
    static void useFrame(int width, int height)
    {
        engine::Director::shared()->setBackend(engine::SoftwareBackend::create(width, height));
    }

    // Creates an SQLite database at `path` and runs `sql` on it.
    static void makeDatabase(const std::string& path, const std::string& sql)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK) << path;
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
    }

    // The lines logged, in order, that begin with one of the prefixes.
    std::vector<std::string> linesStartingWith(const std::vector<std::string>& prefixes) const
    {
        std::vector<std::string> lines;
        for (const std::string& line : logLines)
            for (const std::string& prefix : prefixes)
                if (line.starts_with(prefix)) {
                    lines.push_back(line);
                    break;
                }
        return lines;
    }

    TempDirectory resources;
    FakeHostBridge host;
    engine::RefPtr<AppGlobals> globals;

private:
    std::string previousRoot_;
    std::vector<std::string> previousSearchPaths_;
};
