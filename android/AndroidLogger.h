#pragma once

#include <string>
#include <vector>

#include "engine/services/Logger.h"

/// The game's log on Android: both logs go to the platform log (liblog), the platform lines
/// under their own tag and priority, the engine's debug lines under "tumblecove" at debug
/// priority. Lines written before the engine runs (the start hook's) are kept, so that the
/// engine's trace can record them once it exists, in the order they came.
class AndroidLogger final : public engine::Logger {
public:
    struct EarlyLine {
        char priority;
        std::string tag;
        std::string text;
    };

    void debug(const std::string& text) override;
    void platform(char priority, const std::string& tag, const std::string& text) override;

    /// Starts keeping the platform lines written from now on (until `takeEarlyLines`).
    void keepEarlyLines() { keeping_ = true; }
    /// The kept lines, forgotten here; nothing is kept after this.
    std::vector<EarlyLine> takeEarlyLines();
    /// Passes the kept lines to the engine's log again, so that the running engine records
    /// them, without writing them to the platform log a second time.
    void replayEarlyLines();

private:
    bool keeping_ = false;
    bool replaying_ = false;
    std::vector<EarlyLine> early_;
};

/// The liblog priority for a priority letter ('V', 'D', 'I', 'W', 'E', 'F'; others: debug).
int androidPriority(char priority);
