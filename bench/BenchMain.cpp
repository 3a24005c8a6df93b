// tumblecove-bench: the game's own benchmarks. With no mode flag it runs Google Benchmark
// over every screen: update, draw-list build and render time, allocations per frame, draw
// calls. Other modes:
//   --record DIR                   writes each screen's frame as DIR/SCREEN.frame (for raw-sdl-baseline)
//   --tour software|gl|headless    plays the whole game once; prints peak memory, simulated
//                                  seconds per wall second and the most batches of any frame
//   --first-present                opens the game's window and shows its first frame; prints
//                                  first_present_ms (from the start of main)
//   --scroll-strip N [DIR]         the strip dragged to and fro by a finger for N frames, each
//                                  frame rendered; prints render_ms_per_frame (the render
//                                  alone, the strip's pictures loaded by its first frame) and
//                                  with DIR writes frame I as DIR/I.frame (raw-sdl-baseline
//                                  --sequence draws them)
//   --catalogue-rows N FRAMES      the parents' catalogue with N rows (its ten, again and
//                                  again), dragged up and down by a finger for FRAMES frames
//                                  (update and draw list, no render); prints scroll_wall_ms
//                                  (callgrind: --toggle-collect='*catalogueFrame*' counts a
//                                  frame's instructions)
// --gl renders the benchmarks in a window with SDL's accelerated renderer (needs a display);
// otherwise off screen with the software renderer. --assets DIR picks the asset tree.
#include <sys/resource.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "bench/AllocationCounter.h"
#include "bench/FrameFile.h"
#include "tests/support/GamePlayer.h"
#include "engine/backends/headless/HeadlessRuntime.h"
#include "engine/backends/sdl/SdlCanvas.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/backends/sdl/SdlRuntime.h"
#include "engine/backends/sdl/SdlSystem.h"
#include "engine/core/Director.h"
#include "engine/render/DrawList.h"
#include "engine/ui/ListView.h"
#include "game/app/GameApp.h"
#include "game/screens/ScreenScenes.h"

namespace {

const auto kStart = std::chrono::steady_clock::now();
constexpr engine::Size kFrame{1280, 720};
constexpr int kUpdateFrames = 120;

std::string assetRoot = TUMBLECOVE_BENCH_ASSETS;
bool useGl = false;

struct ScreenState {
    const char* name;
    std::function<void(GamePlayer&, engine::ScriptHost&)> reach;
    /// A finger stays down on a piece and keeps moving (the star trail).
    bool dragging = false;
    /// The frames the update benchmark steps: a screen's own, none of the next one's.
    int updateFrames = kUpdateFrames;
};

const std::vector<ScreenState>& screens()
{
    static const std::vector<ScreenState> all = {
        // The splash hands over to the title at 1 s: its updates stop short of it.
        {"splash", [](GamePlayer& t, engine::ScriptHost&) { t.advance(0.25); }, false, 30},
        {"title", [](GamePlayer& t, engine::ScriptHost&) { t.reachTitle(); }},
        {"gate",
         [](GamePlayer& t, engine::ScriptHost&) {
             t.reachTitle();
             t.openGate("infoButton");
         }},
        {"strip",
         [](GamePlayer& t, engine::ScriptHost&) {
             t.reachTitle();
             t.reachStrip();
         }},
        {"puzzle",
         [](GamePlayer& t, engine::ScriptHost&) {
             t.reachTitle();
             t.reachStrip();
             t.reachPuzzle(1);
             t.placeOfferedPiece();
             t.placeOfferedPiece();
         }},
        {"drag",
         [](GamePlayer& t, engine::ScriptHost&) {
             t.reachTitle();
             t.reachStrip();
             t.reachPuzzle(1);
             t.holdOfferedPiece();
             for (int i = 0; i < 60; ++i) {
                 t.wiggleHeldPiece(i);
                 t.step();
             }
         },
         true},
        {"celebration",
         [](GamePlayer& t, engine::ScriptHost&) {
             t.reachTitle();
             t.reachStrip();
             t.reachPuzzle(1);
             t.finishPuzzle();
             t.advance(0.5);
         }},
        {"focus-areas",
         [](GamePlayer& t, engine::ScriptHost&) {
             t.reachTitle();
             t.openGate("infoButton");
             t.solveGate();
         }},
        {"catalogue",
         [](GamePlayer& t, engine::ScriptHost&) {
             t.reachTitle();
             t.openGate("showcaseHolder");
             t.solveGate();
         }},
        {"rate-us",
         [](GamePlayer& t, engine::ScriptHost& host) {
             host.store().setInteger("rateCounter", 2); // this visit is the third
             t.reachTitle();
             t.openGate("infoButton");
             t.solveGate();
         }},
        {"popup",
         [](GamePlayer& t, engine::ScriptHost&) {
             t.reachTitle();
             t.reachStrip();
             t.reachPuzzle(1);
             for (int level = 1; level <= 3; ++level) {
                 t.finishPuzzle();
                 t.nextPuzzle();
             }
             t.advance(0.3);
         }},
    };
    return all;
}

engine::HeadlessOptions headlessOptions()
{
    engine::HeadlessOptions options;
    options.frame = kFrame;
    options.seed = 7;
    options.assets = assetRoot;
    return options;
}

engine::SdlOptions sdlOptions(engine::SdlOptions::Canvas canvas)
{
    engine::SdlOptions options;
    options.canvas = canvas;
    options.frame = kFrame;
    options.frameGiven = true;
    options.seed = 7;
    options.assets = assetRoot;
    options.openUrls = false;
    return options;
}

/// The game brought to one screen on the headless backend.
class ScreenSession {
public:
    explicit ScreenSession(const ScreenState& state) : state_(state), runtime_(headlessOptions()), tour_(runtime_)
    {
        app_ = std::make_unique<GameApp>(makeScreenScene);
        app_->initContextAttributes(runtime_.director());
        app_->launch(runtime_.director());
        state.reach(tour_, runtime_);
        if (tour_.failed()) {
            std::cerr << "tumblecove-bench: cannot reach " << state.name << ": " << tour_.failure() << '\n';
        }
    }
    ~ScreenSession() { app_.reset(); }

