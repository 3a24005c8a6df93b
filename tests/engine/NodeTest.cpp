/*
 * Checks how a tree of nodes turns into geometry, drawing order and a scene dump. The tests build
 * small trees under the fixture's scene and read the result back through node transforms, through
 * a DrawList filled by the director, or through the JSON tree from dumpTree. Their sprites name
 * pictures that do not exist, so placeholders are drawn and a draw item is recognised by its
 * texture name. A DrawList is a snapshot: a change to the tree shows only after the next
 * buildDrawList.
 */
#include "EngineFixture.h"

#include "engine/nodes/SceneDump.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/DrawList.h"

using namespace engine;

using NodeTest = EngineFixture;

// box places its node by the centre, so (100, 50) with size 40 x 20 starts at (80, 40). A quarter
// turn swaps the sides, and the left edge becomes 100 - 20 / 2 = 90.
TEST_F(NodeTest, BoundingBoxFollowsAnchorScaleAndRotation)
{
    Node* node = box({100, 50}, {40, 20});
    EXPECT_EQ(node->boundingBox().origin, (Vec2{80, 40}));
    node->setScale(2.0f);
    EXPECT_FLOAT_EQ(node->boundingBox().size.width, 80);
    // Back to scale 1 first, or the turned box would measure 40 x 80.
    node->setScale(1.0f);
    node->setRotation(90);
    const Rect turned = node->boundingBox();
    EXPECT_NEAR(turned.size.width, 20, 1e-3);
    EXPECT_NEAR(turned.size.height, 40, 1e-3);
    EXPECT_NEAR(turned.origin.x, 90, 1e-3);
}

TEST_F(NodeTest, ChildOfARotatedScaledParentMapsToTheScene)
{
    Node* parent = box({200, 200}, {100, 100});
    parent->setRotation(90); // clockwise
    parent->setScale(2.0f);
    Node* child = Node::create(director());
    // Counted from the parent's corner, so this lies 50 right of its centre, 100 after scaling,
    // and lands at (200, 200 - 100) in the scene.
    child->setPosition(100, 50); // right edge middle of the parent's content
    parent->addChild(child);
    const Vec2 world = child->nodeToWorld().apply({0, 0});
    // The parent's right edge middle, turned clockwise, points down: 2 x 50 below the centre.
    EXPECT_NEAR(world.x, 200, 1e-3);
    EXPECT_NEAR(world.y, 100, 1e-3);
    EXPECT_NEAR(child->worldToNode(world).x, 0, 1e-3);
}

TEST_F(NodeTest, DrawingOrderIsZThenArrivalWithNegativeZBeforeTheParent)
{
    Node* parent = box({0, 0}, {1, 1});
    auto named = [&](const char* name, int z) {
        Sprite* sprite = Sprite::create(director(), std::string("missing/") + name + ".png");
        sprite->setName(name);
        parent->addChild(sprite, z);
        return sprite;
    };
    // a and c share z 1 and keep their order of arrival, although b with z 0 arrives between them.
    named("a", 1);
    named("b", 0);
    named("c", 1);
    named("under", -1);
    Sprite* self = Sprite::create(director(), "missing/self.png");
    scene->addChild(self);
    std::vector<std::string> order;
    for (Node* child : parent->childrenInDrawOrder()) {
        order.push_back(child->name());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"under", "b", "a", "c"}));

    DrawList list;
    director().buildDrawList(list);
    // The parent has no picture and adds no item: the five are its four sprites, then self, which
    // joined the scene after it.
    ASSERT_EQ(list.items().size(), 5u);
    EXPECT_EQ(list.items()[0].texture->name, "missing/under.png");
    EXPECT_EQ(list.items()[3].texture->name, "missing/c.png");
}

TEST_F(NodeTest, TheDrawListNamesThePicturesOfHiddenNodesOnlyWhenAskedFor)
{
    scene->addChild(Sprite::create(director(), "missing/shown.png"));
    Sprite* hidden = Sprite::create(director(), "missing/hidden.png");
    hidden->setVisible(false);
    scene->addChild(hidden);
    Node* closedBox = Node::create(director());
    closedBox->setVisible(false);
    // Visible by its own flag and hidden only through its parent, yet its picture must be named
    // too.
    closedBox->addChild(Sprite::create(director(), "missing/in-box.png"));
    scene->addChild(closedBox);

    DrawList list;
    director().buildDrawList(list);
    EXPECT_TRUE(list.hiddenPictures().empty());
    list.setNamesHiddenPictures(true);
    // The same list is filled again. One item, not two, shows that a build replaces the earlier
    // items, while the naming switch stays set.
    director().buildDrawList(list);
    ASSERT_EQ(list.items().size(), 1u);
    std::vector<std::string> named;
    for (const Texture* texture : list.hiddenPictures()) {
        named.push_back(texture->name);
    }
    EXPECT_EQ(named, (std::vector<std::string>{"missing/hidden.png", "missing/in-box.png"}));
}

TEST_F(NodeTest, MissingPictureIsAPlaceholderThatLogsItsName)
{
    Sprite* sprite = Sprite::create(director(), "nowhere/ghost.png");
    scene->addChild(sprite);
    EXPECT_EQ(sprite->contentSize(), TextureCache::kPlaceholderSize);
    EXPECT_NE(trace.str().find("log \"missing picture: nowhere/ghost.png\""), std::string::npos);
    const auto entry = dumpTree(*scene)["children"][0];
    EXPECT_EQ(entry["image"], "nowhere/ghost.png");
    EXPECT_EQ(entry["placeholder"], true);
}

TEST_F(NodeTest, DumpShowsOwnAndInheritedVisibility)
{
    Node* parent = box({10, 10}, {4, 4});
    parent->setName("parent");
    Node* child = Node::create(director());
    child->setName("child");
    parent->addChild(child);
    parent->setVisible(false);
    const auto tree = dumpTree(*scene);
    const auto* entry = findByName(tree, "child");
    ASSERT_NE(entry, nullptr);
    // The child's own flag is untouched by the parent; only the inherited state turns false.
    EXPECT_EQ((*entry)["visible"], true);
    EXPECT_EQ((*entry)["shown"], false);
}

TEST_F(NodeTest, AClippingNodeLimitsWhatItsChildrenDrawButNotItself)
{
    struct Window : Node {
        using Node::Node;
        bool clipsChildrenTo(Rect& clip) const override
        {
            clip = worldBoundingBox();
            return true;
        }
    };
    // This local type has no create function, so its steps are done by hand. autorelease gives up
    // the reference from new, and the scene keeps the window alive once it is added.
    auto* window = new Window(director());
    window->init();
    window->autorelease();
    window->setContentSize({100, 50});
    window->setPosition(10, 20);
    scene->addChild(window);
    Sprite* inside = Sprite::create(director(), "missing/inside.png");
    window->addChild(inside);
    DrawList list;
    director().buildDrawList(list);
    ASSERT_EQ(list.items().size(), 1u);
    EXPECT_TRUE(list.items()[0].clipped);
    EXPECT_EQ(list.items()[0].clip.origin, (Vec2{10, 20}));
    EXPECT_EQ(list.items()[0].clip.size, (Size{100, 50}));
}
