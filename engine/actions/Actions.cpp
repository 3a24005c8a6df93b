/*
 * Implements the actions behind the factory functions. The timed ones record the node's state in
 * start() and compute each value from that record and the progress given to update(). Sequence and
 * Repeat own other actions and drive them: step() returns the time it did not use, and they pass
 * this on to the next step or pass within the same frame. An action must be started before it is
 * stepped, and starting it again rewinds it, which is what lets Repeat reuse a single object.
 */
#include "engine/actions/Actions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Node.h"

namespace engine {

namespace {

// Text beyond 63 characters is cut off. %g drops trailing zeros, so 0.20 reads "moveBy 0.2".
std::string withDuration(const char* name, double duration)
{
    char text[64];
    std::snprintf(text, sizeof text, "%s %g", name, duration);
    return text;
}

class MoveBy final : public IntervalAction {
public:
    MoveBy(double duration, Vec2 delta) : IntervalAction(duration), delta_(delta) {}
    // The position is read when the action starts, not when it is built, so a move later in a
    // sequence begins where the earlier steps left the node, and each repeat adds its offset to
    // the last.
    void start(Node* target) override
    {
        IntervalAction::start(target);
        from_ = target->position();
    }
    std::string describe() const override { return withDuration("moveBy", duration()); }

protected:
    void update(double t) override
    {
        // Set from the start position rather than added to the current one, so rounding does not
        // build up over frames. Position changes made by others during the move are overwritten.
        target_->setPosition(from_.x + static_cast<float>(delta_.x * t), from_.y + static_cast<float>(delta_.y * t));
    }

private:
    Vec2 delta_;
    Vec2 from_;
};

class ScaleTo final : public IntervalAction {
public:
    ScaleTo(double duration, float scale) : IntervalAction(duration), to_(scale) {}
    // Each axis keeps its own start value, so an uneven scale evens out on the way: from (2, 1) to
    // 1, the halfway scale is (1.5, 1).
    void start(Node* target) override
    {
        IntervalAction::start(target);
        fromX_ = target->scaleX();
        fromY_ = target->scaleY();
    }
    std::string describe() const override { return withDuration("scaleTo", duration()); }

protected:
    void update(double t) override
    {
        target_->setScale(static_cast<float>(fromX_ + (to_ - fromX_) * t), static_cast<float>(fromY_ + (to_ - fromY_) * t));
    }

private:
    float to_;
    float fromX_ = 1, fromY_ = 1;
};

class RotateTo final : public IntervalAction {
public:
    RotateTo(double duration, float degrees) : IntervalAction(duration), to_(degrees) {}
    void start(Node* target) override
    {
        IntervalAction::start(target);
        from_ = target->rotation();
        // Turn the short way round.
        float delta = std::fmod(to_ - from_, 360.0f);
        // From 350 to 10 the difference is -340, which becomes +20: the node turns 20 degrees
        // forward, not 340 back. Exactly 180 either way keeps its sign.
        if (delta > 180) delta -= 360;
        if (delta < -180) delta += 360;
        delta_ = delta;
    }
    std::string describe() const override { return withDuration("rotateTo", duration()); }

protected:
    // The end sets the requested angle itself: in the turn from 350 to 10, the sum would finish at
    // 370.
    void update(double t) override { target_->setRotation(t >= 1.0 ? to_ : static_cast<float>(from_ + delta_ * t)); }

private:
    float to_;
    float from_ = 0;
    float delta_ = 0;
};

class RotateBy final : public IntervalAction {
public:
    RotateBy(double duration, float degrees) : IntervalAction(duration), by_(degrees) {}
    void start(Node* target) override
    {
        IntervalAction::start(target);
        from_ = target->rotation();
    }
    std::string describe() const override { return withDuration("rotateBy", duration()); }

protected:
    // The angle is not shortened, so 720 makes two full turns.
    void update(double t) override { target_->setRotation(static_cast<float>(from_ + by_ * t)); }

private:
    float by_;
    float from_ = 0;
};

class FadeTo final : public IntervalAction {
public:
    FadeTo(double duration, std::uint8_t to) : IntervalAction(duration), to_(to) {}
    void start(Node* target) override
    {
        IntervalAction::start(target);
        from_ = target->opacity();
    }
    // The name is told from the target alone, which fits because the factories pass only 255 or 0.
    std::string describe() const override { return withDuration(to_ == 255 ? "fadeIn" : "fadeOut", duration()); }

protected:
    void update(double t) override
    {
        // Rounded rather than cut: halfway from 255 to 0 is 127.5, stored as 128.
        target_->setOpacity(static_cast<std::uint8_t>(std::lround(from_ + (to_ - from_) * t)));
    }

private:
    int to_;
    int from_ = 255;
};

class Delay final : public IntervalAction {
public:
    explicit Delay(double duration) : IntervalAction(duration) {}
    std::string describe() const override { return withDuration("delay", duration()); }

protected:
    void update(double) override {}
};

class Call final : public Action {
public:
    explicit Call(std::function<void()> function) : function_(std::move(function)) {}
    void start(Node* target) override
    {
        Action::start(target);
        // Lets the function run once more on each pass of a Repeat.
        done_ = false;
    }
    double step(double dt) override
    {
        if (!done_) {
            // Set before the call, so the action already counts as done while the function runs.
            done_ = true;
            if (function_) {
                function_();
            }
        }
        // A call takes no time: the whole dt goes back, and a sequence carries on with its next
        // step in the same frame.
        return dt;
    }
    bool isDone() const override { return done_; }
    std::string describe() const override { return "call"; }

private:
    std::function<void()> function_;
    bool done_ = false;
};

class Sequence final : public Action {
public:
    explicit Sequence(std::vector<std::unique_ptr<Action>> steps) : steps_(std::move(steps)) {}
    void start(Node* target) override
    {
        Action::start(target);
        index_ = 0;
        current_ = false;
    }
    double step(double dt) override
    {
        // A step may call code that stops this very sequence. The director keeps stopped
        // actions alive until the frame's action phase is over, so the members stay valid,
        // and the stopped flag ends the loop.
        while (index_ < steps_.size()) {
            // Steps are started only when their turn comes, so that they capture the node as the
            // earlier steps left it.
            if (!current_) {
                steps_[index_]->start(target_);
                current_ = true;
            }
            // With a delay of 0.2 and then a move, a dt of 0.3 finishes the delay and gives the
            // remaining 0.1 to the move.
            dt = steps_[index_]->step(dt);
            // The stopped flag must be tested as well: a call that stops this sequence is itself
            // done, and without the test the next step would start.
            if (stopped_ || !steps_[index_]->isDone()) {
                return 0;
            }
            ++index_;
            current_ = false;
        }
        return dt;
    }
    bool isDone() const override { return index_ >= steps_.size(); }
    std::string describe() const override { return "sequence"; }
    // Passed down because a nested sequence or repeat tests only its own flag.
    void markStopped() override
    {
        Action::markStopped();
        for (auto& step : steps_) {
            step->markStopped();
        }
    }

private:
    std::vector<std::unique_ptr<Action>> steps_;
    std::size_t index_ = 0;
    bool current_ = false;
};

class Repeat final : public Action {
public:
    // times < 0 repeats forever.
    Repeat(std::unique_ptr<Action> inner, int times) : inner_(std::move(inner)), times_(times) {}
    void start(Node* target) override
    {
        Action::start(target);
        // With zero times the inner action is never started, and step() returns its dt untouched.
        done_ = times_ == 0;
        count_ = 0;
        if (!done_) {
            inner_->start(target);
        }
    }
    double step(double dt) override
    {
        // An inner action that takes no time could spin forever; one pass per frame is enough.
        int passesThisFrame = 0;
        while (!done_) {
            dt = inner_->step(dt);
            if (stopped_ || !inner_->isDone()) {
                return 0;
            }
            ++count_;
            if (times_ >= 0 && count_ >= times_) {
                done_ = true;
                break;
            }
            // Restarted before the frame's loop may end, so the next step() finds a fresh inner
            // action, not a finished one.
            inner_->start(target_);
            // Repeating a delay of 0.2 with a dt of 0.5 completes two passes and puts 0.1 into the
            // third. The pass limit ends the loop for an inner action that hands back all its
            // time; what is left of dt is then dropped.
            if (dt <= kTimeEpsilon || ++passesThisFrame > 1000) {
                return 0;
            }
        }
        return dt;
    }
    bool isDone() const override { return done_; }
    std::string describe() const override { return times_ < 0 ? "repeatForever" : "repeat"; }
    void markStopped() override
    {
        Action::markStopped();
        inner_->markStopped();
    }

private:
    std::unique_ptr<Action> inner_;
    int times_;
    int count_ = 0;
    bool done_ = false;
};

} // namespace

std::unique_ptr<Action> moveBy(double duration, Vec2 delta) { return std::make_unique<MoveBy>(duration, delta); }
std::unique_ptr<Action> scaleTo(double duration, float scale) { return std::make_unique<ScaleTo>(duration, scale); }
std::unique_ptr<Action> rotateTo(double duration, float degrees) { return std::make_unique<RotateTo>(duration, degrees); }
std::unique_ptr<Action> rotateBy(double duration, float degrees) { return std::make_unique<RotateBy>(duration, degrees); }
std::unique_ptr<Action> fadeIn(double duration) { return std::make_unique<FadeTo>(duration, 255); }
std::unique_ptr<Action> fadeOut(double duration) { return std::make_unique<FadeTo>(duration, 0); }
std::unique_ptr<Action> delay(double duration) { return std::make_unique<Delay>(duration); }
std::unique_ptr<Action> call(std::function<void()> function) { return std::make_unique<Call>(std::move(function)); }
std::unique_ptr<Action> sequence(std::vector<std::unique_ptr<Action>> steps) { return std::make_unique<Sequence>(std::move(steps)); }
// A negative count is raised to 0, because Repeat would take it to mean forever.
std::unique_ptr<Action> repeat(std::unique_ptr<Action> action, int times) { return std::make_unique<Repeat>(std::move(action), std::max(0, times)); }
std::unique_ptr<Action> repeatForever(std::unique_ptr<Action> action) { return std::make_unique<Repeat>(std::move(action), -1); }

} // namespace engine
