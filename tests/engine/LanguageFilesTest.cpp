// A language's files: looked up in its folder first, under the same relative paths, with the
// usual places behind; what the engine plays and shows is the language's own file where it
// has one, and the trace and the dump name it. Each language's pictures are kept apart.
#include <gmock/gmock.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/backends/headless/HeadlessRuntime.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/nodes/SceneDump.h"
#include "engine/nodes/Sprite.h"
#include "engine/services/Audio.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The first bytes of a PNG of that size: all the engine reads of a picture.
std::string pngHeader(std::uint32_t width, std::uint32_t height)
{
    std::string bytes = "\x89PNG\r\n\x1a\n";
    // The length is given because the literal starts with zero bytes: without it the string would
    // end at once and be empty. The escape \x0d stops at the I, which is no hex digit.
    bytes += std::string("\0\0\0\x0dIHDR", 8);
    for (const std::uint32_t value : {width, height}) {
        // Highest byte first, as PNG stores its numbers: a width of 30 becomes 00 00 00 1e. The
        // whole result is 8 + 8 + 2 × 4 = 24 bytes.
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes += static_cast<char>((value >> shift) & 0xff);
        }
    }
    return bytes;
}

// Builds a small asset folder on disk for each test and starts an engine on it. Versions of the
// same picture differ in width, so a sprite's content size tells which file was read.
class LanguageFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run side by side out of each other's files; the
        // removal clears what an earlier run with the same id may have left.
        root = fs::temp_directory_path() / ("tumblecove-language-files-" + std::to_string(::getpid()));
        fs::remove_all(root);
        // The sign exists in English (20 wide) and Spanish (30 wide). The tree has no Spanish
        // file, so it must fall back to the usual one, and the French copy must not be picked
        // instead.
        const std::pair<const char*, std::string> files[] = {
            {"2x/sign.png", pngHeader(20, 10)},         {"lang/es/2x/sign.png", pngHeader(30, 10)},
            {"2x/tree.png", pngHeader(8, 8)},           {"audio/name.mp3", "en"},
            {"lang/es/audio/name.mp3", "es"},           {"audio/button.mp3", "click"},
            {"lang/fr/2x/tree.png", pngHeader(9, 9)},
        };
        for (const auto& [entry, bytes] : files) {
            fs::create_directories((root / entry).parent_path());
            // The temporary stream closes at the end of the statement, so the bytes are on disk
            // before the engine looks for them.
            std::ofstream(root / entry, std::ios::binary) << bytes;
        }
        HeadlessOptions options;
        options.assets = root.string();
        options.trace = &trace;
        runtime = std::make_unique<HeadlessRuntime>(options);
        director().createView("test");
        director().resources().setSearchPaths({"2x"});
        scene = Scene::create(director());
        director().runWithScene(scene);
        runtime->step();
    }
    void TearDown() override
    {
        // The engine goes first, so it is gone before the files it reads from are removed.
        runtime.reset();
        fs::remove_all(root);
    }
    Director& director() { return runtime->director(); }
    Sprite* show(const std::string& name)
    {
        Sprite* sprite = Sprite::create(director(), name);
        // The node is named after its picture so that findByName can pick it out of the dump.
        sprite->setName(name);
        scene->addChild(sprite);
        return sprite;
    }

    fs::path root;
    // Declared before the runtime that writes to it: members are destroyed in reverse order, so
    // the stream outlives its writer.
    std::ostringstream trace;
    std::unique_ptr<HeadlessRuntime> runtime;
    Scene* scene = nullptr;
};

TEST_F(LanguageFilesTest, ALanguagesOwnFileComesFirstAndEveryOtherFileFromItsUsualPlace)
{
    struct Case {
        const char* folder;
        const char* name;
        // The expected path below the asset root; empty means that no file was found.
        const char* entry;
    };
    const Case cases[] = {
        {"", "sign.png", "2x/sign.png"},
        {"", "audio/name.mp3", "audio/name.mp3"},
        {"lang/es", "sign.png", "lang/es/2x/sign.png"},
        {"lang/es", "audio/name.mp3", "lang/es/audio/name.mp3"},
        {"lang/es", "tree.png", "2x/tree.png"},
        {"lang/es", "audio/button.mp3", "audio/button.mp3"},
        {"lang/es", "missing.png", ""},
        {"lang/de", "sign.png", "2x/sign.png"}, // a language with no folder at all
    };
    Resources& resources = director().resources();
    for (const Case& c : cases) {
        // The same Resources object goes through all the cases, so an answer found under one
        // folder must not linger: sign.png is looked up with no language, then in Spanish, then in
        // German.
        resources.setLanguageFolder(c.folder);
        EXPECT_EQ(resources.locate(c.name), c.entry) << c.folder << " " << c.name;
    }
    // The empty entry is the asset root, there although only "2x" was set; it is how
    // audio/name.mp3 is found outside 2x. The language folder does not appear in the list.
    EXPECT_EQ(resources.searchPaths(), (std::vector<std::string>{"2x", ""})) << "the search path is the game's alone";
}

