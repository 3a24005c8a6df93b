#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "engine/script/ScriptDriver.h"
#include "engine/script/ScriptHost.h"
#include "engine/backends/sdl/FrameStats.h"
#include "engine/backends/sdl/PixelImage.h"

namespace engine {

class AssetSource;
class Audio;
class JniService;
class Logger;
class OffThreadDecoder;
class Resources;
class SdlTextureCache;

/// How an SDL session is set up.
struct SdlOptions {
    /// A window to play in, or an off-screen software canvas (screenshots, tests).
    enum class Canvas { Window, Offscreen };
    Canvas canvas = Canvas::Window;
    /// The frame size in pixels; it decides the game's design resolution.
    Size frame{1280, 720};
    /// Full screen: without an explicit frame, the frame is the display's own size.
    bool fullscreen = false;
    bool frameGiven = false;
    /// A seed for the random source; none draws from the system.
    std::optional<std::uint32_t> seed;
    /// The asset root (a folder).
    std::string assets;
    /// The assets from elsewhere (an archive); when set, `assets` is not used.
    std::shared_ptr<const AssetSource> assetSource;
    /// The store file; empty keeps the store in memory.
    std::string storeFile;
    /// Called after every store flush, when set (the browser copies the store file to its
    /// lasting storage then).
    std::function<void()> storeFlushed;
    /// Hears each line the store file logs about a problem (a save that failed, a damaged
    /// file), besides the log; unset: the log alone.
    std::function<void(const std::string&)> storeProblem;
    /// Where trace lines go; null records nothing.
    std::ostream* trace = nullptr;
    /// Whether web addresses reach the browser (off for off-screen sessions).
    bool openUrls = true;
    /// The JNI door to a JVM standing in for the Android host, or null (host calls then fail
    /// quietly). Not owned.
    JniService* jni = nullptr;
    /// Where the game's log lines go (not owned); null: standard error. The trace records
    /// them either way.
    Logger* logger = nullptr;
    /// For a window: makes the sound output when the host brings its own (the browser mixes
    /// on its audio thread), given the resource lookup that finds the files; unset: SDL's
    /// mixer, whose sound device is then never opened.
    std::function<std::unique_ptr<Audio>(const Resources&)> soundOutput;
    /// For a window: makes a decoder that decodes large opaque pictures off the game's
    /// thread (the browser's, in a worker), as the window opens; unset: every picture is
    /// decoded on the game's thread.
    std::function<std::unique_ptr<OffThreadDecoder>()> pictureDecoder;
    /// The window's title; empty: the name the game gives its view.
    std::string title;
    /// The window's icon; empty: the system's.
    PixelImage icon;
};

/// The engine with SDL2 underneath: a window (or an off-screen canvas), real audio, mouse,
/// touch and keys, the browser and a store file. The services are wrapped in the same
/// tracing decorators as the headless backend's, so `--trace` writes the same lines; trace
/// time is the session's clock (real seconds in a window, 1/60 s per step in a script).
///
/// Use: construct, check `ready()`, launch the game (it creates its view), `openCanvas()`,
/// then either play in real time — `runInteractive()` on the desktop, or the caller's own
/// loop calling `interactiveFrame()` once per display frame (the browser) — or a ScriptDriver
/// over this host (one fixed 1/60 s frame per step, each one drawn).
class SdlRuntime final : public ScriptHost {
public:
    explicit SdlRuntime(const SdlOptions& options);
    ~SdlRuntime() override;
    SdlRuntime(const SdlRuntime&) = delete;
    SdlRuntime& operator=(const SdlRuntime&) = delete;

    /// False when SDL could not start (for a window: no display); `error()` says why. A
    /// session that is not ready has no director: end it without launching the game.
    bool ready() const;
    const std::string& error() const;
    /// True when the session could not start because there is no display for a window.
    bool lacksDisplay() const;

    /// Opens the window or the off-screen canvas. Call after the game has launched; false
    /// (with `error()`) when it cannot be opened. The window may be resized, maximised and
    /// made full screen (F11, Alt+Enter): the view keeps the design resolution and policy the
    /// game chose and fits them to the window's new size; touches and the mouse follow.
    bool openCanvas();
    /// `openCanvas` in two parts, for a host that spreads its start over frames (the
    /// browser): the window (or the off-screen surface), then its renderer — the drawing
    /// context, the longer part. False (with `error()`) when a part fails.
    bool openWindow();
    bool openRenderer();
    /// True when the window opened but no renderer could draw in it (a browser with WebGL
    /// switched off).
    bool lacksDrawingContext() const;
    /// Loads what the first frame shows, one step a call (a picture decoded, converted to
    /// its texture's format, or handed to the GPU); true while steps are left. For a host
    /// that spreads its start over frames; call after `openCanvas`. Without it the first
    /// frame loads it all at once.
    bool loadFirstFrameStep();
    /// What one real-time frame came to.
    enum class FrameOutcome {
        Drawn,     ///< the game stepped and a new picture is shown
        Unchanged, ///< the game stepped; the picture looked as before, so it was not drawn again
        Paused,    ///< the render loop is stopped (background): only events and the clock moved
        Finished,  ///< the window closed or the game ended the director: stop calling
    };
    /// One frame in real time: handles the waiting events, steps the game by the real time
    /// since the previous call (at most 1/20 s) and shows the picture. It never sleeps or
    /// waits, so any loop can drive it; the first call starts the session's clock.
    FrameOutcome interactiveFrame();
    /// The desktop's loop over `interactiveFrame()`: about 60 frames a second (vsync or its
    /// own pacing), asleep on the event queue while paused, until the window closes or the
    /// game ends the director.
    void runInteractive();
    /// The app leaves (true) or regains (false) the foreground, as minimising and restoring
    /// the window do; the game hears of each change once. For hosts whose own signal this is
    /// (a browser page being hidden and shown).
    void setInBackground(bool background);
    /// The canvas is now this many pixels: the view's frame follows (the design resolution's
    /// policy applied again, no scene rebuilt) and the next frame is drawn afresh.
    void resizeFrame(Size frame);

    // ---- ScriptHost ----
    Director& director() override;
    /// One frame of exactly 1/60 s, drawn on the canvas (the clock alone moves while the
    /// render loop is stopped).
    void step() override;
    void advance(double seconds) override;
    void touch(TouchPhase phase, int touchId, Vec2 designPoint) override;
    void key(int keyCode, bool pressed) override;
    KeyValueStore& store() override;
    void record(const TraceLine& line) override;

    /// Draws the current scene again and returns the frame's pixels (empty without a canvas).
    PixelImage capture();
    /// The `shot NAME` script command: saves the current frame as DIRECTORY/NAME.png.
    ScriptDriver::ExtraCommand shotCommand(std::string directory);
    /// The session's clock in seconds.
    double time() const;
    const FrameStats& stats() const;
    /// The window's pictures as SDL textures (null before the canvas has its renderer).
    const SdlTextureCache* textureCache() const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

/// True for a screenshot name that is a plain file name: letters, digits, '.', '_' and '-',
/// not starting with '.'.
bool isShotName(const std::string& name);

} // namespace engine
