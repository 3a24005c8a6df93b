#pragma once

#include "engine/base/Geometry.h"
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

/// The pictures are made for a visible area of 1080 × 640 points. Where less is visible, they
/// are drawn at the largest scale at which that area fits in what is visible, so every screen
/// lays out as it does at 1080 × 640, proportionally smaller; never larger than made.
inline constexpr float kPictureAreaWidth = 1080;
inline constexpr float kPictureAreaHeight = 640;
float contentScaleFor(engine::Size visible);
