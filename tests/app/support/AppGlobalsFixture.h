#pragma once

#include "app/AppGlobals.h"
#include "app/support/FakeHostBridge.h"
#include "engine/base/RefPtr.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "support/EngineFixture.h"
#include "support/FreshAppGlobals.h"
#include "support/ScopedResourceRoot.h"
#include "support/Sql.h"
#include "support/TempDirectory.h"

#include <optional>
#include <string>
#include <vector>

using testing_support::FreshAppGlobals;

// A headless director, a fake host installed as the shared one, resources in a temporary
// directory and a fresh AppGlobals.
class AppGlobalsFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        resourceRoot_.emplace(resources.path());
        HostBridge::setShared(&host);
        globals = FreshAppGlobals::make();
    }

    void TearDown() override
    {
        globals.reset();
        HostBridge::setShared(nullptr);
        engine::SpriteFrameCache::shared().removeSpriteFrames();
        resourceRoot_.reset();
        EngineFixture::TearDown();
    }

    // Makes a frame of width x height pixels for the director to lay out.
    static void useFrame(int width, int height)
    {
        engine::Director::shared()->setBackend(engine::SoftwareBackend::create(width, height));
    }

    // Creates an SQLite database at `path` and runs `sql` on it.
    static void makeDatabase(const std::string& path, const std::string& sql) { testing_support::runSql(path, sql); }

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
    std::optional<testing_support::ScopedResourceRoot> resourceRoot_;
};
