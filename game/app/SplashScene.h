#pragma once

#include "engine/core/Scene.h"
#include "engine/nodes/Sprite.h"

/// The first screen: one picture for a second, then a fade into the main menu. It cannot be
/// skipped and takes no keys.
class SplashScene : public engine::Layer {
public:
    using engine::Layer::Layer;
    static SplashScene* create(engine::Director& director);
    static engine::Scene* createScene(engine::Director& director);

    bool init() override;
    const char* className() const override { return "SplashScene"; }

    /// Hands over to the main menu (a 0.5 s fade through black).
    void fn_start(float delta);

private:
    engine::Sprite* splashSprite = nullptr;
};
