/*
 * Writes each message as one stderr line, or only stores it while capturing; just errors get a
 * prefix, and captured text has none.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

void Log::Error(const std::string& message) {
    if (capture_) {
        captured_.push_back(message);
        return;
    }
    std::fprintf(stderr, "error: %s\n", message.c_str());
}

void Log::Info(const std::string& message) {
    if (capture_) {
        captured_.push_back(message);
        return;
    }
    std::fprintf(stderr, "%s\n", message.c_str());
}

}  // namespace engine
