/*
 * Turns the touches of one finger into press phases for a callback, sharing them with the nearest
 * enclosing `TouchInterceptor`. The listener attached on entering feeds four handlers, which move
 * between idle, tracking and handed over. While tracking, the container sees each phase before the
 * callback does and may take the touch over on a move; after that only the container hears the
 * rest. The highlight follows the same state and selects the picture drawn.
 */
#include "engine/ui/Button.h"

#include <nlohmann/json.hpp>

#include "engine/core/Director.h"
#include "engine/events/NodeListeners.h"
#include "engine/render/DrawList.h"

namespace engine {

Button* Button::create(Director& director, const std::string& normalImage, const std::string& pressedImage, const std::string& disabledImage)
{
    Button* button = make<Button>(director);
    if (button == nullptr) {
        return nullptr;
    }
    button->normalName_ = normalImage;
    // The fallback is settled in the stored names, so reloading and `currentImage` need no case
    // for an empty one.
    button->pressedName_ = pressedImage.empty() ? normalImage : pressedImage;
    button->disabledName_ = disabledImage.empty() ? normalImage : disabledImage;
    TextureCache& textures = button->director().textures();
    button->normal_ = textures.get(button->normalName_);
    button->pressed_ = textures.get(button->pressedName_);
    button->disabled_ = textures.get(button->disabledName_);
    button->setContentSize(textures.pointSize(button->normal_));
    return button;
}

// Looks the textures up again by the names kept at creation, and takes the size anew from the
// normal picture.
void Button::reloadOwnPictures()
{
    TextureCache& textures = director().textures();
    normal_ = textures.get(normalName_);
    pressed_ = textures.get(pressedName_);
    disabled_ = textures.get(disabledName_);
    setContentSize(textures.pointSize(normal_));
}

bool Button::init()
{
    setAnchorPoint({0.5f, 0.5f});
    return Node::init();
}

void Button::setTouchEnabled(bool enabled)
{
    touchEnabled_ = enabled;
    // Tracking goes on, so a lift while touch is still off reaches the callback as Cancelled
    // through `finishTouch`.
    if (!enabled) {
        highlighted_ = false;
    }
}

void Button::setSwallowTouches(bool swallow)
{
    swallow_ = swallow;
    // With no listener to update, the stored flag is enough: `onEnter` passes it on when
    // attaching.
    if (TouchListener* listener = director().eventDispatcher().touchListener(listener_)) {
        listener->swallowTouches = swallow;
    }
}

const std::string& Button::currentImage() const
{
    if (!enabled_) {
        return disabledName_;
    }
    return highlighted_ ? pressedName_ : normalName_;
}

void Button::onEnter()
{
    Node::onEnter();
    if (!listener_.isSet()) {
        listener_ = attachTouchListener(*this, swallow_,
                                        {[this](const Touch& touch) { return touchBegan(touch); },
                                         [this](const Touch& touch) { touchMoved(touch); },
                                         [this](const Touch& touch) { touchEnded(touch); },
                                         [this](const Touch& touch) { touchCancelled(touch); }});
    }
}

void Button::onExit()
{
    detachListener(*this, listener_);
    // If `tracking_` or `handedOver_` outlived a press cut short here, `touchBegan` would later
    // claim new touches and ignore them.
    highlighted_ = false;
    tracking_ = false;
    handedOver_ = false;
    Node::onExit();
}

TouchInterceptor* Button::interceptor() const
{
    // Searched afresh on each call, so moving the button to another parent leaves no stale
    // container behind.
    for (Node* node = parent(); node != nullptr; node = node->parent()) {
        if (auto* found = dynamic_cast<TouchInterceptor*>(node)) {
            return found;
        }
    }
    return nullptr;
}

bool Button::canClaim(Vec2 world) const
{
    if (!touchEnabled_ || !enabled_ || !isShown() || !hitTest(world)) {
        return false;
    }
    const TouchInterceptor* container = interceptor();
    return container == nullptr || container->showsPoint(world);
}

void Button::report(TouchPhase phase)
{
    if (callback_) {
        // Called through a copy, because the callback may replace `callback_` and so destroy the
        // function while it runs.
        TouchCallback callback = callback_;
        callback(this, phase);
    }
}

bool Button::followsFinger(const Touch& touch) const
{
    // `finger_` keeps its old id after a touch ends, so the id counts only while a flag is set.
    return (tracking_ || handedOver_) && touch.id == finger_;
}

bool Button::touchBegan(const Touch& touch)
{
    if (!canClaim(touch.location)) {
        return false;
    }
    if (tracking_ || handedOver_) {
        // Another finger already holds the button: this one is kept from whatever lies
        // behind it, and its moves and lift are ignored.
        return true;
    }
    tracking_ = true;
    finger_ = touch.id;
    highlighted_ = true;
    if (TouchInterceptor* container = interceptor()) {
        // The result is ignored: a container can take the touch over only on a later move.
        container->interceptChildTouch(this, TouchPhase::Began, touch);
    }
    report(TouchPhase::Began);
    return true;
}

void Button::touchMoved(const Touch& touch)
{
    if (!followsFinger(touch)) {
        return;
    }
    TouchInterceptor* container = interceptor();
    if (handedOver_) {
        // The container scrolls with the rest of the drag; the button has already let go.
        if (container != nullptr) {
            container->interceptChildTouch(this, TouchPhase::Moved, touch);
        }
        return;
    }
    if (container != nullptr && container->interceptChildTouch(this, TouchPhase::Moved, touch)) {
        // The container has taken the touch over: the press is cancelled for the button.
        tracking_ = false;
        // Keeps `followsFinger` true for this finger, so its later moves and its end still reach
        // the container.
        handedOver_ = true;
        highlighted_ = false;
        report(TouchPhase::Cancelled);
        return;
    }
    // Sliding off the button drops the highlight and sliding back restores it; Moved is reported
    // either way.
    highlighted_ = hitTest(touch.location);
    report(TouchPhase::Moved);
}

void Button::touchEnded(const Touch& touch)
{
    finishTouch(TouchPhase::Ended, touch);
}

void Button::touchCancelled(const Touch& touch)
{
    finishTouch(TouchPhase::Cancelled, touch);
}

void Button::finishTouch(TouchPhase phase, const Touch& touch)
{
    if (!followsFinger(touch)) {
        return;
    }
    TouchInterceptor* container = interceptor();
    // The state is copied and cleared before any outside call, so the container and the callback
    // already find the button released.
    const bool handedOver = handedOver_;
    const bool tracking = tracking_;
    handedOver_ = false;
    tracking_ = false;
    highlighted_ = false;
    if (container != nullptr && (tracking || handedOver)) {
        container->interceptChildTouch(this, phase, touch);
    }
    // After a takeover `tracking` is false and `handedOver` true: the container has just received
    // the end, while the callback got its Cancelled at the takeover and hears nothing more.
    if (!tracking) {
        return;
    }
    // Ended means lifted over the part of the button that is on show.
    const bool over = touchEnabled_ && hitTest(touch.location) && (container == nullptr || container->showsPoint(touch.location));
    report(phase == TouchPhase::Ended && over ? TouchPhase::Ended : TouchPhase::Cancelled);
}

void Button::draw(DrawList& list, const Affine& world, std::uint8_t opacity) const
{
    // Picks in the same order as `currentImage`: disabled outranks highlighted.
    const Texture* texture = !enabled_ ? disabled_ : highlighted_ ? pressed_ : normal_;
    list.add(pictureItem(texture, texture != nullptr ? texture->size : Size{}, world, contentSize(), color(), opacity));
}

void Button::describe(nlohmann::ordered_json& entry) const
{
    entry["image"] = currentImage();
    entry["enabled"] = enabled_;
    entry["touchEnabled"] = touchEnabled_;
}

} // namespace engine
