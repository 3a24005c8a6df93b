#include "engine/backends/sdl/SdlRuntime.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <filesystem>

#include <SDL.h>

#include "engine/backends/sdl/FrameMemory.h"
#include "engine/backends/sdl/OffThreadDecoder.h"
#include "engine/backends/sdl/SdlAudio.h"
#include "engine/backends/sdl/SdlCanvas.h"
#include "engine/backends/sdl/SdlInput.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/backends/sdl/SdlSystem.h"
#include "engine/backends/sdl/SystemUrlOpener.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/FontMetrics.h"
#include "engine/core/Resources.h"
#include "engine/core/View.h"
#include "engine/events/PixelInput.h"
#include "engine/core/Transition.h"
#include "engine/render/DrawList.h"
#include "engine/services/Analytics.h"
#include "engine/stores/FlushNotifyingStore.h"
#include "engine/stores/KeyValueStores.h"
#include "engine/services/Logger.h"
#include "engine/services/RandomSource.h"
#include "engine/trace/TracedServices.h"

namespace engine {

namespace {

constexpr double kFixedStep = 1.0 / 60.0;

bool soundDriverAskedFor()
{
    const char* driver = SDL_getenv("SDL_AUDIODRIVER");
    return driver != nullptr && *driver != '\0' && SDL_strcmp(driver, "dummy") != 0;
}
// A long stall (a window being dragged, a slow disk) must not make the game leap ahead.
constexpr double kLongestStep = 1.0 / 20.0;
// How long a session in the background sleeps between looks at its events.
constexpr int kBackgroundWaitMs = 250;

double secondsSince(Uint64 start)
{
    return static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// The scenes the frame shows: their pictures are the ones to keep. A fade shows the old
// scene until its middle and the new one after it (as the draw list does), so the old
// scene's pictures go before the new one's are loaded.
std::array<const void*, 2> scenesOnScreen(const Director& director)
{
    const TransitionScene* transition = director.transition();
    if (transition == nullptr) {
        return {director.runningScene(), nullptr};
    }
    if (transition->style() == TransitionScene::Style::Fade) {
        return {transition->progress() < 0.5 ? transition->outgoing() : transition->incoming(), nullptr};
    }
    return {transition->outgoing(), transition->incoming()};
}

} // namespace

bool isShotName(const std::string& name)
{
    return !name.empty() && name.front() != '.' && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '.' || c == '_' || c == '-';
    });
}

// Everything a session owns. Declared in the order it is built; it is taken down in reverse,
// so the director goes first (its scenes may still call services), SDL itself last.
struct SdlRuntime::Parts {
    SdlOptions options;
    std::string error;
    std::unique_ptr<SdlSystem> system;
    std::unique_ptr<RandomSource> random;
    StderrLogger stderrLogger;
    std::unique_ptr<SystemUrlOpener> urls;
    std::unique_ptr<TracedServices> services;
    std::unique_ptr<KeyValueStore> store;
    std::unique_ptr<FlushNotifyingStore> notifyingStore;
    std::unique_ptr<SdlAudio> audio;
    std::unique_ptr<Audio> hostSound;
    std::unique_ptr<OffThreadDecoder> pictureDecoder;
    std::unique_ptr<SdlCanvas> canvas;
    std::unique_ptr<SdlRenderer> renderer;
    SdlInput input;
    FrameStats stats;
    DrawList drawList;
    /// The scenes the last drawn frame showed: a frame that shows others names their hidden
    /// pictures too, for the texture cache to load with the first frame's.
    std::array<const void*, 2> drawnScenes{};
    bool pictureShown = false;
    /// What the texture cache is loading ahead: the first frame's pictures (the browser's
    /// start), or the next screen's (or the later part of one) while the scene that announced
    /// it is on screen.
    enum class Ahead { None, FirstFrame, NextScreen };
    Ahead ahead = Ahead::None;
    const void* aheadWhileOn = nullptr;
    /// The next screen as the game named it: its fonts whose metrics are still to read, and
    /// its pictures, the first `picturesFound` of them looked up (into `picturesAhead`) before
    /// the texture cache plans them.
    ComingScreen nextScreen;
    std::size_t picturesFound = 0;
    std::vector<const Texture*> picturesAhead;
    FrameMemory lastFrame;
    bool backgrounded = false;
    bool lacksDrawingContext = false;
    bool quit = false;
    double clock = 0;
    // The real-time clock of interactive frames: when the first began and the last one ran
    // (0 before the first).
    Uint64 playStart = 0;
    Uint64 lastFrameAt = 0;
    std::unique_ptr<Director> director;

