// What the SDL renderer draws where: transforms, atlas frames (turned ones too), tint,
// opacity, additive blending, fades, placeholders and text.

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "CanvasFixture.h"
#include "ScreenFixture.h"
#include "engine/core/View.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/core/Transition.h"
#include "engine/backends/sdl/SdlCanvas.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/backends/sdl/SdlRuntime.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/render/DrawList.h"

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
    engine::Sprite* sprite = engine::Sprite::create(runtime->director(), "quads.png");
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
    engine::Node* parent = engine::Node::create(runtime->director());
    parent->setPosition(100, 50);
    parent->setRotation(90); // clockwise: the top-left quadrant ends up top-right
    scene->addChild(parent);
    engine::Sprite* sprite = engine::Sprite::create(runtime->director(), "quads.png");
    sprite->setScale(5);
    parent->addChild(sprite);

    engine::Sprite* mirrored = engine::Sprite::create(runtime->director(), "quads.png");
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
            engine::Sprite* sprite = fromAtlas ? engine::Sprite::createWithFrame(runtime->director(), turned) : engine::Sprite::create(runtime->director(), "plain.png");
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
    engine::Sprite* tinted = engine::Sprite::create(runtime->director(), "white.png");
    tinted->setPosition(30, 50);
    tinted->setScale(10);
    tinted->setColor({255, 0, 0});
    tinted->setOpacity(128);
    scene->addChild(tinted);

    engine::Sprite* grey = engine::Sprite::create(runtime->director(), "grey.png");
    grey->setPosition(100, 50);
    grey->setScale(10);
    grey->setRotation(30); // through triangles, not a plain copy
    scene->addChild(grey);
    engine::Sprite* glow = engine::Sprite::create(runtime->director(), "grey.png");
    glow->setPosition(100, 50);
    glow->setScale(10);
    glow->setColor({255, 0, 0});
    glow->setAdditive(true);
    scene->addChild(glow);

    engine::Node* faded = engine::Node::create(runtime->director());
    faded->setOpacity(0);
    scene->addChild(faded);
    engine::Sprite* hidden = engine::Sprite::create(runtime->director(), "white.png");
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
    engine::Sprite* missing = engine::Sprite::create(runtime->director(), "nowhere.png"); // a 64 x 64 placeholder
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
    engine::Scene* next = engine::Scene::create(runtime->director());
    engine::Sprite* sprite = engine::Sprite::create(runtime->director(), "white.png");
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
    engine::Label* label = engine::Label::create(runtime->director(), "Tumble", "font.ttf", 30);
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
    engine::Sprite* sprite = engine::Sprite::create(runtime->director(), "white.png");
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
        using engine::Node::Node;
        bool clipsChildrenTo(engine::Rect& clip) const override
        {
            clip = worldBoundingBox();
            return true;
        }
    };
    auto* window = new Window(runtime->director());
    window->init();
    window->autorelease();
    window->setContentSize({40, 40});
    window->setPosition(20, 20);
    scene->addChild(window);
    engine::Sprite* sprite = engine::Sprite::create(runtime->director(), "red.png");
    sprite->setScale(20); // 80 x 80 points around the window's corner
    window->addChild(sprite);
    const auto image = frame();
    EXPECT_TRUE(closeColour(at(image, 30, 30), kRed));
    EXPECT_TRUE(closeColour(at(image, 10, 10), kBlack));
    EXPECT_TRUE(closeColour(at(image, 30, 10), kBlack)); // under the sprite, outside the window
}

// The renderer as the window uses it, on a canvas of its own, so a test can read its counts
// and its texture cache: a frame is the director's draw list rendered once.
class RendererBatchTest : public CanvasFixture {
protected:
    void SetUp() override
    {
        CanvasFixture::SetUp();
        std::string error;
        canvas = engine::SdlCanvas::openOffscreen({200, 100}, error);
        ASSERT_NE(canvas, nullptr) << error;
        renderer = std::make_unique<engine::SdlRenderer>(canvas->renderer());
    }
    void TearDown() override
    {
        renderer.reset();
        canvas.reset();
        CanvasFixture::TearDown();
    }
    const engine::RenderCounts& draw()
    {
        runtime->director().buildDrawList(list);
        const void* scene = runtime->director().runningScene();
        renderer->textures().setScenes({&scene, 1});
        renderer->render(list, *runtime->director().view());
        return renderer->counts();
    }
    engine::Sprite* addSprite(const std::string& file, float x, float y, float scale = 2)
    {
        engine::Sprite* sprite = engine::Sprite::create(runtime->director(), file);
        sprite->setPosition(x, y);
        sprite->setScale(scale);
        scene->addChild(sprite);
        return sprite;
    }

