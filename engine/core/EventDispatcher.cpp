/*
 * Keeps listeners in reusable slots and runs each frame's queued input through them. Input
 * collects in queued_ until dispatch swaps it out and handles it event by event. A touch that
 * begins is offered to the touch listeners front to back, and those that claim it are stored in
 * claims_ by touch id, so its later phases go straight to them without another search. Keys go to
 * the key listeners in attach order. Callbacks may add or remove listeners while they run, so
 * removal first only marks an entry, and purgeRemoved frees it once dispatchDepth_ is back to
 * zero.
 */
#include "engine/core/EventDispatcher.h"

#include <algorithm>

#include "engine/base/Check.h"
#include "engine/core/DrawOrder.h"
#include "engine/core/Node.h"

namespace engine {

// The content of one slot. Entries sit on the heap behind slots_, so the pointers in scratch_ stay
// good when a callback adds a listener and slots_ grows. The generation starts at 1 because 0
// marks a handle that is not set.
struct EventDispatcher::Entry {
    std::uint32_t slot = 0;
    std::uint32_t generation = 1;
    bool used = false;
    bool removed = false;
    bool isTouch = false;
    // Not retained: a node's listeners must be removed before the node is destroyed, because
    // isLive calls into it.
    Node* node = nullptr;
    TouchListener touch;
    KeyboardListener key;
    // Filled while touch listeners are ordered for a touch that begins.
    int drawIndex = -1;
    std::size_t attachRank = 0;
};

EventDispatcher::EventDispatcher() = default;
EventDispatcher::~EventDispatcher() = default;

ListenerHandle EventDispatcher::addEntry(Node* node, TouchListener touch, KeyboardListener key, bool isTouch)
{
    TC_CHECK(node != nullptr, "a listener without a node");
    std::uint32_t slot = 0;
    // A freed slot is taken before the table grows. Its generation was already raised by
    // purgeRemoved, so it is left alone here.
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back(std::make_unique<Entry>());
        slots_.back()->slot = slot;
    }
    Entry& entry = *slots_[slot];
    entry.used = true;
    entry.removed = false;
    entry.isTouch = isTouch;
    entry.node = node;
    entry.touch = std::move(touch);
    entry.key = std::move(key);
    attachOrder_.push_back(slot);
    return {slot, entry.generation};
}

ListenerHandle EventDispatcher::addTouchListener(TouchListener listener, Node* node)
{
    return addEntry(node, std::move(listener), {}, true);
}

ListenerHandle EventDispatcher::addKeyboardListener(KeyboardListener listener, Node* node)
{
    return addEntry(node, {}, std::move(listener), false);
}

EventDispatcher::Entry* EventDispatcher::entryFor(ListenerHandle handle) const
{
    if (!handle.isSet() || handle.slot >= slots_.size()) {
        return nullptr;
    }
    Entry* entry = slots_[handle.slot].get();
    // The generation tells apart two listeners that used the same slot: handle {3, 1} is refused
    // once slot 3 has been freed and carries generation 2. An entry marked removed counts as gone
    // even before it is purged.
    return entry->used && !entry->removed && entry->generation == handle.generation ? entry : nullptr;
}

void EventDispatcher::removeListener(ListenerHandle handle)
{
    Entry* entry = entryFor(handle);
    TC_CHECK(entry != nullptr, "removeListener with a handle whose listener is gone");
    if (entry == nullptr) {
        return;
    }
    entry->removed = true;
    removedPending_ = true;
    // Outside a dispatch this frees the entry at once. Inside one it returns early, so a
    // std::function that is running is not destroyed by its own call.
    purgeRemoved();
}

void EventDispatcher::removeListenersFor(const Node* node)
{
    // Only marks while looping, because purging erases from attachOrder_, the vector being walked.
    for (const std::uint32_t slot : attachOrder_) {
        Entry& entry = *slots_[slot];
        if (entry.node == node && !entry.removed) {
            entry.removed = true;
            removedPending_ = true;
        }
    }
    purgeRemoved();
}

TouchListener* EventDispatcher::touchListener(ListenerHandle handle)
{
    Entry* entry = entryFor(handle);
    return entry != nullptr && entry->isTouch ? &entry->touch : nullptr;
}

bool EventDispatcher::isAttached(ListenerHandle handle) const
{
    return entryFor(handle) != nullptr;
}

std::size_t EventDispatcher::listenerCount(const Node* node) const
{
    std::size_t count = 0;
    for (const std::uint32_t slot : attachOrder_) {
        const Entry& entry = *slots_[slot];
        count += entry.node == node && !entry.removed;
    }
    return count;
}