    void frame()
    {
        if (state_.dragging) {
            tour_.wiggleHeldPiece(frames_++);
        }
        runtime_.step();
    }
    engine::Director& director() { return runtime_.director(); }
    engine::ScriptHost& host() { return runtime_; }
    /// Tells the renderer's texture cache that this screen is the one on show, as the game does
    /// each frame.
    void showOn(engine::SdlRenderer& renderer)
    {
        const void* scene = runtime_.director().runningScene();
        renderer.textures().setScenes({&scene, 1});
    }
    const std::string name() const { return state_.name; }

private:
    const ScreenState& state_;
    engine::HeadlessRuntime runtime_;
    std::unique_ptr<GameApp> app_;
    GamePlayer tour_;
    int frames_ = 0;
};

/// Where the benchmarks draw: off screen with the software renderer, or a window.
struct Drawing {
    engine::SdlSystem system{useGl};
    std::unique_ptr<engine::SdlCanvas> canvas;
    std::unique_ptr<engine::SdlRenderer> renderer;

    Drawing()
    {
        std::string error;
        canvas = useGl ? engine::SdlCanvas::openWindow({"tumblecove-bench", {}}, kFrame, false, error) : engine::SdlCanvas::openOffscreen(kFrame, error);
        if (canvas != nullptr && canvas->renderer() == nullptr && !canvas->openRenderer(error)) {
            canvas.reset();
        }
        if (canvas == nullptr) {
            std::cerr << "tumblecove-bench: " << error << '\n';
            std::exit(1);
        }
        freshRenderer();
        if (useGl) {
            SDL_RenderSetVSync(canvas->renderer(), 0); // timed frames do not wait for the display
        }
    }
    /// A renderer with nothing loaded, for a new screen session. Its texture cache knows the
    /// pictures by the engine's texture objects, and a session's are gone with it: another
    /// session's may have the same addresses.
    void freshRenderer() { renderer = std::make_unique<engine::SdlRenderer>(canvas->renderer()); }
    // Waits until the frame is really drawn (an accelerated renderer works behind the calls).
    void finish() const
    {
        // A window's frame is presented, as the game does each frame: a GL driver keeps the
        // work of frames never presented.
        if (useGl) {
            SDL_RenderPresent(canvas->renderer());
        }
        SDL_RenderFlush(canvas->renderer());
        Uint32 pixel = 0;
        const SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(canvas->renderer(), &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    }
};

Drawing& drawing()
{
    static Drawing shared;
    return shared;
}

std::unique_ptr<ScreenSession>& currentSession()
{
    static std::unique_ptr<ScreenSession> session;
    return session;
}

ScreenSession& sessionFor(const ScreenState& state)
{
    auto& session = currentSession();
    if (session == nullptr || session->name() != state.name) {
        session.reset();
        drawing().freshRenderer();
        session = std::make_unique<ScreenSession>(state);
    }
    return *session;
}

void perIteration(benchmark::State& state, const char* name, double total)
{
    state.counters[name] = benchmark::Counter(total, benchmark::Counter::kAvgIterations);
}

void registerScreen(const ScreenState& screen)
{
    const std::string name = screen.name;
    benchmark::RegisterBenchmark(("build/" + name).c_str(), [&screen](benchmark::State& state) {
        ScreenSession& session = sessionFor(screen);
        engine::DrawList list;
        const std::uint64_t before = allocationCount();
        std::size_t items = 0;
        for (auto _ : state) {
            session.director().buildDrawList(list);
            items = list.items().size();
        }
        perIteration(state, "allocs", static_cast<double>(allocationCount() - before));
        state.counters["items"] = static_cast<double>(items);
    });
    benchmark::RegisterBenchmark(("render/" + name + (useGl ? "/gl" : "/software")).c_str(), [&screen](benchmark::State& state) {
        ScreenSession& session = sessionFor(screen);
        engine::DrawList list;
        session.director().buildDrawList(list);
        Drawing& target = drawing();
        session.showOn(*target.renderer);
        target.renderer->render(list, *session.director().view()); // loads the pictures
        target.finish();
        const std::uint64_t before = allocationCount();
        for (auto _ : state) {
            target.renderer->render(list, *session.director().view());
            target.finish();
        }
        perIteration(state, "allocs", static_cast<double>(allocationCount() - before));
        state.counters["batches"] = target.renderer->counts().batches;
        state.counters["draw_calls"] = target.renderer->counts().drawCalls;
        state.counters["state_changes"] = target.renderer->counts().stateChanges;
    });
    // Last: it moves the screen on.
    benchmark::RegisterBenchmark(("update/" + name).c_str(), [&screen](benchmark::State& state) {
        ScreenSession& session = sessionFor(screen);
        const std::uint64_t before = allocationCount();
        for (auto _ : state) {
            session.frame();
        }
        perIteration(state, "allocs", static_cast<double>(allocationCount() - before));
    })->Iterations(screen.updateFrames);
}

RecordedQuad recorded(const engine::DrawnQuad& q)
{
    RecordedQuad r;
    r.picture = q.picture != nullptr ? *q.picture : "";
    r.font = q.font != nullptr ? *q.font : "";
    r.text = q.text != nullptr ? *q.text : "";
    r.pixelSize = q.pixelSize;
    r.source = {q.source.x, q.source.y, q.source.w, q.source.h};
    r.turned = q.turned;
    for (std::size_t i = 0; i < 4; ++i) {
        r.corners[2 * i] = q.corners[i].x;
        r.corners[2 * i + 1] = q.corners[i].y;
    }
    r.color = {q.color.r, q.color.g, q.color.b, q.color.a};
    r.blend = q.blend == SDL_BLENDMODE_NONE ? 0 : q.blend == SDL_BLENDMODE_ADD ? 2 : 1;
    r.clipped = q.clip != nullptr;
    if (r.clipped) {
        r.clip = {q.clip->x, q.clip->y, q.clip->w, q.clip->h};
    }
    return r;
}

int recordFrames(const std::string& folder)
{
    std::filesystem::create_directories(folder);
    for (const ScreenState& screen : screens()) {
        drawing().freshRenderer();
        ScreenSession session(screen);
        engine::DrawList list;
        session.director().buildDrawList(list);
        RecordedFrame frame{static_cast<int>(kFrame.width), static_cast<int>(kFrame.height), {}};
        session.showOn(*drawing().renderer);
        drawing().renderer->setObserver([&frame](const engine::DrawnQuad& quad) { frame.quads.push_back(recorded(quad)); });
        drawing().renderer->render(list, *session.director().view());
        drawing().renderer->setObserver(nullptr);
        std::ofstream out(std::filesystem::path(folder) / (std::string(screen.name) + ".frame"));
        writeFrame(frame, out);
        const engine::RenderCounts& counts = drawing().renderer->counts();
        std::cout << screen.name << ": " << frame.quads.size() << " quads, " << counts.batches << " batches, " << counts.drawCalls
                  << " draw calls, " << counts.stateChanges << " state changes\n";
    }
    return 0;
}

// The finger's way across the strip: 40 frames one way, 40 back, again and again.
engine::Vec2 stripFinger(int frame)
{
    constexpr int kLeg = 40;
    constexpr float kReach = 500;
    const int along = frame % (2 * kLeg);
    const float t = static_cast<float>(along < kLeg ? along : 2 * kLeg - along) / kLeg;
    return {kFrame.width / 2 + kReach / 2 - kReach * t, kFrame.height / 2};
}

int scrollStrip(int frames, const std::string& folder)
{
    static const ScreenState strip = screens()[3];
    ScreenSession session(strip);
    Drawing& target = drawing();
    engine::DrawList list;
    session.director().buildDrawList(list);
    session.showOn(*target.renderer);
    target.renderer->render(list, *session.director().view()); // the strip's first frame loads its pictures
    target.finish();
    if (!folder.empty()) {
        std::filesystem::create_directories(folder);
    }
    engine::ScriptHost& host = session.host();
    host.touch(engine::TouchPhase::Began, 0, stripFinger(0));
    double renderSeconds = 0;
    for (int i = 1; i <= frames; ++i) {
        host.touch(engine::TouchPhase::Moved, 0, stripFinger(i));
        host.step();
        session.director().buildDrawList(list);
        RecordedFrame recording{static_cast<int>(kFrame.width), static_cast<int>(kFrame.height), {}};
        if (!folder.empty()) {
            target.renderer->setObserver([&recording](const engine::DrawnQuad& quad) { recording.quads.push_back(recorded(quad)); });
        }
        session.showOn(*target.renderer);
        const auto start = std::chrono::steady_clock::now();
        target.renderer->render(list, *session.director().view());
        target.finish();
        renderSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!folder.empty()) {
            target.renderer->setObserver(nullptr);
            std::ofstream out(std::filesystem::path(folder) / (std::to_string(i) + ".frame"));
            writeFrame(recording, out);
        }
    }
    host.touch(engine::TouchPhase::Ended, 0, stripFinger(frames));
    std::cout << "render_ms_per_frame " << renderSeconds * 1000 / frames << " frames " << frames << '\n';
    return 0;
}

/// The catalogue's own rows, repeated up to any number.
class RepeatedRows : public engine::ListViewDataSource {
public:
    RepeatedRows(engine::ListViewDataSource& rows, int own, int count) : rows_(rows), own_(own), count_(count) {}
    int numberOfRows(engine::ListView&) override { return count_; }
    engine::Size rowSize(engine::ListView& list, int index) override { return rows_.rowSize(list, index % own_); }
    engine::Node* rowAt(engine::ListView& list, int index) override { return rows_.rowAt(list, index % own_); }

private:
    engine::ListViewDataSource& rows_;
    int own_;
    int count_;
};

// One frame of the catalogue being scrolled: the finger's move, the frame, its draw list.
// Kept out of line so that callgrind can count it alone.
[[gnu::noinline]] void catalogueFrame(engine::ScriptHost& host, engine::Vec2 finger, engine::DrawList& list)
{
    host.touch(engine::TouchPhase::Moved, 0, finger);
    host.step();
    host.director().buildDrawList(list);
}

int scrollCatalogue(int rows, int frames)
{
    static const ScreenState catalogue = screens()[8];
    ScreenSession session(catalogue);
    GamePlayer tour(session.host());
    auto* list = dynamic_cast<engine::ListView*>(tour.node("appList"));
    if (list == nullptr || list->dataSource() == nullptr) {
        std::cerr << "tumblecove-bench: the catalogue has no appList\n";
        return 1;
    }
    RepeatedRows repeated(*list->dataSource(), list->rowCount(), rows);
    list->setDataSource(&repeated);
    list->reloadData();
    engine::ScriptHost& host = session.host();
    engine::DrawList drawList;
    const engine::Vec2 centre = tour.centreOf("appList");
    // Up 300 points and back down, 30 frames each way, again and again.
    const auto finger = [&centre](int frame) {
        const int along = frame % 60;
        return engine::Vec2{centre.x, centre.y - 150 + 10.0f * static_cast<float>(along < 30 ? along : 60 - along)};
    };
    host.touch(engine::TouchPhase::Began, 0, finger(0));
    host.step();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 1; i <= frames; ++i) {
        catalogueFrame(host, finger(i), drawList);
    }
    const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    host.touch(engine::TouchPhase::Ended, 0, finger(frames));
    host.step();
    list->setDataSource(nullptr);
    std::cout << "catalogue rows " << rows << " frames " << frames << " scroll_wall_ms " << wall << " offset " << list->scrollOffset()
              << " items " << drawList.items().size() << '\n';
    return 0;
}

long peakRssKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

long currentRssKb()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// With TUMBLECOVE_BENCH_TRACE_MEMORY set, the walk says its memory at every screen.
void noteMemory(const std::string& screen)
{
    if (std::getenv("TUMBLECOVE_BENCH_TRACE_MEMORY") != nullptr) {
        std::cerr << "memory at " << screen << ": rss_kb " << currentRssKb() << " peak_kb " << peakRssKb() << '\n';
    }
}

int tour(const std::string& kind)
{
    const auto start = std::chrono::steady_clock::now();
    double simulated = 0;
    int mostBatches = 0;
    std::string failure;
    if (kind == "headless") {
        engine::HeadlessRuntime runtime(headlessOptions());
        auto app = std::make_unique<GameApp>(makeScreenScene);
        app->initContextAttributes(runtime.director());
        app->launch(runtime.director());
        GamePlayer game(runtime);
        game.playWholeGame();
        simulated = runtime.time();
        failure = game.failure();
    } else if (kind == "software" || kind == "gl") {
        engine::SdlRuntime runtime(sdlOptions(kind == "gl" ? engine::SdlOptions::Canvas::Window : engine::SdlOptions::Canvas::Offscreen));
        if (!runtime.ready()) {
            std::cerr << "tumblecove-bench: " << runtime.error() << '\n';
            return 1;
        }
        auto app = std::make_unique<GameApp>(makeScreenScene);
        app->initContextAttributes(runtime.director());
        app->launch(runtime.director());
        if (!runtime.openCanvas()) {
            std::cerr << "tumblecove-bench: " << runtime.error() << '\n';
            return 1;
        }
        GamePlayer game(runtime);
        game.playWholeGame(noteMemory);
        simulated = runtime.time();
        failure = game.failure();
        mostBatches = runtime.stats().mostBatches();
    } else {
        std::cerr << "tumblecove-bench: --tour takes software, gl or headless\n";
        return 2;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!failure.empty()) {
        std::cerr << "tumblecove-bench: the tour stopped: " << failure << '\n';
        return 1;
    }
    std::cout << "tour " << kind << " peak_rss_kb " << peakRssKb() << " simulated_s " << simulated << " wall_s " << wall
              << " simulated_per_wall " << simulated / wall << " most_batches " << mostBatches << '\n';
    return 0;
}

