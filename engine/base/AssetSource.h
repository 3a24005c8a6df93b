#pragma once

#include <cstddef>
#include <limits>
#include <memory>
#include <string>

namespace engine {

/// Where the game's asset files come from: a folder on the desktop (and in the browser, where
/// the page's preloaded files form a folder of its in-memory file system), or the entries of a
/// zip archive (an Android app's assets inside its package). Entries are named with forward
/// slashes relative to the source's root ("2x/mainMenu/bg_splash.png"). Every picture, sound,
/// atlas and font the engine and the backends load is read through one of these.
class AssetSource {
public:
    static constexpr std::size_t kWhole = std::numeric_limits<std::size_t>::max();

    virtual ~AssetSource() = default;
    /// True when the entry exists and is a file.
    virtual bool has(const std::string& entry) const = 0;
    /// Reads the entry's bytes, at most `limit` of them from its start (a header is enough to
    /// learn a picture's size); false when it is missing or cannot be read.
    virtual bool read(const std::string& entry, std::string& bytes, std::size_t limit = kWhole) const = 0;
    /// The folder or archive, as a person would name it in a message.
    virtual std::string where() const = 0;
    /// The file system path of an entry when the source is a folder; empty for an archive.
    virtual std::string filePath(const std::string& entry) const = 0;
};

/// The files under a folder.
class FolderAssetSource final : public AssetSource {
public:
    explicit FolderAssetSource(std::string root) : root_(std::move(root)) {}
    bool has(const std::string& entry) const override;
    bool read(const std::string& entry, std::string& bytes, std::size_t limit = kWhole) const override;
    std::string where() const override { return root_; }
    std::string filePath(const std::string& entry) const override;

private:
    std::string root_;
};

/// Opens the asset source at a location: a folder, or (when built with zip support) a zip
/// archive, optionally followed by "!FOLDER" for the folder inside it that holds the assets
/// ("app.apk!assets"). Null with `error` set when the location is neither.
std::shared_ptr<const AssetSource> openAssetSource(const std::string& location, std::string& error);

/// True when this build reads zip archives.
bool assetArchivesSupported();

} // namespace engine
