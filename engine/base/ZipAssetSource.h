#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "engine/base/AssetSource.h"

namespace engine {

/// The entries of a zip archive (minizip), under one folder of it: an Android package keeps
/// the app's assets under "assets". The archive's directory is read once, when it is opened;
/// the archive stays open for the source's life, and reads are serialised.
class ZipAssetSource final : public AssetSource {
public:
    /// Opens the archive; null with `error` set when it is not a readable zip archive.
    static std::shared_ptr<ZipAssetSource> open(const std::string& archive, const std::string& folder, std::string& error);
    ~ZipAssetSource() override;
    ZipAssetSource(const ZipAssetSource&) = delete;
    ZipAssetSource& operator=(const ZipAssetSource&) = delete;

    bool has(const std::string& entry) const override;
    bool read(const std::string& entry, std::string& bytes, std::size_t limit = kWhole) const override;
    std::string where() const override;
    std::string filePath(const std::string&) const override { return {}; }

private:
    /// Where a file's entry is in the archive's directory, and its size unpacked.
    struct Place {
        std::uint64_t directoryOffset;
        std::uint64_t number;
        std::uint64_t size;
    };

    ZipAssetSource(void* archive, std::string path, std::string folder);
    bool indexEntries(std::string& error);

    void* archive_;
    std::string path_;
    std::string prefix_;
    std::unordered_map<std::string, Place> files_;
    mutable std::mutex mutex_;
};

} // namespace engine
