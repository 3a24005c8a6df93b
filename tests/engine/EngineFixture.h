#pragma once

// A headless engine with a running, empty scene at a 1080x640 design size, for tests of the
// engine's own pieces. Input goes through the same pixel path a window uses.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "engine/backends/headless/HeadlessRuntime.h"
#include "engine/core/Scene.h"

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::HeadlessOptions options;
        options.frame = {1280, 720};
        options.assets = TUMBLECOVE_TEST_ASSETS;
        options.trace = &trace;
        runtime = std::make_unique<engine::HeadlessRuntime>(options);
        director().createView("test")->setDesignResolution(1080, 640, engine::ResolutionPolicy::ExactFit);
        scene = engine::Scene::create(director());
        scene->retain(); // kept for the test, even after another scene replaces it
        director().runWithScene(scene);
    }
    void TearDown() override
    {
        scene->release();
        runtime.reset();
    }

    engine::Director& director() { return runtime->director(); }
    void frame() { runtime->step(); }
    void advance(double seconds) { runtime->advance(seconds); }
    void touch(engine::TouchPhase phase, engine::Vec2 p, int id = 0)
    {
        runtime->touch(phase, id, p);
        frame();
    }
    void tap(engine::Vec2 p)
    {
        touch(engine::TouchPhase::Began, p);
        touch(engine::TouchPhase::Ended, p);
    }
    /// A plain node with a content size, anchored at its centre, added to the scene.
    engine::Node* box(engine::Vec2 centre, engine::Size size, int z = 0)
    {
        engine::Node* node = engine::Node::create(director());
        node->setContentSize(size);
        node->setAnchorPoint({0.5f, 0.5f});
        node->setPosition(centre);
        scene->addChild(node, z);
        return node;
    }

    std::ostringstream trace;
    std::unique_ptr<engine::HeadlessRuntime> runtime;
    engine::Scene* scene = nullptr;
};