    void build();
    Size frameSize() const;
    /// Runs one frame and draws it unless it looks exactly like the last; true when drawn.
    bool frame(double dt, bool present);
    void buildList();
    /// The pictures the draw list shows, in its order (built afresh).
    std::vector<const Texture*> picturesShown();
    /// With a decoder off the thread, the first frame's large opaque picture (the splash)
    /// starts decoding there while the window and its drawing context open.
    void startDecodingFirstPicture();
    void renderList();
    bool dispatch(const SDL_Event& event);
    /// A window loads what the next screen shows a step a frame (what the one on screen shows
    /// later, a step a frame that drew nothing), once the first picture is on screen and while
    /// the scene that announced it is.
    void loadAhead(bool drawn);
    void startLoadingAhead(ComingScreen coming);
    void findPicturesAhead();
    void endLoadingAhead(SdlTextureCache::AheadEnd end = SdlTextureCache::AheadEnd::ToScenesOnScreen);
    /// Gives the view the canvas's size (the game's design resolution and policy kept).
    void fitViewToCanvas();
    void toggleFullscreen();
    void setInBackground(bool background);
    void dispatchPending();
    /// Seconds of real time since the previous interactive frame, at most kLongestStep.
    double realStep();
};

Size SdlRuntime::Parts::frameSize() const
{
    if (options.fullscreen && !options.frameGiven && system->hasVideo()) {
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
            return {static_cast<float>(mode.w), static_cast<float>(mode.h)};
        }
    }
    return options.frame;
}

void SdlRuntime::Parts::build()
{
    if (options.seed) {
        random = std::make_unique<SeededRandom>(*options.seed);
    } else {
        random = std::make_unique<SystemRandom>();
    }
    if (options.openUrls) {
        urls = std::make_unique<SystemUrlOpener>();
    }
    services = std::make_unique<TracedServices>(
        options.trace, [this] { return clock; },
        TracedServices::Backend{.urls = urls.get(), .logger = options.logger != nullptr ? options.logger : &stderrLogger, .random = random.get(), .jni = options.jni});
    director = options.assetSource != nullptr ? std::make_unique<Director>(services->services(), options.assetSource, frameSize())
                                              : std::make_unique<Director>(services->services(), options.assets, frameSize());
    // The log is an entry point with no node in hand: the game's start-up lines (before the
    // first frame) reach this engine's log through the current director.
    director->makeCurrent();

    // After the director: a damaged store file logs through it, and the audio finds its
    // files through its resource lookup.
    if (options.storeFile.empty()) {
        store = std::make_unique<MemoryKeyValueStore>();
    } else {
        store = std::make_unique<FileKeyValueStore>(options.storeFile, options.storeProblem);
    }
    if (options.storeFlushed) {
        notifyingStore = std::make_unique<FlushNotifyingStore>(*store, options.storeFlushed);
        services->setStore(*notifyingStore);
    } else {
        services->setStore(*store);
    }
    // An off-screen session (screenshots, tests) runs faster than real time and makes no
    // sound: it opens no sound device at all, and the trace still shows every call; unless a
    // real sound driver is asked for (SDL_AUDIODRIVER=disk records the mix of a scripted run).
    if (options.canvas == SdlOptions::Canvas::Window && options.soundOutput) {
        hostSound = options.soundOutput(director->resources());
        services->setAudio(hostSound.get());
        SDL_InitSubSystem(SDL_INIT_EVENTS);
    } else if (options.canvas == SdlOptions::Canvas::Window || soundDriverAskedFor()) {
        audio = std::make_unique<SdlAudio>(director->resources());
        services->setAudio(audio.get());
        // A window opens the device once its first picture is shown; an off-screen session
        // that records the mix starts recording with the session, as it always has.
        if (options.canvas != SdlOptions::Canvas::Window) {
            audio->openDevice();
        }
    } else {
        // The event queue still works (opening sound would have started it).
        SDL_InitSubSystem(SDL_INIT_EVENTS);
    }
}

