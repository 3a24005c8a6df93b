/*
 * Starts the game in small steps, then runs it a frame at a time and passes the page's signals to
 * the SDL runtime. startStep() is to be called until started() is true; step_ holds the case to
 * run next, and each relies on what the earlier ones made. From then on frame() runs one game
 * frame a call, and tells the page once that a picture is up and once that the splash is over. The
 * signals and the testers' dumps do nothing until the runtime exists.
 */
#include "web/src/WebSession.h"

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/events/KeyCodes.h"
#include "engine/nodes/SceneDump.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/TraceSink.h"
#include "game/app/GameApp.h"
#include "game/screens/ScreenScenes.h"
#include "web/src/BrowserPictureDecoder.h"
#include "web/src/ConsoleLines.h"
#include "web/src/Page.h"
#include "web/src/WebAudioOutput.h"

namespace {

engine::SdlOptions sessionOptions(const Options& options, engine::Size frame, std::ostream& traceLines)
{
    engine::SdlOptions session;
    session.canvas = engine::SdlOptions::Canvas::Window;
    session.frame = frame;
    // True even without ?frame, since startStep() has by then settled the size from the canvas.
    session.frameGiven = true;
    session.seed = options.seed;
    session.assets = options.assets;
    session.storeFile = options.store;
    session.storeFlushed = page::saveStore;
    // The trace, when asked for, goes to the console: one console.log line per trace line.
    session.trace = options.trace == "-" ? &traceLines : nullptr;
    session.openUrls = true;
    // The browser decodes and mixes the sound off the main thread (SDL's web audio would
    // decode, resample and mix in a callback on it, 43 times a second).
    session.soundOutput = [](const engine::Resources& resources) { return std::make_unique<WebAudioOutput>(resources); };
    // And it decodes large pictures off it (on the main thread, a background held a slow
    // phone's frames for a tenth of a second).
    session.pictureDecoder = [] { return std::make_unique<BrowserPictureDecoder>(); };
    return session;
}

} // namespace

WebSession::WebSession(const Options& options) : options_(options), fixedFrame_(options.frameGiven) {}

// Members are destroyed in reverse order, so runtime_ goes before traceLines_ and packs_, whose
// addresses it was given. Keep them declared in that order.
WebSession::~WebSession() = default;

bool WebSession::startStep(std::string& error)
{
    switch (step_) {
    case StartStep::Runtime: {
        const engine::Size frame = fixedFrame_ ? options_.frame : page::canvasPixels();
        runtime_ = std::make_unique<engine::SdlRuntime>(sessionOptions(options_, frame, traceLines_));
        // A step that fails leaves step_ as it was, so started() stays false. The runtime is kept
        // too, since lacksWebGL() asks it about the failure.
        if (!runtime_->ready()) {
            error = "cannot start SDL: " + runtime_->error();
            return false;
        }
        // The services are taken, changed in one field and set again, so the others stay as the
        // runtime made them. This comes before the launch, whose first scene may already ask for
        // packs.
        engine::Services services = runtime_->director().services();
        services.packs = &packs_;
        runtime_->director().setServices(services);
        step_ = StartStep::Launch;
        return true;
    }
    case StartStep::Launch:
        // The language, the browser's languages and the context attributes are all set before
        // launch(), and the window and renderer are opened only in later steps.
        app_ = tumblecoveMain();
        app_->setRunOverrides({false, false, options_.language}); // the address's ?lang=
        app_->setSystemLanguages(page::browserLanguages());
        app_->initContextAttributes(runtime_->director());
        app_->launch(runtime_->director());
        step_ = StartStep::Canvas;
        return true;
    case StartStep::Canvas:
        if (!runtime_->openWindow()) {
            error = runtime_->error();
            return false;
        }
        step_ = StartStep::DrawingContext;
        return true;
    case StartStep::DrawingContext:
        if (!runtime_->openRenderer()) {
            error = runtime_->error();
            return false;
        }
        step_ = StartStep::FirstPictures;
        return true;
    case StartStep::FirstPictures:
        // True means there is more to load, so this case runs again on the next call. The call
        // that gets false ends the start.
        if (!runtime_->loadFirstFrameStep()) {
            step_ = StartStep::Done;
        }
        return true;
    case StartStep::Done:
        return true;
    }
    return true;
}

bool WebSession::frame()
{
    // The release goes out before the frame runs, and clearing the flag lets back() press the key
    // again.
    if (backHeld_) {
        backHeld_ = false;
        runtime_->key(engine::kBackKey, false);
    }
    const auto outcome = runtime_->interactiveFrame();
    if (outcome == engine::SdlRuntime::FrameOutcome::Drawn && !shown_) {
        shown_ = true;
        page::firstFrameShown();
    }
    // Needs a drawn frame first. If that one shows SplashScene, the page hears of the title at the
    // first later frame that ends with another scene running.
    if (!titleShown_ && shown_ && engine::sceneClassName(runtime_->director().runningScene()) != "SplashScene") {
        titleShown_ = true;
        page::titleShown();
    }
    if (outcome == engine::SdlRuntime::FrameOutcome::Finished) {
        return false;
    }
    return true;
}

void WebSession::back()
{
    // A second back before the next frame is dropped, so each press gets exactly one release.
    if (runtime_ != nullptr && !backHeld_) {
        backHeld_ = true;
        runtime_->key(engine::kBackKey, true);
    }
}

void WebSession::pageHidden(bool hidden)
{
    if (runtime_ != nullptr) {
        runtime_->setInBackground(hidden);
    }
}

void WebSession::viewportResized()
{
    // A fixed frame (?frame=WxH) stays as it is; the page scales the canvas to fit.
    if (runtime_ != nullptr && !fixedFrame_) {
        runtime_->resizeFrame(page::canvasPixels());
    }
}

void WebSession::dumpScene()
{
    if (runtime_ != nullptr) {
        const engine::Scene* scene = runtime_->director().runningScene();
        // With no scene running the line is still recorded, with null in place of the tree.
        runtime_->record(engine::TraceLine("dump", "").raw(scene != nullptr ? engine::dumpTree(*scene).dump() : "null"));
    }
}

void WebSession::traceStoreValue(const std::string& key)
{
    if (runtime_ != nullptr) {
        runtime_->record(engine::TraceLine("store", "value").quoted(key).number(runtime_->store().getInteger(key)));
    }
}
