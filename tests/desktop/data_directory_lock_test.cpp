#include "desktop/DataDirectoryLock.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using desktop::claimDataDirectory;

namespace {

// Returns an empty string for a file that cannot be opened, so comparing with the expected content
// also catches a missing file.
std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Directory iteration has no fixed order, so the names are sorted to let two listings be compared.
std::vector<std::string> namesIn(const std::string& directory)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(directory))
        names.push_back(entry.path().lexically_relative(directory).string());
    std::sort(names.begin(), names.end());
    return names;
}

// The lock of another running game: its own open file holding the lock.
class OtherCopy {
public:
    // Leaves a known text in the file so a test can tell whether a refused claim rewrote it.
    // LOCK_NB makes a taken lock fail at once where it would otherwise wait. The checks are EXPECT
    // because ASSERT returns a value-less return, which a constructor does not allow.
    explicit OtherCopy(const std::string& directory)
    {
        fd_ = ::open((directory + "/" + desktop::kDataDirectoryLockName).c_str(), O_RDWR | O_CREAT, 0644);
        EXPECT_GE(fd_, 0);
        EXPECT_EQ(::write(fd_, "other\n", 6), 6);
        EXPECT_EQ(::flock(fd_, LOCK_EX | LOCK_NB), 0);
    }
    // Closing the only descriptor releases the lock. Copying is ruled out, as two objects would
    // close the same one.
    ~OtherCopy() { ::close(fd_); }
    OtherCopy(const OtherCopy&) = delete;
    OtherCopy& operator=(const OtherCopy&) = delete;

private:
    int fd_ = -1;
};

}  // namespace

TEST(DataDirectoryLockTest, TheOwnerNamesItselfAndASecondClaimInTheSameProcessHolds)
{
    TempDirectory data;
    std::string message;
    ASSERT_TRUE(claimDataDirectory(data.path(), message));
    std::string owner(desktop::kDataDirectoryLockHeader);
    owner.append("\npid ").append(std::to_string(::getpid())).append("\n");
    EXPECT_EQ(readAll(data.file(desktop::kDataDirectoryLockName)), owner);
    // The slash at the end makes the path differ as text, but it still counts as the directory
    // this process already holds.
    EXPECT_TRUE(claimDataDirectory(data.path() + "/", message));
    EXPECT_TRUE(message.empty());
    // A fresh open gets its own claim on the lock, so it is refused as another process would be.
    int other = ::open(data.file(desktop::kDataDirectoryLockName).c_str(), O_RDWR);
    EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0) << "another copy finds the directory taken";
    ::close(other);
}

TEST(DataDirectoryLockTest, ASecondCopyIsToldAndWritesNothing)
{
    TempDirectory data;
    OtherCopy running(data.path());
    std::string message;
    EXPECT_FALSE(claimDataDirectory(data.path(), message));
    EXPECT_NE(message.find("already running"), std::string::npos) << message;
    EXPECT_NE(message.find(data.path()), std::string::npos) << message;
    EXPECT_EQ(readAll(data.file(desktop::kDataDirectoryLockName)), "other\n");
}

// The system drops the lock of a killed game, so a kill never keeps the next start out.
TEST(DataDirectoryLockTest, AKilledOwnerLeavesTheDirectoryFree)
{
    TempDirectory data;
    // The pipe carries the child's answer and also makes the parent wait until the child has tried
    // its claim.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child must not return into the test runner, so it reports one letter and then sleeps
    // until it is killed.
    if (child == 0) {
        std::string message;
        char answer = claimDataDirectory(data.path(), message) ? 'y' : 'n';
        (void)!::write(ready[1], &answer, 1);
        ::pause();
        ::_exit(0);
    }
    char answer = 0;
    ASSERT_EQ(::read(ready[0], &answer, 1), 1);
    EXPECT_EQ(answer, 'y');
    {
        int other = ::open(data.file(desktop::kDataDirectoryLockName).c_str(), O_RDWR);
        EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0) << "the child owns the directory";
        ::close(other);
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    // By now the child has been killed and waited for, so the system has closed its files and
    // dropped its lock.
    std::string message;
    EXPECT_TRUE(claimDataDirectory(data.path(), message)) << message;
}

// The program itself, started on a directory another copy plays on, says so and leaves at once.
TEST(DataDirectoryLockTest, TheProgramOnADirectoryInUseSaysSoAndExitsWithoutWriting)
{
    TempDirectory data;
    // The script and shots go to a second directory, so they cannot show up in the listing of the
    // data directory.
    TempDirectory scratch;
    std::string script = scratch.write("script.txt", "wait 0.1\nquit\n");
    OtherCopy running(data.path());
    // Listed after the other copy has made its lock file, so that file is part of the expected
    // names.
    std::vector<std::string> before = namesIn(data.path());
    std::string command(TARNIX_BINARY_DIR "/bin/tarnix --headless --script ");
    command.append(script).append(" --shots ").append(scratch.file("shots"));
    // The order matters: errors are first sent to the pipe, then normal output is thrown away. The
    // other way round, both would be lost.
    command.append(" --data-dir ").append(data.path()).append(" 2>&1 >/dev/null");
    FILE* program = ::popen(command.c_str(), "r");
    ASSERT_NE(program, nullptr);
    std::string output;
    char buffer[512];
    while (size_t read = std::fread(buffer, 1, sizeof buffer, program))
        output.append(buffer, read);
    // This is a wait status, not an exit code. WIFEXITED rules out death by a signal before the
    // code is read.
    int status = ::pclose(program);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(output.find("already running"), std::string::npos) << output;
    EXPECT_NE(output.find(data.path()), std::string::npos) << output;
    EXPECT_EQ(namesIn(data.path()), before) << "nothing is written to the directory";
    EXPECT_EQ(readAll(data.file(desktop::kDataDirectoryLockName)), "other\n");
}
