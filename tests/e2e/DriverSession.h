#pragma once

// Drives a real `tumblecove --headless` process through pipes, line by line, as a QA tool
// would: send a script command, read the trace lines it produced, read the scene dump to
// find nodes by name. Every command is followed by a `dump`, whose line marks the end of the
// command's output.

#include <sys/types.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Geometry.h"

/// How the driver is started: on the headless backend (the default) or scripted on the window
/// backend (offscreen canvas, real audio; give it `--screenshot DIR`), with environment
/// variables set ("NAME=VALUE") on top of this process's.
struct DriverLaunch {
    bool window = false;
    std::vector<std::string> environment;
};

class DriverSession {
public:
    /// Starts the driver with extra arguments (e.g. {"--seed", "7"}).
    explicit DriverSession(const std::vector<std::string>& arguments, const DriverLaunch& launch = {});
    ~DriverSession();
    DriverSession(const DriverSession&) = delete;
    DriverSession& operator=(const DriverSession&) = delete;

    /// Sends one command; returns the trace lines it produced (with times). The scene after
    /// it is in `scene()`. Returns false from `alive()` once the driver has exited.
    std::vector<std::string> send(const std::string& command);
    bool alive() const { return alive_; }
    /// The scene dump after the last command.
    const nlohmann::ordered_json& scene() const { return scene_; }
    /// The centre of a named node's box after the last command; fails the test if absent.
    engine::Vec2 centreOf(const std::string& name) const;
    bool has(const std::string& name) const;
    /// Taps the centre of a named node.
    std::vector<std::string> tapNode(const std::string& name);
    /// Everything the driver wrote to the trace so far (with times).
    const std::vector<std::string>& trace() const { return trace_; }
    /// Closes the driver's input and waits for it; returns its exit status.
    int finish();

private:
    std::string readLine();

    pid_t pid_ = -1;
    int toDriver_ = -1;
    int fromDriver_ = -1;
    bool alive_ = true;
    std::string buffer_;
    std::vector<std::string> trace_;
    nlohmann::ordered_json scene_;
};

/// The lines of a trace without their times.
std::vector<std::string> withoutTimes(const std::vector<std::string>& lines);