void SdlRuntime::Parts::buildList()
{
    if (director->view() != nullptr) {
        drawList.setNamesHiddenPictures(scenesOnScreen(*director) != drawnScenes);
        director->buildDrawList(drawList);
    } else {
        drawList.clear();
    }
}

std::vector<const Texture*> SdlRuntime::Parts::picturesShown()
{
    buildList();
    std::vector<const Texture*> pictures;
    for (const DrawItem& item : drawList.items()) {
        if (item.kind == DrawItem::Kind::Picture) {
            pictures.push_back(item.texture);
        }
    }
    return pictures;
}

void SdlRuntime::Parts::startDecodingFirstPicture()
{
    if (!options.pictureDecoder || pictureDecoder != nullptr) {
        return;
    }
    pictureDecoder = options.pictureDecoder();
    for (const Texture* picture : picturesShown()) {
        if (picture != nullptr && SdlTextureCache::startOffThread(*pictureDecoder, *picture)) {
            return;
        }
    }
}

void SdlRuntime::Parts::renderList()
{
    const View* view = director->view();
    const View fallback("", director->visibleSize());
    drawnScenes = scenesOnScreen(*director);
    renderer->textures().setScenes(drawnScenes);
    renderer->render(drawList, view != nullptr ? *view : fallback);
    // Off screen nothing is shown, but the work SDL has queued is done here, as a window's
    // present would do it.
    SDL_RenderFlush(canvas->renderer());
}

bool SdlRuntime::Parts::frame(double dt, bool present)
{
    // The sound device opens in the frame after the first picture (opening it takes about
    // as long as a frame), or earlier when the game asks for a sound.
    if (audio && pictureShown) {
        audio->openDevice();
    }
    FrameStats::Sample sample;
    Uint64 start = SDL_GetPerformanceCounter();
    director->stepFrame(dt);
    sample.update = secondsSince(start);
    if (canvas == nullptr || director->hasEnded()) {
        return false;
    }
    start = SDL_GetPerformanceCounter();
    buildList();
    sample.build = secondsSince(start);
    const bool drawn = !lastFrame.unchanged(drawList);
    sample.drawn = drawn;
    if (drawn) {
        start = SDL_GetPerformanceCounter();
        renderList();
        sample.render = secondsSince(start);
        sample.batches = renderer->counts().batches;
    }
    stats.add(sample);
    if (drawn && present) {
        canvas->present();
    }
    if (options.canvas == SdlOptions::Canvas::Window) {
        if (ahead == Ahead::FirstFrame && drawn) {
            endLoadingAhead(); // the first frame's pictures are its scene's now
        }
        if (pictureShown) {
            loadAhead(drawn);
        }
    }
    pictureShown = pictureShown || drawn;
    return drawn;
}

void SdlRuntime::Parts::loadAhead(bool drawn)
{
    if (ahead == Ahead::NextScreen) {
        const auto shown = scenesOnScreen(*director);
        if (std::find(shown.begin(), shown.end(), aheadWhileOn) == shown.end()) {
            // What was for the next screen is the next screen's; what the screen that went was
            // to show later is not.
            endLoadingAhead(nextScreen.laterOnThisScreen ? SdlTextureCache::AheadEnd::Dropped : SdlTextureCache::AheadEnd::ToScenesOnScreen);
        }
    }
    ComingScreen coming = director->takeExpectedScreen();
    if (!coming.empty()) {
        startLoadingAhead(std::move(coming));
    }
    // A step may take a frame's time (a large picture's decode). What the running screen shows
    // later is loaded only in frames that drew nothing (a puzzle between pieces), so that
    // nothing moving waits for it; the next screen's, a step every frame: the splash's hold
    // and its fade are all the time there is.
    if (ahead != Ahead::NextScreen || (drawn && nextScreen.laterOnThisScreen)) {
        return;
    }
    if (!nextScreen.fonts.empty()) {
        const std::string entry = director->resources().locate(nextScreen.fonts.back());
        if (!entry.empty()) {
            director->fontMetrics().forFont(entry);
        }
        nextScreen.fonts.pop_back();
        return;
    }
    if (picturesFound < nextScreen.pictures.size()) {
        findPicturesAhead();
        return;
    }
    renderer->textures().loadAheadStep();
}

