/*
 * Turns asset names into entries of one asset source and keeps a texture for each name and
 * language. A lookup tries the language folder across all search paths, then the plain search
 * paths. The texture cache builds on that lookup, reads just enough of a picture to learn its
 * size, and falls back to a placeholder when there is none to learn. Textures are replaced but not
 * destroyed while the cache lives, because nodes hold plain pointers to them.
 */
#include "engine/core/Resources.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/services/Services.h"
#include "engine/core/Log.h"
#include "engine/services/TraceSink.h"

namespace engine {

namespace {
// A PNG's size is in its first 24 bytes; a JPEG's lies past segments of any length, so a JPEG
// is read whole.
constexpr std::size_t kPictureHeadBytes = 24;

// The root is the empty folder and adds no slash: "2x" and "a.png" give "2x/a.png", "" and "a.png"
// give "a.png".
std::string entryIn(const std::string& folder, const std::string& name)
{
    return folder.empty() ? name : folder + "/" + name;
}
} // namespace

Resources::Resources(std::string root) : source_(std::make_shared<FolderAssetSource>(std::move(root))) {}

Resources::Resources(std::shared_ptr<const AssetSource> source) : source_(std::move(source)) {}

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
    // A list that already names the root keeps it where it stands, so {"", "2x"} tries the root
    // first.
    if (std::find(paths_.begin(), paths_.end(), "") == paths_.end()) {
        paths_.push_back("");
    }
}

// Puts the language folder in front of each search path in turn: "lang/es" with path "2x" and name
// "a.png" asks for "lang/es/2x/a.png". Empty when no language is set or it has no such file.
std::string Resources::locateInLanguage(const std::string& name) const
{
    if (languageFolder_.empty() || name.empty()) {
        return {};
    }
    for (const std::string& folder : paths_) {
        std::string entry = languageFolder_ + "/" + entryIn(folder, name);
        if (source_->has(entry)) {
            return entry;
        }
    }
    return {};
}

std::string Resources::languageName(const std::string& name) const
{
    std::string entry = locateInLanguage(name);
    return entry.empty() ? name : entry;
}

std::string Resources::locate(const std::string& name) const
{
    if (name.empty()) {
        return {};
    }
    // A language's file wins even when it lies under the last search path and a plain one lies
    // under the first.
    if (std::string entry = locateInLanguage(name); !entry.empty()) {
        return entry;
    }
    for (const std::string& folder : paths_) {
        std::string entry = entryIn(folder, name);
        if (source_->has(entry)) {
            return entry;
        }
    }
    return {};
}

std::string Resources::fullPath(const std::string& name) const
{
    const std::string entry = locate(name);
    return entry.empty() ? std::string() : source_->filePath(entry);
}

bool Resources::readFile(const std::string& name, std::string& content) const
{
    const std::string entry = locate(name);
    return !entry.empty() && source_->read(entry, content);
}

bool TextureCache::readPictureSize(Texture& texture)
{
    std::string bytes;
    bool needsMore = false;
    if (texture.source->read(texture.path, bytes, kPictureHeadBytes) && readImageSizeFromBytes(bytes, texture.size, needsMore)) {
        return true;
    }
    // Reached with needsMore set only for a JPEG whose size lies past the head; a file of another
    // kind fails after the first short read.
    return needsMore && texture.source->read(texture.path, bytes) && readImageSizeFromBytes(bytes, texture.size, needsMore);
}

std::size_t TextureCache::size() const
{
    std::size_t count = 0;
    for (const auto& [language, textures] : textures_) {
        count += textures.size();
    }
    return count;
}

