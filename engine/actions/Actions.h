#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/core/Action.h"

namespace engine {

// ---- every action the game uses (their base, which the tree runs, is core/Action.h) ----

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
