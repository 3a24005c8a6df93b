#include "engine/base/AssetSource.h"

#include <filesystem>
#include <fstream>

#ifdef TUMBLECOVE_ZIP_ASSETS
#include "engine/base/ZipAssetSource.h"
#endif

namespace engine {

namespace fs = std::filesystem;

std::string FolderAssetSource::filePath(const std::string& entry) const
{
    return (fs::path(root_) / entry).lexically_normal().string();
}

bool FolderAssetSource::has(const std::string& entry) const
{
    std::error_code error;
    return !entry.empty() && fs::is_regular_file(fs::path(root_) / entry, error);
}

bool FolderAssetSource::read(const std::string& entry, std::string& bytes, std::size_t limit) const
{
    if (!has(entry)) {
        return false;
    }
    std::ifstream in(fs::path(root_) / entry, std::ios::binary);
    if (!in) {
        return false;
    }
    std::error_code error;
    const auto size = fs::file_size(fs::path(root_) / entry, error);
    bytes.resize(error ? 0 : static_cast<std::size_t>(std::min<std::uintmax_t>(size, limit)));
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return !in.bad();
}

bool assetArchivesSupported()
{
#ifdef TUMBLECOVE_ZIP_ASSETS
    return true;
#else
    return false;
#endif
}

std::shared_ptr<const AssetSource> openAssetSource(const std::string& location, std::string& error)
{
    std::error_code fsError;
    if (fs::is_directory(location, fsError)) {
        return std::make_shared<FolderAssetSource>(location);
    }
    const std::size_t bang = location.rfind('!');
    const std::string archive = bang == std::string::npos ? location : location.substr(0, bang);
    if (!fs::is_regular_file(archive, fsError)) {
        error = "no asset folder or archive at " + location;
        return nullptr;
    }
#ifdef TUMBLECOVE_ZIP_ASSETS
    return ZipAssetSource::open(archive, bang == std::string::npos ? "" : location.substr(bang + 1), error);
#else
    error = "this build reads assets from a folder only, not from the archive " + archive;
    return nullptr;
#endif
}

} // namespace engine
