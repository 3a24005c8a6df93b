#pragma once

#include <string>

namespace engine {

/// SDL itself and the picture and font libraries, started for the lifetime of a session and
/// shut down in reverse order. Video is started only for a window: an off-screen canvas
/// needs no display at all.
class SdlSystem {
public:
    explicit SdlSystem(bool video);
    ~SdlSystem();
    SdlSystem(const SdlSystem&) = delete;
    SdlSystem& operator=(const SdlSystem&) = delete;

    /// False when something could not be started; `error()` says what.
    bool ready() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    bool hasVideo() const { return video_; }
    /// True when what failed was the display: there is none to open a window on.
    bool lacksDisplay() const { return noDisplay_; }

private:
    /// False (with the error) when SDL's video started on a driver that shows nothing.
    bool hasDisplay();

    bool video_ = false;
    bool sdl_ = false;
    bool fonts_ = false;
    bool noDisplay_ = false;
    std::string error_;
};

} // namespace engine
