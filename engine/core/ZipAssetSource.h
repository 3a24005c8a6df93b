#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "engine/core/AssetSource.h"

struct zip;

namespace engine {

/// The entries of a zip archive (libzip), under one folder of it: an Android package keeps
/// the app's assets under "assets". The archive stays open for the source's life; reads are
/// serialised, so a sound loaded off the frame thread cannot interleave with a picture.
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
    ZipAssetSource(zip* archive, std::string path, std::string folder);
    long long indexOf(const std::string& entry) const;

    zip* archive_;
    std::string path_;
    std::string prefix_;
    mutable std::mutex mutex_;
};

} // namespace engine
