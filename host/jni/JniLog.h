#pragma once

// The bridge's debug log. A line carries the debug priority and the tag "TarnixJni" the way the
// platform log prints them, "D/TarnixJni: message", and goes through engine::log.
void jniDebugLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
