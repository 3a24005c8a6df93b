#pragma once

// A random player of the whole game through the script driver: taps and drags at random
// points and at the nodes of the current dump, several fingers at once, back keys,
// background and foreground, time passing, and gates solved by reading their prompt (the
// suite's reading, tests/support/GameReading.h); on a store that may start with every key
// at or around the limits of an int. After every driver line it checks what must always
// hold and records the first breach. Its choices come from a seeded generator (the tests)
// or from a fuzzer's bytes (fuzz/game_fuzz.cpp).

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/backends/headless/HeadlessRuntime.h"
#include "engine/script/ScriptDriver.h"
#include "game/app/GameApp.h"

/// Where the player's choices come from: 32-bit numbers, as the standard distributions want.
class ChoiceSource {
public:
    using result_type = std::uint32_t;
    explicit ChoiceSource(std::function<result_type()> next) : next_(std::move(next)) {}
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return std::numeric_limits<result_type>::max(); }
    result_type operator()() { return next_(); }

private:
    std::function<result_type()> next_;
};

class RandomPlayer {
public:
    struct Options {
        /// Each game starts on a store whose keys hold, each drawn anew, nothing or a value at
        /// or around the limits of an int (or of the game's own 0..3).
        bool storeAtLimits = false;
    };

    /// A player whose choices come from a generator seeded with `seed`.
    explicit RandomPlayer(std::uint32_t seed) : RandomPlayer(seed, Options{}) {}
    RandomPlayer(std::uint32_t seed, Options options);
    /// A player whose choices come from `choices`.
    RandomPlayer(ChoiceSource choices, Options options);
    ~RandomPlayer();

    /// Plays until `lines` driver lines have run, an invariant breaks or `stop` says so.
    void play(long lines, const std::function<bool()>& stop = {});

    /// The first breach, with the line that caused it; empty while all holds.
    const std::string& failure() const { return failure_; }
    long linesRun() const { return linesRun_; }
    /// Every screen class that was on show at some point.
    const std::set<std::string>& screensSeen() const { return screensSeen_; }
    int gatesPassed() const { return gatesPassed_; }
    int restarts() const { return restarts_; }

private:
    struct Target {
        engine::Vec2 point;
        std::string name;
    };

    void start();
    void seedStoreAtLimits();
    void runLine(const std::string& line);
    void playOneCommand();

    // What to do next.
    std::string randomPoint();
    std::string pointIn(const nlohmann::ordered_json& node);
    std::string randomTarget();
    void tapSomewhere();
    void dragSomewhere();
    void severalFingers();
    void solveShownGate(const nlohmann::ordered_json& gate);
    bool dragOfferedPiece();

    // What must hold after every line.
    void check(const std::string& line);
    void checkDump(const nlohmann::ordered_json& node, const std::string& line);
    void checkOnePieceOffered(const std::string& line);
    void checkTrace(const std::string& line);
    void checkCounters(const std::string& line);
    void noteShownGate();
    void fail(const std::string& line, const std::string& what);

    ChoiceSource random_;
    Options options_;
    // What each key held when the game started, for a store seeded at its limits: a value
    // outside 0..3 may stay, but the game writes none.
    std::map<std::string, int> seededValues_;
    std::ostringstream trace_;
    std::unique_ptr<engine::HeadlessRuntime> runtime_;
    std::unique_ptr<GameApp> app_;
    std::unique_ptr<engine::ScriptDriver> driver_;
    nlohmann::ordered_json dump_;
    std::vector<const nlohmann::ordered_json*> shownNodes_;
    bool inBackground_ = false;
    // A gate on show spelled its own prompt: the one thing that may open a link or the
    // parents' area from outside it.
    bool correctAnswerShown_ = false;
    bool inParentsArea_ = false;
    std::string failure_;
    long linesRun_ = 0;
    int gatesPassed_ = 0;
    int restarts_ = 0;
    std::set<std::string> screensSeen_;
};
