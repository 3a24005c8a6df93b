/*
 * Keeps a tree of nodes in step with each one's place, running state, timers and actions. Two
 * lists hold the same children: one in arrival order, one sorted by z, and every add, removal or z
 * change updates both or the order flags beside them. A child is retained on joining and
 * autoreleased on leaving, so a callback may detach its own node. Actions and scheduled calls are
 * stamped with the director's frame index, and the step methods pass over entries stamped with the
 * current frame. Transforms are worked out on demand and kept until a property marks them stale.
 */
#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <nlohmann/json.hpp>

#include "engine/core/Action.h"
#include "engine/base/Check.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"

namespace engine {

Node::Node(Director& director) : Ref(&director.releasePool()), director_(&director)
{
    director_->nodeMade();
}

Node::~Node()
{
    dying_ = true;
    // Listeners point at their node; none may outlive it.
    director_->eventDispatcher().removeListenersFor(this);
    // Drops the reference addChild took. A child somebody else still retains outlives this node,
    // so its parent pointer is cleared first.
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    director_->nodeGone();
}

Node* Node::create(Director& director)
{
    return make<Node>(director);
}

bool Node::init()
{
    return true;
}

void Node::addChild(Node* child, int zOrder)
{
    TC_CHECK(child != nullptr, "addChild without a child");
    TC_CHECK(child == nullptr || child->parent_ == nullptr, "addChild of a node that already has a parent");
    TC_CHECK(child != this, "addChild of a node to itself");
    TC_CHECK(child == nullptr || child->director_ == director_, "addChild of a node of another engine");
    TC_CHECK(!dying_, "addChild to a node in its destructor");
    // A refused child is left as it was: not retained, not linked, its z-order unchanged.
    if (child == nullptr || child->parent_ != nullptr || child == this || child->director_ != director_) {
        return;
    }
    child->retain();
    child->parent_ = this;
    child->zOrder_ = zOrder;
    children_.push_back(child);
    insertInDrawOrder(child);
    // Stays true only while each new child also lands last in drawing order. With children at z 0
    // and 5, adding one at z 3 puts it between them and the flag drops; later removals do not
    // raise it again, only removeAllChildren does.
    drawnInArrivalOrder_ = drawnInArrivalOrder_ && drawOrder_.back() == child;
    // Last, so that the child's onEnter finds itself fully linked and sorted into its parent.
    if (running_) {
        child->onEnter();
    }
}

void Node::addChild(Node* child, int zOrder, int tag)
{
    // The tag goes on before the child joins, so an onEnter run by the add already sees it.
    if (child != nullptr) {
        child->setTag(tag);
    }
    addChild(child, zOrder);
}

void Node::removeChild(Node* child, bool cleanup)
{
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) {
        return;
    }
    // Out of both lists before detachChild runs the child's callbacks: a second removal of the
    // same child from inside them finds nothing and returns.
    children_.erase(it);
    eraseFromDrawOrder(child);
    detachChild(child, cleanup);
}

void Node::insertInDrawOrder(Node* child)
{
    // After every sibling of the same z: ties stay in the order they came.
    const auto at = std::upper_bound(drawOrder_.begin(), drawOrder_.end(), child->zOrder_,
                                     [](int z, const Node* sibling) { return z < sibling->zOrder_; });
    drawOrder_.insert(at, child);
    windowRunNamed_ = false;
}

void Node::eraseFromDrawOrder(Node* child)
{
    if (const auto it = std::find(drawOrder_.begin(), drawOrder_.end(), child); it != drawOrder_.end()) {
        drawOrder_.erase(it);
    }
    windowRunNamed_ = false;
}

void Node::setChildrenInWindow(std::size_t first, std::size_t end)
{
    // A refused run leaves the flag down, and childrenInWindow then gives the full range whatever
    // the two stored positions say. The run is half-open: first 10 and end 14 name the children at
    // 10, 11, 12 and 13.
    windowRunNamed_ = drawnInArrivalOrder_ && first <= end && end <= drawOrder_.size();
    windowRunFirst_ = first;
    windowRunEnd_ = end;
}

std::pair<std::size_t, std::size_t> Node::childrenInWindow() const
{
    if (windowRunNamed_) {
        return {windowRunFirst_, windowRunEnd_};
    }
    return {0, drawOrder_.size()};
}

