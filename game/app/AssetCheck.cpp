#include "game/app/AssetCheck.h"

#include <filesystem>
#include <ostream>

#include <pugixml.hpp>

#include "engine/core/Resources.h"
#include "game/app/AssetManifest.h"

namespace {

bool hasSuffix(const std::string& name, const std::string& suffix)
{
    return name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The value that follows <key>name</key> in a property-list dict.
pugi::xml_node plistValue(const pugi::xml_node& dict, const char* name)
{
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        if (std::string(key.text().get()) == name) {
            return key.next_sibling();
        }
    }
    return {};
}

// Why the file at `path` cannot serve as the asset `name`; empty when it can.
std::string problemWith(const std::string& name, const std::string& path)
{
    if (hasSuffix(name, ".png")) {
        engine::Size size;
        return engine::readImageSize(path, size) ? "" : "picture header does not parse";
    }
    if (hasSuffix(name, ".plist")) {
        pugi::xml_document document;
        if (!document.load_file(path.c_str())) {
            return "atlas is not well-formed XML";
        }
        const pugi::xml_node frames = plistValue(document.child("plist").child("dict"), "frames");
        if (!frames || std::string(frames.name()) != "dict" || !frames.child("key")) {
            return "atlas has no frames";
        }
        return "";
    }
    std::error_code error;
    const auto bytes = std::filesystem::file_size(path, error);
    return !error && bytes > 0 ? "" : "file is empty";
}

} // namespace

int checkAssets(const std::string& assetRoot, std::ostream& report)
{
    std::error_code error;
    if (!std::filesystem::is_directory(assetRoot, error)) {
        report << "no asset folder at " << assetRoot << '\n';
        return 1;
    }
    engine::Resources resources(assetRoot);
    resources.setSearchPaths({"2x"});
    const auto names = assetNames();
    std::size_t failed = 0;
    for (const std::string& name : names) {
        const std::string path = resources.fullPath(name);
        const std::string problem = path.empty() ? "missing" : problemWith(name, path);
        if (!problem.empty()) {
            report << name << ": " << problem << '\n';
            ++failed;
        }
    }
    if (failed > 0) {
        report << failed << " of " << names.size() << " assets missing or unreadable in " << assetRoot << '\n';
        return 1;
    }
    report << "all " << names.size() << " assets present in " << assetRoot << '\n';
    return 0;
}