    std::unique_ptr<engine::SdlCanvas> canvas;
    std::unique_ptr<engine::SdlRenderer> renderer;
    engine::DrawList list;
};

TEST_F(RendererBatchTest, SmallPicturesOfAScreenShareOnePageAndOneBatch)
{
    const std::uint32_t colours[] = {kRed, kGreen, kBlue, kWhite, kMagenta, kRed, kGreen, kBlue};
    for (int i = 0; i < 8; ++i) {
        const std::string file = "small" + std::to_string(i) + ".png";
        paint(file, 6, 6, colours[i], kBlack, kWhite, colours[i]);
        addSprite(file, 12.0f + 22.0f * static_cast<float>(i), 50, 3);
    }
    const engine::RenderCounts first = draw();
    EXPECT_EQ(renderer->textures().size(), 8u);
    EXPECT_EQ(renderer->textures().sheets(), 1u);
    EXPECT_EQ(first.batches, 1);
    // Steady frames set nothing again: the blend mode and tint are as the last frame left them.
    const engine::RenderCounts steady = draw();
    EXPECT_EQ(steady.batches, 1);
    EXPECT_EQ(steady.stateChanges, 0);
    // A picture too big for a page has a texture, and a batch, of its own.
    paint("big.png", 700, 8, kBlue);
    addSprite("big.png", 100, 20, 0.2f);
    EXPECT_EQ(draw().batches, 2);
    EXPECT_EQ(renderer->textures().sheets(), 2u);
}

TEST_F(RendererBatchTest, APictureOnAPageDrawsExactlyAsOnItsOwn)
{
    // The same 5 x 7 picture scaled and turned, once alone (the first frame loads only it)
    // and once on a page with others: the pixels must not differ, edges included.
    paint("piece.png", 5, 7, kRed, 0x00FF0080, 0x0000FF40, kWhite);
    paint("other.png", 4, 4, kGreen);
    engine::Sprite* alone = addSprite("piece.png", 60, 50, 7.3f);
    alone->setRotation(90);
    draw();
    const engine::PixelImage single = canvas->readPixels();
    ASSERT_EQ(renderer->textures().sheets(), 1u);

    renderer = std::make_unique<engine::SdlRenderer>(canvas->renderer());
    addSprite("other.png", 150, 50);
    draw();
    ASSERT_EQ(renderer->textures().sheets(), 1u) << "both pictures on one page";
    const engine::PixelImage paged = canvas->readPixels();
    int differing = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 120; ++x) {
            differing += single.at(x, y) != paged.at(x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0);
}

TEST_F(RendererBatchTest, AParticleTrailIsOneBatch)
{
    paint("star.png", 8, 8, kWhite);
    engine::ParticleSystem* trail = engine::ParticleSystem::createFlower(runtime->director());
    trail->setTexture("star.png");
    trail->setPosition(100, 50);
    scene->addChild(trail);
    runtime->advance(1.0);
    ASSERT_GT(trail->particleCount(), 20u);
    EXPECT_EQ(draw().batches, 1);
}

TEST_F(RendererBatchTest, AScreensHiddenPicturesShareThePageOfItsFirstFrame)
{
    for (const char* file : {"box.png", "first.png", "next.png"}) {
        paint(file, 6, 6, kBlue);
    }
    addSprite("box.png", 20, 50);
    addSprite("first.png", 60, 50);
    engine::Sprite* next = addSprite("next.png", 100, 50);
    next->setVisible(false);
    list.setNamesHiddenPictures(true);
    draw();
    EXPECT_EQ(renderer->textures().size(), 3u);
    EXPECT_EQ(renderer->textures().sheets(), 1u);

    list.setNamesHiddenPictures(false);
    next->setVisible(true);
    EXPECT_EQ(draw().batches, 1) << "shown later, from the same page";
    EXPECT_EQ(renderer->textures().sheets(), 1u);
}

