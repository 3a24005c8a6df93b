// Misuse of the engine's API stops the program with the rule it broke, in every build with
// the misuse checks on (all but a shipping build: TUMBLECOVE_CHECKS, docs/builds.md); with
// them off the call is skipped and the engine carries on.

#include "EngineFixture.h"

#include "engine/core/EventDispatcher.h"

using namespace engine;

namespace {

/// A node whose destructor removes another child of the node that owned it, while that
/// node is itself being destroyed (its children are released one by one).
class SiblingRemover : public Node {
public:
    using Node::Node;
    ~SiblingRemover() override { owner->removeChild(sibling); }
    Node* owner = nullptr;
    Node* sibling = nullptr;
};

#if TUMBLECOVE_CHECKS
HeadlessOptions quietEngine(std::ostringstream& trace)
{
    HeadlessOptions options;
    options.assets = TUMBLECOVE_TEST_ASSETS;
    options.trace = &trace;
    return options;
}
#endif

} // namespace

using MisuseTest = EngineFixture;

TEST_F(MisuseTest, EachBrokenRuleStopsTheProgramWithItsMessage)
{
#if !TUMBLECOVE_CHECKS
    GTEST_SKIP() << "this build has the misuse checks off (TUMBLECOVE_CHECKS)";
#else
    // Each case dies in a forked child (the engine starts no thread). The "threadsafe" style
    // would run the test binary again, which the ARM builds under qemu cannot.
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
        {"addChild of a node of another engine",
         [this] {
             std::ostringstream otherTrace;
             HeadlessRuntime other(quietEngine(otherTrace));
             scene->addChild(Node::create(other.director()));
         }},
        {"runWithScene while a scene runs", [this] { director().runWithScene(Scene::create(director())); }},
        {"removing a node during its own destructor",
         [this] {
             Node* owner = Node::create(director());
             scene->addChild(owner);
             auto* remover = make<SiblingRemover>(director());
             owner->addChild(remover);
             owner->addChild(Node::create(director()));
             remover->owner = owner;
             remover->sibling = owner->children().back();
             owner->removeFromParent();
             frame(); // the owner goes at the end of the frame, and takes its children along
         }},
        {"a node outlives the director it belongs to",
         [] {
             std::ostringstream otherTrace;
             auto other = std::make_unique<HeadlessRuntime>(quietEngine(otherTrace));
             Node::create(other->director())->retain(); // a reference nobody gives back
             other.reset();
         }},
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