void SdlRuntime::Parts::startLoadingAhead(ComingScreen coming)
{
    endLoadingAhead();
    nextScreen = std::move(coming);
    picturesFound = 0;
    picturesAhead.clear();
    ahead = Ahead::NextScreen;
    aheadWhileOn = director->runningScene();
}

void SdlRuntime::Parts::findPicturesAhead()
{
    // Each is looked up in the search paths and its size read from its file: a few a frame.
    constexpr std::size_t kPicturesFoundAFrame = 8;
    for (std::size_t found = 0; found < kPicturesFoundAFrame && picturesFound < nextScreen.pictures.size(); ++found) {
        const std::string& name = nextScreen.pictures[picturesFound++];
        // Only what is there: a missing file is left for the screen itself to report.
        if (!director->resources().locate(name).empty()) {
            picturesAhead.push_back(director->textures().get(name));
        }
    }
    if (picturesFound == nextScreen.pictures.size()) {
        renderer->textures().loadAhead(picturesAhead);
        picturesAhead.clear();
    }
}

void SdlRuntime::Parts::endLoadingAhead(SdlTextureCache::AheadEnd end)
{
    if (ahead != Ahead::None) {
        renderer->textures().endLoadAhead(end);
    }
    nextScreen = {};
    picturesAhead.clear();
    ahead = Ahead::None;
    aheadWhileOn = nullptr;
}

bool SdlRuntime::Parts::dispatch(const SDL_Event& event)
{
    if (event.type == SDL_WINDOWEVENT) {
        lastFrame.forget(); // uncovered, resized or restored: the window needs its picture again
    }
    switch (input.handle(event, *director, director->view() != nullptr ? director->view()->frameSize() : options.frame)) {
    case SdlInput::Outcome::Quit:
        return true;
    case SdlInput::Outcome::Resized:
        fitViewToCanvas();
        return false;
    case SdlInput::Outcome::ToggleFullscreen:
        toggleFullscreen();
        return false;
    case SdlInput::Outcome::Background:
        setInBackground(true);
        return false;
    case SdlInput::Outcome::Foreground:
        setInBackground(false);
        return false;
    case SdlInput::Outcome::None:
        return false;
    }
    return false;
}

void SdlRuntime::Parts::setInBackground(bool background)
{
    Application* app = Application::instance();
    if (background == backgrounded || app == nullptr) {
        return;
    }
    backgrounded = background;
    if (background) {
        app->enteredBackground();
    } else {
        app->willEnterForeground();
    }
}

void SdlRuntime::Parts::dispatchPending()
{
    SDL_Event event;
    while (!quit && SDL_PollEvent(&event) != 0) {
        quit = dispatch(event);
    }
    input.tick(*director);
}

void SdlRuntime::Parts::fitViewToCanvas()
{
    View* view = director->view();
    if (view == nullptr || canvas == nullptr) {
        return;
    }
    const Size size = canvas->outputSize();
    if (size.width > 0 && size.height > 0 && (size.width != view->frameSize().width || size.height != view->frameSize().height)) {
        view->setFrameSize(size);
        lastFrame.forget();
    }
}

void SdlRuntime::Parts::toggleFullscreen()
{
    if (canvas != nullptr) {
        canvas->setFullscreen(!canvas->isFullscreen());
    }
}

