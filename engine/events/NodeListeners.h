#pragma once

#include <functional>

#include "engine/core/EventDispatcher.h"

namespace engine {

/// The four touch callbacks of a widget that tracks its own touches.
struct TouchHandlers {
    std::function<bool(const Touch&)> began{};
    std::function<void(const Touch&)> moved{};
    std::function<void(const Touch&)> ended{};
    std::function<void(const Touch&)> cancelled{};
};

/// Attaches a touch listener with these callbacks to a node, in the node's own engine
/// (scene-graph priority).
ListenerHandle attachTouchListener(Node& node, bool swallowTouches, TouchHandlers handlers);
/// Attaches a key-press listener to a node (it hears every key pressed while the node is in
/// the running scene).
ListenerHandle attachKeyListener(Node& node, std::function<void(int keyCode)> onKeyPressed);
/// Detaches a listener of this node and clears the handle; a cleared handle does nothing.
void detachListener(Node& node, ListenerHandle& handle);

} // namespace engine
