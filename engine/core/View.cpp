/*
 * Keeps the mapping between frame pixels and design points. Each change of frame size, design size
 * or policy recomputes the scale, from which the visible area and both point conversions are
 * derived on demand.
 */
#include "engine/core/View.h"

#include <algorithm>

#include "engine/services/Services.h"
#include "engine/services/TraceSink.h"

namespace engine {

const char* policyName(ResolutionPolicy policy)
{
    return policy == ResolutionPolicy::ExactFit ? "exact-fit" : "no-border";
}

void View::setFrameSize(Size frame)
{
    frame_ = frame;
    updateScale();
}

void View::setDesignResolution(float width, float height, ResolutionPolicy policy)
{
    design_ = {width, height};
    policy_ = policy;
    updateScale();
    if (services_ != nullptr) {
        TraceLine("view", "design").number(width).number(height).word(policyName(policy)).to(services_->trace);
    }
}

void View::updateScale()
{
    // Until a design size is set, the frame's size at that moment stands in for it and also keeps
    // the divisions below off zero.
    if (design_.width <= 0 || design_.height <= 0) {
        design_ = frame_;
    }
    const float sx = frame_.width / design_.width;
    const float sy = frame_.height / design_.height;
    if (policy_ == ResolutionPolicy::ExactFit) {
        scale_ = {sx, sy};
    } else {
        // Frame 960 x 640 with design 320 x 160 gives factors 3 and 4; using 4 on both axes leaves
        // 240 x 160 points visible, starting at (40, 0).
        const float s = std::max(sx, sy);
        scale_ = {s, s};
    }
}

Size View::visibleSize() const
{
    if (policy_ == ResolutionPolicy::ExactFit) {
        return design_;
    }
    return {frame_.width / scale_.x, frame_.height / scale_.y};
}

Vec2 View::visibleOrigin() const
{
    const Size visible = visibleSize();
    return {(design_.width - visible.width) / 2, (design_.height - visible.height) / 2};
}

Vec2 View::pixelToDesign(Vec2 pixel) const
{
    const Vec2 origin = visibleOrigin();
    // Subtracting from the frame height flips y. In that example pixel (0, 640), the bottom left,
    // maps to (40, 0).
    return {pixel.x / scale_.x + origin.x, (frame_.height - pixel.y) / scale_.y + origin.y};
}

Vec2 View::designToPixel(Vec2 point) const
{
    const Vec2 origin = visibleOrigin();
    return {(point.x - origin.x) * scale_.x, frame_.height - (point.y - origin.y) * scale_.y};
}

} // namespace engine
