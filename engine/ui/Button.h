#pragma once

#include "engine/core/ListenerHandle.h"

#include <functional>
#include <string>

#include "engine/core/EventDispatcher.h"
#include "engine/core/Node.h"

namespace engine {

struct Texture;
class Button;

/// A node that watches the touches of the buttons inside it (a scroll view): it may take a
/// touch over, after which the button receives a cancellation instead of its end.
class TouchInterceptor {
public:
    virtual ~TouchInterceptor() = default;
    /// Sees every phase of a touch that a button inside has claimed; returns true when it
    /// takes the touch over from the button.
    virtual bool interceptChildTouch(Button* button, TouchPhase phase, const Touch& touch) = 0;
    /// Whether a world point lies where the interceptor shows its children (clipping).
    virtual bool showsPoint(Vec2 world) const = 0;
};

/// A push button: normal, pressed and disabled pictures and a touch callback that receives
/// every phase. It claims a touch when it is hit, shown, enabled and touch-enabled; "ended"
/// means the finger was lifted over the button, otherwise the touch ends as "cancelled".
/// It follows one finger at a time: while one holds it (or a scroll container has taken that
/// finger's drag over), another finger that lands on it is claimed too, hidden from what
/// lies behind as any claim of the button is, and reaches no callback.
class Button : public Node {
public:
    using Node::Node;
    using TouchCallback = std::function<void(Button*, TouchPhase)>;

    /// A button from pictures by asset name; an empty pressed or disabled image uses the normal one.
    static Button* create(Director& director, const std::string& normalImage, const std::string& pressedImage = "",
                          const std::string& disabledImage = "");

    bool init() override;
    const char* kind() const override { return "Button"; }

    /// Sets the callback that receives the touch phases.
    void addTouchEventListener(TouchCallback callback) { callback_ = std::move(callback); }
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    /// Whether a claimed touch is hidden from what lies behind (on by default).
    void setSwallowTouches(bool swallow);
    bool isHighlighted() const { return highlighted_; }
    /// The asset name of the picture shown now.
    const std::string& currentImage() const;

    void onEnter() override;
    void onExit() override;
    void draw(DrawList& list, const Affine& world, std::uint8_t opacity) const override;
    void describe(nlohmann::ordered_json& entry) const override;
    void reloadOwnPictures() override;

private:
    bool canClaim(Vec2 world) const;
    TouchInterceptor* interceptor() const;
    bool touchBegan(const Touch& touch);
    void touchMoved(const Touch& touch);
    void touchEnded(const Touch& touch);
    void touchCancelled(const Touch& touch);
    void finishTouch(TouchPhase phase, const Touch& touch);
    bool followsFinger(const Touch& touch) const;
    void report(TouchPhase phase);

    const Texture* normal_ = nullptr;
    const Texture* pressed_ = nullptr;
    const Texture* disabled_ = nullptr;
    std::string normalName_, pressedName_, disabledName_;
    TouchCallback callback_;
    bool touchEnabled_ = true;
    bool enabled_ = true;
    bool swallow_ = true;
    bool highlighted_ = false;
    bool tracking_ = false;
    bool handedOver_ = false; // a scroll container took the touch over; it still sees the rest
    int finger_ = 0;          // the touch followed while tracking_ or handedOver_
    ListenerHandle listener_;
};

} // namespace engine
