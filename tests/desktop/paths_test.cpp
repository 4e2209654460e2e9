#include "desktop/Paths.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets or unsets an environment variable for the test's lifetime.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedVariable()
    {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace

// Without a usable HOME the data directory is still the user's, never one relative to wherever
// the game was started from.
TEST(PathsTest, WithoutAUsableHomeTheDataDirectoryIsInTheUsersHomeFromThePasswordDatabase)
{
    const passwd* user = ::getpwuid(::getuid());
    ASSERT_NE(user, nullptr);
    std::string expected = std::string(user->pw_dir) + "/.local/share/tarnix";
    ScopedVariable xdg("XDG_DATA_HOME", nullptr);
    for (const char* home : {static_cast<const char*>(nullptr), "", "relative/home"}) {
        SCOPED_TRACE(home ? home : "HOME unset");
        ScopedVariable variable("HOME", home);
        EXPECT_EQ(desktop::defaultDataDirectory(), expected);
    }
    ScopedVariable variable("HOME", "/home/someone");
    EXPECT_EQ(desktop::defaultDataDirectory(), "/home/someone/.local/share/tarnix");
}
