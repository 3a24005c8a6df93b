#include "engine/nodes/SceneDump.h"

#include <cmath>

#include "engine/nodes/Node.h"
#include "engine/nodes/Transition.h"

namespace engine {

namespace {

double rounded(float value)
{
    const double r = std::round(static_cast<double>(value) * 100.0) / 100.0;
    return r == 0 ? 0.0 : r; // no -0 in dumps
}

nlohmann::json dumpNode(const Node& node, bool ancestorsShown)
{
    nlohmann::json entry;
    entry["kind"] = node.kind();
    if (node.className() != nullptr) {
        entry["class"] = node.className();
    }
    entry["name"] = node.name();
    node.describe(entry);
    entry["tag"] = node.tag();
    entry["z"] = node.localZOrder();
    entry["visible"] = node.isVisible();
    const bool shown = ancestorsShown && node.isVisible();
    entry["shown"] = shown;
    entry["opacity"] = node.opacity();
    entry["pos"] = {rounded(node.position().x), rounded(node.position().y)};
    const Rect box = node.worldBoundingBox();
    entry["box"] = {rounded(box.origin.x), rounded(box.origin.y), rounded(box.size.width), rounded(box.size.height)};
    entry["scale"] = {rounded(node.scaleX()), rounded(node.scaleY())};
    entry["rotation"] = rounded(node.rotation());
    entry["actions"] = node.runningActionCount();
    nlohmann::json children = nlohmann::json::array();
    if (const auto* transition = dynamic_cast<const TransitionScene*>(&node)) {
        for (const Node* scene : {static_cast<const Node*>(transition->outgoing()), static_cast<const Node*>(transition->incoming())}) {
            if (scene != nullptr) {
                children.push_back(dumpNode(*scene, shown));
            }
        }
    }
    for (const Node* child : node.childrenInDrawOrder()) {
        children.push_back(dumpNode(*child, shown));
    }
    entry["children"] = std::move(children);
    return entry;
}

} // namespace

nlohmann::json dumpTree(const Node& root)
{
    return dumpNode(root, true);
}

const nlohmann::json* findByName(const nlohmann::json& tree, const std::string& name)
{
    if (tree.value("name", "") == name) {
        return &tree;
    }
    if (auto it = tree.find("children"); it != tree.end()) {
        for (const auto& child : *it) {
            if (const nlohmann::json* found = findByName(child, name)) {
                return found;
            }
        }
    }
    return nullptr;
}

} // namespace engine
