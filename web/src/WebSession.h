#pragma once

#include <memory>
#include <string>

#include "desktop/Options.h"
#include "engine/backends/sdl/SdlRuntime.h"
#include "web/src/ConsoleLines.h"
#include "web/src/Page.h"

class GameApp;

/// The game on the page's canvas: one SDL session whose frames the browser's animation
/// frames drive, with the page's signals wired in — hidden and shown again (background and
/// foreground), the back gesture (key 6), a resized viewport (the frame follows, the design
/// resolution's policy is applied again) — the store kept in IndexedDB, and the game's files
/// that the page streams in behind the title.
class WebSession {
public:
    /// Options as the page passes them: --seed, --frame and --trace come from the address.
    explicit WebSession(const Options& options);
    ~WebSession();
    WebSession(const WebSession&) = delete;
    WebSession& operator=(const WebSession&) = delete;

    /// Starts the session one step a call, each call a task of its own, so that no single
    /// task holds the page's main thread for long (on a slow phone most of all): SDL and
    /// the game's services, the game's launch (its first scene), the canvas, its drawing
    /// context, then the first frame's pictures, each decoded in one step, converted to its
    /// texture's format in the next and handed to the GPU in a third (a background, decoded
    /// by the browser off the main thread meanwhile, is only handed over). False with a message
    /// when a step fails; `started()` once the last one is done.
    bool startStep(std::string& error);
    bool started() const { return step_ == StartStep::Done; }
    /// The start failed for want of a drawing context (WebGL switched off or missing).
    bool lacksWebGL() const { return runtime_ != nullptr && runtime_->lacksDrawingContext(); }
    /// One animation frame; false once the game is over.
    bool frame();
    /// The browser's back gesture: the back key, pressed now and released next frame.
    void back();
    /// The page was hidden (true) or shown again (false).
    void pageHidden(bool hidden);
    /// The viewport changed size (a resize or a rotation).
    void viewportResized();
    /// For testers on the browser's console (with ?trace): the running scene as a
    /// `dump {…}` trace line, and a stored integer as `store value "KEY" N`, as the driver
    /// prints them.
    void dumpScene();
    void traceStoreValue(const std::string& key);

private:
    enum class StartStep { Runtime, Launch, Canvas, DrawingContext, FirstPictures, Done };

    StartStep step_ = StartStep::Runtime;
    Options options_;
    bool fixedFrame_ = false;
    bool shown_ = false;
    bool titleShown_ = false;
    page::StreamedPacks packs_;
    bool backHeld_ = false;
    ConsoleLines traceLines_;
    std::unique_ptr<engine::SdlRuntime> runtime_;
    GameApp* app_ = nullptr;
};