void EventDispatcher::purgeRemoved()
{
    // While a callback runs, the entries stay in place (marked removed) so that the loop
    // that called it can go on; they are freed once dispatching is over.
    if (dispatchDepth_ > 0 || !removedPending_) {
        return;
    }
    removedPending_ = false;
    // Only the handles go: a touch whose claimants have all left keeps its record until it ends or
    // is cancelled.
    for (auto& [id, claimed] : claims_) {
        std::erase_if(claimed, [this](ListenerHandle handle) { return entryFor(handle) == nullptr; });
    }
    std::erase_if(attachOrder_, [this](std::uint32_t slot) {
        Entry& entry = *slots_[slot];
        if (!entry.removed) {
            return false;
        }
        // The new generation makes old handles stale. After the largest 32-bit value it wraps to
        // 1, skipping 0, which would make a fresh handle look unset.
        const std::uint32_t generation = entry.generation + 1 == 0 ? 1 : entry.generation + 1;
        entry = Entry();
        entry.slot = slot;
        entry.generation = generation;
        freeSlots_.push_back(slot);
        return true;
    });
}

void EventDispatcher::queue(const InputEvent& event)
{
    if (acceptingInput_) {
        queued_.push_back(event);
    }
}

void EventDispatcher::setAcceptingInput(bool accepting)
{
    acceptingInput_ = accepting;
    if (!accepting) {
        queued_.clear();
        cancelClaims();
    }
}

void EventDispatcher::holdRemainingInput()
{
    holdRest_ = true;
}

void EventDispatcher::cancelClaims()
{
    // Starts from begin() each time, because a callback run by cancelTouch may itself change
    // claims_ and leave a kept iterator invalid.
    while (!claims_.empty()) {
        cancelTouch(claims_.begin()->first);
    }
    touches_.clear();
}

void EventDispatcher::cancelTouch(int touchId)
{
    // Widgets that hold a press must hear that it is over, or they stay pressed.
    const auto claim = claims_.find(touchId);
    const auto touch = touches_.find(touchId);
    if (claim == claims_.end()) {
        return;
    }
    // The claim and the touch both leave their maps before a callback runs, so a callback that
    // calls cancelClaims cannot cancel this touch a second time.
    const std::vector<ListenerHandle> claimed = std::move(claim->second);
    claims_.erase(claim);
    if (touch == touches_.end()) {
        return;
    }
    const Touch last = touch->second;
    touches_.erase(touch);
    ++dispatchDepth_;
    for (const ListenerHandle handle : claimed) {
        Entry* entry = entryFor(handle);
        if (entry == nullptr || !isLive(entry) || !entry->touch.onCancelled) {
            continue;
        }
        Node* node = entry->node;
        node->retain();
        entry->touch.onCancelled(last);
        node->release();
    }
    --dispatchDepth_;
    purgeRemoved();
}

void EventDispatcher::dispatch(Node* scene, bool inputEnabled)
{
    // Two buffers that keep their capacity: a steady frame queues and delivers without allocating.
    delivering_.swap(queued_);
    if (!inputEnabled || scene == nullptr) {
        delivering_.clear();
        cancelClaims();
        return;
    }
    ++dispatchDepth_;
    std::size_t next = 0;
    // The hold is tested before each event, so a callback can stop the rest. With five events and
    // holdRest_ set during the second, next ends at 2 and the last three go back in front of
    // whatever was queued meanwhile.
    for (; next < delivering_.size() && !holdRest_; ++next) {
        const InputEvent& event = delivering_[next];
        if (event.type == InputEvent::Type::Touch) {
            dispatchTouch(scene, event);
        } else {
            dispatchKey(event);
        }
    }
    --dispatchDepth_;
    // The scene changes at the end of this frame: what is left is for the scene that comes.
    queued_.insert(queued_.begin(), delivering_.begin() + static_cast<std::ptrdiff_t>(next), delivering_.end());
    delivering_.clear();
    purgeRemoved();
}

void EventDispatcher::releaseHeldInput()
{
    // Until this runs, a dispatch with input enabled delivers nothing and puts its whole batch
    // back in the queue.
    holdRest_ = false;
}

bool EventDispatcher::isLive(const Entry* entry) const
{
    return !entry->removed && entry->node->isRunning();
}

