#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class DrawList;
class Node;
class Scene;
class TransitionScene;

/// Fills a draw list with what is on screen, back to front, through the one draw-order walk
/// (DrawOrder.h): invisible subtrees and children outside a scroll window are skipped, and
/// opacity and scroll-window clips pass down the tree. It keeps its walking stack between
/// frames, so a steady frame allocates nothing.
class DrawListBuilder {
public:
    /// Nodes outside a scroll window are not drawn: the walk need not see them.
    static constexpr bool kSkipsOutsideWindows = true;

    /// The running scene (without a transition).
    void build(const Scene* scene, DrawList& list);
    /// A transition in flight: a fade shows one of its scenes under the colour, a slide both.
    void build(const TransitionScene& transition, Size visibleSize, DrawList& list);

    /// What the walk knows about each node on its way down.
    struct Level {
        Affine world;
        int opacity = 255;
        bool clipsOwn = false; // the node's own drawing is clipped (by an ancestor's window)
        Rect ownClip;
        bool clipsChildren = false;
        Rect childClip;
    };

    bool enter(const Node& node);
    void self(const Node& node);
    void leave(const Node& node);

private:
    void drawTree(const Node& root);
    /// Names the pictures of the nodes below `node` that are not shown.
    void nameHiddenPictures(const Node& node, bool hidden);

    DrawList* list_ = nullptr;
    std::vector<Level> levels_;
};

} // namespace engine
