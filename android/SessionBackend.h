#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

#include "engine/base/AssetSource.h"
#include "engine/core/Director.h"

namespace engine {
class JniService;
class Logger;
} // namespace engine

/// What the library's session is run on, as the host has configured it.
struct SessionConfig {
    std::shared_ptr<const engine::AssetSource> assets;
    /// The store file; empty keeps the store in memory.
    std::string storeFile;
    std::uint32_t seed = 0;
    /// Where trace lines go; null records nothing.
    std::ostream* trace = nullptr;
    /// An SDL window (a real surface) instead of the headless backend.
    bool window = false;
    /// Frames of exactly 1/60 s (the headless backend always; a window for tests), instead of
    /// the real time between frames.
    bool fixedClock = true;
    engine::JniService* jni = nullptr;
    engine::Logger* logger = nullptr;
};

/// The engine under the library: the headless runtime, or the SDL one drawing into a window.
/// Made when the host's first surface is ready, and kept for the rest of the process.
class SessionBackend {
public:
    virtual ~SessionBackend() = default;
    virtual engine::Director& director() = 0;
    /// Puts up what draws (a window); false with `error` when it cannot.
    virtual bool openSurface(std::string& error) = 0;
    /// The surface is now this many pixels: the view's frame follows.
    virtual void resizeSurface(engine::Size pixels) = 0;
    /// One frame (the clock moves even while the render loop is stopped).
    virtual void frame() = 0;
};

/// The headless runtime over a frame of that many pixels.
std::unique_ptr<SessionBackend> makeHeadlessBackend(const SessionConfig& config, engine::Size frame);
/// The SDL runtime drawing into a window of that many pixels; null with `error` when SDL
/// cannot start or the build has no window backend.
std::unique_ptr<SessionBackend> makeWindowBackend(const SessionConfig& config, engine::Size frame, std::string& error);
