/*
 * Turns the progress of an interval action into an index in a frame list and sets the sprite's
 * frame when that index changes. The constructor fixes the length from the list, start() binds the
 * target and clears the index, and update() then picks the frame.
 */
#include "engine/actions/FrameAnimation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {
// An empty list still lasts one delay, so that repeating it cannot spin within a frame.
double durationOf(std::size_t frameCount, double delayPerFrame)
{
    return static_cast<double>(std::max<std::size_t>(frameCount, 1)) * delayPerFrame;
}
} // namespace

FrameAnimation::FrameAnimation(Frames frames, double delayPerFrame)
    : IntervalAction(durationOf(frames.size(), delayPerFrame)), frames_(std::move(frames)), delay_(delayPerFrame)
{
}

void FrameAnimation::start(Node* target)
{
    IntervalAction::start(target);
    // Null for a node of another type; update() then still moves the index but sets no picture.
    sprite_ = dynamic_cast<Sprite*>(target);
    shown_ = -1;
}

void FrameAnimation::update(double t)
{
    if (frames_.empty()) {
        return;
    }
    const double elapsed = t * duration();
    const auto last = static_cast<int>(frames_.size()) - 1;
    // With 24 frames of 0.04 s, t = 0.5 gives 0.48 s and index 12; t = 1 gives 24, held to 23.
    const int index = delay_ > 0 ? std::min(last, static_cast<int>(std::floor((elapsed + kTimeEpsilon) / delay_))) : last;
    if (index == shown_) {
        return;
    }
    shown_ = index;
    const auto& frame = frames_[static_cast<std::size_t>(index)];
    if (sprite_ != nullptr && frame != nullptr) {
        sprite_->setSpriteFrame(frame);
    }
}

std::string FrameAnimation::describe() const
{
    char text[64];
    std::snprintf(text, sizeof text, "frameAnimation %zux%g", frames_.size(), delay_);
    return text;
}

std::unique_ptr<Action> frameAnimation(FrameAnimation::Frames frames, double delayPerFrame)
{
    return std::make_unique<FrameAnimation>(std::move(frames), delayPerFrame);
}

} // namespace engine
