#include "engine/core/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/services/Services.h"
#include "engine/core/Log.h"
#include "engine/trace/TraceSink.h"

namespace engine {

namespace fs = std::filesystem;

Resources::Resources(std::string root) : root_(std::move(root)) {}

void Resources::setSearchPaths(const std::vector<std::string>& paths)
{
    if (services_ != nullptr) {
        TraceLine line("assets", "search-paths");
        for (const std::string& path : paths) {
            line.quoted(path);
        }
        line.to(services_->trace);
    }
    paths_ = paths;
    if (std::find(paths_.begin(), paths_.end(), "") == paths_.end()) {
        paths_.push_back("");
    }
}

std::string Resources::fullPath(const std::string& name) const
{
    if (name.empty()) {
        return {};
    }
    for (const std::string& folder : paths_) {
        fs::path candidate = fs::path(root_) / folder / name;
        std::error_code error;
        if (fs::is_regular_file(candidate, error)) {
            return candidate.lexically_normal().string();
        }
    }
    return {};
}

bool Resources::readFile(const std::string& name, std::string& content) const
{
    const std::string path = fullPath(name);
    if (path.empty()) {
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

const Texture* TextureCache::get(const std::string& name)
{
    auto it = textures_.find(name);
    if (it != textures_.end()) {
        return it->second.get();
    }
    auto texture = std::make_unique<Texture>();
    texture->name = name;
    texture->path = resources_.fullPath(name);
    if (texture->path.empty()) {
        log("missing picture: %s", name.c_str());
        texture->placeholder = true;
        texture->size = kPlaceholderSize;
    } else if (!readImageSize(texture->path, texture->size)) {
        log("unreadable picture: %s", name.c_str());
        texture->placeholder = true;
        texture->size = kPlaceholderSize;
    }
    const Texture* raw = texture.get();
    textures_.emplace(name, std::move(texture));
    return raw;
}

namespace {

std::uint32_t bigEndian32(const unsigned char* p)
{
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

bool readPngSize(const std::string& header, Size& size)
{
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (header.size() < 24 || !std::equal(signature, signature + 8, header.begin(),
                                          [](unsigned char a, char b) { return a == static_cast<unsigned char>(b); })) {
        return false;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(header.data());
    if (header.compare(12, 4, "IHDR") != 0) {
        return false;
    }
    const std::uint32_t width = bigEndian32(bytes + 16);
    const std::uint32_t height = bigEndian32(bytes + 20);
    if (width == 0 || height == 0 || width > 16384 || height > 16384) {
        return false;
    }
    size = {static_cast<float>(width), static_cast<float>(height)};
    return true;
}

bool readJpegSize(std::ifstream& in, Size& size)
{
    in.clear();
    in.seekg(2);
    unsigned char marker[4];
    while (in.read(reinterpret_cast<char*>(marker), 4)) {
        if (marker[0] != 0xFF) {
            return false;
        }
        const int length = (marker[2] << 8) | marker[3];
        const bool startOfFrame = marker[1] >= 0xC0 && marker[1] <= 0xCF && marker[1] != 0xC4 && marker[1] != 0xC8 && marker[1] != 0xCC;
        if (startOfFrame) {
            unsigned char frame[5];
            if (!in.read(reinterpret_cast<char*>(frame), 5)) {
                return false;
            }
            size = {static_cast<float>((frame[3] << 8) | frame[4]), static_cast<float>((frame[1] << 8) | frame[2])};
            return size.width > 0 && size.height > 0;
        }
        if (length < 2) {
            return false;
        }
        in.seekg(length - 2, std::ios::cur);
    }
    return false;
}

} // namespace

bool readImageSize(const std::string& path, Size& size)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::string header(24, '\0');
    in.read(header.data(), 24);
    header.resize(static_cast<std::size_t>(in.gcount()));
    if (readPngSize(header, size)) {
        return true;
    }
    if (header.size() >= 2 && static_cast<unsigned char>(header[0]) == 0xFF && static_cast<unsigned char>(header[1]) == 0xD8) {
        return readJpegSize(in, size);
    }
    return false;
}

} // namespace engine
