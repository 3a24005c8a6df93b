/*
 * Turns a node tree into nested JSON and searches such JSON by name. Whether a node is shown is
 * worked out on the way down and stored in its entry, so the searches need only the dump and not
 * the nodes. They return pointers into the tree passed in, which must outlive them and stay
 * unchanged.
 */
#include "engine/nodes/SceneDump.h"

#include <cmath>

#include "engine/core/Node.h"

namespace engine {

namespace {

// Two decimals are plenty for QA; whole numbers print without a fraction, and never as -0.
nlohmann::ordered_json rounded(float value)
{
    const double r = std::round(static_cast<double>(value) * 100.0) / 100.0;
    // -0.001 rounds to -0 and leaves as the integer 0, while 12.346 stays the fraction 12.35. The
    // bound keeps huge and infinite values out of the integer cast.
    if (r == std::floor(r) && std::fabs(r) < 1e9) {
        return static_cast<long long>(r);
    }
    return r;
}

nlohmann::ordered_json dumpNode(const Node& node, bool ancestorsShown)
{
    nlohmann::ordered_json entry;
    entry["kind"] = node.kind();
    if (node.className() != nullptr) {
        entry["class"] = node.className();
    }
    entry["name"] = node.name();
    // Keys keep their order of insertion, so what the node type adds appears between the name and
    // the tag.
    node.describe(entry);
    entry["tag"] = node.tag();
    entry["z"] = node.localZOrder();
    entry["visible"] = node.isVisible();
    // A visible node under a hidden parent has `visible` true but `shown` false, and passes that
    // false on to its own children.
    const bool shown = ancestorsShown && node.isVisible();
    entry["shown"] = shown;
    entry["opacity"] = node.opacity();
    entry["pos"] = {rounded(node.position().x), rounded(node.position().y)};
    const Rect box = node.worldBoundingBox();
    entry["box"] = {rounded(box.origin.x), rounded(box.origin.y), rounded(box.size.width), rounded(box.size.height)};
    entry["scale"] = {rounded(node.scaleX()), rounded(node.scaleY())};
    entry["rotation"] = rounded(node.rotation());
    entry["actions"] = node.runningActionCount();
    nlohmann::ordered_json children = nlohmann::ordered_json::array();
    // Scenes the node shows are listed before its own children and inherit its shown state in the
    // same way.
    for (const Node* scene : node.scenesShown()) {
        if (scene != nullptr) {
            children.push_back(dumpNode(*scene, shown));
        }
    }
    for (const Node* child : node.childrenInDrawOrder()) {
        children.push_back(dumpNode(*child, shown));
    }
    entry["children"] = std::move(children);
    return entry;
}

} // namespace

nlohmann::ordered_json dumpTree(const Node& root)
{
    // Nothing above the root is looked at: it counts as shown whenever it is visible itself.
    return dumpNode(root, true);
}

namespace {
const nlohmann::ordered_json* findFirst(const nlohmann::ordered_json& tree, const std::string& name, bool mustBeShown)
{
    // A node is tested before its children, so the outermost match on a branch wins.
    if (tree.value("name", "") == name && (!mustBeShown || tree.value("shown", false))) {
        return &tree;
    }
    if (auto it = tree.find("children"); it != tree.end()) {
        for (const auto& child : *it) {
            if (const nlohmann::ordered_json* found = findFirst(child, name, mustBeShown)) {
                return found;
            }
        }
    }
    return nullptr;
}
} // namespace

const nlohmann::ordered_json* findShownByName(const nlohmann::ordered_json& tree, const std::string& name)
{
    return findFirst(tree, name, true);
}

const nlohmann::ordered_json* findByName(const nlohmann::ordered_json& tree, const std::string& name)
{
    // The second search runs only when no shown node matched, so a hidden node never wins over a
    // shown one.
    if (const nlohmann::ordered_json* shown = findFirst(tree, name, true)) {
        return shown;
    }
    return findFirst(tree, name, false);
}

} // namespace engine