int firstPresent()
{
    engine::SdlRuntime runtime(sdlOptions(engine::SdlOptions::Canvas::Window));
    auto app = std::make_unique<GameApp>(makeScreenScene);
    app->initContextAttributes(runtime.director());
    app->launch(runtime.director());
    if (!runtime.ready() || !runtime.openCanvas()) {
        std::cerr << "tumblecove-bench: " << runtime.error() << '\n';
        return 1;
    }
    runtime.interactiveFrame();
    SDL_Renderer* renderer = SDL_GetRenderer(SDL_GL_GetCurrentWindow() != nullptr ? SDL_GL_GetCurrentWindow() : SDL_GetWindowFromID(1));
    if (renderer != nullptr) {
        Uint32 pixel = 0;
        const SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    }
    std::cout << "first_present_ms " << std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kStart).count()
              << '\n';
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<char*> rest{argv[0]};
    std::string record, tourKind, scrollFolder;
    int scrollFrames = 0, catalogueRows = 0, catalogueFrames = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--gl") {
            useGl = true;
        } else if (arg == "--assets" && i + 1 < argc) {
            assetRoot = argv[++i];
        } else if (arg == "--record" && i + 1 < argc) {
            record = argv[++i];
        } else if (arg == "--scroll-strip" && i + 1 < argc) {
            scrollFrames = std::max(1, std::atoi(argv[++i]));
            if (i + 1 < argc && argv[i + 1][0] != '-') {
                scrollFolder = argv[++i];
            }
        } else if (arg == "--catalogue-rows" && i + 2 < argc) {
            catalogueRows = std::max(1, std::atoi(argv[++i]));
            catalogueFrames = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--first-present") {
            tourKind = "first-present";
        } else if (arg == "--tour" && i + 1 < argc) {
            tourKind = argv[++i];
        } else {
            rest.push_back(argv[i]);
        }
    }
    if (!useGl && tourKind != "first-present" && tourKind != "gl") {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
    } else if (getenv("DISPLAY") == nullptr && getenv("WAYLAND_DISPLAY") == nullptr) {
        // GL with no display: SDL's off-screen driver, asked for by name (a window does not
        // take it as a fallback).
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (tourKind == "first-present") {
        return firstPresent();
    }
    if (!tourKind.empty()) {
        return tour(tourKind);
    }
    if (!record.empty()) {
        return recordFrames(record);
    }
    if (catalogueRows > 0) {
        return scrollCatalogue(catalogueRows, catalogueFrames);
    }
    if (scrollFrames > 0) {
        return scrollStrip(scrollFrames, scrollFolder);
    }
    for (const ScreenState& screen : screens()) {
        registerScreen(screen);
    }
    int count = static_cast<int>(rest.size());
    benchmark::Initialize(&count, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    currentSession().reset();
    benchmark::Shutdown();
    return 0;
}
