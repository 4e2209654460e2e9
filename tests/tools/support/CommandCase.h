#pragma once

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

// One run of a tarnix-puzzles command and what it must give: the exit status, the exact standard
// output and a text the error output must contain (empty when it must stay empty).
struct CommandCase {
    const char* name;
    std::vector<std::string> args;
    int status;
    std::string out;
    std::string err;
};

inline void PrintTo(const CommandCase& c, std::ostream* os)
{
    *os << c.name;
}

// Names each instantiated case after its `name`.
inline std::string commandCaseName(const ::testing::TestParamInfo<CommandCase>& info)
{
    return info.param.name;
}

// Runs each case's command with the log silenced and checks its status and output.
class CommandCaseTest : public ::testing::TestWithParam<CommandCase> {
protected:
    using Command = int (*)(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

    void SetUp() override { previousSink_ = engine::setLogSink([](const std::string&) {}); }
    void TearDown() override
    {
        engine::AutoreleasePool::shared().drain();
        engine::setLogSink(previousSink_);
    }

    void expectCase(Command command)
    {
        const CommandCase& c = GetParam();
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(command(c.args, out, err), c.status);
        EXPECT_EQ(out.str(), c.out);
        if (c.err.empty())
            EXPECT_EQ(err.str(), "");
        else
            EXPECT_NE(err.str().find(c.err), std::string::npos) << err.str();
    }

private:
    engine::LogSink previousSink_;
};
