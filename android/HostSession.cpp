/*
 * Holds the one game session and turns the host's calls into engine work. start() sets up logging,
 * JNI and the app, configure() fills config_, and the first usable surface builds the backend from
 * it. From then on a non-null backend_ marks the engine as made: frames, touches, keys and
 * lifecycle calls pass through to it or the app, and before that they do nothing. The trace stream
 * is shared with the engine and flushed whenever the game may be about to stop.
 */
#include "android/HostSession.h"

#include <random>
#include <sstream>

#include "android/HostInput.h"
#include "engine/core/Log.h"
#include "engine/events/PixelInput.h"
#include "game/app/GameApp.h"
#include "game/screens/ScreenScenes.h"

namespace {
HostSession* gSession = nullptr;

// Log lines of the session itself, outside any engine or inside the running one.
constexpr const char* kTag = "tumblecove";

void report(const std::string& text)
{
    engine::platformLog('E', kTag, text);
}

bool parseSeed(const std::string& text, std::uint32_t& seed)
{
    std::istringstream in(text);
    unsigned long value = 0;
    // Reading an unsigned number accepts a minus sign and wraps it round, hence the separate check
    // for '-'. The eof test refuses leftovers: "12x" stops at the x and fails, "12" passes. Empty
    // text fails at the read, so front() is never reached for it. The seed is written only on
    // success.
    if (!(in >> value) || !in.eof() || value > 0xFFFFFFFFul || text.front() == '-') {
        return false;
    }
    seed = static_cast<std::uint32_t>(value);
    return true;
}
} // namespace

HostSession& HostSession::start(JavaVM* vm, JNIEnv* env, jclass hostClass, const char* hostClassPath)
{
    if (gSession != nullptr) {
        return *gSession;
    }
    // Never destroyed: like the GameApp, the session lives as long as the process.
    gSession = new HostSession(vm);
    // The caller drops its local reference to hostClass once start() returns, so the class has to
    // be remembered during this call.
    gSession->jni_.rememberClass(env, hostClassPath, hostClass);
    // Keeping is switched on and the logger installed before tumblecoveMain runs, or the lines it
    // writes would miss the later replay.
    gSession->logger_.keepEarlyLines();
    engine::setLoggerOutsideEngine(&gSession->logger_);
    gSession->app_ = tumblecoveMain();
    return *gSession;
}

HostSession* HostSession::instance()
{
    return gSession;
}

HostSession::HostSession(JavaVM* vm) : jni_(vm)
{
    // Each process gets a random seed unless a seed=N setting replaces it.
    config_.seed = std::random_device{}();
    config_.jni = &jni_;
    config_.logger = &logger_;
}

bool HostSession::applySetting(const std::string& word)
{
    // The split is at the first '=', so "trace=a=b" names the file "a=b". A word with no '='
    // becomes a name with an empty value.
    const std::size_t equals = word.find('=');
    const std::string name = word.substr(0, equals);
    const std::string value = equals == std::string::npos ? std::string() : word.substr(equals + 1);
    if (name == "seed" && !value.empty() && parseSeed(value, config_.seed)) {
        return true;
    }
    if (name == "trace" && !value.empty()) {
        traceFile_ = value;
        return true;
    }
    if (name == "backend" && (value == "headless" || value == "window")) {
        config_.window = value == "window";
        return true;
    }
    if (name == "clock" && (value == "fixed" || value == "real")) {
        config_.fixedClock = value == "fixed";
        return true;
    }
    if (name == "languages") {
        // The system's languages, most wanted first, as language tags: "es-ES,en-US".
        std::vector<std::string> languages;
        std::istringstream tags(value);
        for (std::string tag; std::getline(tags, tag, ',');) {
            if (!tag.empty()) {
                languages.push_back(tag);
            }
        }
        // An empty value hands over an empty list; "es-ES,,en-US" gives two tags, as blank ones
        // are skipped.
        app_->setSystemLanguages(std::move(languages));
        return true;
    }
    report("host setting not understood: '" + word +
           "' (seed=N, trace=FILE, backend=headless|window, clock=fixed|real, languages=TAG,TAG...)");
    return false;
}

