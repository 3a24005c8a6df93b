// The view's fitting policies, the resource lookup, the key-value store file and the trace format.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/backends/headless/HeadlessRuntime.h"
#include "engine/core/Resources.h"
#include "engine/core/View.h"
#include "engine/stores/KeyValueStores.h"
#include "engine/services/TraceSink.h"

using namespace engine;
namespace fs = std::filesystem;

// ExactFit stretches each axis on its own, 1280/1080 across and 720/640 up, so the whole design
// stays visible. NoBorder uses one scale for both axes and lets the longer one run over the edge.
TEST(ViewTest, ExactFitShowsTheWholeDesignAndNoBorderCropsOneAxis)
{
    View fit("v", {1280, 720});
    fit.setDesignResolution(1080, 640, ResolutionPolicy::ExactFit);
    EXPECT_EQ(fit.visibleSize(), (Size{1080, 640}));
    EXPECT_EQ(fit.visibleOrigin(), (Vec2{0, 0}));

    View crop("v", {1024, 600});
    crop.setDesignResolution(960, 640, ResolutionPolicy::NoBorder);
    // Scale max(1024/960, 600/640) = 1.0667: the height overflows.
    EXPECT_NEAR(crop.visibleSize().width, 960, 1e-3);
    // 600 pixels at scale 1.0667 show 562.5 of the 640 design points; the 77.5 left over are split
    // evenly, which puts the origin at 38.75.
    EXPECT_NEAR(crop.visibleSize().height, 562.5, 1e-3);
    EXPECT_NEAR(crop.visibleOrigin().y, 38.75, 1e-3);
    const Vec2 there = crop.designToPixel({100, 200});
    const Vec2 back = crop.pixelToDesign(there);
    EXPECT_NEAR(back.x, 100, 1e-3);
    EXPECT_NEAR(back.y, 200, 1e-3);
}

// Gives each test an empty directory of its own and removes it afterwards. The process id and test
// name in the path keep runs at the same time apart.
class TempDir : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("tumblecove-test-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed never reached TearDown, so leftovers under the same name are
        // cleared first.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    void write(const fs::path& relative, const std::string& content)
    {
        fs::create_directories((dir / relative).parent_path());
        // The stream is a temporary, so the file is flushed and closed when this statement ends
        // and can be read at once.
        std::ofstream(dir / relative, std::ios::binary) << content;
    }
    // A file that cannot be opened reads as no content, not as a failure. Binary mode on both
    // sides keeps the bytes comparable.
    std::string read(const fs::path& relative)
    {
        std::ifstream in(dir / relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::path dir;
};

using ResourcesTest = TempDir;

// a.png exists in both places, so the order of the paths decides which copy wins; b.png exists
// only in the root and shows the fallback. A root that is listed explicitly keeps its place and is
// not appended a second time.
TEST_F(ResourcesTest, SearchPathsAreTriedInOrderWithTheRootAppendedBehind)
{
    write("2x/a.png", "hi-res");
    write("a.png", "root");
    write("b.png", "root only");
    Resources resources(dir.string());
    resources.setSearchPaths({"2x"});
    EXPECT_EQ(resources.searchPaths(), (std::vector<std::string>{"2x", ""}));
    EXPECT_EQ(resources.fullPath("a.png"), (dir / "2x/a.png").string());
    EXPECT_EQ(resources.fullPath("b.png"), (dir / "b.png").string());
    EXPECT_EQ(resources.fullPath("c.png"), "");
    resources.setSearchPaths({"", "2x"});
    EXPECT_EQ(resources.searchPaths(), (std::vector<std::string>{"", "2x"}));
    EXPECT_EQ(resources.fullPath("a.png"), (dir / "a.png").string());
}

using FileStoreTest = TempDir;

TEST_F(FileStoreTest, ValuesSurviveAFlushAndAReopen)
{
    // The test never makes the sub directory; the store has to.
    const std::string path = (dir / "sub/store.json").string();
    {
        FileKeyValueStore store(path);
        EXPECT_EQ(store.getInteger("absent"), 0);
        store.setInteger("rateUs", 2);
        store.setInteger("kidozCounter-Completed", -7);
        store.flush();
    }
    // The first store is gone by now, so these values can only come from the file.
    FileKeyValueStore again(path);
    EXPECT_EQ(again.getInteger("rateUs"), 2);
    EXPECT_EQ(again.getInteger("kidozCounter-Completed"), -7);
    EXPECT_FALSE(fs::exists(path + ".new")); // the new file was renamed over the old one
}

// The four contents fail in different ways: JSON cut short, a list in place of an object, text in
// place of a number, and a number beyond 32 bits.
TEST_F(FileStoreTest, ADamagedFileIsKeptAsideAndTheStoreStartsEmptyWithOneLogLine)
{
    // A run with a director in place, so that the log line lands in the trace.
    for (const std::string damaged : {"{\"rateUs\": 2,", "[1,2]", "{\"rateUs\": \"two\"}", "{\"big\": 99999999999}"}) {
        write("store.json", damaged);
        // Clears the copy kept in the previous round, so the one read below must come from this
        // round.
        fs::remove(dir / "store.json.damaged");
        std::ostringstream trace;
        HeadlessOptions options;
        options.storeFile = (dir / "store.json").string();
        options.trace = &trace;
        HeadlessRuntime runtime(options);
        EXPECT_EQ(runtime.store().getInteger("rateUs"), 0) << damaged;
        EXPECT_EQ(read("store.json.damaged"), damaged);
        EXPECT_NE(trace.str().find("is damaged; kept it as"), std::string::npos) << damaged;
        // After the damage the store must still take values and write a good file in the old
        // place.
        runtime.store().setInteger("rateUs", 1);
        runtime.store().flush();
        EXPECT_NE(read("store.json").find("\"rateUs\": 1"), std::string::npos);
    }
}

// 0.1f prints as 0.1, not as the longer digits of its value as a double, and negative zero loses
// its sign. A line break becomes a backslash and an n, which keeps a trace entry on one line.
TEST(TraceFormatTest, StringsAreEscapedAndNumbersShortest)
{
    TraceLine line("effect", "play");
    line.quoted("say \"hi\" \\ there").number(1.0f).number(0.5f).number(0.1f).number(55).number(-0.0f).color({130, 220, 253});
    EXPECT_EQ(line.text(), R"(effect play "say \"hi\" \\ there" 1 0.5 0.1 55 0 130,220,253)");
    EXPECT_EQ(traceQuote("two\nlines"), R"("two\nlines")");
}

// The newest director is the current one. Ending the older must leave that pointer alone, and
// ending the current one must clear it, or callers would reach a destroyed object.
TEST(DirectorTest, TheCurrentDirectorIsNeverOneThatIsGone)
{
    auto first = std::make_unique<HeadlessRuntime>(HeadlessOptions{});
    auto second = std::make_unique<HeadlessRuntime>(HeadlessOptions{});
    EXPECT_EQ(Director::current(), &second->director());
    first.reset();
    EXPECT_EQ(Director::current(), &second->director());
    second.reset();
    EXPECT_EQ(Director::current(), nullptr);
}
