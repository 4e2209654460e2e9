#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

namespace soak {

// A program run in a process of its own (fork and exec), its standard output and error read
// through one pipe, line by line. Going away kills a child still running and reaps it.
class ChildProcess {
public:
    // Null, with `error` set, when the process cannot be started.
    static std::unique_ptr<ChildProcess> start(const std::string& program, const std::vector<std::string>& args,
                                               std::string& error);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Reads what the child writes for up to `seconds`, or until it closes its output; whether it
    // closed it. The whole lines read are added to lines().
    bool readFor(double seconds);
    // Kills the child with SIGKILL and reaps it; true when the signal ended it, false when it had
    // already ended by itself.
    bool kill();
    // Waits for the child to end; its exit code, or -1 when a signal ended it.
    int wait();
    const std::vector<std::string>& lines() const { return lines_; }

private:
    ChildProcess(pid_t pid, int output) : pid_(pid), output_(output) {}
    void takeLines();

    pid_t pid_;
    int output_;
    int status_ = 0;
    bool reaped_ = false;
    std::string partial_;
    std::vector<std::string> lines_;
};

}  // namespace soak
