// The asset sources: the same files as a folder and as a zip archive (as an app's package
// keeps them, under a folder of the archive) are found and read alike, through the resource
// lookup's search paths; an archive that is not one is refused with a message.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "engine/base/AssetSource.h"
#include "engine/core/Resources.h"

#ifdef TUMBLECOVE_ZIP_ASSETS
#include <zip.h>
#include <zlib.h>
#endif

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A JPEG whose size comes only after a long comment segment, far past its first bytes.
std::string jpegWithLongHeader(int width, int height)
{
    std::string bytes = "\xFF\xD8";
    // A segment's 16-bit length counts its own two bytes, leaving room for 65533 bytes of content,
    // so the 70000 are split into two comments of 60000 and 10000.
    const std::size_t comment = 70000;
    for (std::size_t left = comment; left > 0;) {
        const std::size_t part = std::min<std::size_t>(left, 60000);
        bytes += "\xFF\xFE";
        // High byte first, with the length field itself counted: 60000 + 2 = 60002 is 0xEA62,
        // written as EA, then 62.
        bytes += static_cast<char>(((part + 2) >> 8) & 0xFF);
        bytes += static_cast<char>((part + 2) & 0xFF);
        bytes.append(part, 'x');
        left -= part;
    }
    // The frame header holds the height before the width, each high byte first: 200 becomes 0, 200
    // and 320 becomes 1, 64. The bytes end after the width, so the size can be read but there is
    // no image data to decode.
    const char frame[] = {'\xFF', '\xC0', 0, 17, 8, static_cast<char>(height >> 8), static_cast<char>(height & 0xFF),
                          static_cast<char>(width >> 8), static_cast<char>(width & 0xFF)};
    bytes.append(frame, sizeof frame);
    return bytes;
}

// a.png lies both at the root and under 2x with different bytes, so the text read tells which one
// was found. b.txt is only at the root and photo.jpg only under 2x.
const std::map<std::string, std::string> kFiles{
    {"2x/a.png", "hi-res"},
    {"a.png", "root"},
    {"b.txt", "root only, and long enough to be read in part"},
    {"2x/photo.jpg", jpegWithLongHeader(320, 200)},
};

// The parameter picks the kind of source: true for a zip archive, false for a plain folder. Both
// are filled from kFiles, so the same expectations hold for either, and the one about file paths
// asks GetParam for its answer.
class AssetSourceTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        // The process id keeps test processes running at the same time out of each other's files;
        // a folder left by an earlier process with the same id is cleared first.
        dir = fs::temp_directory_path() / ("tumblecove-assets-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        for (const auto& [entry, bytes] : kFiles) {
            fs::create_directories((dir / "pack" / entry).parent_path());
            std::ofstream(dir / "pack" / entry, std::ios::binary) << bytes;
        }
        std::string error;
        // The part after the "!" names the folder inside the archive and must match the "assets/"
        // prefix that zipOf puts before the entries.
        source = openAssetSource(GetParam() ? zipOf("app.zip", "assets/") + "!assets" : (dir / "pack").string(), error);
        ASSERT_NE(source, nullptr) << error;
    }
    void TearDown() override { fs::remove_all(dir); }

    // The files, zipped under `folder` ("assets/" as a package has them).
    std::string zipOf(const std::string& name, const std::string& folder)
    {
#ifdef TUMBLECOVE_ZIP_ASSETS
        const std::string path = (dir / name).string();
        zipFile archive = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
        EXPECT_NE(archive, nullptr);
        auto add = [&](const std::string& entry, const std::string& bytes) {
            const zip_fileinfo info{};
            // An archive takes one entry at a time, so each is opened, written and closed before
            // the next begins.
            EXPECT_EQ(zipOpenNewFileInZip64(archive, entry.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                            Z_DEFAULT_COMPRESSION, 0),
                      ZIP_OK);
            EXPECT_EQ(zipWriteInFileInZip(archive, bytes.data(), static_cast<unsigned>(bytes.size())), ZIP_OK);
            EXPECT_EQ(zipCloseFileInZip(archive), ZIP_OK);
        };
        add(folder + "2x/", ""); // a folder's own entry, as zip tools write them
        for (const auto& [entry, bytes] : kFiles) {
            add(folder + entry, bytes);
        }
        // Lies in the archive but beside the asset folder, to show that the source does not reach
        // outside it.
        add("outside.txt", "not under the folder");
        EXPECT_EQ(zipClose(archive, nullptr), ZIP_OK);
        return path;
#else
        // Without zip support kKinds holds only false, so SetUp never calls this; the branch just
        // lets the function compile.
        return name + folder;
#endif
    }

    fs::path dir;
    std::shared_ptr<const AssetSource> source;
};

} // namespace

