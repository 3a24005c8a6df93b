#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/View.h"

/// A rung of the design-resolution ladder: the design size and how it is fitted to the frame.
struct DisplayProfile {
    int rung = 0;
    float width = 0;
    float height = 0;
    engine::ResolutionPolicy policy = engine::ResolutionPolicy::ExactFit;
};

/// Walks the ladder top to bottom against the frame size in pixels and returns the first
/// rung whose test holds.
DisplayProfile chooseDisplayProfile(engine::Size frame);
