#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/nodes/Sprite.h"

namespace engine {

/// Shows a list of sprite frames one after another on a sprite, each for the same delay.
/// Frame i is shown from i·delay to (i+1)·delay; the last one stays when the action ends.
/// A restart (inside repeat or repeatForever) begins again with the first frame. Empty
/// entries in the list keep the frame shown before; on a node that is no sprite the action
/// only takes its time.
class FrameAnimation final : public IntervalAction {
public:
    using Frames = std::vector<std::shared_ptr<const SpriteFrame>>;

    /// An animation of `frames`, `delayPerFrame` seconds each.
    FrameAnimation(Frames frames, double delayPerFrame);

    /// Binds to the sprite (if the node is one) and begins again with the first frame.
    void start(Node* target) override;
    /// "frameAnimation 24x0.04": frame count and delay.
    std::string describe() const override;

    /// The index of the frame shown now, or -1 before the first step.
    int shownIndex() const { return shown_; }
    /// The frames shown, in order.
    const Frames& frames() const { return frames_; }

protected:
    void update(double t) override;

private:
    Frames frames_;
    double delay_;
    Sprite* sprite_ = nullptr;
    int shown_ = -1;
};

/// Builds a frame animation: `repeatForever(frameAnimation(frames, 0.04))`.
std::unique_ptr<Action> frameAnimation(FrameAnimation::Frames frames, double delayPerFrame);

} // namespace engine
