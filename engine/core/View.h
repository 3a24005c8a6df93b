#pragma once

#include <array>
#include <string>

#include "engine/base/Geometry.h"

namespace engine {

struct Services;

/// How the design area is fitted to the frame.
enum class ResolutionPolicy {
    /// Each axis stretched by its own factor: the whole design area fills the frame.
    ExactFit,
    /// Both axes scaled by the larger factor: the frame is filled and the overflow on one
    /// axis lies outside the screen.
    NoBorder,
};

/// The bit depths of the GL context: red, green, blue, alpha, depth, stencil.
using ContextAttributes = std::array<int, 6>;

/// The game's view of the screen: frame size in pixels, design resolution in points, and the
/// mapping between them. Touches arrive in frame pixels (y down, as windows report them)
/// and leave in design points (y up).
class View {
public:
    View(std::string name, Size frameSize) : name_(std::move(name)), frame_(frameSize) { updateScale(); }

    const std::string& name() const { return name_; }
    Size frameSize() const { return frame_; }
    void setFrameSize(Size frame);
    /// Sets the design resolution and the policy that maps it to the frame.
    void setDesignResolution(float width, float height, ResolutionPolicy policy);
    Size designSize() const { return design_; }
    ResolutionPolicy policy() const { return policy_; }
    /// The part of the design area that is on screen, in design points.
    Size visibleSize() const;
    /// Where the visible part starts, in design points.
    Vec2 visibleOrigin() const;
    /// Pixels per design point on each axis.
    Vec2 scale() const { return scale_; }
    /// Maps a frame pixel (origin top-left, y down) to a design point (origin bottom-left).
    Vec2 pixelToDesign(Vec2 pixel) const;
    /// Maps a design point to a frame pixel.
    Vec2 designToPixel(Vec2 point) const;

    /// Where the view's trace lines go: its director's services (null: nowhere).
    void traceTo(const Services* services) { services_ = services; }

private:
    void updateScale();

    std::string name_;
    Size frame_;
    Size design_{0, 0};
    ResolutionPolicy policy_ = ResolutionPolicy::ExactFit;
    Vec2 scale_{1, 1};
    const Services* services_ = nullptr;
};

const char* policyName(ResolutionPolicy policy);

} // namespace engine
