/*
 * Builds scenes and layers that cover the visible area: init() reads the director's visible size
 * once and sets it before Node::init() runs, so the base initialisation starts with the size in
 * place.
 */
#include "engine/core/Scene.h"

#include "engine/core/Director.h"

namespace engine {

namespace {
void coverVisibleArea(Node& node)
{
    node.setIgnoreAnchorForPosition(true);
    node.setAnchorPoint({0.5f, 0.5f});
    node.setContentSize(node.director().visibleSize());
}
} // namespace

Scene* Scene::create(Director& director)
{
    return make<Scene>(director);
}

bool Scene::init()
{
    coverVisibleArea(*this);
    return Node::init();
}

Layer* Layer::create(Director& director)
{
    return make<Layer>(director);
}

bool Layer::init()
{
    coverVisibleArea(*this);
    return Node::init();
}

} // namespace engine
