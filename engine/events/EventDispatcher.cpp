/*
 * Queues input events and delivers them to listeners bound to nodes. On dispatch() a new touch is
 * offered to listeners front to back; those whose onBegan returns true claim it and receive its
 * later phases, while keys go to listeners in the order they were added. Callbacks may add or
 * remove listeners, so removal only marks an entry while dispatchDepth_ is above zero, and
 * purgeRemoved() frees it afterwards. Entries hold plain node pointers that are used during
 * dispatch, so a node's listeners must be removed before the node is destroyed.
 */
#include "engine/events/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/nodes/Node.h"

namespace engine {

EventDispatcher::EventDispatcher() = default;
EventDispatcher::~EventDispatcher() = default;

TouchListener* EventDispatcher::addTouchListener(std::unique_ptr<TouchListener> listener, Node* node)
{
    TouchListener* raw = listener.get();
    // Each entry has its own heap allocation, so the pointers kept in claims_ and in running loops
    // stay valid when the vector grows. The returned pointer is the handle for removeListener().
    touchEntries_.push_back(std::make_unique<TouchEntry>(TouchEntry{std::move(listener), node}));
    return raw;
}

KeyboardListener* EventDispatcher::addKeyboardListener(std::unique_ptr<KeyboardListener> listener, Node* node)
{
    KeyboardListener* raw = listener.get();
    keyEntries_.push_back(std::make_unique<KeyEntry>(KeyEntry{std::move(listener), node}));
    return raw;
}

void EventDispatcher::removeListener(const void* listener)
{
    for (auto& entry : touchEntries_) {
        if (entry->listener.get() == listener) {
            entry->removed = true;
        }
    }
    for (auto& entry : keyEntries_) {
        if (entry->listener.get() == listener) {
            entry->removed = true;
        }
    }
    purgeRemoved();
}

void EventDispatcher::removeListenersFor(const Node* node)
{
    for (auto& entry : touchEntries_) {
        if (entry->node == node) {
            entry->removed = true;
        }
    }
    for (auto& entry : keyEntries_) {
        if (entry->node == node) {
            entry->removed = true;
        }
    }
    purgeRemoved();
}

std::size_t EventDispatcher::listenerCount(const Node* node) const
{
    std::size_t count = 0;
    for (const auto& entry : touchEntries_) {
        // The bool adds 0 or 1. Entries marked removed no longer count, even while they still wait
        // to be purged.
        count += entry->node == node && !entry->removed;
    }
    for (const auto& entry : keyEntries_) {
        count += entry->node == node && !entry->removed;
    }
    return count;
}

void EventDispatcher::purgeRemoved()
{
    // While a callback runs, the entries stay in place (marked removed) so that the loop
    // that called it can go on; they are dropped once dispatching is over.
    if (dispatchDepth_ > 0) {
        return;
    }
    // Claims point into touchEntries_, so they are cleaned first; after the erase below, reading
    // entry->removed through them would touch freed memory.
    for (auto& [id, claimed] : claims_) {
        std::erase_if(claimed, [](const TouchEntry* entry) { return entry->removed; });
    }
    std::erase_if(touchEntries_, [](const auto& entry) { return entry->removed; });
    std::erase_if(keyEntries_, [](const auto& entry) { return entry->removed; });
}

void EventDispatcher::queue(const InputEvent& event)
{
    queued_.push_back(event);
}

void EventDispatcher::cancelClaims()
{
    // The ids are copied because cancelTouch() erases from claims_, which would break a loop
    // running over that map.
    std::vector<int> ids;
    for (const auto& [id, claimed] : claims_) {
        ids.push_back(id);
    }
    for (int id : ids) {
        cancelTouch(id);
    }
    claims_.clear();
    touches_.clear();
}

void EventDispatcher::cancelTouch(int touchId)
{
    // Widgets that hold a press must hear that it is over, or they stay pressed.
    const auto touch = touches_.find(touchId);
    const auto claim = claims_.find(touchId);
    if (touch == touches_.end() || claim == claims_.end()) {
        return;
    }
    // The touch and its claims are taken out of the maps before any callback runs. A callback that
    // cancels the same touch again then finds nothing, and no listener hears of it twice.
    const Touch last = touch->second;
    const std::vector<TouchEntry*> claimed = std::move(claim->second);
    claims_.erase(claim);
    touches_.erase(touch);
    // Keeps the claimed entries allocated while callbacks remove listeners; this function can also
    // be reached from outside dispatch().
    ++dispatchDepth_;
    for (TouchEntry* entry : claimed) {
        if (!isLive(entry) || !entry->listener->onCancelled) {
            continue;
        }
        Node* node = entry->node;
        node->retain();
        entry->listener->onCancelled(last);
        node->release();
    }
    --dispatchDepth_;
    purgeRemoved();
}

void EventDispatcher::dispatch(Node* scene, bool inputEnabled)
{
    std::vector<InputEvent> events;
    // The queue is emptied in one step, so an event queued by a callback waits for the next
    // dispatch() and cannot upset this loop.
    events.swap(queued_);
    // With input off or no scene the queued events are dropped, and touches in progress are
    // cancelled so that their claimants do not wait for an end that will not come.
    if (!inputEnabled || scene == nullptr) {
        cancelClaims();
        return;
    }
    ++dispatchDepth_;
    for (const InputEvent& event : events) {
        if (event.type == InputEvent::Type::Touch) {
            dispatchTouch(scene, event);
        } else {
            dispatchKey(scene, event);
        }
    }
    --dispatchDepth_;
    purgeRemoved();
}

bool EventDispatcher::isLive(const TouchEntry* entry) const
{
    // The removed flag is tested first, so the node pointer of a removed entry is not followed.
    return !entry->removed && entry->node->isRunning();
}

std::vector<EventDispatcher::TouchEntry*> EventDispatcher::touchListenersFrontToBack(Node* scene)
{
    // Number the nodes in drawing order; a node with z < 0 children draws them first.
    std::unordered_map<const Node*, int> drawIndex;
    int next = 0;
    std::function<void(const Node*)> visit = [&](const Node* node) {
        const auto ordered = node->childrenInDrawOrder();
        auto it = ordered.begin();
        // Relies on the children being sorted by z. For a scene with children A (z = -1) and B (z
        // = 0) the numbers are A 0, scene 1, B 2, so touches are offered to B, then the scene,
        // then A.
        for (; it != ordered.end() && (*it)->localZOrder() < 0; ++it) {
            visit(*it);
        }
        drawIndex[node] = next++;
        for (; it != ordered.end(); ++it) {
            visit(*it);
        }
    };
    visit(scene);

    std::vector<TouchEntry*> ordered;
    for (auto& entry : touchEntries_) {
        // Nodes the walk did not reach, such as those outside this scene, have no number and get
        // no new touches.
        if (isLive(entry.get()) && drawIndex.count(entry->node) != 0) {
            ordered.push_back(entry.get());
        }
    }
    // Front to back; listeners of one node in the order they were added.
    std::stable_sort(ordered.begin(), ordered.end(), [&](const TouchEntry* a, const TouchEntry* b) {
        return drawIndex[a->node] > drawIndex[b->node];
    });
    return ordered;
}

void EventDispatcher::dispatchTouch(Node* scene, const InputEvent& event)
{
    if (event.phase == TouchPhase::Began) {
        // A finger that goes down again without having been lifted ends its old touch first.
        cancelTouch(event.touchId);
        Touch touch{event.touchId, event.location, event.location, event.location};
        touches_[event.touchId] = touch;
        // Creates the list even if nobody claims the touch, because cancelTouch() needs an entry
        // in both maps to clear it.
        claims_[event.touchId].clear();
        for (TouchEntry* entry : touchListenersFrontToBack(scene)) {
            // The order was fixed before the first callback, so each listener is checked again: an
            // earlier callback may have removed, disabled or hidden it.
            if (!isLive(entry) || !entry->listener->enabled || !entry->node->isShown() || !entry->listener->onBegan) {
                continue;
            }
            // Keep the node alive while its callback may remove it.
            Node* node = entry->node;
            node->retain();
            const bool claims = entry->listener->onBegan(touch);
            const bool swallow = entry->listener->swallowTouches;
            node->release();
            if (claims) {
                // The callback may have removed its own listener. The entry is still allocated at
                // this depth, and purgeRemoved() later takes it out of the claims.
                claims_[event.touchId].push_back(entry);
                if (swallow) {
                    // Listeners further back never see this touch, though those in front that
                    // claimed it without swallowing keep their claim.
                    break;
                }
            }
        }
        return;
    }

    auto touchIt = touches_.find(event.touchId);
    if (touchIt == touches_.end()) {
        return; // a touch that began while input was off, or was never seen
    }
    Touch& touch = touchIt->second;
    touch.previousLocation = touch.location;
    touch.location = event.location;
    // Callbacks can change touches_ and claims_, so the loop works on copies of the touch and of
    // its claim list.
    const Touch snapshot = touch;
    const std::vector<TouchEntry*> claimed = claims_[event.touchId];
    for (TouchEntry* entry : claimed) {
        // Being enabled or shown matters only when a touch begins. A claimant that is disabled or
        // hidden midway still hears the moves and the end, so it can leave its pressed state.
        if (!isLive(entry)) {
            continue;
        }
        Node* node = entry->node;
        node->retain();
        const auto& listener = *entry->listener;
        switch (event.phase) {
        case TouchPhase::Moved:
            if (listener.onMoved) listener.onMoved(snapshot);
            break;
        case TouchPhase::Ended:
            if (listener.onEnded) listener.onEnded(snapshot);
            break;
        case TouchPhase::Cancelled:
            if (listener.onCancelled) listener.onCancelled(snapshot);
            break;
        case TouchPhase::Began:
            break;
        }
        node->release();
    }
    // The touch is forgotten after its last phase, so further events with this id are ignored
    // until it begins again.
    if (event.phase == TouchPhase::Ended || event.phase == TouchPhase::Cancelled) {
        claims_.erase(event.touchId);
        touches_.erase(event.touchId);
    }
}

void EventDispatcher::dispatchKey(Node* scene, const InputEvent& event)
{
    (void)scene;
    std::vector<KeyEntry*> entries;
    // A callback may add key listeners and so reallocate keyEntries_; the copied pointers stay
    // good, and listeners added now first hear the next key event.
    for (auto& entry : keyEntries_) {
        entries.push_back(entry.get());
    }
    for (KeyEntry* entry : entries) {
        // Unlike touches, keys are neither claimed nor swallowed: every listener still present on
        // a running node gets the event, wherever the node is drawn.
        if (entry->removed || !entry->node->isRunning()) {
            continue;
        }
        Node* node = entry->node;
        // Holds the node until its callback has returned, since the callback may drop the last
        // other reference to it.
        node->retain();
        if (event.type == InputEvent::Type::KeyPressed && entry->listener->onKeyPressed) {
            entry->listener->onKeyPressed(event.keyCode);
        } else if (event.type == InputEvent::Type::KeyReleased && entry->listener->onKeyReleased) {
            entry->listener->onKeyReleased(event.keyCode);
        }
        node->release();
    }
}

} // namespace engine
