#include "engine/backends/sdl/WheelGesture.h"

#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "engine/events/PixelInput.h"
#include "engine/core/Scene.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"

namespace engine {

namespace {

bool windowShows(const Node& node, Vec2 point)
{
    if (const auto* strip = dynamic_cast<const ScrollView*>(&node)) {
        return strip->showsPoint(point);
    }
    if (const auto* list = dynamic_cast<const ListView*>(&node)) {
        return list->showsPoint(point);
    }
    return false;
}

} // namespace

bool showsScrollWindowAt(const Node& scene, Vec2 point)
{
    if (!scene.isVisible()) {
        return false;
    }
    if (windowShows(scene, point)) {
        return true;
    }
    for (const Node* child : scene.children()) {
        if (showsScrollWindowAt(*child, point)) {
            return true;
        }
    }
    return false;
}

void WheelGesture::wheel(Director& director, Vec2 pointerPixel, Vec2 notches, std::uint32_t nowMs)
{
    const View* view = director.view();
    if (view == nullptr || director.runningScene() == nullptr) {
        return;
    }
    if (!active_) {
        if (!showsScrollWindowAt(*director.runningScene(), view->pixelToDesign(pointerPixel))) {
            return;
        }
        active_ = true;
        finger_ = pointerPixel;
        queueTouchFromPixels(director, TouchPhase::Began, kTouchId, finger_);
    }
    // Turning the wheel towards the user shows what lies further down a list and further
    // right along a strip: the finger moves up and to the left (pixels grow right and down).
    const Vec2 scale = view->scale();
    finger_.x += (notches.y - notches.x) * kPointsPerNotch * scale.x;
    finger_.y += notches.y * kPointsPerNotch * scale.y;
    queueTouchFromPixels(director, TouchPhase::Moved, kTouchId, finger_);
    lastMs_ = nowMs;
}

void WheelGesture::tick(Director& director, std::uint32_t nowMs)
{
    if (active_ && nowMs - lastMs_ >= kQuietMs) {
        end(director);
    }
}

void WheelGesture::end(Director& director)
{
    if (active_) {
        active_ = false;
        queueTouchFromPixels(director, TouchPhase::Cancelled, kTouchId, finger_);
    }
}

} // namespace engine
