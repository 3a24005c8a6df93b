#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Geometry.h"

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

/// A listener for keys; codes are the engine's (6 is the back key).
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

/// Delivers queued input to the listeners of nodes in the running scene. Listeners are
/// attached to nodes ("scene-graph priority") and tried front to back, in the reverse of
/// the drawing order; listeners of invisible nodes, or nodes with an invisible ancestor,
/// never claim. The dispatcher owns the listeners; they go when their node is cleaned up.
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();

    /// Attaches a touch listener to a node; returns the listener, owned by the dispatcher.
    TouchListener* addTouchListener(std::unique_ptr<TouchListener> listener, Node* node);
    /// Attaches a keyboard listener to a node; returns the listener, owned by the dispatcher.
    KeyboardListener* addKeyboardListener(std::unique_ptr<KeyboardListener> listener, Node* node);
    /// Detaches one listener (touch or keyboard); safe from inside its own callback.
    void removeListener(const void* listener);
    /// Detaches every listener of a node.
    void removeListenersFor(const Node* node);
    /// How many listeners a node has (for tests and dumps).
    std::size_t listenerCount(const Node* node) const;

    /// Queues input for the next frame.
    void queue(const InputEvent& event);
    /// Delivers the queued input to the scene (the frame's input phase). With `inputEnabled`
    /// false (a scene transition runs) the input is dropped, and so are the claims of touches
    /// that are down.
    void dispatch(Node* scene, bool inputEnabled);
    /// Ends every touch that is down: claimed listeners get their cancellation, then the
    /// claims go (a scene goes away, or a transition turns input off).
    void cancelClaims();

private:
    struct TouchEntry {
        std::unique_ptr<TouchListener> listener;
        Node* node;
        bool removed = false;
    };
    struct KeyEntry {
        std::unique_ptr<KeyboardListener> listener;
        Node* node;
        bool removed = false;
    };

    void dispatchTouch(Node* scene, const InputEvent& event);
    /// Ends one touch: its claimants get their cancellation and the claim goes.
    void cancelTouch(int touchId);
    void dispatchKey(Node* scene, const InputEvent& event);
    std::vector<TouchEntry*> touchListenersFrontToBack(Node* scene);
    bool isLive(const TouchEntry* entry) const;
    void purgeRemoved();

    std::vector<std::unique_ptr<TouchEntry>> touchEntries_;
    std::vector<std::unique_ptr<KeyEntry>> keyEntries_;
    std::map<int, std::vector<TouchEntry*>> claims_;
    std::map<int, Touch> touches_;
    std::vector<InputEvent> queued_;
    int dispatchDepth_ = 0;
};

} // namespace engine

namespace engine {

/// The four touch callbacks of a widget that tracks its own touches.
struct TouchHandlers {
    std::function<bool(const Touch&)> began{};
    std::function<void(const Touch&)> moved{};
    std::function<void(const Touch&)> ended{};
    std::function<void(const Touch&)> cancelled{};
};

/// Attaches a listener with these callbacks to a node of the running engine (scene-graph
/// priority); returns it, or null outside a running engine.
TouchListener* attachTouchListener(Node& node, bool swallowTouches, TouchHandlers handlers);
/// Attaches a key-press listener to a node of the running engine (it hears every key pressed
/// while the node is in the running scene); returns it, or null outside a running engine.
KeyboardListener* attachKeyListener(Node& node, std::function<void(int keyCode)> onKeyPressed);
/// Detaches a listener attached with attachTouchListener and clears the pointer.
void detachTouchListener(TouchListener*& listener);

} // namespace engine
