/*
 * Picks a design resolution and a picture scale from sizes alone, keeping no state.
 */
#include "game/app/DisplayProfile.h"

#include <algorithm>

DisplayProfile chooseDisplayProfile(engine::Size frame)
{
    using engine::ResolutionPolicy;
    const float w = frame.width;
    const float h = frame.height;
    if (h >= 1440) return {1, 1080, 640, ResolutionPolicy::ExactFit};
    // Order decides: a 2048 × 1536 frame has already stopped at the first rung, since 1536 is at
    // least 1440.
    if (w == 2048 || h == 2048) return {2, 1024, 768, ResolutionPolicy::NoBorder};
    if (h >= 1080) return {3, 1080, 640, ResolutionPolicy::ExactFit};
    if (w == 1024 || h == 1024) return {4, 1024, h, ResolutionPolicy::NoBorder};
    if (h >= 540) return {5, 1080, 640, ResolutionPolicy::ExactFit};
    if (w == 960 || h == 960) return {6, 960, 640, ResolutionPolicy::NoBorder};
    return {7, 540, 320, ResolutionPolicy::ExactFit};
}

float contentScaleFor(engine::Size visible)
{
    // For 960 × 640 visible this is min(1, 0.889, 1), so pictures shrink to 0.889.
    return std::min({1.0f, visible.width / kPictureAreaWidth, visible.height / kPictureAreaHeight});
}
