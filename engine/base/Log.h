#pragma once

#include <cstdarg>
#include <functional>
#include <string>

namespace engine {

// The printf-style debug log. Lines go to standard error unless a sink is installed;
// tests install one to read what was logged. Any thread may log; lines are written one at a time.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// printf-style formatting into a string, as log() does it.
std::string formatV(const char* format, va_list args);

using LogSink = std::function<void(const std::string& line)>;
// Replaces the sink and returns the previous one; an empty sink restores standard error.
LogSink setLogSink(LogSink sink);

}  // namespace engine
