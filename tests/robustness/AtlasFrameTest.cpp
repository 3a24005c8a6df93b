// Atlas frames whose numbers are not finite and positive are skipped, one log line each.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "engine/backends/headless/HeadlessRuntime.h"
#include "engine/core/SpriteFrameCache.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Builds one plist entry. The default offset and source size are valid, so a case can spoil just
// the number it is about.
std::string frameEntry(const std::string& name, const std::string& rect, const std::string& offset = "{0,0}",
                       const std::string& source = "{200,200}")
{
    return "<key>" + name + "</key><dict><key>frame</key><string>" + rect + "</string><key>offset</key><string>" + offset +
           "</string><key>rotated</key><false/><key>sourceSize</key><string>" + source + "</string></dict>";
}

// Counts matches by searching again one character after each hit, so overlapping ones count too:
// "aa" is found twice in "aaa".
int countOf(const std::string& text, const std::string& part)
{
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

} // namespace

TEST(AtlasFrameTest, FramesThatAreNotFiniteAndPositiveAreSkippedWithOneLogLineEach)
{
    // The process id keeps test processes running at the same time out of each other's folder.
    const fs::path assets = fs::temp_directory_path() / ("tumblecove-atlas-" + std::to_string(::getpid()));
    fs::create_directories(assets);
    // 2e125 and 1e39 are finite as doubles but beyond the largest float, about 3.4e38. The "zero"
    // entry has a width of 0, and "good" is the one valid frame of the eight.
    const std::string frames = frameEntry("good", "{{400,200},{200,100}}") + frameEntry("huge", "{{400,200},{200,2e125}}") +
                               frameEntry("minusNan", "{{400,200},{-nan,200}}") + frameEntry("nan", "{{400,200},{200,nan}}") +
                               frameEntry("minusInf", "{{-inf,200},{200,200}}") + frameEntry("zero", "{{0,0},{0,200}}") +
                               frameEntry("farOffset", "{{0,0},{20,20}}", "{1e39,0}") +
                               frameEntry("hugeSource", "{{0,0},{20,20}}", "{0,0}", "{20,1e39}");
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // cache reads it.
    std::ofstream(assets / "a.plist") << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>" << frames
                                      << "</dict></dict></plist>";
    // Declared before the runtime, which is given its address, so that it is destroyed after it.
    std::ostringstream trace;
    HeadlessOptions options;
    options.assets = assets.string();
    options.trace = &trace;
    HeadlessRuntime runtime(options);

    SpriteFrameCache cache(runtime.director().resources(), runtime.director().textures());
    EXPECT_EQ(cache.addFramesFromAtlas("a.plist", "a.png"), 1u);
    ASSERT_NE(cache.get("good"), nullptr);
    EXPECT_EQ(cache.get("good")->rect.size.height, 100);
    for (const char* bad : {"huge", "minusNan", "nan", "minusInf", "zero", "farOffset", "hugeSource"}) {
        EXPECT_EQ(cache.get(bad), nullptr) << bad;
        // The closing quote makes the whole name match, so "huge" does not also count the line
        // about "hugeSource".
        EXPECT_EQ(countOf(trace.str(), std::string("atlas a.plist: bad frame ") + bad + "\""), 1) << bad << trace.str();
    }
    fs::remove_all(assets);
}
