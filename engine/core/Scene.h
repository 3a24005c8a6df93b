#pragma once

#include "engine/core/Node.h"

namespace engine {

/// The root of what is on screen: covers the visible area, positioned by its corner.
class Scene : public Node {
public:
    using Node::Node;
    /// A new, empty scene the size of the visible area (autoreleased).
    static Scene* create(Director& director);
    bool init() override;
    const char* kind() const override { return "Scene"; }
    /// The scene whose content this one shows: itself (a transition: its new scene).
    virtual const Scene* contentScene() const { return this; }
};

/// A full-screen container the game's screens derive from; it can carry touch and key
/// listeners. Positioned by its corner, sized to the visible area.
class Layer : public Node {
public:
    using Node::Node;
    static Layer* create(Director& director);
    bool init() override;
    const char* kind() const override { return "Layer"; }
};

} // namespace engine
