#pragma once

#include <nlohmann/json.hpp>

namespace engine {

class Node;

/// The scene tree as JSON, for QA scripts and tests: per node its kind, game class, name,
/// image, tag, z, own and effective visibility, opacity, position in the parent, bounding
/// box in scene points, scale, rotation, running actions and children in drawing order.
nlohmann::ordered_json dumpTree(const Node& root);

/// The first node in a dump (depth first) whose name is `name`; null when there is none.
const nlohmann::ordered_json* findByName(const nlohmann::ordered_json& tree, const std::string& name);

} // namespace engine
