#pragma once

// A seeded random player of the whole game through the script driver: taps and drags at
// random points and at the nodes of the current dump, several fingers at once, back keys,
// background and foreground, time passing, and gates solved by reading their prompt. After
// every driver line it checks what must always hold and records the first breach.

#include <cstdint>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/backends/headless/HeadlessRuntime.h"
#include "engine/backends/headless/ScriptDriver.h"
#include "game/app/GameApp.h"

class RandomPlayer {
public:
    explicit RandomPlayer(std::uint32_t seed);
    ~RandomPlayer();

    /// Plays until `lines` driver lines have run or an invariant breaks.
    void play(long lines);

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

    std::mt19937 random_;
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
