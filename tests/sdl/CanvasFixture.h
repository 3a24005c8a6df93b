#pragma once

// An off-screen SDL session (software renderer, no display) with an empty running scene and
// pictures the test paints itself, for checking what the renderer puts where. The frame is
// 200x100 pixels over a 200x100 design area unless a test sets another view.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/backends/sdl/PixelImage.h"
#include "engine/backends/sdl/SdlRuntime.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"

class CanvasFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        assets = std::filesystem::path(TUMBLECOVE_TEST_SCRATCH) / (std::string(info->test_suite_name()) + "." + info->name());
        std::filesystem::remove_all(assets);
        std::filesystem::create_directories(assets);
        engine::SdlOptions options;
        options.canvas = engine::SdlOptions::Canvas::Offscreen;
        options.frame = {200, 100};
        options.seed = 1;
        options.assets = assets.string();
        runtime = std::make_unique<engine::SdlRuntime>(options);
        ASSERT_TRUE(runtime->ready()) << runtime->error();
        runtime->director().createView("canvas test")->setDesignResolution(200, 100, engine::ResolutionPolicy::ExactFit);
        scene = engine::Scene::create(runtime->director());
        runtime->director().runWithScene(scene);
        ASSERT_TRUE(runtime->openCanvas()) << runtime->error();
    }
    void TearDown() override { runtime.reset(); }

    /// A w x h picture filled by quadrant: top-left, top-right, bottom-left, bottom-right
    /// (0xRRGGBBAA each), written into the asset folder as NAME.
    void paint(const std::string& name, int w, int h, std::uint32_t topLeft, std::uint32_t topRight, std::uint32_t bottomLeft,
               std::uint32_t bottomRight)
    {
        engine::PixelImage image;
        image.width = w;
        image.height = h;
        image.rgba.resize(static_cast<std::size_t>(w * h * 4));
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const bool top = y < h / 2, left = x < w / 2;
                const std::uint32_t c = top ? (left ? topLeft : topRight) : (left ? bottomLeft : bottomRight);
                const std::size_t i = static_cast<std::size_t>((y * w + x) * 4);
                image.rgba[i] = static_cast<std::uint8_t>(c >> 24);
                image.rgba[i + 1] = static_cast<std::uint8_t>(c >> 16);
                image.rgba[i + 2] = static_cast<std::uint8_t>(c >> 8);
                image.rgba[i + 3] = static_cast<std::uint8_t>(c);
            }
        }
        std::string error;
        ASSERT_TRUE(engine::savePng(image, (assets / name).string(), error)) << error;
    }
    /// A picture of one colour.
    void paint(const std::string& name, int w, int h, std::uint32_t colour) { paint(name, w, h, colour, colour, colour, colour); }

    /// The frame as drawn now.
    engine::PixelImage frame() { return runtime->capture(); }
    /// The pixel under a design point (y up) as 0xRRGGBBAA.
    static std::uint32_t at(const engine::PixelImage& image, float x, float y)
    {
        return image.at(static_cast<int>(x), static_cast<int>(static_cast<float>(image.height) - y));
    }

    std::filesystem::path assets;
    std::unique_ptr<engine::SdlRuntime> runtime;
    engine::Scene* scene = nullptr;
};

/// Colours close enough: each channel within a tolerance (filtering, rounding).
::testing::AssertionResult closeColour(std::uint32_t actual, std::uint32_t expected, int tolerance = 6);
