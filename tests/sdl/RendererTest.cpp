// What the SDL renderer draws where: transforms, atlas frames (turned ones too), tint,
// opacity, additive blending, fades, placeholders and text.

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "CanvasFixture.h"
#include "engine/core/View.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/Transition.h"
#include "engine/backends/sdl/SdlRuntime.h"

namespace {

constexpr std::uint32_t kRed = 0xFF0000FF, kGreen = 0x00FF00FF, kBlue = 0x0000FFFF, kWhite = 0xFFFFFFFF, kBlack = 0x000000FF;
constexpr std::uint32_t kMagenta = 0xFF00FFFF;

std::string hex(std::uint32_t c)
{
    char text[16];
    std::snprintf(text, sizeof text, "%08X", c);
    return text;
}

} // namespace

::testing::AssertionResult closeColour(std::uint32_t actual, std::uint32_t expected, int tolerance)
{
    for (int shift = 24; shift >= 0; shift -= 8) {
        const int a = static_cast<int>((actual >> shift) & 0xFF), e = static_cast<int>((expected >> shift) & 0xFF);
        if (std::abs(a - e) > tolerance) {
            return ::testing::AssertionFailure() << "colour " << hex(actual) << ", expected " << hex(expected);
        }
    }
    return ::testing::AssertionSuccess();
}

using RendererTest = CanvasFixture;

TEST_F(RendererTest, DrawsAPictureUprightWhereItsNodeIs)
{
    paint("quads.png", 8, 8, kRed, kGreen, kBlue, kWhite);
    engine::Sprite* sprite = engine::Sprite::create("quads.png");
    sprite->setPosition(50, 50);
    sprite->setScale(5); // 40 x 40 points around (50, 50)
    scene->addChild(sprite);
    const auto image = frame();
    EXPECT_TRUE(closeColour(at(image, 40, 60), kRed));
    EXPECT_TRUE(closeColour(at(image, 60, 60), kGreen));
    EXPECT_TRUE(closeColour(at(image, 40, 40), kBlue));
    EXPECT_TRUE(closeColour(at(image, 60, 40), kWhite));
    EXPECT_TRUE(closeColour(at(image, 75, 50), kBlack));
    EXPECT_TRUE(closeColour(at(image, 50, 75), kBlack));
}

TEST_F(RendererTest, TurnsAndMirrorsWithTheWholeTransform)
{
    paint("quads.png", 8, 8, kRed, kGreen, kBlue, kWhite);
    engine::Node* parent = engine::Node::create();
    parent->setPosition(100, 50);
    parent->setRotation(90); // clockwise: the top-left quadrant ends up top-right
    scene->addChild(parent);
    engine::Sprite* sprite = engine::Sprite::create("quads.png");
    sprite->setScale(5);
    parent->addChild(sprite);

    engine::Sprite* mirrored = engine::Sprite::create("quads.png");
    mirrored->setPosition(160, 50);
    mirrored->setScale(-5, 5);
    scene->addChild(mirrored);

    const auto image = frame();
    EXPECT_TRUE(closeColour(at(image, 110, 60), kRed));
    EXPECT_TRUE(closeColour(at(image, 110, 40), kGreen));
    EXPECT_TRUE(closeColour(at(image, 90, 40), kWhite));
    EXPECT_TRUE(closeColour(at(image, 90, 60), kBlue));
    EXPECT_TRUE(closeColour(at(image, 170, 60), kRed));
    EXPECT_TRUE(closeColour(at(image, 150, 60), kGreen));
}

