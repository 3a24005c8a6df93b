#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/events/NodeListeners.h"
#include "engine/ui/ScrollWindow.h"

namespace engine {

namespace {

// Ease-out: fast at first, settling gently on the target.
double easeOut(double t)
{
    const double rest = 1.0 - t;
    return 1.0 - rest * rest * rest;
}

// Two decimals, as the rest of the scene dump writes positions.
nlohmann::ordered_json rounded(float value)
{
    const double r = std::round(static_cast<double>(value) * 100.0) / 100.0;
    if (r == std::floor(r)) {
        return static_cast<long long>(r);
    }
    return r;
}

} // namespace

// The scroll view's clock: an action on the view that steps the running scroll, so the
// scroll follows the frame order (first stepped on the frame after it starts) and ends with
// the view. A newer scroll or a drag retires it through the ticket.
class ScrollView::AutoScrollStep final : public Action {
public:
    explicit AutoScrollStep(std::uint64_t ticket) : ticket_(ticket) {}

    double step(double dt) override
    {
        if (done_) {
            return dt;
        }
        auto* view = dynamic_cast<ScrollView*>(target_);
        if (view == nullptr) {
            done_ = true;
            return dt;
        }
        return view->advanceAutoScroll(ticket_, dt, done_);
    }
    bool isDone() const override { return done_; }
    std::string describe() const override { return "autoScroll"; }

private:
    std::uint64_t ticket_;
    bool done_ = false;
};

ScrollView* ScrollView::create(Director& director)
{
    return make<ScrollView>(director);
}

ScrollView::ScrollView(Director& director) : Node(director) {}
ScrollView::~ScrollView() = default;

bool ScrollView::init()
{
    if (!Node::init()) {
        return false;
    }
    inner_ = Node::create(director());
    if (inner_ == nullptr) {
        return false;
    }
    inner_->setName("innerContainer");
    // Below zero so that the view itself comes after the strip in drawing order: its drag
    // listener is then asked before any button in the strip, and sees every move of a press.
    addChild(inner_, -1);
    setOffset(0);
    return true;
}

void ScrollView::setInnerContainerSize(Size size)
{
    inner_->setContentSize(size);
    setOffset(scrollOffset());
}

Size ScrollView::innerContainerSize() const
{
    return inner_->contentSize();
}

float ScrollView::scrollOffset() const
{
    return inner_->position().x;
}

float ScrollView::scrollRange() const
{
    return std::max(0.0f, inner_->contentSize().width - contentSize().width);
}

float ScrollView::scrollPercent() const
{
    const float range = scrollRange();
    return range > 0 ? -scrollOffset() / range * 100.0f : 0.0f;
}

float ScrollView::clampOffset(float offset) const
{
    return std::clamp(offset, -scrollRange(), 0.0f);
}

void ScrollView::setOffset(float offset)
{
    // The strip's top edge stays on the window's top edge.
    inner_->setPosition(clampOffset(offset), contentSize().height - inner_->contentSize().height);
    markChildrenAgainstWindow(*inner_, worldBoundingBox());
}

void ScrollView::scrollToLeft(double duration, bool attenuated)
{
    startAutoScroll(0, 0, duration, attenuated);
}

void ScrollView::scrollToRight(double duration, bool attenuated)
{
    startAutoScroll(-scrollRange(), 100, duration, attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, double duration, bool attenuated)
{
    const float clamped = std::clamp(percent, 0.0f, 100.0f);
    startAutoScroll(-scrollRange() * clamped / 100.0f, clamped, duration, attenuated);
}

void ScrollView::startAutoScroll(float targetOffset, float targetPercent, double duration, bool attenuated)
{
    stopAutoScroll();
    if (duration <= 0) {
        setOffset(targetOffset);
        return;
    }
    AutoScroll scroll;
    scroll.from = scrollOffset();
    scroll.to = clampOffset(targetOffset);
    scroll.targetPercent = targetPercent;
    scroll.duration = duration;
    scroll.attenuated = attenuated;
    scroll.ticket = ++nextTicket_;
    autoScroll_ = scroll;
    runAction(std::make_unique<AutoScrollStep>(scroll.ticket));
}

void ScrollView::stopAutoScroll()
{
    autoScroll_.reset();
}

double ScrollView::advanceAutoScroll(std::uint64_t ticket, double dt, bool& done)
{
    if (!autoScroll_ || autoScroll_->ticket != ticket) {
        done = true;
        return dt;
    }
    AutoScroll& scroll = *autoScroll_;
    scroll.elapsed += dt;
    if (scroll.elapsed + kTimeEpsilon >= scroll.duration) {
        // Land exactly on the target, not on a sum of rounded steps.
        const double leftOver = std::max(0.0, scroll.elapsed - scroll.duration);
        setOffset(scroll.to);
        autoScroll_.reset();
        done = true;
        return leftOver;
    }
    const double t = scroll.elapsed / scroll.duration;
    const double progress = scroll.attenuated ? easeOut(t) : t;
    setOffset(scroll.from + static_cast<float>((scroll.to - scroll.from) * progress));
    return 0;
}

bool ScrollView::showsPoint(Vec2 world) const
{
    return worldBoundingBox().contains(world);
}

bool ScrollView::clipsChildrenTo(Rect& clip) const
{
    clip = worldBoundingBox();
    return true;
}

bool ScrollView::interceptChildTouch(Button*, TouchPhase phase, const Touch& touch)
{
    // The drag itself is followed by the view's own listener, which sees each move before
    // the button does; here the button only learns whether that move has made it a scroll.
    return phase == TouchPhase::Moved && tracking_ && dragging_ && touch.id == trackedTouch_;
}

bool ScrollView::dragTouchBegan(const Touch& touch)
{
    // A new touch with the tracked id means the old one ended unseen (claims are dropped
    // while a scene transition runs); a second finger is left alone.
    if ((tracking_ && touch.id != trackedTouch_) || !showsPoint(touch.location)) {
        return false;
    }
    tracking_ = true;
    dragging_ = false;
    trackedTouch_ = touch.id;
    return true;
}

void ScrollView::dragTouchMoved(const Touch& touch)
{
    if (!tracking_ || touch.id != trackedTouch_) {
        return;
    }
    if (!dragging_) {
        const Vec2 moved = touch.location - touch.startLocation;
        if (std::hypot(moved.x, moved.y) <= kDragThreshold) {
            return;
        }
        // The strip catches up with the whole way the finger has come, so the picture under
        // the finger stays under it.
        dragging_ = true;
        stopAutoScroll();
        setOffset(scrollOffset() + moved.x);
        return;
    }
    setOffset(scrollOffset() + (touch.location.x - touch.previousLocation.x));
}

void ScrollView::dragTouchEnded(const Touch& touch)
{
    if (touch.id != trackedTouch_) {
        return;
    }
    tracking_ = false;
    dragging_ = false;
}

void ScrollView::onEnter()
{
    Node::onEnter();
    markChildrenAgainstWindow(*inner_, worldBoundingBox());
    if (dragListener_.isSet()) {
        return;
    }
    // In front of the strip's buttons and never swallowing: it follows every press in the
    // window, on a button or not.
    dragListener_ = attachTouchListener(*this, /*swallowTouches=*/false,
                                        {[this](const Touch& touch) { return dragTouchBegan(touch); },
                                         [this](const Touch& touch) { dragTouchMoved(touch); },
                                         [this](const Touch& touch) { dragTouchEnded(touch); },
                                         [this](const Touch& touch) { dragTouchEnded(touch); }});
    // Behind the buttons, in front of what lies under the view: hides touches on the empty
    // parts of the window when swallowing is on.
    swallowListener_ = attachTouchListener(*inner_, /*swallowTouches=*/true,
                                           {.began = [this](const Touch& touch) { return swallowTouches_ && showsPoint(touch.location); }});
}

void ScrollView::onExit()
{
    detachListener(*this, dragListener_);
    detachListener(*this, swallowListener_);
    tracking_ = false;
    dragging_ = false;
    Node::onExit();
}

void ScrollView::describe(nlohmann::ordered_json& entry) const
{
    entry["direction"] = "horizontal";
    const Size inner = innerContainerSize();
    entry["innerSize"] = {rounded(inner.width), rounded(inner.height)};
    entry["offset"] = rounded(scrollOffset());
    entry["range"] = rounded(scrollRange());
    entry["percent"] = rounded(scrollPercent());
    entry["swallowTouches"] = swallowTouches_;
    entry["scrollBar"] = scrollBarEnabled_;
    entry["dragging"] = dragging_;
    if (autoScroll_) {
        entry["autoScroll"] = {{"toPercent", rounded(autoScroll_->targetPercent)},
                               {"duration", autoScroll_->duration},
                               {"attenuated", autoScroll_->attenuated}};
    }
}

} // namespace engine
