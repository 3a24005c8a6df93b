// The atlas loader on any bytes. Oracle: every frame it accepts has a finite rectangle of
// positive size, a finite offset and a finite positive original size; it never adds more frames
// than the file names.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include <pugixml.hpp>

#include "TemporaryFolder.h"
#include "engine/backends/headless/HeadlessRuntime.h"
#include "engine/core/SpriteFrameCache.h"

namespace fs = std::filesystem;

namespace {

void check(bool holds)
{
    if (!holds) {
        std::abort();
    }
}

bool finite(float value)
{
    return std::isfinite(value);
}

void checkFrame(const engine::SpriteFrame& frame)
{
    check(finite(frame.rect.origin.x) && finite(frame.rect.origin.y));
    check(finite(frame.rect.size.width) && frame.rect.size.width > 0 && finite(frame.rect.size.height) && frame.rect.size.height > 0);
    check(finite(frame.offset.x) && finite(frame.offset.y));
    check(finite(frame.originalSize.width) && frame.originalSize.width > 0);
    check(finite(frame.originalSize.height) && frame.originalSize.height > 0);
}

// Every frame name is the text of some <key> in the file.
void checkEveryNamedFrame(const pugi::xml_node& node, const engine::SpriteFrameCache& cache)
{
    for (pugi::xml_node child : node.children()) {
        if (std::string(child.name()) == "key") {
            if (auto frame = cache.get(child.text().get())) {
                checkFrame(*frame);
            }
        }
        checkEveryNamedFrame(child, cache);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const TemporaryFolder folder("tumblecove-fuzz-atlas-");
    const fs::path& dir = folder.path;
    static engine::HeadlessRuntime runtime{engine::HeadlessOptions{.assets = dir.string()}};
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(dir / "a.plist", std::ios::binary | std::ios::trunc) << bytes;

    engine::SpriteFrameCache cache(runtime.director().resources(), runtime.director().textures());
    const std::size_t added = cache.addFramesFromAtlas("a.plist", "a.png");
    check(cache.size() <= added); // a name given twice is added twice and kept once
    if (added == 0) {
        return 0;
    }
    pugi::xml_document document;
    check(static_cast<bool>(document.load_buffer(bytes.data(), bytes.size())));
    checkEveryNamedFrame(document, cache);
    return 0;
}