TEST_F(RendererTest, DrawsPicturesAndTurnedAtlasFramesTheRightWayUpAtAnyAngle)
{
    // An 8 x 4 picture (red, green over blue, white), once as a file of its own and once as
    // an atlas frame stored a quarter turn clockwise: a 4 x 8 block at (8, 4) of a 16 x 16
    // atlas (blue, red over white, green).
    paint("plain.png", 8, 4, kRed, kGreen, kBlue, kWhite);
    paint("block.png", 4, 8, kBlue, kRed, kWhite, kGreen);
    std::string error;
    const engine::PixelImage block = engine::loadPicture((assets / "block.png").string(), error);
    ASSERT_FALSE(block.empty()) << error;
    engine::PixelImage atlas;
    atlas.width = atlas.height = 16;
    atlas.rgba.assign(16 * 16 * 4, 0);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 4; ++x) {
            for (int k = 0; k < 4; ++k) {
                atlas.rgba[static_cast<std::size_t>(((y + 4) * 16 + x + 8) * 4 + k)] = block.rgba[static_cast<std::size_t>((y * 4 + x) * 4 + k)];
            }
        }
    }
    ASSERT_TRUE(engine::savePng(atlas, (assets / "atlas.png").string(), error)) << error;
    auto turned = std::make_shared<engine::SpriteFrame>();
    turned->name = "turned";
    turned->texture = runtime->director().textures().get("atlas.png");
    turned->rect = {{8, 4}, {4, 8}};
    turned->rotated = true;
    turned->originalSize = {8, 4};

    for (bool fromAtlas : {false, true}) {
        for (float angle : {0.0f, 30.0f, 90.0f, 180.0f, 270.0f}) {
            SCOPED_TRACE(std::string(fromAtlas ? "atlas frame" : "picture") + " at " + std::to_string(angle) + " degrees");
            scene->removeAllChildren();
            engine::Sprite* sprite = fromAtlas ? engine::Sprite::createWithFrame(turned) : engine::Sprite::create("plain.png");
            sprite->setPosition(100, 50);
            sprite->setScale(10); // 80 x 40 points
            sprite->setRotation(angle);
            scene->addChild(sprite);
            const auto image = frame();
            // Quadrant centres (±20, ±10) from the middle, turned clockwise with the sprite.
            const float r = angle * 3.14159265f / 180.0f;
            auto turnedAt = [&](float x, float y) {
                return at(image, 100 + x * std::cos(r) + y * std::sin(r), 50 - x * std::sin(r) + y * std::cos(r));
            };
            EXPECT_TRUE(closeColour(turnedAt(-20, 10), kRed));
            EXPECT_TRUE(closeColour(turnedAt(20, 10), kGreen));
            EXPECT_TRUE(closeColour(turnedAt(-20, -10), kBlue));
            EXPECT_TRUE(closeColour(turnedAt(20, -10), kWhite));
            EXPECT_TRUE(closeColour(turnedAt(0, 30), kBlack));
        }
    }
}

TEST_F(RendererTest, TintsFadesAndAddsLight)
{
    paint("white.png", 4, 4, kWhite);
    paint("grey.png", 4, 4, 0x646464FF);
    engine::Sprite* tinted = engine::Sprite::create("white.png");
    tinted->setPosition(30, 50);
    tinted->setScale(10);
    tinted->setColor({255, 0, 0});
    tinted->setOpacity(128);
    scene->addChild(tinted);

    engine::Sprite* grey = engine::Sprite::create("grey.png");
    grey->setPosition(100, 50);
    grey->setScale(10);
    grey->setRotation(30); // through triangles, not a plain copy
    scene->addChild(grey);
    engine::Sprite* glow = engine::Sprite::create("grey.png");
    glow->setPosition(100, 50);
    glow->setScale(10);
    glow->setColor({255, 0, 0});
    glow->setAdditive(true);
    scene->addChild(glow);

    engine::Node* faded = engine::Node::create();
    faded->setOpacity(0);
    scene->addChild(faded);
    engine::Sprite* hidden = engine::Sprite::create("white.png");
    hidden->setPosition(170, 50);
    hidden->setScale(10);
    faded->addChild(hidden);

    const auto image = frame();
    EXPECT_TRUE(closeColour(at(image, 30, 50), 0x800000FF));
    EXPECT_TRUE(closeColour(at(image, 100, 50), 0xC86464FF));
    EXPECT_TRUE(closeColour(at(image, 170, 50), kBlack));
}

