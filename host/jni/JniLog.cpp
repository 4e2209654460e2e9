/*
 * Formats the whole message first, then logs it as an argument, so its percent signs stay literal.
 */
#include "host/jni/JniLog.h"

#include "engine/base/Log.h"

#include <cstdarg>

void jniDebugLog(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string message = engine::formatV(format, args);
    va_end(args);
    engine::log("D/TarnixJni: %s", message.c_str());
}