TEST_P(AssetSourceTest, EntriesAreFoundAndReadWholeOrInPart)
{
    EXPECT_TRUE(source->has("2x/a.png"));
    EXPECT_FALSE(source->has("2x")) << "a folder is not an asset";
    EXPECT_FALSE(source->has("c.png"));
    EXPECT_FALSE(source->has("outside.txt")) << "only the folder the assets are in";
    EXPECT_FALSE(source->has(""));
    std::string bytes;
    ASSERT_TRUE(source->read("b.txt", bytes));
    EXPECT_EQ(bytes, kFiles.at("b.txt"));
    // The limit of 9 is the length of "root only". The string still holds the whole file from the
    // read before, so this also shows that a read replaces the old content.
    ASSERT_TRUE(source->read("b.txt", bytes, 9));
    EXPECT_EQ(bytes, "root only");
    EXPECT_FALSE(source->read("c.png", bytes));
    // The parameter doubles as the expected answer: true, the archive, must give an empty path and
    // false, the folder, a real one.
    EXPECT_EQ(source->filePath("a.png").empty(), GetParam()) << "only a folder has file paths";
}

TEST_P(AssetSourceTest, SearchPathsAreTriedInOrderWithTheRootBehind)
{
    Resources resources(source);
    resources.setSearchPaths({"2x"});
    // The three lookups cover the three outcomes: found under 2x although the root has one too,
    // found only at the root, and found nowhere, which gives an empty string.
    EXPECT_EQ(resources.locate("a.png"), "2x/a.png");
    EXPECT_EQ(resources.locate("b.txt"), "b.txt");
    EXPECT_EQ(resources.locate("c.png"), "");
    std::string bytes;
    ASSERT_TRUE(resources.readFile("a.png", bytes));
    EXPECT_EQ(bytes, "hi-res");
}

TEST_P(AssetSourceTest, APicturesSizeIsFoundPastALongHeader)
{
    Resources resources(source);
    resources.setSearchPaths({"2x"});
    TextureCache textures(resources);
    // Finding the picture needs the search path, and finding its size needs a walk across 70000
    // bytes of comment. The bytes read afterwards must still be the whole file, comment included.
    const Texture* photo = textures.get("photo.jpg");
    EXPECT_FALSE(photo->placeholder);
    EXPECT_EQ(photo->size, (Size{320, 200}));
    std::string bytes;
    ASSERT_TRUE(photo->readBytes(bytes));
    EXPECT_EQ(bytes, kFiles.at("2x/photo.jpg"));
}

#ifdef TUMBLECOVE_ZIP_ASSETS
// The archive kind runs only where zipOf can really write one.
const auto kKinds = ::testing::Values(false, true);
#else
const auto kKinds = ::testing::Values(false);
#endif
INSTANTIATE_TEST_SUITE_P(Kinds, AssetSourceTest, kKinds,
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Zip" : "Folder"; });

TEST(AssetLocationTest, WhatIsNeitherAFolderNorAnArchiveIsRefusedWithAMessage)
{
    const fs::path dir = fs::temp_directory_path() / ("tumblecove-not-zip-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "fake.zip") << "this is not a zip archive";
    std::string error;
    EXPECT_EQ(openAssetSource((dir / "nothing").string(), error), nullptr);
    EXPECT_EQ(error, "no asset folder or archive at " + (dir / "nothing").string());
    EXPECT_EQ(openAssetSource((dir / "fake.zip").string() + "!assets", error), nullptr);
    // A build without archive support must refuse too and name the path, but only a build with it
    // is held to the wording below.
    EXPECT_NE(error.find((dir / "fake.zip").string()), std::string::npos) << error;
    if (assetArchivesSupported()) {
        EXPECT_NE(error.find("cannot read the asset archive"), std::string::npos) << error;
    }
    fs::remove_all(dir);
}
