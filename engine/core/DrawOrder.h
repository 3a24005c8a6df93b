#pragma once

#include <tuple>

#include "engine/core/Node.h"

namespace engine {

/// Walks a tree back to front, in the order the screen is drawn: for each node, its children
/// with z < 0, then the node itself, then the rest of its children. Drawing, touch routing
/// (which runs it front to back by reversing what it sees) and the scene dump all use it, so
/// what is hit is what is seen on top. The visitor has
///     bool enter(const Node&)   false skips the node and its whole subtree
///     void self(const Node&)    the node's own turn, between its two groups of children
///     void leave(const Node&)   after its subtree
/// A visitor that skips every node outside a scroll window (drawing does) says so with
///     static constexpr bool kSkipsOutsideWindows = true;
/// and is then shown only the run of children a scrolling container names as maybe inside.
template <typename Visitor>
void walkInDrawOrder(const Node& node, Visitor& visitor)
{
    if (!visitor.enter(node)) {
        return;
    }
    const auto& ordered = node.childrenInDrawOrder();
    std::size_t i = 0;
    std::size_t end = ordered.size();
    if constexpr (requires { requires Visitor::kSkipsOutsideWindows; }) {
        std::tie(i, end) = node.childrenInWindow();
    }
    for (; i < end && ordered[i]->localZOrder() < 0; ++i) {
        walkInDrawOrder(*ordered[i], visitor);
    }
    visitor.self(node);
    for (; i < end; ++i) {
        walkInDrawOrder(*ordered[i], visitor);
    }
    visitor.leave(node);
}

} // namespace engine
