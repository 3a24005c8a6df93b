// Two engines in one process keep to themselves: what one makes, queues or removes never
// reaches the other, whichever of them was made current last.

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
        scene = engine::Scene::create();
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
    a.director().makeCurrent();
    engine::Node* node = engine::Node::create();
    node->setName("made by a");
    b.runtime->step();
    a.scene->addChild(node);
    a.runtime->step();
    ASSERT_EQ(a.scene->childByName("made by a"), node);
    EXPECT_EQ(node->referenceCount(), 1);
}

TEST(TwoEngines, ANodeThatDiesWhileTheOtherEngineIsCurrentTakesItsListenersAlong)
{
    Engine a;
    Engine b;
    a.director().makeCurrent();
    engine::Node* node = engine::Node::create();
    a.scene->addChild(node);
    int keys = 0;
    engine::attachKeyListener(*node, [&keys](int) { ++keys; });
    a.runtime->key(6, true);
    a.runtime->step();
    ASSERT_EQ(keys, 1);

    b.director().makeCurrent();
    node->removeFromParent();
    b.runtime->step();
    a.runtime->step(); // the node goes at the end of one of these frames
    a.runtime->key(6, true);
    a.runtime->step();
    EXPECT_EQ(keys, 1);
}

} // namespace