TEST_F(RendererBatchTest, APictureJoinsItsPagesBatchPastTextItDoesNotOverlap)
{
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", assets / "font.ttf");
    paint("left.png", 6, 6, kRed);
    paint("right.png", 6, 6, kGreen);
    addSprite("left.png", 20, 50);
    engine::Label* label = engine::Label::create(runtime->director(), "Tumble", "font.ttf", 16);
    label->setPosition(90, 50);
    scene->addChild(label);
    engine::Sprite* right = addSprite("right.png", 180, 50);
    EXPECT_EQ(draw().batches, 2) << "both pictures in the page's batch, the text in its own";

    // Over the text, the picture must stay after it: the text may not show through.
    right->setPosition(90, 50);
    right->setScale(8);
    EXPECT_EQ(draw().batches, 3);
    const engine::PixelImage image = canvas->readPixels();
    int notGreen = 0;
    for (int y = 50 - 20; y < 50 + 20; ++y) {
        for (int x = 90 - 20; x < 90 + 20; ++x) {
            notGreen += closeColour(image.at(x, y), kGreen) ? 0 : 1;
        }
    }
    EXPECT_EQ(notGreen, 0);
}

TEST_F(RendererBatchTest, AScreensPicturesAreReleasedWhenItGoesAndSmallOnesShelved)
{
    paint("background.png", 600, 500, kBlue); // over a megabyte: released at once
    paint("button.png", 10, 10, kRed);        // shared UI size: shelved
    addSprite("background.png", 100, 50, 0.1f);
    draw();
    addSprite("button.png", 20, 20);
    draw();
    EXPECT_EQ(renderer->textures().size(), 2u);

    engine::Scene* next = engine::Scene::create(runtime->director());
    runtime->director().replaceScene(next);
    runtime->step();
    ASSERT_EQ(runtime->director().runningScene(), next);
    draw();
    EXPECT_EQ(renderer->textures().size(), 1u);
    EXPECT_EQ(renderer->textures().shelved(), 1u);
    EXPECT_EQ(renderer->textures().bytes(), 10u * 10u * 4u);

    // The next screen takes the shelved button back without reading it again.
    engine::Sprite* again = engine::Sprite::create(runtime->director(), "button.png");
    next->addChild(again);
    draw();
    EXPECT_EQ(renderer->textures().shelved(), 0u);
    EXPECT_EQ(renderer->textures().size(), 1u);
}

// Loading ahead: a coming screen's pictures, loaded a step at a time while another shows.
class LoadAheadTest : public RendererBatchTest {
protected:
    std::vector<const engine::Texture*> pictures(std::initializer_list<const char*> files)
    {
        std::vector<const engine::Texture*> textures;
        for (const char* file : files) {
            textures.push_back(runtime->director().textures().get(file));
        }
        return textures;
    }
    /// Steps until the load ahead is done; how many steps it took.
    int loadAll()
    {
        int steps = 1;
        while (renderer->textures().loadAheadStep()) {
            ++steps;
        }
        return steps;
    }
};

TEST_F(LoadAheadTest, PicturesLoadedAheadArePackedAsAFrameWouldAndDrawTheSame)
{
    paint("background.png", 700, 10, kBlue, kRed, kGreen, kWhite);
    paint("a.png", 6, 6, kRed, kBlack, kWhite, kGreen);
    paint("b.png", 5, 9, kGreen, 0x00FF0080, kBlue, kWhite);
    paint("c.png", 8, 4, kMagenta);
    auto addAll = [&] {
        addSprite("background.png", 100, 50, 0.25f);
        addSprite("a.png", 40, 40);
        addSprite("b.png", 100, 60)->setRotation(30);
        addSprite("c.png", 160, 30);
    };
    // As a frame loads them.
    addAll();
    const int batches = draw().batches;
    const engine::PixelImage loadedByTheFrame = canvas->readPixels();
    const std::size_t sheets = renderer->textures().sheets();
    ASSERT_EQ(sheets, 2u) << "the background alone, the small ones on a page";

    // Ahead, in a fresh renderer, before anything shows them: the page made (1 step), each
    // small picture decoded onto it (3), the background decoded (1) and uploaded (1).
    renderer = std::make_unique<engine::SdlRenderer>(canvas->renderer());
    scene->removeAllChildren();
    renderer->textures().loadAhead(pictures({"background.png", "a.png", "b.png", "c.png", "a.png"}));
    EXPECT_EQ(loadAll(), 6);
    EXPECT_EQ(renderer->textures().size(), 4u);
    EXPECT_EQ(renderer->textures().sheets(), sheets);
    addAll();
    const engine::RenderCounts counts = draw();
    EXPECT_EQ(renderer->textures().sheets(), sheets) << "the frame loaded nothing more";
    EXPECT_EQ(counts.batches, batches);
    const engine::PixelImage loadedAhead = canvas->readPixels();
    EXPECT_TRUE(loadedAhead.rgba == loadedByTheFrame.rgba);
}