void EventDispatcher::collectTouchListenersFrontToBack(Node* scene)
{
    // Numbers the nodes in drawing order. It does not declare kSkipsOutsideWindows, so the walk
    // also visits children outside a scroll window.
    struct Indexer {
        EventDispatcher& dispatcher;
        int next = 0;
        bool enter(const Node&) { return true; }
        void self(const Node& node)
        {
            // A higher index is drawn later and so lies further in front. A parent with children
            // at z -1 and z 2 gives 0 to the first child, 1 to itself and 2 to the second, so
            // touches try them as 2, 1, 0.
            const int index = next++;
            for (const std::uint32_t slot : dispatcher.attachOrder_) {
                Entry& entry = *dispatcher.slots_[slot];
                if (entry.node == &node && entry.isTouch) {
                    entry.drawIndex = index;
                }
            }
        }
        void leave(const Node&) {}
    };
    for (std::size_t rank = 0; rank < attachOrder_.size(); ++rank) {
        Entry& entry = *slots_[attachOrder_[rank]];
        // Stays -1 when the walk does not meet the node, which keeps listeners outside this
        // scene's tree out of scratch_.
        entry.drawIndex = -1;
        entry.attachRank = rank;
    }
    Indexer indexer{*this};
    walkInDrawOrder(*scene, indexer);

    scratch_.clear();
    for (const std::uint32_t slot : attachOrder_) {
        Entry* entry = slots_[slot].get();
        if (entry->isTouch && entry->drawIndex >= 0 && isLive(entry)) {
            scratch_.push_back(entry);
        }
    }
    // Front to back; listeners of one node in the order they were attached.
    std::sort(scratch_.begin(), scratch_.end(), [](const Entry* a, const Entry* b) {
        // std::sort does not keep equal elements in order, so attachRank has to settle ties within
        // one node.
        return a->drawIndex != b->drawIndex ? a->drawIndex > b->drawIndex : a->attachRank < b->attachRank;
    });
}

void EventDispatcher::dispatchTouch(Node* scene, const InputEvent& event)
{
    if (event.phase == TouchPhase::Began) {
        beginTouch(scene, event);
    } else {
        deliverToClaimants(event);
    }
}

void EventDispatcher::beginTouch(Node* scene, const InputEvent& event)
{
    // A finger that goes down again without having been lifted ends its old touch first.
    cancelTouch(event.touchId);
    const Touch touch{event.touchId, event.location, event.location, event.location};
    touches_[event.touchId] = touch;
    std::vector<ListenerHandle>& claimed = claims_[event.touchId];
    claimed.clear();
    collectTouchListenersFrontToBack(scene);
    // The list is fixed before the first callback, so a listener added by a callback first sees a
    // later touch. Liveness is tested again for each entry because an earlier callback may have
    // removed it or stopped its node.
    for (Entry* entry : scratch_) {
        if (!isLive(entry) || !entry->touch.enabled || !entry->node->isShown() || !entry->touch.onBegan) {
            continue;
        }
        // Keep the node alive while its callback may remove it.
        Node* node = entry->node;
        node->retain();
        const bool claims = entry->touch.onBegan(touch);
        // Read after onBegan, so the callback can still change the flag. The entry is there even
        // if the callback removed its own listener, since purging waits for the dispatch to
        // finish.
        const bool swallow = entry->touch.swallowTouches;
        node->release();
        if (claims) {
            // A handle is stored, not the pointer: the claim lasts over many frames, and the slot
            // may be freed and reused before the touch ends.
            claimed.push_back({entry->slot, entry->generation});
            if (swallow) {
                break;
            }
        }
    }
}

void EventDispatcher::deliverToClaimants(const InputEvent& event)
{
    auto touchIt = touches_.find(event.touchId);
    if (touchIt == touches_.end()) {
        return; // a touch that began while input was off, or was never seen
    }
    Touch& touch = touchIt->second;
    // The old location moves down before the new one is written: a touch begun at x 10 and moved
    // to 14, then 20, reports start 10, previous 14 and location 20.
    touch.previousLocation = touch.location;
    touch.location = event.location;
    // Callbacks get a copy, because one that calls cancelClaims erases the record this reference
    // points to.
    const Touch snapshot = touch;
    scratch_.clear();
    for (const ListenerHandle handle : claims_[event.touchId]) {
        if (Entry* entry = entryFor(handle)) {
            scratch_.push_back(entry);
        }
    }
    for (Entry* entry : scratch_) {
        // Visibility and the enabled flag count only when a touch begins; a claimant that is
        // hidden or disabled later still receives the rest of its touch.
        if (!isLive(entry)) {
            continue;
        }
        Node* node = entry->node;
        node->retain();
        const TouchListener& listener = entry->touch;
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
    if (event.phase == TouchPhase::Ended || event.phase == TouchPhase::Cancelled) {
        // Erased by id, not by iterator, since a callback may already have dropped these records.
        claims_.erase(event.touchId);
        touches_.erase(event.touchId);
    }
}

void EventDispatcher::dispatchKey(const InputEvent& event)
{
    // Keys have no claims: each live key listener gets the event, whether its node is shown or
    // not.
    scratch_.clear();
    for (const std::uint32_t slot : attachOrder_) {
        if (!slots_[slot]->isTouch) {
            scratch_.push_back(slots_[slot].get());
        }
    }
    for (Entry* entry : scratch_) {
        if (entry->removed || !entry->node->isRunning()) {
            continue;
        }
        Node* node = entry->node;
        node->retain();
        if (event.type == InputEvent::Type::KeyPressed && entry->key.onKeyPressed) {
            entry->key.onKeyPressed(event.keyCode);
        } else if (event.type == InputEvent::Type::KeyReleased && entry->key.onKeyReleased) {
            entry->key.onKeyReleased(event.keyCode);
        }
        node->release();
    }
}

} // namespace engine
