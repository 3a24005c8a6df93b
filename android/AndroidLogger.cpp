/*
 * Sends both logs to liblog and, while keeping is on, also copies platform lines into a buffer,
 * which the replay passes through the engine's log with this logger muted.
 */
#include "android/AndroidLogger.h"

#include <android/log.h>

#include <utility>

#include "engine/core/Log.h"

namespace {
constexpr const char* kEngineTag = "tumblecove";
} // namespace

int androidPriority(char priority)
{
    switch (priority) {
    case 'V': return ANDROID_LOG_VERBOSE;
    case 'I': return ANDROID_LOG_INFO;
    case 'W': return ANDROID_LOG_WARN;
    case 'E': return ANDROID_LOG_ERROR;
    case 'F': return ANDROID_LOG_FATAL;
    default: return ANDROID_LOG_DEBUG;
    }
}

void AndroidLogger::debug(const std::string& text)
{
    __android_log_write(ANDROID_LOG_DEBUG, kEngineTag, text.c_str());
}

void AndroidLogger::platform(char priority, const std::string& tag, const std::string& text)
{
    if (replaying_) {
        return;
    }
    __android_log_write(androidPriority(priority), tag.c_str(), text.c_str());
    // The line has already reached liblog, so keeping it adds to the output and never delays it.
    if (keeping_) {
        early_.push_back({priority, tag, text});
    }
}

std::vector<AndroidLogger::EarlyLine> AndroidLogger::takeEarlyLines()
{
    keeping_ = false;
    return std::exchange(early_, {});
}

void AndroidLogger::replayEarlyLines()
{
    replaying_ = true;
    // Taking the lines empties early_ and ends keeping before the first is passed on, so a second
    // replay finds nothing.
    for (const EarlyLine& line : takeEarlyLines()) {
        engine::platformLog(line.priority, line.tag, line.text);
    }
    replaying_ = false;
}
