#pragma once

#include "engine/core/ListenerHandle.h"

#include <cstdint>
#include <optional>

#include "engine/core/EventDispatcher.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"

namespace engine {

/// A horizontal strip seen through a window. The view's content size is the window; its
/// children live in the inner container (the strip), which is wider and slides left and
/// right under the window. The strip moves with a finger (clamped to its ends) or with an
/// eased scroll to its left end, its right end or a percentage of its range.
///
/// Touches on buttons in the strip go to the buttons first; once the finger has moved past
/// the drag threshold the strip takes the touch over and the button's press is cancelled.
/// Touches on the strip's empty parts scroll it too and, unless swallowing is on, also
/// reach whatever lies under the view.
///
/// The strip's children draw, and take touches, only inside the window: a button scrolled out
/// of it cannot be touched.
class ScrollView : public Node, public TouchInterceptor {
public:
    enum class Direction { Horizontal };

    /// How far (in points) a finger moves before a press becomes a scroll.
    static constexpr float kDragThreshold = 8.0f;

    /// A new scroll view with an empty inner container (autoreleased).
    static ScrollView* create(Director& director);

    explicit ScrollView(Director& director);
    ~ScrollView() override;

    bool init() override;
    const char* kind() const override { return "ScrollView"; }

    /// The strip: add the scrolled children here. Owned by the view.
    Node* innerContainer() const { return inner_; }

    void setDirection(Direction direction) { direction_ = direction; }
    Direction direction() const { return direction_; }
    /// Sets the size of the strip; its offset is clamped to the new range.
    void setInnerContainerSize(Size size);
    Size innerContainerSize() const;
    /// Kept for the record only: the view draws no scroll bar.
    void setScrollBarEnabled(bool enabled) { scrollBarEnabled_ = enabled; }
    bool isScrollBarEnabled() const { return scrollBarEnabled_; }
    /// With swallowing on, a touch on the view is hidden from what lies under it.
    void setSwallowTouches(bool swallow) { swallowTouches_ = swallow; }
    bool isSwallowingTouches() const { return swallowTouches_; }

    /// Scrolls to the strip's left end over `duration` seconds (eased out when `attenuated`).
    void scrollToLeft(double duration, bool attenuated);
    /// Scrolls to the strip's right end.
    void scrollToRight(double duration, bool attenuated);
    /// Scrolls to a percentage (0..100, clamped) of the horizontal range.
    void scrollToPercentHorizontal(float percent, double duration, bool attenuated);
    /// Stops a running scroll where it is.
    void stopAutoScroll();

    /// The strip's x in the view: 0 at the left end, −range at the right end.
    float scrollOffset() const;
    /// How far the strip can move: its width less the window's, never negative.
    float scrollRange() const;
    /// The offset as a percentage of the range (0 when the strip does not scroll).
    float scrollPercent() const;
    bool isAutoScrolling() const { return autoScroll_.has_value(); }
    bool isDragging() const { return dragging_; }

    /// Watches the touches of buttons in the strip: true once the finger has dragged.
    bool interceptChildTouch(Button* button, TouchPhase phase, const Touch& touch) override;
    /// Whether a world point lies inside the window (parts of the strip outside it are hidden).
    bool showsPoint(Vec2 world) const override;
    /// Children draw only inside the window.
    bool clipsChildrenTo(Rect& clip) const override;

    void onEnter() override;
    void onExit() override;
    void describe(nlohmann::ordered_json& entry) const override;

private:
    class AutoScrollStep;
    struct AutoScroll {
        float from = 0;
        float to = 0;
        float targetPercent = 0;
        double duration = 0;
        double elapsed = 0;
        bool attenuated = true;
        std::uint64_t ticket = 0;
    };

    void startAutoScroll(float targetOffset, float targetPercent, double duration, bool attenuated);
    /// Advances the running scroll by dt; returns the time left over once it has ended.
    double advanceAutoScroll(std::uint64_t ticket, double dt, bool& done);
    void setOffset(float offset);
    float clampOffset(float offset) const;

    bool dragTouchBegan(const Touch& touch);
    void dragTouchMoved(const Touch& touch);
    void dragTouchEnded(const Touch& touch);

    Node* inner_ = nullptr;
    Direction direction_ = Direction::Horizontal;
    bool scrollBarEnabled_ = true;
    bool swallowTouches_ = true;
    std::optional<AutoScroll> autoScroll_;
    std::uint64_t nextTicket_ = 0;
    bool tracking_ = false;
    bool dragging_ = false;
    int trackedTouch_ = 0;
    ListenerHandle dragListener_;
    ListenerHandle swallowListener_;
};

} // namespace engine
