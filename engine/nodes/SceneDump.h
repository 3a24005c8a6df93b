#pragma once

#include <nlohmann/json.hpp>

namespace engine {

class Node;

/// The scene tree as JSON, for QA scripts and tests: per node its kind, game class, name,
/// image, tag, z, own and effective visibility, opacity, position in the parent, bounding
/// box in scene points, scale, rotation, running actions and children in drawing order.
nlohmann::ordered_json dumpTree(const Node& root);

/// The node in a dump whose name is `name`: the first one on screen (depth first), else the
/// first one at all; null when there is none. (A screen may keep hidden nodes that share a
/// name with one it shows.)
const nlohmann::ordered_json* findByName(const nlohmann::ordered_json& tree, const std::string& name);

/// The first node in a dump (depth first) that is on screen and named `name`; null when none is.
const nlohmann::ordered_json* findShownByName(const nlohmann::ordered_json& tree, const std::string& name);

} // namespace engine
