/*
 * Walks a scene tree and turns it into draw items, passing world transform, opacity and clip down
 * on a stack of levels. drawTree seeds the stack with a neutral level, enter pushes one for each
 * node that is shown, self draws with the top one and leave pops it. The list is cleared once per
 * build, so a slide's two trees land in the same list.
 */
#include "engine/core/DrawListBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/DrawOrder.h"
#include "engine/core/Scene.h"
#include "engine/core/Transition.h"
#include "engine/render/DrawList.h"

namespace engine {

namespace {

void addFill(DrawList& list, Size size, Color3 color, double alpha)
{
    DrawItem& fill = list.append();
    fill.kind = DrawItem::Kind::Fill;
    fill.size = size;
    fill.color = color;
    fill.opacity = static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
}

} // namespace

bool DrawListBuilder::enter(const Node& node)
{
    if (!node.isVisible() || node.isOutsideScrollWindow()) {
        return false;
    }
    const Level& parent = levels_.back();
    Level level;
    level.world = parent.world.then(node.nodeToParent());
    // Integer arithmetic, rounded down: 128 under a parent of 128 gives 128 * 128 / 255 = 64.
    level.opacity = parent.opacity * node.opacity() / 255;
    // The node's own drawing takes its parent's clip; its children take its own as well.
    level.clipsOwn = parent.clipsChildren;
    level.ownClip = parent.childClip;
    level.clipsChildren = parent.clipsChildren;
    level.childClip = parent.childClip;
    Rect own;
    if (node.clipsChildrenTo(own)) {
        // Nested windows only narrow the clip: inside another window, children get the overlap of
        // both.
        level.childClip = parent.clipsChildren ? parent.childClip.intersection(own) : own;
        level.clipsChildren = true;
    }
    // May move the stack's storage, so the parent reference must not be used after this.
    levels_.push_back(level);
    return true;
}

void DrawListBuilder::self(const Node& node)
{
    const Level& level = levels_.back();
    const std::size_t first = list_->items().size();
    node.draw(*list_, level.world, static_cast<std::uint8_t>(level.opacity));
    if (level.clipsOwn) {
        // Only the items this node has just appended; those before first belong to nodes drawn
        // earlier.
        for (std::size_t i = first; i < list_->items().size(); ++i) {
            list_->clipItem(i, level.ownClip);
        }
    }
}

void DrawListBuilder::leave(const Node&)
{
    levels_.pop_back();
}

void DrawListBuilder::drawTree(const Node& root)
{
    levels_.clear();
    levels_.push_back(Level{});
    walkInDrawOrder(root, *this);
    if (list_->namesHiddenPictures()) {
        nameHiddenPictures(root, false);
    }
}

void DrawListBuilder::nameHiddenPictures(const Node& node, bool hidden)
{
    // Hiding passes down, so a visible child of a hidden node counts as hidden too.
    hidden = hidden || !node.isVisible() || node.isOutsideScrollWindow();
    if (hidden && node.picture() != nullptr) {
        list_->addHiddenPicture(node.picture());
    }
    for (const Node* child : node.children()) {
        nameHiddenPictures(*child, hidden);
    }
}

void DrawListBuilder::build(const Scene* scene, DrawList& list)
{
    list.clear();
    list_ = &list;
    if (scene != nullptr) {
        drawTree(*scene);
    }
}

void DrawListBuilder::build(const TransitionScene& transition, Size visibleSize, DrawList& list)
{
    list.clear();
    list_ = &list;
    const double p = transition.progress();
    if (transition.style() == TransitionScene::Style::Fade) {
        // First half: the colour covers the old scene; second half: it uncovers the new one.
        const Scene* shown = p < 0.5 ? transition.outgoing() : transition.incoming();
        if (shown != nullptr) {
            drawTree(*shown);
        }
        // At p 0.25 the colour is half opaque, at 0.5 fully, at 0.75 half again; the scenes swap
        // where it covers everything.
        addFill(list, visibleSize, transition.fadeColor(), p < 0.5 ? p * 2 : (1 - p) * 2);
        return;
    }
    if (transition.outgoing() != nullptr) {
        drawTree(*transition.outgoing());
    }
    drawTree(*transition.incoming());
}

} // namespace engine
