#pragma once

#include "engine/render/DrawList.h"

namespace engine {

/// Remembers the last frame drawn, so that a frame with the same draw list is not drawn
/// again: on a screen where nothing moves, a window does no drawing work at all.
class FrameMemory {
public:
    /// True when the list draws exactly what was drawn last; otherwise remembers this one.
    bool unchanged(const DrawList& list);
    /// Forgets the last frame (the window was uncovered, the canvas was drawn on elsewhere).
    void forget() { known_ = false; }

private:
    DrawList last_;
    bool known_ = false;
};

/// Whether two draw items (each of its own list) draw the same thing.
bool sameDrawing(const DrawList& listA, const DrawItem& a, const DrawList& listB, const DrawItem& b);

} // namespace engine
