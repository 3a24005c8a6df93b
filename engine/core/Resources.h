#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/AssetSource.h"
#include "engine/base/Geometry.h"

namespace engine {

struct Services;

/// Finds assets by name in one asset source. Names are relative ("mainMenu/title.png"); each
/// search path is a folder of the source, tried in order, and its root is always tried last.
///
/// A language folder ("lang/es"), when one is set, is tried before all of that: it holds the
/// files a language replaces under the same relative paths as the files they replace
/// ("lang/es/2x/selection/x.png" for "2x/selection/x.png", "lang/es/audio/x.mp3" for
/// "audio/x.mp3"), so a file the language leaves alone is found in its usual place.
class Resources {
public:
    /// Over the files of a folder.
    explicit Resources(std::string root);
    /// Over any asset source (a folder, an archive); the source is shared, never null.
    explicit Resources(std::shared_ptr<const AssetSource> source);

    /// Replaces the search paths; a list that lacks the root ("") gets it appended behind.
    /// The list as given is what the trace shows.
    void setSearchPaths(const std::vector<std::string>& paths);
    /// The effective search paths, the root ("") included.
    const std::vector<std::string>& searchPaths() const { return paths_; }
    /// The folder searched before the search paths ("lang/es"); empty: none (the default).
    void setLanguageFolder(std::string folder) { languageFolder_ = std::move(folder); }
    const std::string& languageFolder() const { return languageFolder_; }
    /// The name to hand on for an asset: the language folder's entry ("lang/es/audio/x.mp3")
    /// when the language has its own file, else the name as given.
    std::string languageName(const std::string& name) const;
    /// The source's entry of the first match ("2x/mainMenu/title.png"), or empty when no
    /// search path has the asset.
    std::string locate(const std::string& name) const;
    /// The file system path of the first match when the source is a folder; empty when no
    /// search path has the file or the source is an archive (tools that check a folder).
    std::string fullPath(const std::string& name) const;
    /// The whole content of an asset, or nothing when it cannot be found or read.
    bool readFile(const std::string& name, std::string& content) const;
    /// Where the assets are read from (it outlives every texture and font taken from it).
    const AssetSource& source() const { return *source_; }

    /// Where a change of the search paths is traced (the engine's services; null: nowhere).
    void traceTo(const Services* services) { services_ = services; }

private:
    std::string locateInLanguage(const std::string& name) const;

    const Services* services_ = nullptr;
    std::shared_ptr<const AssetSource> source_;
    std::vector<std::string> paths_{""};
    std::string languageFolder_;
};

/// A picture the scene graph draws: its asset name, where its bytes are (an entry of an asset
/// source) and its size in points. A placeholder stands in (a fixed size, drawn as a plain
/// box) when the file is missing or unreadable.
struct Texture {
    std::string name;
    /// The entry in `source`; empty for a placeholder.
    std::string path;
    const AssetSource* source = nullptr;
    Size size;
    bool placeholder = false;
    /// The file is the chosen language's own (from the language folder).
    bool fromLanguage = false;

    /// The picture file's bytes; false for a placeholder or when they cannot be read.
    bool readBytes(std::string& bytes) const { return source != nullptr && !path.empty() && source->read(path, bytes); }
};

/// Loads every picture once. Only the size is read here; backends that draw load pixels
/// themselves through `Texture::readBytes`.
class TextureCache {
public:
    /// The size a missing picture takes, so that layouts and hit tests stay usable.
    static constexpr Size kPlaceholderSize{64, 64};

    explicit TextureCache(const Resources& resources) : resources_(resources) {}
    /// The texture for an asset name in the language now set; a missing or unreadable file
    /// logs one line naming it and gives a placeholder. The cache owns the texture: each
    /// language's textures are kept apart, so a change of language never changes a picture
    /// already on screen and a texture's address stays valid for the cache's life. A
    /// language's own file that was not there when its name was first asked for is taken
    /// when it is there at a later ask.
    const Texture* get(const std::string& name);
    /// How many textures are loaded.
    std::size_t size() const;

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
    static bool readPictureSize(Texture& texture);

    const Resources& resources_;
    float contentScale_ = 1.0f;
    /// By language folder, then by name.
    std::map<std::string, std::map<std::string, std::unique_ptr<Texture>>, std::less<>> textures_;
    /// Textures a language's later file replaced; nodes made before may still draw them.
    std::vector<std::unique_ptr<Texture>> retired_;
};

/// Reads the pixel size of a PNG or a JPEG from its header; false when it is neither or damaged.
bool readImageSize(const std::string& path, Size& size);
/// The same from a picture file's first bytes; when they end before a JPEG's size is reached,
/// `needsMore` is set (read the whole file and ask again).
bool readImageSizeFromBytes(const std::string& bytes, Size& size, bool& needsMore);

} // namespace engine
