#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/core/ListenerHandle.h"

namespace engine {

class Node;

/// One finger on the screen, in design points of the scene.
struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 startLocation;
    Vec2 previousLocation;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

/// A listener for single touches. `onBegan` claims a touch by returning true; a claimed touch
/// delivers its moves, its end and its cancellation to the listener. A swallowing claim hides
/// the touch from every listener behind.
struct TouchListener {
    std::function<bool(const Touch&)> onBegan;
    std::function<void(const Touch&)> onMoved;
    std::function<void(const Touch&)> onEnded;
    std::function<void(const Touch&)> onCancelled;
    bool swallowTouches = false;
    bool enabled = true;
};

/// A listener for keys; codes are the engine's (see KeyCodes.h).
struct KeyboardListener {
    std::function<void(int)> onKeyPressed;
    std::function<void(int)> onKeyReleased;
};

/// Input waiting for the next frame, in design points.
struct InputEvent {
    enum class Type { Touch, KeyPressed, KeyReleased } type = Type::Touch;
    TouchPhase phase = TouchPhase::Began;
    int touchId = 0;
    Vec2 location;
    int keyCode = 0;
};

/// The engine's listener registry and input queue. Listeners are attached to nodes
/// ("scene-graph priority") and tried front to back, in the reverse of the drawing order;
/// listeners of invisible nodes, or nodes with an invisible ancestor, never claim. The
/// dispatcher owns the listeners and hands out handles with a generation: a handle whose
/// listener has gone (removed, or its node cleaned up) does nothing.
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    /// Attaches a touch listener to a node.
    ListenerHandle addTouchListener(TouchListener listener, Node* node);
    /// Attaches a keyboard listener to a node.
    ListenerHandle addKeyboardListener(KeyboardListener listener, Node* node);
    /// Detaches one listener; safe from inside its own callback. A stale handle is misuse.
    void removeListener(ListenerHandle handle);
    /// Detaches every listener of a node.
    void removeListenersFor(const Node* node);
    /// The touch listener behind a handle, to change its flags; null when the handle is stale.
    TouchListener* touchListener(ListenerHandle handle);
    /// Whether a handle still names a listener.
    bool isAttached(ListenerHandle handle) const;
    /// How many listeners a node has (for tests and dumps).
    std::size_t listenerCount(const Node* node) const;

    /// Queues input for the next frame (dropped while input is not accepted).
    void queue(const InputEvent& event);
    /// Turns input on and off: the app in the background receives none, so turning it off
    /// drops what is queued and ends the touches that are down.
    void setAcceptingInput(bool accepting);
    /// Delivers the queued input to the scene (the frame's input phase). With `inputEnabled`
    /// false (a scene transition runs) the input is dropped, and so are the claims of touches
    /// that are down.
    void dispatch(Node* scene, bool inputEnabled);
    /// The scene is about to change: the rest of this frame's input waits for the next frame
    /// instead of reaching the scene that is going.
    void holdRemainingInput();
    /// The scene has changed: input reaches the running scene again.
    void releaseHeldInput();
    /// Ends every touch that is down: claimed listeners get their cancellation, then the
    /// claims go (a scene goes away, or a transition turns input off).
    void cancelClaims();

private:
    struct Entry;

    Entry* entryFor(ListenerHandle handle) const;
    ListenerHandle addEntry(Node* node, TouchListener touch, KeyboardListener key, bool isTouch);
    void dispatchTouch(Node* scene, const InputEvent& event);
    void beginTouch(Node* scene, const InputEvent& event);
    void deliverToClaimants(const InputEvent& event);
    /// Ends one touch: its claimants get their cancellation and the claim goes.
    void cancelTouch(int touchId);
    void dispatchKey(const InputEvent& event);
    void collectTouchListenersFrontToBack(Node* scene);
    bool isLive(const Entry* entry) const;
    void purgeRemoved();

    std::vector<std::unique_ptr<Entry>> slots_;
    std::vector<std::uint32_t> freeSlots_;
    /// Slot numbers of the attached listeners in the order they were attached.
    std::vector<std::uint32_t> attachOrder_;
    std::map<int, std::vector<ListenerHandle>> claims_;
    std::map<int, Touch> touches_;
    std::vector<InputEvent> queued_;
    std::vector<InputEvent> delivering_;
    std::vector<Entry*> scratch_;
    bool holdRest_ = false;
    bool acceptingInput_ = true;
    int dispatchDepth_ = 0;
    bool removedPending_ = false;
};

} // namespace engine
