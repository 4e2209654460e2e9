/*
 * Starts a program with its output sent into a pipe, gathers that output as lines and collects the
 * exit status. readFor can be called repeatedly, with an unfinished line kept in partial_ between
 * calls. kill and wait share reaped_ and status_, so the child is reaped once and later calls
 * answer from the stored status.
 */
#include "soak/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace soak {

std::unique_ptr<ChildProcess> ChildProcess::start(const std::string& program, const std::vector<std::string>& args,
                                                  std::string& error)
{
    int pipeEnds[2];
    // Close-on-exec keeps both pipe ends out of the new program; the copies dup2 makes lack the
    // flag, so its standard output and error stay open.
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        error = std::string("cannot make a pipe: ") + std::strerror(errno);
        return nullptr;
    }
    // Everything exec needs is made before the fork: the child only duplicates and execs.
    std::vector<std::string> words = args;
    words.insert(words.begin(), program);
    std::vector<char*> argv;
    // These pointers lead into words, which must not change from here until the exec.
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = ::fork();
    if (pid < 0) {
        error = std::string("cannot fork: ") + std::strerror(errno);
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        return nullptr;
    }
    // When exec fails the child exits with 127, so start still returns an object and the failure
    // shows up only in wait.
    if (pid == 0) {
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        ::dup2(pipeEnds[1], STDERR_FILENO);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    return std::unique_ptr<ChildProcess>(new ChildProcess(pid, pipeEnds[0]));
}

ChildProcess::~ChildProcess()
{
    kill();
    ::close(output_);
}

bool ChildProcess::readFor(double seconds)
{
    using Clock = std::chrono::steady_clock;
    Clock::time_point deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                    std::chrono::duration<double>(seconds));
    char buffer[4096];
    for (;;) {
        // Worked out afresh each pass, so interruptions and steady output do not stretch the
        // deadline. Rounding up makes 0.4 ms wait 1 ms instead of ending early.
        auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd ready{output_, POLLIN, 0};
        int polled = ::poll(&ready, 1, static_cast<int>(left));
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled <= 0)
            return false;
        ssize_t got = ::read(output_, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        // At the end of the output, a last line without a newline still counts as a line.
        if (got <= 0) {
            takeLines();
            if (!partial_.empty())
                lines_.push_back(std::move(partial_));
            partial_.clear();
            return true;
        }
        partial_.append(buffer, static_cast<size_t>(got));
        takeLines();
    }
}

void ChildProcess::takeLines()
{
    // From "ab\ncd\ne" this adds "ab" and "cd" and leaves "e" for the next read to complete.
    size_t start = 0;
    for (size_t end; (end = partial_.find('\n', start)) != std::string::npos; start = end + 1)
        lines_.push_back(partial_.substr(start, end - start));
    partial_.erase(0, start);
}

bool ChildProcess::kill()
{
    // Once the child is reaped its pid may belong to another process, so no signal may be sent.
    if (reaped_)
        return false;
    // A child that has ended but is not reaped yet still holds its pid, so the signal cannot reach
    // another process.
    ::kill(pid_, SIGKILL);
    wait();
    return WIFSIGNALED(status_) && WTERMSIG(status_) == SIGKILL;
}

int ChildProcess::wait()
{
    while (!reaped_) {
        if (::waitpid(pid_, &status_, 0) == pid_)
            reaped_ = true;
        else if (errno != EINTR)
            break;
    }
    return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
}

}  // namespace soak