TEST_F(LanguageFilesTest, TheTraceAndTheDumpNameTheFilesPlayedAndShown)
{
    director().resources().setLanguageFolder("lang/es");
    // Drops what starting up wrote, so the matches below can come only from the calls in this
    // test.
    trace.str("");
    Audio& audio = *director().services().audio;
    audio.preloadEffect("audio/name.mp3");
    audio.playEffect("audio/name.mp3", false, 1, 0, 1);
    audio.playEffect("audio/button.mp3", false, 1, 0, 1);
    audio.playMusic("audio/name.mp3", true);
    EXPECT_THAT(trace.str(), ::testing::HasSubstr("effect preload \"lang/es/audio/name.mp3\"\n"));
    EXPECT_THAT(trace.str(), ::testing::HasSubstr("effect play \"lang/es/audio/name.mp3\" once 1 0 1\n"));
    EXPECT_THAT(trace.str(), ::testing::HasSubstr("effect play \"audio/button.mp3\" once 1 0 1\n"));
    EXPECT_THAT(trace.str(), ::testing::HasSubstr("music play \"lang/es/audio/name.mp3\" loop\n"));

    show("sign.png");
    show("tree.png");
    const auto tree = dumpTree(*scene);
    const auto* sign = findByName(tree, "sign.png");
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ((*sign)["image"], "sign.png") << "the game's own name stays";
    EXPECT_EQ((*sign)["file"], "lang/es/2x/sign.png");
    // The third number of the box is the width: 30 shows that the Spanish picture was measured,
    // not just named.
    EXPECT_EQ((*sign)["box"][2], 30);
    EXPECT_FALSE(findByName(tree, "tree.png")->contains("file")) << "a picture the language leaves alone";
}

TEST_F(LanguageFilesTest, AChangeOfLanguageLeavesThePicturesOnScreenAsTheyAre)
{
    director().resources().setLanguageFolder("lang/es");
    Sprite* spanish = show("sign.png");
    director().resources().setLanguageFolder("");
    Sprite* english = show("sign.png");
    EXPECT_EQ(spanish->contentSize().width, 30);
    EXPECT_EQ(english->contentSize().width, 20);
    // One name, two pictures: the cache has to keep the languages apart, or the second sprite
    // would have got the Spanish picture and its width of 30.
    EXPECT_EQ(director().textures().size(), 2u);
    director().resources().setLanguageFolder("lang/es");
    EXPECT_EQ(show("sign.png")->contentSize().width, 30);
    EXPECT_EQ(director().textures().size(), 2u) << "each language's picture is loaded once";
}

// The web brings a language's files in after the start: a picture shown in English first is
// the language's own from the next node made with it on.
TEST_F(LanguageFilesTest, ALanguagesFileThatArrivesLaterIsUsedFromTheNextNodeOn)
{
    director().resources().setLanguageFolder("lang/es");
    Sprite* before = show("tree.png");
    fs::create_directories(root / "lang/es/2x");
    std::ofstream(root / "lang/es/2x/tree.png", std::ios::binary) << pngHeader(12, 8);
    // Nothing tells the engine about the new file: neither the language folder nor the search path
    // is set again. Making the sprite has to look for the file anew and not reuse the earlier
    // fallback.
    Sprite* after = show("tree.png");
    EXPECT_EQ(before->contentSize().width, 8) << "a picture on screen stays as it is";
    EXPECT_EQ(after->contentSize().width, 12);
    EXPECT_EQ(show("tree.png")->contentSize().width, 12);
    // Here the count stays at one, unlike the two languages above: the picture that arrived late
    // takes the fallback's place in the cache, while the first sprite keeps its width of 8.
    EXPECT_EQ(director().textures().size(), 1u);
}

} // namespace
