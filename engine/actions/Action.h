#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

class Node;

/// Time comparisons allow for the rounding of summed frame steps.
inline constexpr double kTimeEpsilon = 1e-6;

/// Something a node does over time. The node owns its actions; an action ends with the node.
/// `step` consumes at most the time the action still needs and returns the time it left
/// over, so that a sequence hands the remainder to its next step and long runs do not drift.
class Action {
public:
    virtual ~Action() = default;
    /// Binds the action to its node and captures the start values.
    virtual void start(Node* target);
    /// Advances by dt seconds; returns the part of dt not used (0 while still running).
    virtual double step(double dt) = 0;
    /// True once the action has run to its end.
    virtual bool isDone() const = 0;
    /// A short description for scene dumps and failure messages.
    virtual std::string describe() const = 0;
    /// Marks the action as stopped from outside (its node stopped it, or the node went away);
    /// a sequence that is in the middle of a step then takes no further step.
    virtual void markStopped() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

protected:
    Node* target_ = nullptr;
    bool stopped_ = false;
};

/// An action that runs for a fixed duration; subclasses map progress 0..1 to the node.
class IntervalAction : public Action {
public:
    explicit IntervalAction(double duration) : duration_(duration) {}
    void start(Node* target) override;
    double step(double dt) override;
    bool isDone() const override { return done_; }
    double duration() const { return duration_; }

protected:
    /// Applies progress t (0..1) to the node.
    virtual void update(double t) = 0;

private:
    double duration_;
    double elapsed_ = 0;
    bool done_ = false;
};

// ---- factories: every action the game uses ----

/// Moves the node by an offset over the duration.
std::unique_ptr<Action> moveBy(double duration, Vec2 delta);
/// Scales the node (both axes) to a value over the duration.
std::unique_ptr<Action> scaleTo(double duration, float scale);
/// Rotates the node to an angle (degrees, clockwise) over the duration; 0 s is at once.
std::unique_ptr<Action> rotateTo(double duration, float degrees);
/// Rotates the node by an angle over the duration.
std::unique_ptr<Action> rotateBy(double duration, float degrees);
/// Fades the node to full opacity from where it is.
std::unique_ptr<Action> fadeIn(double duration);
/// Fades the node to zero opacity from where it is.
std::unique_ptr<Action> fadeOut(double duration);
/// Waits.
std::unique_ptr<Action> delay(double duration);
/// Calls a function once, at once.
std::unique_ptr<Action> call(std::function<void()> function);
/// Runs actions one after the other.
std::unique_ptr<Action> sequence(std::vector<std::unique_ptr<Action>> steps);
/// Runs an action a number of times in a row.
std::unique_ptr<Action> repeat(std::unique_ptr<Action> action, int times);
/// Runs an action again and again until stopped.
std::unique_ptr<Action> repeatForever(std::unique_ptr<Action> action);

/// Builds a sequence from its steps: `seq(delay(0.2), call(f))`.
template <typename... Steps>
std::unique_ptr<Action> seq(Steps&&... steps)
{
    std::vector<std::unique_ptr<Action>> list;
    (list.push_back(std::forward<Steps>(steps)), ...);
    return sequence(std::move(list));
}

} // namespace engine
