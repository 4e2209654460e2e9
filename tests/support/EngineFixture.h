#pragma once

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

// A headless director on a 640x960 offscreen frame showing a 320x480 design at 2x, and the
// lines the engine logs while the test runs.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Director* director = engine::Director::shared();
        director->setBackend(engine::SoftwareBackend::create(640, 960));
        director->setDesignResolutionSize(320, 480, engine::ResolutionPolicy::NoBorder);
        director->setContentScaleFactor(2.0f);
        previousSink_ = engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }

    void TearDown() override
    {
        engine::Director* director = engine::Director::shared();
        director->reset();
        director->setBackend(nullptr);
        engine::setLogSink(previousSink_);
    }

    void step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
            engine::Director::shared()->step(1.0f / 60.0f);
    }

    // Steps frames until `done` holds, at most `maxFrames` of them, with a moment between two frames
    // for a worker thread; whether it held.
    bool runUntil(const std::function<bool()>& done, int maxFrames)
    {
        for (int frame = 0; frame < maxFrames && !done(); ++frame) {
            step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    bool logged(const std::string& part) const
    {
        for (const std::string& line : logLines)
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }

    std::vector<std::string> logLines;

private:
    engine::LogSink previousSink_;
};

}  // namespace testing_support
