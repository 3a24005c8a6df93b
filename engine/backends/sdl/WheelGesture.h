#pragma once

#include <cstdint>

#include "engine/base/Geometry.h"

namespace engine {

class Director;
class Node;

/// The mouse wheel and two-finger touchpad scrolling as a drag through the engine's one
/// input path, so the strip and the catalogue move exactly as under a finger. A gesture
/// starts only over a scroll or list window (elsewhere a drag would move a puzzle piece or
/// press a button); it puts a finger of its own down at the pointer, moves it by each wheel
/// step and, once the wheel has been still for a moment, ends it as cancelled, so that a
/// gesture never taps what lies under it.
class WheelGesture {
public:
    /// The touch id of the wheel's finger (clear of the mouse's 0 and real fingers 1, 2, …).
    static constexpr int kTouchId = 1000;
    /// How far one wheel notch moves the finger, in design points.
    static constexpr float kPointsPerNotch = 48.0f;
    /// How long the wheel stays still before the gesture ends.
    static constexpr std::uint32_t kQuietMs = 150;

    /// One wheel event at a frame pixel: `notches` as the system reports them (x right,
    /// y away from the user), `nowMs` the event clock.
    void wheel(Director& director, Vec2 pointerPixel, Vec2 notches, std::uint32_t nowMs);
    /// Ends a gesture whose wheel has been still long enough (called once a frame).
    void tick(Director& director, std::uint32_t nowMs);
    /// Ends a running gesture now (a mouse button went down, the window lost focus).
    void end(Director& director);
    bool active() const { return active_; }

private:
    bool active_ = false;
    Vec2 finger_;
    std::uint32_t lastMs_ = 0;
};

/// True when a shown scroll view or list view of `scene` shows the scene point `point`
/// in its window.
bool showsScrollWindowAt(const Node& scene, Vec2 point);

} // namespace engine
