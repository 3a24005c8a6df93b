/*
 * Flags a container's direct children after searching each one's subtree, depth first, for a box
 * that overlaps the window.
 */
#include "engine/ui/ScrollWindow.h"

#include "engine/core/Node.h"

namespace engine {

namespace {
bool reachesInto(const Node& node, const Rect& window)
{
    if (node.worldBoundingBox().overlaps(window)) {
        return true;
    }
    // A child may stick out of its parent's box, so a miss above settles nothing.
    for (const Node* child : node.children()) {
        if (reachesInto(*child, window)) {
            return true;
        }
    }
    return false;
}
} // namespace

void markChildrenAgainstWindow(Node& container, const Rect& window)
{
    for (Node* child : container.children()) {
        child->setOutsideScrollWindow(!reachesInto(*child, window));
    }
}

} // namespace engine
