/*
 * Turns asset names into files under the root and records what was written and what failed.
 * savePng and saveText first ask the filter, then prepare the path, then write, so a name that is
 * filtered out never enters the written set. Failures are printed and collected but do not stop
 * the run, so one pass can report several.
 */
#include "AssetSink.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "Canvas.h"

namespace fs = std::filesystem;

namespace {

bool inSearchFolder(const std::string& name)
{
    const auto extension = fs::path(name).extension();
    return extension == ".png" || extension == ".plist";
}

} // namespace

AssetSink::AssetSink(std::string root) : root_(std::move(root)) {}

AssetSink::AssetSink(std::string root, std::set<std::string> pictures)
    : root_(std::move(root)), filtered_(true), pictures_(std::move(pictures))
{
}

bool AssetSink::keeps(const std::string& name) const
{
    return !filtered_ || pictures_.count(name) > 0;
}

std::string AssetSink::pathFor(const std::string& name) const
{
    return (inSearchFolder(name) ? fs::path(root_) / "2x" / name : fs::path(root_) / name).string();
}

std::string AssetSink::prepare(const std::string& name)
{
    // insert reports false for a name already in the set. The clash is recorded, yet the path is
    // still returned and the later write replaces the earlier file.
    if (!written_.insert(name).second) {
        fail("written twice: " + name);
    }
    const std::string path = pathFor(name);
    // With an error_code the filesystem call reports trouble here instead of throwing.
    std::error_code error;
    fs::create_directories(fs::path(path).parent_path(), error);
    if (error) {
        fail("cannot create the folder for " + name + ": " + error.message());
    }
    return path;
}

void AssetSink::savePng(const std::string& name, const Canvas& canvas)
{
    if (!keeps(name)) {
        return;
    }
    if (!canvas.writePng(prepare(name))) {
        fail("cannot write " + name);
    }
}

void AssetSink::saveText(const std::string& name, const std::string& text)
{
    if (!keeps(name)) {
        return;
    }
    std::ofstream out(prepare(name), std::ios::binary);
    out << text;
    if (!out) {
        fail("cannot write " + name);
    }
}

// Does not consult the filter, so the copy is made even in a sink limited to some pictures.
void AssetSink::copyFile(const std::string& name, const std::string& source)
{
    std::error_code error;
    fs::copy_file(source, prepare(name), fs::copy_options::overwrite_existing, error);
    if (error) {
        fail("cannot copy " + source + " to " + name + ": " + error.message());
    }
}

void AssetSink::fail(const std::string& message)
{
    std::fprintf(stderr, "assetgen: %s\n", message.c_str());
    failures_.push_back(message);
}
