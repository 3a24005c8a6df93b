#include "ScreenFixture.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>

#include "engine/core/Director.h"
#include "engine/nodes/Label.h"
#include "game/screens/ScreenScenes.h"
#include "engine/core/Scene.h"
#include "engine/core/Transition.h"

namespace {

// The pixels of a node's box on the frame (clipped to the frame): x0, y0, x1, y1.
std::array<int, 4> pixelBox(const engine::View& view, const engine::Rect& box, const engine::PixelImage& image)
{
    const engine::Vec2 a = view.designToPixel({box.minX(), box.maxY()});
    const engine::Vec2 b = view.designToPixel({box.maxX(), box.minY()});
    return {std::clamp(static_cast<int>(a.x), 0, image.width), std::clamp(static_cast<int>(a.y), 0, image.height),
            std::clamp(static_cast<int>(b.x), 0, image.width), std::clamp(static_cast<int>(b.y), 0, image.height)};
}

bool differs(std::uint32_t a, std::uint32_t b)
{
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
            ++counts[image.at(x, y) & 0xF0F0F000];
        }
    }
    std::size_t most = 0, all = 0;
    for (const auto& [colour, count] : counts) {
        most = std::max(most, count);
        all += count;
    }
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
    tour = std::make_unique<GameTour>(*runtime);
    app = std::make_unique<GameApp>(makeScreenScene);
    app->initContextAttributes(runtime->director());
    app->launch(runtime->director());
    ASSERT_TRUE(runtime->openCanvas()) << runtime->error();
}

void ScreenFixture::tap(engine::Vec2 point)
{
    tour->tap(point);
}

void ScreenFixture::drag(engine::Vec2 from, engine::Vec2 to, int steps)
{
    tour->drag(from, to, steps);
}

void ScreenFixture::settle()
{
    tour->settle();
    if (tour->failed()) {
        ADD_FAILURE() << tour->failure();
    }
}

engine::Node* ScreenFixture::node(const std::string& name) const
{
    return tour->node(name);
}

engine::Vec2 ScreenFixture::centreOf(const std::string& name) const
{
    if (node(name) == nullptr) {
        ADD_FAILURE() << "no node named '" << name << "' on " << screen();
        return {};
    }
    return tour->centreOf(name);
}

void ScreenFixture::tapNode(const std::string& name)
{
    tap(centreOf(name));
}

std::string ScreenFixture::screen() const
{
    return tour->screen();
}

void ScreenFixture::reachTitle()
{
    advance(1.0 + 0.5);
    settle();
    advance(0.1);
    ASSERT_EQ(screen(), "MainMenuScene");
}

void ScreenFixture::solveGate()
{
    const auto* prompt = dynamic_cast<const engine::Label*>(node("promptLabel"));
    ASSERT_NE(prompt, nullptr) << "the gate's prompt is not on " << screen();
    std::string text = prompt->text();
    std::replace(text.begin(), text.end(), ',', ' ');
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        const int digit = GameTour::digitOf(word);
        ASSERT_NE(digit, 0) << "not a digit word: " << word;
        tapNode("digitButtons." + std::to_string(digit));
    }
    advance(0.2 + 0.1);
}

void ScreenFixture::reachStrip()
{
    reachTitle();
    tapNode("playButton");
    settle();
    advance(1.1); // the strip's scroll to its first category
    ASSERT_EQ(screen(), "SelectionScene");
}

void ScreenFixture::reachPuzzle()
{
    tapNode("categoryButtons.1");
    settle();
    advance(0.2);
    ASSERT_EQ(screen(), "GameplayScene");
}

bool ScreenFixture::placeOfferedPiece()
{
    const engine::Node* box = node("box");
    if (box == nullptr || !box->isShown()) {
        return false;
    }
    const engine::Rect boxArea = box->worldBoundingBox();
    for (int n = 1; n <= 6; ++n) {
        const std::string piece = "pieces." + std::to_string(n);
        const engine::Node* candidate = node(piece);
        if (candidate != nullptr && candidate->isShown() && boxArea.contains(centreOf(piece))) {
            drag(centreOf(piece), centreOf("outlines." + std::to_string(n)));
            advance(0.3);
            return true;
        }
    }
    return false;
}

void ScreenFixture::finishPuzzle()
{
    for (int placed = 0; placed < 6; ++placed) {
        ASSERT_TRUE(placeOfferedPiece()) << "no piece offered after " << placed << " placed";
    }
    for (int i = 0; i < 8 * 60; ++i) {
        const engine::Node* burst = node("burstSprites.5");
        if (burst != nullptr && burst->isShown()) {
            return;
        }
        runtime->step();
    }
    FAIL() << "the celebration's bursts never showed";
}

void ScreenFixture::shoot(const std::string& name, const std::vector<std::string>& drawn, double share)
{
    const engine::PixelImage image = runtime->capture();
    ASSERT_FALSE(image.empty());
    std::filesystem::create_directories(TUMBLECOVE_SCREENSHOT_DIR);
    std::string error;
    const std::string file = std::string(TUMBLECOVE_SCREENSHOT_DIR) + "/" + name + ".png";
    ASSERT_TRUE(engine::savePng(image, file, error)) << error;
    EXPECT_LT(largestColourShare(image), 0.9) << name << " looks blank (" << file << ")";

    const engine::View& view = *runtime->director().view();
    for (const std::string& pattern : drawn) {
        const std::vector<engine::Node*> matching = shownNodes(pattern);
        if (matching.empty()) {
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
    const std::string prefix = family ? pattern.substr(0, pattern.size() - 1) : pattern;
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
        const double fraction = total == 0 ? 0 : static_cast<double>(changed) / static_cast<double>(total);
        EXPECT_GE(fraction, share) << "'" << nodeName << "' is hardly drawn on " << shot << ": " << changed << " of " << total
                                   << " pixels of its box change without it";
    }
}
