/*
 * Turns a widget's plain callbacks into dispatcher listeners: an attach call fills a listener,
 * hands it with the node to the dispatcher of that node's director, and returns the handle that
 * detaching needs later.
 */
#include "engine/events/NodeListeners.h"

#include "engine/core/Director.h"
#include "engine/core/Node.h"

namespace engine {

ListenerHandle attachTouchListener(Node& node, bool swallowTouches, TouchHandlers handlers)
{
    TouchListener listener;
    listener.swallowTouches = swallowTouches;
    listener.onBegan = std::move(handlers.began);
    listener.onMoved = std::move(handlers.moved);
    listener.onEnded = std::move(handlers.ended);
    listener.onCancelled = std::move(handlers.cancelled);
    return node.director().eventDispatcher().addTouchListener(std::move(listener), &node);
}

ListenerHandle attachKeyListener(Node& node, std::function<void(int keyCode)> onKeyPressed)
{
    KeyboardListener listener;
    listener.onKeyPressed = std::move(onKeyPressed);
    return node.director().eventDispatcher().addKeyboardListener(std::move(listener), &node);
}

void detachListener(Node& node, ListenerHandle& handle)
{
    if (handle.isSet()) {
        // Removal has to come before the reset, since the dispatcher finds the listener by this
        // handle.
        node.director().eventDispatcher().removeListener(handle);
        handle = {};
    }
}

} // namespace engine
