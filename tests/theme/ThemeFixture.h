#pragma once

#include "app/AppGlobals.h"
#include "app/ScreenShape.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "host/HostBridge.h"
#include "support/EngineFixture.h"
#include "support/ScopedResourceRoot.h"
#include "theme/ThemeManager.h"

#include <optional>
#include <string>
#include <vector>

// A headless director, the test theme under tests/theme/data as the resource root, and the shared
// AppGlobals (which the theme manager consults for the screen and the language) set up afresh for
// a 640 x 960 frame in English.
class ThemeFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        resourceRoot_.emplace(TARNIX_SOURCE_DIR "/tests/theme/data");
        useFrame(640, 960);
        useLanguage(kLanguageEnglish);
    }

    void TearDown() override
    {
        useLanguage(kLanguageEnglish);
        resourceRoot_.reset();
        EngineFixture::TearDown();
    }

    // A frame of width x height pixels showing the design area of its shape, as the launch sets it
    // up; AppGlobals takes tallScreen from it.
    static void useFrame(int width, int height)
    {
        engine::Director* director = engine::Director::shared();
        director->setBackend(engine::SoftwareBackend::create(width, height));
        applyScreenShape();
        AppGlobals::sharedAppGlobals()->init();
    }

    static void useLanguage(int language) { AppGlobals::sharedAppGlobals()->setCurrentLanguage(language); }

    static engine::RefPtr<ThemeManager> load(int theme) { return ThemeManager::create(theme); }

    size_t countLogged(const std::string& part) const
    {
        size_t count = 0;
        for (const std::string& line : logLines)
            count += line.find(part) != std::string::npos;
        return count;
    }

private:
    std::optional<testing_support::ScopedResourceRoot> resourceRoot_;
};
