#pragma once

#include "engine/nodes/Scene.h"

/// Placeholder screen until its own build lands: an empty layer of the right class.
class FocusAreasScene : public engine::Layer {
public:
    static FocusAreasScene* create();
    static engine::Scene* createScene();
    const char* className() const override { return "FocusAreasScene"; }
};