double SdlRuntime::Parts::realStep()
{
    const Uint64 now = SDL_GetPerformanceCounter();
    if (playStart == 0) {
        playStart = now;
        lastFrameAt = now;
    }
    const double dt = std::min(static_cast<double>(now - lastFrameAt) / static_cast<double>(SDL_GetPerformanceFrequency()), kLongestStep);
    lastFrameAt = now;
    clock = secondsSince(playStart);
    return dt;
}

SdlRuntime::SdlRuntime(const SdlOptions& options) : parts_(std::make_unique<Parts>())
{
    parts_->options = options;
    parts_->system = std::make_unique<SdlSystem>(options.canvas == SdlOptions::Canvas::Window);
    if (!parts_->system->ready()) {
        parts_->error = parts_->system->error();
        return;
    }
    parts_->build();
}

SdlRuntime::~SdlRuntime() = default;

bool SdlRuntime::ready() const
{
    return parts_->error.empty();
}

bool SdlRuntime::lacksDisplay() const
{
    return parts_->system->lacksDisplay();
}

const std::string& SdlRuntime::error() const
{
    return parts_->error;
}

bool SdlRuntime::openCanvas()
{
    return openWindow() && openRenderer();
}

bool SdlRuntime::openWindow()
{
    if (!ready()) {
        return false;
    }
    const View* view = parts_->director->view();
    const Size frame = view != nullptr ? view->frameSize() : parts_->frameSize();
    if (parts_->options.canvas == SdlOptions::Canvas::Window) {
        parts_->startDecodingFirstPicture();
        SdlCanvas::WindowLook look{parts_->options.title, parts_->options.icon};
        if (look.title.empty() && view != nullptr) {
            look.title = view->name();
        }
        parts_->canvas = SdlCanvas::openWindow(look, frame, parts_->options.fullscreen, parts_->error);
    } else {
        parts_->canvas = SdlCanvas::openOffscreen(frame, parts_->error);
    }
    return parts_->canvas != nullptr;
}

bool SdlRuntime::openRenderer()
{
    Parts& p = *parts_;
    if (p.canvas == nullptr) {
        return false;
    }
    if (p.canvas->renderer() == nullptr && !p.canvas->openRenderer(p.error)) {
        p.lacksDrawingContext = true;
        p.canvas.reset();
        return false;
    }
    p.renderer = std::make_unique<SdlRenderer>(p.canvas->renderer());
    p.renderer->textures().decodeOffThread(p.pictureDecoder.get());
    // A window can open at another size than the frame (scaled to fit the screen, or full
    // screen): the game's view follows it from the first frame.
    p.fitViewToCanvas();
    return true;
}

bool SdlRuntime::lacksDrawingContext() const
{
    return parts_->lacksDrawingContext;
}

bool SdlRuntime::loadFirstFrameStep()
{
    Parts& p = *parts_;
    if (p.renderer == nullptr || p.pictureShown) {
        return false;
    }
    if (p.ahead == Parts::Ahead::None) {
        p.renderer->textures().loadAhead(p.picturesShown());
        p.ahead = Parts::Ahead::FirstFrame;
    }
    return p.ahead == Parts::Ahead::FirstFrame && p.renderer->textures().loadAheadStep();
}

SdlRuntime::FrameOutcome SdlRuntime::interactiveFrame()
{
    Parts& p = *parts_;
    if (p.canvas == nullptr || p.quit || p.director->hasEnded()) {
        return FrameOutcome::Finished;
    }
    p.dispatchPending();
    if (p.quit) {
        return FrameOutcome::Finished;
    }
    const double dt = p.realStep();
    if (!p.director->isAnimating()) {
        // In the background nothing moves and nothing is drawn; time still passes.
        return FrameOutcome::Paused;
    }
    const bool drawn = p.frame(dt, true);
    if (p.director->hasEnded()) {
        return FrameOutcome::Finished;
    }
    return drawn ? FrameOutcome::Drawn : FrameOutcome::Unchanged;
}