bool HostSession::configure(const std::string& assets, const std::string& storeFile, const std::string& settings)
{
    // The backend was built from config_ at the first surface, so later changes would not reach
    // it.
    if (backend_ != nullptr) {
        report("the game runs already: its settings stay as they are");
        return false;
    }
    std::string error;
    auto source = engine::openAssetSource(assets, error);
    if (source == nullptr) {
        report(error);
        return false;
    }
    config_.assets = std::move(source);
    config_.storeFile = storeFile;
    std::istringstream words(settings);
    for (std::string word; words >> word;) {
        // Words take effect one by one: those before a bad word are already applied when this
        // returns false.
        if (!applySetting(word)) {
            return false;
        }
    }
    if (!traceFile_.empty()) {
        trace_.open(traceFile_, std::ios::trunc);
        if (!trace_) {
            report("cannot write the trace " + traceFile_);
            return false;
        }
        config_.trace = &trace_;
    }
    configured_ = true;
    return true;
}

bool HostSession::startEngine(engine::Size frame)
{
    std::string error;
    // Only the window factory can return null, and it fills error when it does.
    backend_ = config_.window ? makeWindowBackend(config_, frame, error) : makeHeadlessBackend(config_, frame);
    if (backend_ == nullptr) {
        report(error);
        return false;
    }
    // The engine exists now: its trace takes the start hook's line, as it came first.
    logger_.replayEarlyLines();
    // Context attributes count only when a GL context is made, so the app sets them before
    // openSurface.
    app_->initContextAttributes(backend_->director());
    if (!backend_->openSurface(error)) {
        report(error);
        return false;
    }
    return app_->launch(backend_->director());
}

bool HostSession::surfaceCreated(int width, int height)
{
    if (!configured_) {
        report("a surface came before the host configured the game");
        return false;
    }
    if (width <= 0 || height <= 0) {
        report("a surface of " + std::to_string(width) + " x " + std::to_string(height) + " pixels cannot be drawn on");
        return false;
    }
    const engine::Size frame{static_cast<float>(width), static_cast<float>(height)};
    hasSurface_ = true;
    if (backend_ == nullptr) {
        return startEngine(frame);
    }
    backend_->resizeSurface(frame);
    return true;
}

void HostSession::surfaceChanged(int width, int height)
{
    // Sizes that arrive between a lost surface and the next one are ignored; surfaceCreated brings
    // the new size itself.
    if (backend_ != nullptr && hasSurface_ && width > 0 && height > 0) {
        backend_->resizeSurface({static_cast<float>(width), static_cast<float>(height)});
    }
}

void HostSession::surfaceDestroyed()
{
    hasSurface_ = false;
    flushTrace();
}

bool HostSession::frame()
{
    // With no engine yet there is nothing to draw, but true keeps the host asking for frames.
    if (backend_ == nullptr) {
        return true;
    }
    engine::Director& director = backend_->director();
    if (!director.hasEnded()) {
        backend_->frame();
    }
    // Asked again because the frame just run may have ended the game. Once it has ended, no more
    // frames are run and each further call returns false.
    if (director.hasEnded()) {
        flushTrace();
        return false;
    }
    return true;
}

void HostSession::touch(int action, int pointerId, float x, float y)
{
    const auto phase = host_input::touchPhase(action);
    // Actions without a touch phase and negative pointer ids are dropped here, before anything is
    // queued.
    if (backend_ == nullptr || !phase || pointerId < 0) {
        return;
    }
    engine::queueTouchFromPixels(backend_->director(), *phase, pointerId, {x, y});
}

void HostSession::key(int action, int keyCode)
{
    const auto pressed = host_input::keyPressed(action);
    const auto code = host_input::engineKeyCode(keyCode);
    if (backend_ == nullptr || !pressed || !code) {
        return;
    }
    engine::queueKey(backend_->director(), *code, *pressed);
}

void HostSession::pause()
{
    // Before the first surface the app has not been launched, so it is not told of the background.
    if (backend_ != nullptr) {
        app_->enteredBackground();
    }
    flushTrace();
}

void HostSession::resume()
{
    if (backend_ != nullptr) {
        app_->willEnterForeground();
    }
}

void HostSession::flushTrace()
{
    // The session is never deleted, so the stream's destructor never writes out what is buffered;
    // these flushes do. Without a trace setting the stream is closed and nothing happens.
    if (trace_.is_open()) {
        trace_.flush();
    }
}