const Texture* TextureCache::get(const std::string& name)
{
    const std::string& language = resources_.languageFolder();
    auto inLanguage = textures_.find(language);
    // Each language folder, the empty one included, gets its own map on first use.
    if (inLanguage == textures_.end()) {
        inLanguage = textures_.emplace(language, std::map<std::string, std::unique_ptr<Texture>>()).first;
    }
    auto& textures = inLanguage->second;
    auto it = textures.find(name);
    if (it != textures.end()) {
        // A language's own file that arrived after the picture was first shown (the web
        // streams a language's files in) is used from the next node made with it on; the
        // texture already shown stays, for the nodes that hold it.
        if (it->second->fromLanguage || language.empty() || resources_.languageName(name) == name) {
            return it->second.get();
        }
        // Moving the pointer keeps the object at its address, so nodes drawing the old texture are
        // undisturbed while a new one is built under the same name.
        retired_.push_back(std::move(it->second));
        textures.erase(it);
    }
    auto texture = std::make_unique<Texture>();
    texture->name = name;
    texture->path = resources_.locate(name);
    texture->source = &resources_.source();
    // The slash belongs to the comparison: for "lang/es" the first 8 characters must be
    // "lang/es/", so an entry under "lang/esx/" does not count.
    texture->fromLanguage = !language.empty() && texture->path.compare(0, language.size() + 1, language + "/") == 0;
    // Placeholders are cached like other textures, so a missing name is logged once per language
    // and not on every ask.
    if (texture->path.empty()) {
        log("missing picture: %s", name.c_str());
        texture->placeholder = true;
        texture->size = kPlaceholderSize;
    } else if (!readPictureSize(*texture)) {
        log("unreadable picture: %s", name.c_str());
        texture->placeholder = true;
        texture->size = kPlaceholderSize;
    }
    const Texture* raw = texture.get();
    textures.emplace(name, std::move(texture));
    return raw;
}

namespace {

// Reads unsigned bytes, so values from 0x80 up are not sign-extended: 00 00 02 80 gives 640.
std::uint32_t bigEndian32(const unsigned char* p)
{
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

bool readPngSize(const std::string& header, Size& size)
{
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes cover the 8-byte signature, the chunk length, "IHDR" at 12, the width at 16 and the
    // height at 20.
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
    // Zero or more than 16384 on either side counts as damaged, and `size` is left as it was.
    if (width == 0 || height == 0 || width > 16384 || height > 16384) {
        return false;
    }
    size = {static_cast<float>(width), static_cast<float>(height)};
    return true;
}

// Walks the JPEG's segments to the first start-of-frame; `needsMore` when the bytes end first.
bool readJpegSize(const std::string& bytes, Size& size, bool& needsMore)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    // Skips the two-byte start-of-image marker, which the caller has already checked.
    std::size_t at = 2;
    while (at + 4 <= bytes.size()) {
        const unsigned char* marker = data + at;
        if (marker[0] != 0xFF) {
            return false;
        }
        const std::size_t length = (std::size_t(marker[2]) << 8) | marker[3];
        // C4, C8 and CC fall within the range of frame markers but are not frames, so no size can
        // be read from them.
        const bool startOfFrame = marker[1] >= 0xC0 && marker[1] <= 0xCF && marker[1] != 0xC4 && marker[1] != 0xC8 && marker[1] != 0xCC;
        if (startOfFrame) {
            // The marker and length take 4 bytes, the sample precision 1, then height and width 2
            // each: 9 in all, height first.
            if (at + 9 > bytes.size()) {
                break;
            }
            const unsigned char* frame = marker + 4;
            size = {static_cast<float>((frame[3] << 8) | frame[4]), static_cast<float>((frame[1] << 8) | frame[2])};
            return size.width > 0 && size.height > 0;
        }
        // The length counts its own two bytes, so a smaller one is damage.
        if (length < 2) {
            return false;
        }
        // The length leaves out the two marker bytes: a segment at 2 with length 16 is followed by
        // one at 20.
        at += 2 + length;
    }
    needsMore = true;
    return false;
}

} // namespace

bool readImageSizeFromBytes(const std::string& bytes, Size& size, bool& needsMore)
{
    // Cleared first, so that only a JPEG that ran out of bytes can ask for more.
    needsMore = false;
    if (readPngSize(bytes, size)) {
        return true;
    }
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF && static_cast<unsigned char>(bytes[1]) == 0xD8) {
        return readJpegSize(bytes, size, needsMore);
    }
    return false;
}

bool readImageSize(const std::string& path, Size& size)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The whole file is already in hand, so a request for more simply means failure here.
    bool needsMore = false;
    return readImageSizeFromBytes(bytes, size, needsMore);
}

} // namespace engine
