#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {

namespace {
LogSink& currentSink()
{
    static LogSink sink;
    return sink;
}

// Worker threads log too: the sink is swapped and called under one lock, so lines never
// interleave and a sink never runs while it is being replaced.
std::mutex& sinkMutex()
{
    static std::mutex mutex;
    return mutex;
}
}  // namespace

std::string formatV(const char* format, va_list args)
{
    va_list copy;
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length <= 0)
        return {};
    std::vector<char> buffer(static_cast<size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    return std::string(buffer.data(), static_cast<size_t>(length));
}

void log(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string line = formatV(format, args);
    va_end(args);
    std::lock_guard lock(sinkMutex());
    if (const LogSink& sink = currentSink())
        sink(line);
    else
        std::fprintf(stderr, "%s\n", line.c_str());
}

LogSink setLogSink(LogSink sink)
{
    std::lock_guard lock(sinkMutex());
    LogSink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

}  // namespace engine
