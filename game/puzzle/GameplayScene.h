#pragma once

#include "engine/nodes/Scene.h"

/// Placeholder screen until its own build lands: an empty layer of the right class.
class GameplayScene : public engine::Layer {
public:
    static GameplayScene* create();
    static engine::Scene* createScene();
    const char* className() const override { return "GameplayScene"; }
};
