/*
 * Drives the game through an off-screen runtime and judges its frames by their pixels. The
 * journeys pass through to the player, and those that can get stuck then turn its failure into a
 * test failure. A picture is captured once, saved, checked for being nearly one colour, and then
 * compared with a second capture for each named node while that node is hidden. The calls build on
 * start(), which creates the runtime before the player and the app that work on it.
 */
#include "ScreenFixture.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>

#include "engine/core/Director.h"
#include "game/screens/ScreenScenes.h"
#include "engine/core/Scene.h"

namespace {

// The pixels of a node's box on the frame (clipped to the frame): x0, y0, x1, y1.
std::array<int, 4> pixelBox(const engine::View& view, const engine::Rect& box, const engine::PixelImage& image)
{
    // Design y grows upwards and pixel rows grow downwards, so the top left pixel comes from minX
    // and maxY.
    const engine::Vec2 a = view.designToPixel({box.minX(), box.maxY()});
    const engine::Vec2 b = view.designToPixel({box.maxX(), box.minY()});
    // A box wholly off the frame collapses to zero width or height here, which expectDrawn counts
    // as nothing drawn.
    return {std::clamp(static_cast<int>(a.x), 0, image.width), std::clamp(static_cast<int>(a.y), 0, image.height),
            std::clamp(static_cast<int>(b.x), 0, image.width), std::clamp(static_cast<int>(b.y), 0, image.height)};
}

bool differs(std::uint32_t a, std::uint32_t b)
{
    // Compares the three upper bytes and leaves out the lowest. One channel is enough, and it must
    // be more than 24 apart: 100 against 124 is the same, 100 against 125 differs.
    for (int shift = 8; shift <= 24; shift += 8) {
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 24) {
            return true;
        }
    }
    return false;
}

// A blank frame is one colour nearly everywhere.
double largestColourShare(const engine::PixelImage& image)
{
    std::map<std::uint32_t, std::size_t> counts;
    for (int y = 0; y < image.height; y += 2) {
        for (int x = 0; x < image.width; x += 2) {
            // Samples every second pixel both ways and keeps the top four bits of each channel, so
            // slight shading counts as one colour: 0x12 and 0x1F fall together, 0x1F and 0x20 do
            // not.
            ++counts[image.at(x, y) & 0xF0F0F000];
        }
    }
    std::size_t most = 0, all = 0;
    for (const auto& [colour, count] : counts) {
        most = std::max(most, count);
        all += count;
    }
    // An image without pixels gets 1.0, the share of a fully blank frame.
    return all == 0 ? 1.0 : static_cast<double>(most) / static_cast<double>(all);
}

} // namespace

void ScreenFixture::start()
{
    engine::SdlOptions options;
    options.canvas = engine::SdlOptions::Canvas::Offscreen;
    options.frame = {1280, 720};
    options.seed = 7;
    options.assets = TUMBLECOVE_TEST_ASSETS;
    options.openUrls = false;
    runtime = std::make_unique<engine::SdlRuntime>(options);
    ASSERT_TRUE(runtime->ready()) << runtime->error();
    player = std::make_unique<GamePlayer>(*runtime);
    app = std::make_unique<GameApp>(makeScreenScene);
    app->initContextAttributes(runtime->director());
    app->launch(runtime->director());
    ASSERT_TRUE(runtime->openCanvas()) << runtime->error();
}

void ScreenFixture::expectPlayerOnItsWay()
{
    // The player stays asked after every journey, so the flag keeps one failure from being
    // reported again by each later step.
    if (player->failed() && !reported_) {
        ADD_FAILURE() << player->failure();
        reported_ = true;
    }
}

void ScreenFixture::tap(engine::Vec2 point)
{
    player->tap(point);
}

void ScreenFixture::drag(engine::Vec2 from, engine::Vec2 to, int steps)
{
    player->drag(from, to, steps);
}

void ScreenFixture::settle()
{
    player->settle();
    expectPlayerOnItsWay();
}

engine::Node* ScreenFixture::node(const std::string& name) const
{
    return player->node(name);
}

engine::Vec2 ScreenFixture::centreOf(const std::string& name) const
{
    if (node(name) == nullptr) {
        // ADD_FAILURE is used because the ASSERT macros cannot return from a function with a
        // result. The test goes on, and tapNode then taps at the default point.
        ADD_FAILURE() << "no node named '" << name << "' on " << screen();
        return {};
    }
    return player->centreOf(name);
}