void SdlRuntime::runInteractive()
{
    for (;;) {
        const Uint64 begun = SDL_GetPerformanceCounter();
        const FrameOutcome outcome = interactiveFrame();
        if (outcome == FrameOutcome::Finished) {
            return;
        }
        if (outcome == FrameOutcome::Paused) {
            // Asleep until an event arrives (it stays queued for the next frame), or a while.
            SDL_WaitEventTimeout(nullptr, kBackgroundWaitMs);
            continue;
        }
        if (outcome == FrameOutcome::Unchanged || !parts_->canvas->hasVsync()) {
            // Without vsync, or with nothing new to show, the loop paces itself to about 60
            // frames a second.
            const double spent = secondsSince(begun);
            if (spent < kFixedStep) {
                SDL_Delay(static_cast<Uint32>((kFixedStep - spent) * 1000.0));
            }
        }
    }
}

void SdlRuntime::setInBackground(bool background)
{
    parts_->setInBackground(background);
}

void SdlRuntime::resizeFrame(Size frame)
{
    Parts& p = *parts_;
    if (p.canvas != nullptr && p.canvas->window() != nullptr) {
        SDL_SetWindowSize(p.canvas->window(), static_cast<int>(frame.width), static_cast<int>(frame.height));
    }
    p.fitViewToCanvas();
}

Director& SdlRuntime::director()
{
    return *parts_->director;
}

void SdlRuntime::step()
{
    Parts& p = *parts_;
    p.clock += kFixedStep;
    if (p.director->isAnimating() && !p.director->hasEnded()) {
        // A window shows each scripted frame (and its GPU work is done with, frame by frame).
        p.frame(kFixedStep, p.options.canvas == SdlOptions::Canvas::Window);
    }
}

void SdlRuntime::advance(double seconds)
{
    const auto frames = static_cast<long long>(std::llround(seconds / kFixedStep));
    for (long long i = 0; i < frames && !parts_->director->hasEnded(); ++i) {
        step();
    }
}

void SdlRuntime::touch(TouchPhase phase, int touchId, Vec2 designPoint)
{
    const View* view = parts_->director->view();
    if (view != nullptr) {
        queueTouchFromPixels(*parts_->director, phase, touchId, view->designToPixel(designPoint));
    }
}

void SdlRuntime::key(int keyCode, bool pressed)
{
    queueKey(*parts_->director, keyCode, pressed);
}

KeyValueStore& SdlRuntime::store()
{
    return *parts_->store;
}

void SdlRuntime::record(const TraceLine& line)
{
    line.to(&parts_->services->sink());
}

PixelImage SdlRuntime::capture()
{
    Parts& p = *parts_;
    if (p.canvas == nullptr) {
        return {};
    }
    p.buildList();
    p.renderList();
    p.lastFrame.forget();
    return p.canvas->readPixels();
}

ScriptDriver::ExtraCommand SdlRuntime::shotCommand(std::string directory)
{
    return [this, directory = std::move(directory)](const std::vector<std::string>& words, std::string& error) {
        if (words.empty() || words[0] != "shot") {
            return false;
        }
        if (words.size() != 2) {
            error = "shot takes one name (letters, digits, '.', '_' and '-')";
            return true;
        }
        if (!isShotName(words[1])) {
            error = "shot name must be a plain file name (letters, digits, '.', '_' and '-'): '" + words[1] + "'";
            return true;
        }
        std::error_code made;
        std::filesystem::create_directories(directory, made);
        if (made) {
            error = "cannot make the screenshot folder " + directory + ": " + made.message();
            return true;
        }
        const PixelImage image = capture();
        if (image.empty()) {
            error = "there is no frame to save";
            return true;
        }
        savePng(image, (std::filesystem::path(directory) / (words[1] + ".png")).string(), error);
        return true;
    };
}

double SdlRuntime::time() const
{
    return parts_->clock;
}

const FrameStats& SdlRuntime::stats() const
{
    return parts_->stats;
}

const SdlTextureCache* SdlRuntime::textureCache() const
{
    return parts_->renderer != nullptr ? &parts_->renderer->textures() : nullptr;
}

} // namespace engine
