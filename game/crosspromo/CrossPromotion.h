#pragma once

#include "engine/nodes/Scene.h"

/// Placeholder popup until its own build lands: an empty layer of the right class.
class CrossPromotion : public engine::Layer {
public:
    static CrossPromotion* create();
    static engine::Scene* createScene();
    const char* className() const override { return "CrossPromotion"; }
};
