#pragma once

#include "engine/nodes/Scene.h"

/// Placeholder screen until its own build lands: an empty layer of the right class.
class MoreAppsScene : public engine::Layer {
public:
    static MoreAppsScene* create();
    static engine::Scene* createScene();
    const char* className() const override { return "MoreAppsScene"; }
};
