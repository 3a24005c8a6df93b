#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

struct Services;

/// Finds asset files by name. Names are relative ("mainMenu/title.png"); each search path is
/// a folder under the asset root, tried in order, and the root itself is always tried last.
class Resources {
public:
    explicit Resources(std::string root);

    /// Replaces the search paths; a list that lacks the root ("") gets it appended behind.
    /// The list as given is what the trace shows.
    void setSearchPaths(const std::vector<std::string>& paths);
    /// The effective search paths, the root ("") included.
    const std::vector<std::string>& searchPaths() const { return paths_; }
    /// The full path of the first match, or empty when no search path has the file.
    std::string fullPath(const std::string& name) const;
    /// The whole content of an asset, or nothing when it cannot be found or read.
    bool readFile(const std::string& name, std::string& content) const;
    const std::string& root() const { return root_; }

    /// Where a change of the search paths is traced (the engine's services; null: nowhere).
    void traceTo(const Services* services) { services_ = services; }

private:
    const Services* services_ = nullptr;
    std::string root_;
    std::vector<std::string> paths_{""};
};

/// A picture the scene graph draws: its asset name, its file and its size in points.
/// A placeholder stands in (a fixed size, drawn as a plain box) when the file is missing
/// or unreadable.
struct Texture {
    std::string name;
    std::string path;
    Size size;
    bool placeholder = false;
};

/// Loads every picture once. Only the size is read here; backends that draw load pixels
/// themselves from `Texture::path`.
class TextureCache {
public:
    /// The size a missing picture takes, so that layouts and hit tests stay usable.
    static constexpr Size kPlaceholderSize{64, 64};

    explicit TextureCache(const Resources& resources) : resources_(resources) {}
    /// The texture for an asset name; a missing or unreadable file logs one line naming it
    /// and gives a placeholder. The cache owns the texture.
    const Texture* get(const std::string& name);
    /// How many textures are loaded.
    std::size_t size() const { return textures_.size(); }

    /// Points a picture's pixel takes on screen (1 by default). Pictures made for a larger
    /// design than the one shown are drawn smaller by it, and sized by it for layouts and hit
    /// tests; see `pointSize`.
    void setContentScale(float scale) { contentScale_ = scale; }
    float contentScale() const { return contentScale_; }
    /// The size in points that a picture (or, for null, a placeholder) takes: its pixel size
    /// times the content scale.
    Size pointSize(const Texture* texture) const
    {
        const Size pixels = texture != nullptr ? texture->size : kPlaceholderSize;
        return {pixels.width * contentScale_, pixels.height * contentScale_};
    }

private:
    const Resources& resources_;
    float contentScale_ = 1.0f;
    std::map<std::string, std::unique_ptr<Texture>> textures_;
};

/// Reads the pixel size of a PNG or a JPEG from its header; false when it is neither or damaged.
bool readImageSize(const std::string& path, Size& size);

} // namespace engine
