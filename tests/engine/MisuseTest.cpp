// Misuse of the engine's API stops a Debug build (the asan preset is one) with the rule it
// broke; a release build skips the call and carries on.

#include "EngineFixture.h"

#include "engine/core/EventDispatcher.h"

using namespace engine;

using MisuseTest = EngineFixture;

TEST_F(MisuseTest, EachBrokenRuleStopsADebugBuildWithItsMessage)
{
#ifdef NDEBUG
    GTEST_SKIP() << "misuse checks are on in Debug builds only";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        const char* rule;
        std::function<void()> misuse;
    } cases[] = {
        {"addChild of a node that already has a parent",
         [this] {
             Node* child = box({0, 0}, {1, 1});
             Node::create(director())->addChild(child);
         }},
        {"addChild of a node to itself",
         [this] {
             Node* node = Node::create(director());
             node->addChild(node);
         }},
        {"runWithScene while a scene runs", [this] { director().runWithScene(Scene::create(director())); }},
        {"removeListener with a handle whose listener is gone",
         [this] {
             const ListenerHandle handle = director().eventDispatcher().addTouchListener({}, scene);
             director().eventDispatcher().removeListener(handle);
             director().eventDispatcher().removeListener(handle);
         }},
    };
    for (const auto& c : cases) {
        EXPECT_DEATH(c.misuse(), c.rule) << c.rule;
    }
#endif
}
