#pragma once

#include <string>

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

} // namespace engine
