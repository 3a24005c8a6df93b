#include "engine/ui/ListView.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include <nlohmann/json.hpp>

#include "engine/core/DrawOrder.h"
#include "engine/events/NodeListeners.h"
#include "engine/ui/Menu.h"

namespace engine {

namespace {

// Two decimals, as the rest of the scene dump writes positions.
nlohmann::ordered_json rounded(float value)
{
    const double r = std::round(static_cast<double>(value) * 100.0) / 100.0;
    if (r == std::floor(r)) {
        return static_cast<long long>(r);
    }
    return r;
}

// The item a menu would give a touch at this point, anywhere in a subtree: a shown, enabled
// item of an enabled menu. The walk is the drawing's, so the last one seen under the finger
// is the one on top.
struct MenuItemUnderFinger {
    Vec2 point;
    const MenuItem* found = nullptr;
    bool enter(const Node& node) const { return node.isVisible(); }
    void self(const Node& node)
    {
        const auto* item = dynamic_cast<const MenuItem*>(&node);
        const auto* menu = dynamic_cast<const Menu*>(node.parent());
        if (item != nullptr && menu != nullptr && menu->isEnabled() && item->isEnabled() && item->hitTest(point) &&
            item->isShown()) {
            found = item;
        }
    }
    void leave(const Node&) {}
};

} // namespace

ListView* ListView::create(Director& director, ListViewDataSource* dataSource, Size viewSize)
{
    ListView* list = make<ListView>(director);
    if (list == nullptr) {
        return nullptr;
    }
    list->setDataSource(dataSource);
    list->setViewSize(viewSize);
    return list;
}

ListView::ListView(Director& director) : Node(director) {}

ListView::~ListView()
{
    if (pressed_ != nullptr) {
        pressed_->release();
    }
}

bool ListView::init()
{
    if (!Node::init()) {
        return false;
    }
    container_ = Node::create(director());
    if (container_ == nullptr) {
        return false;
    }
    container_->setName("container");
    // Below zero so that the list comes after its rows in drawing order: its listener is then
    // asked before the rows' menus, and can keep every touch in the window from them.
    addChild(container_, -1);
    layOutRows();
    return true;
}

void ListView::setViewSize(Size size)
{
    setContentSize(size);
    layOutRows();
}

void ListView::setTouchEnabled(bool enabled)
{
    touchEnabled_ = enabled;
    if (!enabled && tracking_) {
        // The touch that is down goes on to its end unheeded.
        releasePress();
        absorbing_ = true;
        dragging_ = false;
    }
}

Node* ListView::rowAt(int index) const
{
    return index >= 0 && index < rowCount() ? rows_[static_cast<std::size_t>(index)] : nullptr;
}

int ListView::indexOf(const Node* row) const
{
    const auto it = std::find(rows_.begin(), rows_.end(), row);
    return row != nullptr && it != rows_.end() ? static_cast<int>(it - rows_.begin()) : -1;
}

void ListView::clearRows()
{
    releasePress();
    for (Node* row : rows_) {
        if (row != nullptr) {
            row->removeFromParent(true);
        }
    }
    rows_.clear();
    rowSizes_.clear();
}

void ListView::reloadData()
{
    clearRows();
    const int count = dataSource_ != nullptr ? std::max(0, dataSource_->numberOfRows(*this)) : 0;
    for (int index = 0; index < count; ++index) {
        const Size size = dataSource_->rowSize(*this, index);
        Node* row = dataSource_->rowAt(*this, index);
        if (row != nullptr) {
            row->setAnchorPoint({0, 0});
            row->setIgnoreAnchorForPosition(false);
            row->setContentSize(size);
            container_->addChild(row);
        }
        rows_.push_back(row);
        rowSizes_.push_back(size);
    }
    layOutRows();
}

void ListView::layOutRows()
{
    float height = 0;
    float width = contentSize().width;
    for (const Size& size : rowSizes_) {
        height += size.height;
        width = std::max(width, size.width);
    }
    container_->setContentSize({width, height});
    // Row 0 at the top: the stack is laid out from its top edge down.
    float top = height;
    slotBottoms_.clear();
    childPositions_.clear();
    std::size_t child = 0;
    for (std::size_t index = 0; index < rows_.size(); ++index) {
        top -= rowSizes_[index].height;
        slotBottoms_.push_back(top);
        childPositions_.push_back(child);
        if (rows_[index] != nullptr) {
            rows_[index]->setPosition(0, top);
            ++child;
        }
    }
    childPositions_.push_back(child);
    marksKnown_ = false;
    setScrollOffset(offset_);
}

float ListView::scrollRange() const
{
    return std::max(0.0f, container_->contentSize().height - contentSize().height);
}

void ListView::setScrollOffset(float offset)
{
    offset_ = std::clamp(offset, 0.0f, scrollRange());
    // At offset 0 the stack's top edge lies on the window's top edge.
    container_->setPosition(0, contentSize().height - container_->contentSize().height + offset_);
    markRowsAgainstWindow();
}

void ListView::markRowsAgainstWindow()
{
    // By the rows' slots in the stack: a row's own box may be empty or larger than its slot.
    const Rect window = worldBoundingBox();
    const Affine toWorld = container_->nodeToWorld();
    const std::size_t count = std::min(rows_.size(), slotBottoms_.size());
    std::size_t first = 0, end = count;
    if (marksKnown_) {
        std::tie(first, end) = rowsNearWindow(window);
        // The rows marked inside last time that are no longer near go outside.
        for (std::size_t index = markedFirst_; index < markedEnd_ && index < count; ++index) {
            if ((index < first || index >= end) && rows_[index] != nullptr) {
                rows_[index]->setOutsideScrollWindow(true);
            }
        }
    }
    for (std::size_t index = first; index < end; ++index) {
        markRow(index, toWorld, window);
    }
    if (!marksKnown_) {
        std::tie(first, end) = rowsNearWindow(window);
        marksKnown_ = true;
    }
    markedFirst_ = first;
    markedEnd_ = end;
    // The container's own children beyond its rows (none, unless a caller added some) keep
    // every child in view.
    if (childPositions_.size() == count + 1 && childPositions_.back() == container_->children().size()) {
        container_->setChildrenInWindow(childPositions_[first], childPositions_[end]);
    }
}

std::pair<std::size_t, std::size_t> ListView::rowsNearWindow(const Rect& window) const
{
    const Rect local = container_->nodeToWorld().inverse().boundsOf(window);
    const std::size_t count = std::min(rows_.size(), slotBottoms_.size());
    // Slots run down the stack: the first whose lower edge is below the window's top, up to
    // the first whose upper edge (the slot above's lower edge) is below its bottom.
    const auto lowerEdgeBelowTop = std::partition_point(slotBottoms_.begin(), slotBottoms_.begin() + static_cast<std::ptrdiff_t>(count),
                                                        [&](float bottom) { return bottom > local.maxY(); });
    std::size_t first = static_cast<std::size_t>(lowerEdgeBelowTop - slotBottoms_.begin());
    std::size_t end = first;
    while (end < count && (end == 0 ? container_->contentSize().height : slotBottoms_[end - 1]) >= local.minY()) {
        ++end;
    }
    return {first > 0 ? first - 1 : 0, std::min(count, end + 1)};
}

void ListView::markRow(std::size_t index, const Affine& toWorld, const Rect& window)
{
    if (rows_[index] == nullptr) {
        return;
    }
    const Rect slot = toWorld.boundsOf({{0, slotBottoms_[index]}, rowSizes_[index]});
    rows_[index]->setOutsideScrollWindow(!slot.overlaps(window));
}

bool ListView::showsPoint(Vec2 world) const
{
    return worldBoundingBox().contains(world);
}

bool ListView::clipsChildrenTo(Rect& clip) const
{
    clip = worldBoundingBox();
    return true;
}

MenuItem* ListView::itemAt(Vec2 world) const
{
    MenuItemUnderFinger under{world};
    walkInDrawOrder(*container_, under);
    // The walk shows the tree read-only; the item is one of this list's own rows' items.
    return const_cast<MenuItem*>(under.found);
}

int ListView::rowIndexAt(Vec2 world) const
{
    for (std::size_t index = 0; index < rows_.size(); ++index) {
        if (rows_[index] != nullptr && rows_[index]->hitTest(world)) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

void ListView::press(MenuItem* item)
{
    releasePress();
    pressed_ = item;
    // Held while pressed: a reload may take its row away before the finger lifts.
    pressed_->retain();
    pressed_->setSelected(true);
}

void ListView::releasePress()
{
    if (pressed_ != nullptr) {
        pressed_->setSelected(false);
        pressed_->release();
        pressed_ = nullptr;
    }
}

void ListView::endTracking()
{
    releasePress();
    tracking_ = false;
    absorbing_ = false;
    dragging_ = false;
}

bool ListView::touchBegan(const Touch& touch)
{
    if (tracking_) {
        // A new touch with the tracked id means the old one ended unseen. A second finger
        // is claimed and ignored where the list covers it, so that it cannot reach a row's
        // button behind the list (hidden ones included).
        if (touch.id != trackedTouch_) {
            return showsPoint(touch.location) || itemAt(touch.location) != nullptr;
        }
        endTracking();
    }
    const bool inWindow = showsPoint(touch.location);
    MenuItem* item = itemAt(touch.location);
    if (touchEnabled_ && inWindow) {
        tracking_ = true;
        trackedTouch_ = touch.id;
        if (item != nullptr) {
            press(item);
        }
        return true;
    }
    if (item != nullptr) {
        // A row's item where the list shows nothing, or while its touch is off: no tap for it.
        tracking_ = true;
        absorbing_ = true;
        trackedTouch_ = touch.id;
        return true;
    }
    return false;
}

void ListView::touchMoved(const Touch& touch)
{
    if (!tracking_ || absorbing_ || touch.id != trackedTouch_) {
        return;
    }
    if (dragging_) {
        setScrollOffset(offset_ + (touch.location.y - touch.previousLocation.y));
        return;
    }
    const Vec2 moved = touch.location - touch.startLocation;
    if (std::hypot(moved.x, moved.y) <= kDragThreshold) {
        if (pressed_ != nullptr) {
            pressed_->setSelected(itemAt(touch.location) == pressed_);
        }
        return;
    }
    // Now a scroll: the press is over, and the stack catches up with the whole way the finger
    // has come, so the row under the finger stays under it.
    dragging_ = true;
    releasePress();
    setScrollOffset(offset_ + moved.y);
}

void ListView::touchEnded(const Touch& touch)
{
    if (!tracking_ || touch.id != trackedTouch_) {
        return;
    }
    const bool tap = !absorbing_ && !dragging_ && touchEnabled_ && showsPoint(touch.location);
    MenuItem* item = pressed_;
    pressed_ = nullptr; // the hold on it passes to this call
    endTracking();
    if (item != nullptr) {
        item->setSelected(false);
        if (tap && itemAt(touch.location) == item) {
            item->activate();
        }
        item->release();
        return;
    }
    if (tap && delegate_ != nullptr) {
        const int index = rowIndexAt(touch.location);
        if (index >= 0) {
            delegate_->rowTouched(*this, rows_[static_cast<std::size_t>(index)], index);
        }
    }
}

void ListView::touchCancelled(const Touch& touch)
{
    if (tracking_ && touch.id == trackedTouch_) {
        endTracking();
    }
}

void ListView::onEnter()
{
    Node::onEnter();
    markRowsAgainstWindow();
    if (!listener_.isSet()) {
        listener_ = attachTouchListener(*this, true,
                                        {[this](const Touch& touch) { return touchBegan(touch); },
                                         [this](const Touch& touch) { touchMoved(touch); },
                                         [this](const Touch& touch) { touchEnded(touch); },
                                         [this](const Touch& touch) { touchCancelled(touch); }});
    }
}

void ListView::onExit()
{
    detachListener(*this, listener_);
    endTracking();
    Node::onExit();
}

void ListView::describe(nlohmann::ordered_json& entry) const
{
    entry["viewSize"] = {rounded(contentSize().width), rounded(contentSize().height)};
    entry["rows"] = rowCount();
    entry["offset"] = rounded(offset_);
    entry["range"] = rounded(scrollRange());
    entry["touchEnabled"] = touchEnabled_;
    entry["dragging"] = dragging_;
}

} // namespace engine
