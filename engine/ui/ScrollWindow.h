#pragma once

#include "engine/base/Geometry.h"

namespace engine {

class Node;

/// Marks each child of a scrolled container as inside or outside a window (world
/// coordinates): a child whose subtree does not reach into the window is neither stepped nor
/// drawn (Node::setOutsideScrollWindow). Scrolling widgets call it whenever their offset or
/// their content changes.
void markChildrenAgainstWindow(Node& container, const Rect& window);

} // namespace engine