TEST_F(RendererTest, DrawsAMissingPictureAsAMagentaBoxWithACross)
{
    engine::Sprite* missing = engine::Sprite::create("nowhere.png"); // a 64 x 64 placeholder
    missing->setPosition(100, 50);
    missing->setScale(1.25f); // 80 x 80 points
    scene->addChild(missing);
    const auto image = frame();
    EXPECT_TRUE(closeColour(at(image, 100, 80), kMagenta));
    EXPECT_TRUE(closeColour(at(image, 75, 50), kMagenta));
    EXPECT_FALSE(closeColour(at(image, 100, 50), kMagenta)) << "the cross runs through the centre";
    EXPECT_TRUE(closeColour(at(image, 145, 50), kBlack));
}

TEST_F(RendererTest, FadesThroughAColourOverTheWholeFrame)
{
    paint("white.png", 4, 4, kWhite);
    engine::Scene* next = engine::Scene::create();
    engine::Sprite* sprite = engine::Sprite::create("white.png");
    sprite->setPosition(100, 50);
    next->addChild(sprite);
    runtime->director().replaceScene(engine::TransitionScene::fade(1.0, next, {32, 199, 100}));
    runtime->advance(0.5); // half way: the colour covers everything
    const auto image = frame();
    for (auto [x, y] : {std::pair{1, 1}, std::pair{100, 50}, std::pair{198, 98}}) {
        EXPECT_TRUE(closeColour(image.at(x, y), 0x20C764FF, 8)) << x << "," << y;
    }
}

TEST_F(RendererTest, DrawsTextInsideTheBoxTheEngineMeasured)
{
    const std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    std::filesystem::copy_file(font, assets / "font.ttf");
    engine::Label* label = engine::Label::create("Tumble", "font.ttf", 30);
    label->setPosition(100, 50);
    scene->addChild(label);
    const engine::Rect box = label->boundingBox();
    const auto image = frame();
    int inside = 0, outside = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if ((image.at(x, y) >> 8) == 0) {
                continue;
            }
            const engine::Vec2 point{static_cast<float>(x) + 0.5f, static_cast<float>(image.height - y) - 0.5f};
            const bool within = point.x >= box.minX() - 2 && point.x <= box.maxX() + 2 && point.y >= box.minY() - 2 &&
                                point.y <= box.maxY() + 2;
            (within ? inside : outside) += 1;
        }
    }
    EXPECT_GT(inside, 150) << "the text is drawn";
    EXPECT_EQ(outside, 0) << "no ink outside the label's box";
}

TEST_F(RendererTest, MapsANoBorderViewThroughItsVisibleOrigin)
{
    paint("white.png", 4, 4, kWhite);
    // 100 x 100 design on a 200 x 100 frame, no border: scale 2, rows 25..75 of the design show.
    runtime->director().view()->setDesignResolution(100, 100, engine::ResolutionPolicy::NoBorder);
    engine::Sprite* sprite = engine::Sprite::create("white.png");
    sprite->setPosition(10, 30); // 8 x 8 pixels around frame pixel (20, 90)
    scene->addChild(sprite);
    const auto image = frame();
    EXPECT_TRUE(closeColour(image.at(20, 90), kWhite));
    EXPECT_TRUE(closeColour(image.at(20, 80), kBlack));
    EXPECT_TRUE(closeColour(image.at(30, 90), kBlack));
}

TEST_F(RendererTest, AScrollingWindowClipsWhatItsChildrenDraw)
{
    paint("red.png", 4, 4, kRed, kRed, kRed, kRed);
    struct Window : engine::Node {
        bool clipsChildrenTo(engine::Rect& clip) const override
        {
            clip = worldBoundingBox();
            return true;
        }
    };
    auto* window = new Window();
    window->init();
    window->autorelease();
    window->setContentSize({40, 40});
    window->setPosition(20, 20);
    scene->addChild(window);
    engine::Sprite* sprite = engine::Sprite::create("red.png");
    sprite->setScale(20); // 80 x 80 points around the window's corner
    window->addChild(sprite);
    const auto image = frame();
    EXPECT_TRUE(closeColour(at(image, 30, 30), kRed));
    EXPECT_TRUE(closeColour(at(image, 10, 10), kBlack));
    EXPECT_TRUE(closeColour(at(image, 30, 10), kBlack)); // under the sprite, outside the window
}