TEST_F(LoadAheadTest, WhatIsLoadedAheadOutlivesTheScreenOnAndThenBelongsToTheNext)
{
    paint("background.png", 700, 500, kBlue); // too big for a page, over a megabyte: released once no one owns it
    paint("a.png", 6, 6, kRed);
    paint("b.png", 6, 6, kGreen);
    draw();
    renderer->textures().loadAhead(pictures({"background.png", "a.png", "b.png"}));
    loadAll();
    const std::size_t bytes = renderer->textures().bytes();

    // The screen that asked goes; nothing loaded ahead goes with it.
    engine::Scene* next = engine::Scene::create(runtime->director());
    runtime->director().replaceScene(next);
    runtime->step();
    scene = next;
    draw();
    EXPECT_EQ(renderer->textures().bytes(), bytes);
    // The load ahead ends on the next screen, which shows only one of them: the rest is its
    // too, until it goes.
    renderer->textures().endLoadAhead();
    addSprite("a.png", 20, 20);
    draw();
    EXPECT_EQ(renderer->textures().bytes(), bytes);
    EXPECT_EQ(renderer->textures().shelved(), 0u);

    engine::Scene* after = engine::Scene::create(runtime->director());
    runtime->director().replaceScene(after);
    runtime->step();
    scene = after;
    draw();
    EXPECT_EQ(renderer->textures().size(), 2u) << "the large background released, the page shelved";
    EXPECT_EQ(renderer->textures().shelved(), 1u);
}

TEST_F(LoadAheadTest, AFrameThatComesFirstLoadsWhatIsNotInYetAndTheLoadAheadSkipsIt)
{
    paint("background.png", 700, 10, kBlue);
    paint("a.png", 6, 6, kRed);
    paint("b.png", 6, 6, kGreen);
    paint("c.png", 6, 6, kWhite);
    // A slow device: the screen comes when only the page and one picture are in.
    renderer->textures().loadAhead(pictures({"background.png", "a.png", "b.png", "c.png"}));
    for (int step = 0; step < 2; ++step) {
        ASSERT_TRUE(renderer->textures().loadAheadStep());
    }
    addSprite("background.png", 100, 50, 0.25f);
    addSprite("a.png", 40, 40);
    addSprite("b.png", 100, 40);
    addSprite("c.png", 160, 40);
    draw();
    const engine::PixelImage image = canvas->readPixels();
    EXPECT_TRUE(closeColour(at(image, 40, 40), kRed));
    EXPECT_TRUE(closeColour(at(image, 100, 40), kGreen));
    EXPECT_TRUE(closeColour(at(image, 160, 40), kWhite));
    EXPECT_EQ(renderer->textures().size(), 4u);
    EXPECT_FALSE(renderer->textures().loadAheadStep()) << "nothing left to load";
    EXPECT_FALSE(renderer->textures().loadingAhead());
}

// The game's busiest screen for batches, drawn as the window draws it: the title screen's
// pictures first, then (those gone, the small ones shelved) the rate-us screen's, packed
// onto pages of their own. Its text lines are textures of their own, between the buttons,
// which join their page's batch past the lines they do not overlap. The word on the settings
// button, under the prompt, is one batch of its own.
class RendererScreenBatchTest : public ScreenFixture {
protected:
    const engine::RenderCounts& drawScreen(engine::SdlRenderer& renderer)
    {
        runtime->director().buildDrawList(list);
        const void* scene = runtime->director().runningScene();
        renderer.textures().setScenes({&scene, 1});
        renderer.render(list, *runtime->director().view());
        return renderer.counts();
    }
    engine::DrawList list;
};

TEST_F(RendererScreenBatchTest, TheRateUsScreenDrawsInEightBatches)
{
    start();
    std::string error;
    const std::unique_ptr<engine::SdlCanvas> canvas = engine::SdlCanvas::openOffscreen({1280, 720}, error);
    ASSERT_NE(canvas, nullptr) << error;
    engine::SdlRenderer renderer(canvas->renderer());
    runtime->store().setInteger("rateCounter", 2); // this visit is the third
    reachTitle();
    drawScreen(renderer);
    tapNode("infoButton");
    solveGate();
    settle();
    ASSERT_EQ(screen(), "FocusAreasScene");
    ASSERT_NE(node("rateButton"), nullptr);
    EXPECT_EQ(drawScreen(renderer).batches, 8);
    EXPECT_EQ(drawScreen(renderer).batches, 8) << "the same on a steady frame";
}
