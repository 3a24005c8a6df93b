// The director's draw-list walk: back to front, z < 0 children before their parent.
#include <algorithm>
#include <cmath>

#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Transition.h"
#include "engine/render/DrawList.h"

namespace engine {

namespace {

// Rectangles that don't meet give an empty rectangle, not a negative size. With x spans 0..10 and
// 20..30, x0 is 20 and x1 is 10, so the width is max(0, -10) = 0.
Rect intersection(const Rect& a, const Rect& b)
{
    const float x0 = std::max(a.minX(), b.minX()), y0 = std::max(a.minY(), b.minY());
    const float x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
    return {{x0, y0}, {std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)}};
}

struct Clip {
    bool active = false;
    Rect rect;
};

void drawTree(const Node& node, const Affine& parentWorld, int parentOpacity, const Clip& clip, DrawList& list)
{
    // Returning here drops the whole subtree, since children are reached only through their
    // parent.
    if (!node.isVisible()) {
        return;
    }
    const Affine world = parentWorld.then(node.nodeToParent());
    // Opacity multiplies down the tree in integers, rounding down: a node at 128 under a parent at
    // 128 gets 16384 / 255 = 64.
    const int opacity = parentOpacity * node.opacity() / 255;
    Clip childClip = clip;
    Rect own;
    if (node.clipsChildrenTo(own)) {
        childClip = {true, clip.active ? intersection(clip.rect, own) : own};
    }
    const auto ordered = node.childrenInDrawOrder();
    auto it = ordered.begin();
    // The iterator is shared with the loop below, which resumes at the first child whose z is not
    // negative. Both rely on the children being sorted by z.
    for (; it != ordered.end() && (*it)->localZOrder() < 0; ++it) {
        drawTree(**it, world, opacity, childClip, list);
    }
    // These two sizes bracket the items that draw() appends, so the clip at the end touches only
    // them; the children's items were clipped in their own calls.
    const std::size_t self = list.items().size();
    node.draw(list, world, static_cast<std::uint8_t>(opacity));
    const std::size_t afterSelf = list.items().size();
    for (; it != ordered.end(); ++it) {
        drawTree(**it, world, opacity, childClip, list);
    }
    // The node's own drawing takes its parent's clip; its children take its own as well.
    if (clip.active) {
        for (std::size_t i = self; i < afterSelf; ++i) {
            list.clipItem(i, clip.rect);
        }
    }
}

void addFill(DrawList& list, Size size, Color3 color, double alpha)
{
    DrawItem fill;
    fill.kind = DrawItem::Kind::Fill;
    fill.size = size;
    fill.color = color;
    fill.opacity = static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
    list.add(std::move(fill));
}

} // namespace

void DrawList::clipItem(std::size_t index, const Rect& clip)
{
    DrawItem& item = items_.at(index);
    // A first clip is taken as it is, while a later one can only narrow it. An index past the end
    // makes at() throw.
    item.clip = item.clipped ? intersection(item.clip, clip) : clip;
    item.clipped = true;
}

void Director::buildDrawList(DrawList& list) const
{
    list.clear();
    const Affine identity;
    const TransitionScene* transition = transition_;
    if (transition == nullptr) {
        if (running_ != nullptr) {
            drawTree(*running_, identity, 255, {}, list);
        }
        return;
    }
    const double p = transition->progress();
    if (transition->style() == TransitionScene::Style::Fade) {
        // First half: the colour covers the old scene; second half: it uncovers the new one.
        const Scene* shown = p < 0.5 ? transition->outgoing() : transition->incoming();
        if (shown != nullptr) {
            drawTree(*shown, identity, 255, {}, list);
        }
        // The colour's alpha peaks at p = 0.5, where the scenes swap, so the swap is hidden. At p
        // = 0.25 or 0.75 alpha is 0.5, which rounds to opacity 128.
        addFill(list, visibleSize(), transition->fadeColor(), p < 0.5 ? p * 2 : (1 - p) * 2);
        return;
    }
    if (transition->outgoing() != nullptr) {
        drawTree(*transition->outgoing(), identity, 255, {}, list);
    }
    // Drawn second, so the incoming scene lies over the outgoing one.
    drawTree(*transition->incoming(), identity, 255, {}, list);
}

} // namespace engine
