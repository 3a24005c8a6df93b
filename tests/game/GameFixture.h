#pragma once

// The headless fixture the game's tests play through: the real GameApp on the headless
// backend with the repository's asset pack, a seeded random source and the trace kept in
// memory. Tests find nodes by name in the scene dump and tap or drag at them, as a player
// (or a QA script) would.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/backends/headless/HeadlessRuntime.h"
#include "engine/events/KeyCodes.h"
#include "engine/core/Scene.h"
#include "engine/nodes/SceneDump.h"
#include "game/app/GameApp.h"
#include "game/screens/ScreenScenes.h"
#include "tests/support/GameReading.h"

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override { start(); }
    void TearDown() override
    {
        app.reset();
        runtime.reset();
    }

    /// (Re)starts the game: a new runtime, a new GameApp, launched. The store is kept when
    /// `keepStore` is set and a file store is used.
    void start(engine::Size frame = {1280, 720}, std::uint32_t seed = 1, const std::string& storeFile = "")
    {
        startEngine(frame, seed, storeFile);
        app = std::make_unique<GameApp>(makeScreenScene);
        app->initContextAttributes(runtime->director());
        app->launch(runtime->director());
    }
    /// A new runtime with no game in it yet (a test then makes and launches its GameApp).
    void startEngine(engine::Size frame = {1280, 720}, std::uint32_t seed = 1, const std::string& storeFile = "")
    {
        app.reset();
        runtime.reset();
        traceOut.str("");
        engine::HeadlessOptions options;
        options.frame = frame;
        options.seed = seed;
        options.assets = TUMBLECOVE_TEST_ASSETS;
        options.storeFile = storeFile;
        options.trace = &traceOut;
        runtime = std::make_unique<engine::HeadlessRuntime>(options);
    }

    // ---- time ----
    void advance(double seconds) { runtime->advance(seconds); }
    void frame() { runtime->step(); }
    /// From launch to a main menu that takes input: the splash second and the half-second fade.
    void reachMainMenu() { advance(1.0 + 0.5 + 2 * engine::HeadlessRuntime::kFrameSeconds); }

    // ---- input, in design points; each event is followed by one frame ----
    void down(engine::Vec2 p, int id = 0) { runtime->touch(engine::TouchPhase::Began, id, p); frame(); }
    void move(engine::Vec2 p, int id = 0) { runtime->touch(engine::TouchPhase::Moved, id, p); frame(); }
    void up(engine::Vec2 p, int id = 0) { runtime->touch(engine::TouchPhase::Ended, id, p); frame(); }
    void cancel(engine::Vec2 p, int id = 0) { runtime->touch(engine::TouchPhase::Cancelled, id, p); frame(); }
    void tap(engine::Vec2 p) { down(p); up(p); }
    void drag(engine::Vec2 from, engine::Vec2 to, int steps = 10)
    {
        down(from);
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            move({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        }
        up(to);
    }
    void key(int code)
    {
        runtime->key(code, true);
        frame();
        runtime->key(code, false);
        frame();
    }
    void pressBack() { key(engine::kBackKey); }

    // ---- the scene ----
    nlohmann::ordered_json dump() const
    {
        const engine::Scene* scene = runtime->director().runningScene();
        return scene != nullptr ? engine::dumpTree(*scene) : nlohmann::ordered_json();
    }
    /// The dump entry of the first node with this name; fails the test when there is none.
    nlohmann::ordered_json node(const std::string& name) const
    {
        const auto tree = dump();
        const auto* found = engine::findByName(tree, name);
        if (found == nullptr) {
            ADD_FAILURE() << "no node named '" << name << "' in the running scene";
            return {};
        }
        return *found;
    }
    bool hasNode(const std::string& name) const
    {
        const auto tree = dump();
        return engine::findByName(tree, name) != nullptr;
    }
    /// The centre of a node's box in scene points.
    engine::Vec2 centreOf(const std::string& name) const
    {
        const auto entry = node(name);
        if (!entry.contains("box")) {
            return {};
        }
        const auto& box = entry["box"];
        return {box[0].get<float>() + box[2].get<float>() / 2, box[1].get<float>() + box[3].get<float>() / 2};
    }
    void tapNode(const std::string& name) { tap(centreOf(name)); }
    /// The game class of the running screen (the transition's new screen while one runs).
    std::string screen() const { return engine::sceneClassName(runtime->director().runningScene()); }
    bool inTransition() const { return runtime->director().transition() != nullptr; }

    // ---- the parental gate, as a parent uses it ----
    /// The digits the shown gate's prompt spells, read from its words; empty when no gate is
    /// shown.
    std::vector<int> askedDigits() const
    {
        const auto tree = dump();
        const auto* prompt = engine::findShownByName(tree, "promptLabel");
        return prompt != nullptr ? player::digitsSpelled((*prompt)["text"].get<std::string>()) : std::vector<int>{};
    }
    /// Taps these digits on the shown keypad, one after another.
    void tapDigits(const std::vector<int>& digits)
    {
        for (const int digit : digits) {
            tapNode("digitButtons." + std::to_string(digit));
        }
    }
    /// Taps the answer the shown gate asks for (its check follows 0.2 s after the third tap).
    void answerGate()
    {
        const auto digits = askedDigits();
        if (digits.empty()) {
            ADD_FAILURE() << "no gate prompt on screen";
        }
        tapDigits(digits);
    }

    // ---- the trace ----
    /// Every trace line so far, without its time.
    std::vector<std::string> traceLines() const
    {
        std::vector<std::string> lines;
        std::istringstream in(traceOut.str());
        for (std::string line; std::getline(in, line);) {
            const auto space = line.find(' ');
            lines.push_back(space == std::string::npos ? line : line.substr(space + 1));
        }
        return lines;
    }
    /// A bookmark in the trace; `traceSince` returns what came after it.
    std::size_t mark() const { return traceLines().size(); }
    std::vector<std::string> traceSince(std::size_t bookmark) const
    {
        auto lines = traceLines();
        return {lines.begin() + static_cast<std::ptrdiff_t>(std::min(bookmark, lines.size())), lines.end()};
    }
    /// The lines since a bookmark that start with a prefix ("ga event", "scene replace", …).
    std::vector<std::string> traceSince(std::size_t bookmark, const std::string& prefix) const
    {
        std::vector<std::string> matching;
        for (const auto& line : traceSince(bookmark)) {
            if (line.rfind(prefix, 0) == 0) {
                matching.push_back(line);
            }
        }
        return matching;
    }

    PlayState& state() { return app->playState(); }
    engine::KeyValueStore& store() { return runtime->store(); }

    std::ostringstream traceOut;
    std::unique_ptr<engine::HeadlessRuntime> runtime;
    std::unique_ptr<GameApp> app;
};