void ScreenFixture::tapNode(const std::string& name)
{
    tap(centreOf(name));
}

std::string ScreenFixture::screen() const
{
    return player->screen();
}

void ScreenFixture::reachTitle()
{
    player->reachTitle();
    expectPlayerOnItsWay();
}

void ScreenFixture::solveGate()
{
    player->solveGate();
    expectPlayerOnItsWay();
}

void ScreenFixture::reachStrip()
{
    player->reachTitle();
    player->reachStrip();
    expectPlayerOnItsWay();
}

void ScreenFixture::reachPuzzle()
{
    player->reachPuzzle(1);
    expectPlayerOnItsWay();
}

bool ScreenFixture::placeOfferedPiece()
{
    // Reports nothing itself; the caller decides whether false is a failure.
    return player->placeOfferedPiece();
}

void ScreenFixture::finishPuzzle()
{
    player->finishPuzzle();
    expectPlayerOnItsWay();
}

void ScreenFixture::shoot(const std::string& name, const std::vector<std::string>& drawn, double share)
{
    const engine::PixelImage image = runtime->capture();
    ASSERT_FALSE(image.empty());
    std::filesystem::create_directories(TUMBLECOVE_SCREENSHOT_DIR);
    std::string error;
    const std::string file = std::string(TUMBLECOVE_SCREENSHOT_DIR) + "/" + name + ".png";
    // Saved before the checks below, so a failing picture can still be looked at.
    ASSERT_TRUE(engine::savePng(image, file, error)) << error;
    EXPECT_LT(largestColourShare(image), 0.9) << name << " looks blank (" << file << ")";

    const engine::View& view = *runtime->director().view();
    for (const std::string& pattern : drawn) {
        const std::vector<engine::Node*> matching = shownNodes(pattern);
        if (matching.empty()) {
            // Not fatal, so the remaining patterns are still checked.
            ADD_FAILURE() << "no shown node '" << pattern << "' on " << screen() << " (" << name << ")";
        }
        for (engine::Node* shown : matching) {
            expectDrawn(image, view, *shown, name, share);
        }
    }
}

std::vector<engine::Node*> ScreenFixture::shownNodes(const std::string& pattern) const
{
    std::vector<engine::Node*> found;
    const bool family = pattern.size() > 2 && pattern.ends_with(".*");
    // Drops only the star and keeps the dot: "outlines.*" becomes "outlines.", which matches
    // "outlines.3" but not "outlinesBox".
    const std::string prefix = family ? pattern.substr(0, pattern.size() - 1) : pattern;
    // Visits a parent before its children, and goes below nodes that don't match or aren't shown.
    // A plain name ends the walk at its first shown match; a family gathers them all.
    std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
        const bool matches = family ? node->name().starts_with(prefix) : node->name() == pattern;
        if (matches && node->isShown()) {
            found.push_back(node);
            if (!family) {
                return;
            }
        }
        for (engine::Node* child : node->children()) {
            if (!family && !found.empty()) {
                return;
            }
            walk(child);
        }
    };
    if (engine::Node* root = runtime->director().runningScene()) {
        walk(root);
    }
    return found;
}

void ScreenFixture::expectDrawn(const engine::PixelImage& image, const engine::View& view, engine::Node& shown,
                                const std::string& shot, double share)
{
    {
        const std::string nodeName = shown.name();
        const auto box = pixelBox(view, shown.worldBoundingBox(), image);
        // The node is hidden just for this capture and shown again at once, since the next node is
        // compared with the same full image. No time is advanced in between, so that the node
        // should be the only difference.
        shown.setVisible(false);
        const engine::PixelImage without = runtime->capture();
        shown.setVisible(true);
        long changed = 0, total = 0;
        for (int y = box[1]; y < box[3]; ++y) {
            for (int x = box[0]; x < box[2]; ++x) {
                ++total;
                changed += differs(image.at(x, y), without.at(x, y)) ? 1 : 0;
            }
        }
        // With a share of 0.1, a box of 100 by 50 pixels needs 500 changed ones. An empty box
        // gives 0 and fails any positive share.
        const double fraction = total == 0 ? 0 : static_cast<double>(changed) / static_cast<double>(total);
        EXPECT_GE(fraction, share) << "'" << nodeName << "' is hardly drawn on " << shot << ": " << changed << " of " << total
                                   << " pixels of its box change without it";
    }
}
