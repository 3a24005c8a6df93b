// The director's draw-list walk: back to front, z < 0 children before their parent.
#include <algorithm>
#include <cmath>

#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Transition.h"
#include "engine/render/DrawList.h"

namespace engine {

namespace {

void drawTree(const Node& node, const Affine& parentWorld, int parentOpacity, DrawList& list)
{
    if (!node.isVisible()) {
        return;
    }
    const Affine world = parentWorld.then(node.nodeToParent());
    const int opacity = parentOpacity * node.opacity() / 255;
    const auto ordered = node.childrenInDrawOrder();
    auto it = ordered.begin();
    for (; it != ordered.end() && (*it)->localZOrder() < 0; ++it) {
        drawTree(**it, world, opacity, list);
    }
    node.draw(list, world, static_cast<std::uint8_t>(opacity));
    for (; it != ordered.end(); ++it) {
        drawTree(**it, world, opacity, list);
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

void Director::buildDrawList(DrawList& list) const
{
    list.clear();
    const Affine identity;
    const auto* transition = dynamic_cast<const TransitionScene*>(running_);
    if (transition == nullptr) {
        if (running_ != nullptr) {
            drawTree(*running_, identity, 255, list);
        }
        return;
    }
    const double p = transition->progress();
    if (transition->style() == TransitionScene::Style::Fade) {
        // First half: the colour covers the old scene; second half: it uncovers the new one.
        const Scene* shown = p < 0.5 ? transition->outgoing() : transition->incoming();
        if (shown != nullptr) {
            drawTree(*shown, identity, 255, list);
        }
        addFill(list, visibleSize(), transition->fadeColor(), p < 0.5 ? p * 2 : (1 - p) * 2);
        return;
    }
    if (transition->outgoing() != nullptr) {
        drawTree(*transition->outgoing(), identity, 255, list);
    }
    drawTree(*transition->incoming(), identity, 255, list);
}

} // namespace engine
