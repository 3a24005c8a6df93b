// Two engines in one process keep to themselves: what one makes, queues or removes never
// reaches the other, whichever of them ran last or was made last.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "engine/backends/headless/HeadlessRuntime.h"
#include "engine/events/NodeListeners.h"
#include "engine/core/Scene.h"

namespace {

struct Engine {
    Engine()
    {
        engine::HeadlessOptions options;
        options.assets = TUMBLECOVE_TEST_ASSETS;
        options.trace = &trace;
        runtime = std::make_unique<engine::HeadlessRuntime>(options);
        runtime->director().createView("test");
        scene = engine::Scene::create(director());
        runtime->director().runWithScene(scene);
    }
    engine::Director& director() { return runtime->director(); }

    std::ostringstream trace;
    std::unique_ptr<engine::HeadlessRuntime> runtime;
    engine::Scene* scene = nullptr;
};

TEST(TwoEngines, ANodeMadeForOneEngineOutlivesTheOtherEnginesFrame)
{
    Engine a;
    Engine b;
    engine::Node* node = engine::Node::create(a.director());
    node->setName("made by a");
    b.runtime->step();
    a.scene->addChild(node);
    a.runtime->step();
    ASSERT_EQ(a.scene->childByName("made by a"), node);
    EXPECT_EQ(node->referenceCount(), 1);
}

TEST(TwoEngines, ANodeThatDiesBetweenTheOtherEnginesFramesTakesItsListenersAlong)
{
    Engine a;
    Engine b;
    engine::Node* node = engine::Node::create(a.director());
    a.scene->addChild(node);
    int keys = 0;
    engine::attachKeyListener(*node, [&keys](int) { ++keys; });
    a.runtime->key(6, true);
    a.runtime->step();
    ASSERT_EQ(keys, 1);

    b.runtime->step();
    node->removeFromParent();
    b.runtime->step();
    a.runtime->step(); // the node goes at the end of one of these frames
    a.runtime->key(6, true);
    a.runtime->step();
    EXPECT_EQ(keys, 1);
}

TEST(TwoEngines, EachEngineTracesItsOwnViewAndKeepsItsOwnContextAttributes)
{
    Engine a;
    Engine b; // made last, so the one the log would write to
    a.director().view()->setDesignResolution(800, 600, engine::ResolutionPolicy::NoBorder);
    a.director().setContextAttributes({5, 6, 5, 0, 16, 0});
    EXPECT_NE(a.trace.str().find("view design 800 600 no-border"), std::string::npos) << a.trace.str();
    EXPECT_NE(a.trace.str().find("view context 5 6 5 0 16 0"), std::string::npos) << a.trace.str();
    EXPECT_EQ(b.trace.str().find("view design"), std::string::npos) << b.trace.str();
    EXPECT_EQ(b.trace.str().find("view context"), std::string::npos) << b.trace.str();
    EXPECT_EQ(b.director().contextAttributes(), (engine::ContextAttributes{8, 8, 8, 8, 24, 8}));
}

} // namespace