void Node::detachChild(Node* child, bool cleanup)
{
    TC_CHECK(!child->dying_ && !dying_, "removing a node during its own destructor");
    // onExit and cleanup run while parent_ is still set, so the child's callbacks can still reach
    // its parent. The autorelease at the end gives back the reference addChild took.
    if (child->running_) {
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    child->parent_ = nullptr;
    // Not released on the spot: the child may be the node whose callback is running now.
    child->autorelease();
}

void Node::removeFromParent(bool cleanup)
{
    if (parent_ != nullptr) {
        parent_->removeChild(this, cleanup);
    }
}

void Node::removeAllChildren(bool cleanup)
{
    // The lists are emptied before any child is told, so callbacks see a node without children,
    // and a child they add goes into the fresh list and stays.
    std::vector<Node*> detached;
    detached.swap(children_);
    drawOrder_.clear();
    drawnInArrivalOrder_ = true;
    windowRunNamed_ = false;
    for (Node* child : detached) {
        detachChild(child, cleanup);
    }
}

Node* Node::childByTag(int tag) const
{
    for (Node* child : children_) {
        if (child->tag_ == tag) {
            return child;
        }
    }
    return nullptr;
}

Node* Node::childByName(const std::string& name) const
{
    for (Node* child : children_) {
        if (child->name_ == name) {
            return child;
        }
    }
    return nullptr;
}

bool Node::isShown() const
{
    for (const Node* node = this; node != nullptr; node = node->parent_) {
        if (!node->visible_) {
            return false;
        }
    }
    return true;
}

void Node::setLocalZOrder(int zOrder)
{
    // A re-ordered node counts as newly added among its equals, as the drawing order expects.
    if (parent_ != nullptr) {
        // The order matters: the sorted insert searches by zOrder_, so the node must be out of the
        // list before its z changes, or the list would be unsorted during the search.
        parent_->eraseFromDrawOrder(this);
        parent_->drawnInArrivalOrder_ = false; // it now comes after those that came after it
    }
    zOrder_ = zOrder;
    if (parent_ != nullptr) {
        parent_->insertInDrawOrder(this);
    }
}

// Builds scale and rotation around the origin, then moves the result so that the anchor lands on
// position_. With size 100 x 40, anchor (0.5, 0.5), position (200, 100) and no scale or rotation,
// the anchor point (50, 20) first maps to (250, 120); taking off the excess leaves a translation
// of (150, 80).
const Affine& Node::nodeToParent() const
{
    if (!transformDirty_) {
        return toParent_;
    }
    transformDirty_ = false;
    // Negated because rotation_ counts clockwise while the angle of cos and sin grows
    // counterclockwise with y up.
    const double radians = -static_cast<double>(rotation_) * std::numbers::pi / 180.0;
    const float cosR = static_cast<float>(std::cos(radians));
    const float sinR = static_cast<float>(std::sin(radians));
    const Vec2 anchorInPoints{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    Affine local{cosR * scaleX_, sinR * scaleX_, -sinR * scaleY_, cosR * scaleY_, position_.x, position_.y};
    if (!ignoreAnchor_) {
        const Vec2 shift = local.apply(anchorInPoints);
        local.tx -= shift.x - position_.x;
        local.ty -= shift.y - position_.y;
    }
    toParent_ = local;
    return toParent_;
}

Affine Node::nodeToWorld() const
{
    // Climbs to the root, composing one ancestor at a time. Each ancestor supplies its kept
    // transform, so an unchanged one costs a single composition.
    Affine world = nodeToParent();
    for (const Node* node = parent_; node != nullptr; node = node->parent_) {
        world = node->nodeToParent().then(world);
    }
    return world;
}

Vec2 Node::worldToNode(Vec2 world) const
{
    return nodeToWorld().inverse().apply(world);
}

Rect Node::boundingBox() const
{
    return nodeToParent().boundsOf({{0, 0}, contentSize_});
}

Rect Node::worldBoundingBox() const
{
    return nodeToWorld().boundsOf({{0, 0}, contentSize_});
}

bool Node::hitTest(Vec2 world) const
{
    const Affine toWorld = nodeToWorld();
    // A zero determinant, as from a scale of 0 on either axis, has no inverse to map the point
    // back with.
    if (toWorld.a * toWorld.d - toWorld.b * toWorld.c == 0) {
        return false; // scaled to nothing: nowhere on screen
    }
    const Vec2 local = toWorld.inverse().apply(world);
    return Rect{{0, 0}, contentSize_}.contains(local);
}

Action* Node::runAction(std::unique_ptr<Action> action)
{
    if (!action) {
        return nullptr;
    }
    Action* raw = action.get();
    // The node owns the action from here on; the returned pointer is only for reference. The frame
    // stamp holds it back until stepActions runs in a later frame.
    startingActions_.push_back({std::move(action), director_->frameIndex()});
    return raw;
}

void Node::stopAllActions()
{
    // Actions may be stopped from inside one of them; keep the objects alive until the
    // director's action phase is over.
    for (auto& action : actions_) {
        director_->retireAction(std::move(action));
    }
    for (auto& starting : startingActions_) {
        director_->retireAction(std::move(starting.action));
    }
    actions_.clear();
    startingActions_.clear();
}

std::size_t Node::runningActionCount() const
{
    return actions_.size() + startingActions_.size();
}

void Node::scheduleOnce(std::function<void()> callback, double delay)
{
    scheduled_.push_back({std::move(callback), delay, director_->frameIndex()});
}

void Node::unscheduleAll()
{
    scheduled_.clear();
}

// Works down the whole subtree but leaves the tree links and the running state alone; those are
// the business of detachChild and onExit.
void Node::cleanup()
{
    stopAllActions();
    unscheduleAll();
    director_->eventDispatcher().removeListenersFor(this);
    for (Node* child : children_) {
        child->cleanup();
    }
}

void Node::onEnter()
{
    running_ = true;
    // Walks a copy, since an onEnter may add or remove children and upset the iteration. A child
    // removed and added again meanwhile was already entered by addChild, hence the running check.
    for (Node* child : std::vector<Node*>(children_)) {
        if (!child->running_) {
            child->onEnter();
        }
    }
}

void Node::onExit()
{
    // Makes repeated calls harmless, and lets the loop below call every child without checking
    // whether it runs.
    if (!running_) {
        return;
    }
    running_ = false;
    for (Node* child : std::vector<Node*>(children_)) {
        child->onExit();
    }
}

void Node::stepScheduled(double dt)
{
    // A call scheduled during a frame starts counting on the next one, so that a delay of
    // d seconds asked for at time t fires at exactly t + d.
    const std::uint64_t frame = director_->frameIndex();
    for (std::size_t i = 0; i < scheduled_.size(); ++i) {
        ScheduledCall& call = scheduled_[i];
        if (call.addedInFrame >= frame) {
            continue;
        }
        call.elapsed += dt;
        // The epsilon keeps rounding in the summed steps from putting a call off by a frame. With
        // a delay of 0.5 and steps of 0.25, a call made in frame 10 fires in frame 12.
        if (call.elapsed + kTimeEpsilon >= call.delay) {
            // Taken out and erased before it runs: the callback may schedule more or unschedule
            // everything, which would invalidate `call` and the index. Stepping i back, even from
            // 0, is undone by the loop's ++i.
            auto callback = std::move(call.callback);
            scheduled_.erase(scheduled_.begin() + static_cast<std::ptrdiff_t>(i));
            --i;
            callback();
        }
    }
}

void Node::stepActions(double dt)
{
    // Actions started during a frame begin stepping on the next one (see stepScheduled).
    const std::uint64_t frame = director_->frameIndex();
    for (std::size_t i = 0; i < startingActions_.size(); ++i) {
        if (startingActions_[i].addedInFrame < frame) {
            auto action = std::move(startingActions_[i].action);
            startingActions_.erase(startingActions_.begin() + static_cast<std::ptrdiff_t>(i));
            --i;
            // Started and moved over here, the action also gets its first step in the loop below,
            // in this same frame.
            action->start(this);
            actions_.push_back(std::move(action));
        }
    }
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        Action* action = actions_[i].get();
        action->step(dt);
        // The action may have stopped every action of this node, itself included.
        if (i < actions_.size() && actions_[i].get() == action && action->isDone()) {
            director_->retireAction(std::move(actions_[i]));
            actions_.erase(actions_.begin() + static_cast<std::ptrdiff_t>(i));
            --i;
        }
    }
}

void Node::draw(DrawList&, const Affine&, std::uint8_t) const {}

// Leaves the rect untouched; a caller may read it only after a true result.
bool Node::clipsChildrenTo(Rect&) const
{
    return false;
}

void Node::describe(nlohmann::ordered_json&) const {}

void Node::reloadPictures()
{
    reloadOwnPictures();
    for (Node* child : children_) {
        child->reloadPictures();
    }
}

} // namespace engine
