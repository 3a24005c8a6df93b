#pragma once

#include "engine/base/Ref.h"
#include "engine/core/Scene.h"

/// Builds a screen layer for a director: allocated without throwing, built by its `init()`,
/// autoreleased; null when the build fails.
template <typename ScreenLayer>
ScreenLayer* createScreen(engine::Director& director)
{
    return engine::make<ScreenLayer>(director);
}

/// Wraps a new screen layer in a new scene of its own, as its only child.
template <typename ScreenLayer>
engine::Scene* createScreenScene(engine::Director& director)
{
    engine::Scene* scene = engine::Scene::create(director);
    if (scene == nullptr) {
        return nullptr;
    }
    if (ScreenLayer* layer = ScreenLayer::create(director)) {
        scene->addChild(layer);
    }
    return scene;
}
