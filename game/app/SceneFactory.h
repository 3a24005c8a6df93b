#pragma once

#include "engine/base/Ref.h"
#include "engine/core/Scene.h"

/// Builds a screen layer: allocated without throwing, built by its `init()`, autoreleased;
/// null when the build fails.
template <typename ScreenLayer>
ScreenLayer* createScreen()
{
    return engine::make<ScreenLayer>();
}

/// Wraps a new screen layer in a new scene of its own, as its only child.
template <typename ScreenLayer>
engine::Scene* createScreenScene()
{
    engine::Scene* scene = engine::Scene::create();
    if (scene == nullptr) {
        return nullptr;
    }
    if (ScreenLayer* layer = ScreenLayer::create()) {
        scene->addChild(layer);
    }
    return scene;
}
