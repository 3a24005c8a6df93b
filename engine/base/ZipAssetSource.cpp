#include "engine/base/ZipAssetSource.h"

#include <unzip.h>

#include <vector>

namespace engine {

namespace {
unzFile handle(void* archive)
{
    return static_cast<unzFile>(archive);
}
} // namespace

std::shared_ptr<ZipAssetSource> ZipAssetSource::open(const std::string& archive, const std::string& folder, std::string& error)
{
    unzFile opened = unzOpen64(archive.c_str());
    if (opened == nullptr) {
        error = "cannot read the asset archive " + archive + ": it is not a zip archive";
        return nullptr;
    }
    std::shared_ptr<ZipAssetSource> source(new ZipAssetSource(opened, archive, folder));
    if (!source->indexEntries(error)) {
        return nullptr;
    }
    return source;
}

ZipAssetSource::ZipAssetSource(void* archive, std::string path, std::string folder)
    : archive_(archive), path_(std::move(path)), prefix_(std::move(folder))
{
    while (!prefix_.empty() && prefix_.back() == '/') {
        prefix_.pop_back();
    }
    if (!prefix_.empty()) {
        prefix_ += '/';
    }
}

ZipAssetSource::~ZipAssetSource()
{
    unzClose(handle(archive_));
}

// One walk through the archive's directory: every file under the folder, by its name there,
// so that a lookup does not walk the directory again.
bool ZipAssetSource::indexEntries(std::string& error)
{
    unzFile zip = handle(archive_);
    std::vector<char> name(1024);
    for (int status = unzGoToFirstFile(zip); status == UNZ_OK; status = unzGoToNextFile(zip)) {
        unz_file_info64 info;
        if (unzGetCurrentFileInfo64(zip, &info, name.data(), static_cast<uLong>(name.size()), nullptr, 0, nullptr, 0) != UNZ_OK) {
            error = "cannot read the asset archive " + path_ + ": its directory is damaged";
            return false;
        }
        const std::string entry(name.data(), std::min<std::size_t>(info.size_filename, name.size() - 1));
        if (entry.empty() || entry.back() == '/' || entry.compare(0, prefix_.size(), prefix_) != 0) {
            continue;
        }
        unz64_file_pos place;
        if (unzGetFilePos64(zip, &place) == UNZ_OK) {
            files_[entry.substr(prefix_.size())] = {place.pos_in_zip_directory, place.num_of_file, info.uncompressed_size};
        }
    }
    return true;
}

std::string ZipAssetSource::where() const
{
    return prefix_.empty() ? path_ : path_ + "!" + prefix_.substr(0, prefix_.size() - 1);
}

bool ZipAssetSource::has(const std::string& entry) const
{
    return files_.count(entry) != 0;
}

bool ZipAssetSource::read(const std::string& entry, std::string& bytes, std::size_t limit) const
{
    const auto found = files_.find(entry);
    if (found == files_.end()) {
        return false;
    }
    const Place& at = found->second;
    std::lock_guard lock(mutex_);
    unzFile zip = handle(archive_);
    const unz64_file_pos place{at.directoryOffset, at.number};
    if (unzGoToFilePos64(zip, &place) != UNZ_OK || unzOpenCurrentFile(zip) != UNZ_OK) {
        return false;
    }
    bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(at.size, limit)));
    std::size_t got = 0;
    while (got < bytes.size()) {
        const unsigned part = static_cast<unsigned>(std::min<std::size_t>(bytes.size() - got, 1u << 20));
        const int read = unzReadCurrentFile(zip, bytes.data() + got, part);
        if (read <= 0) {
            break;
        }
        got += static_cast<std::size_t>(read);
    }
    // A whole read that ends early, or whose checksum is wrong, is a damaged entry.
    const int closed = unzCloseCurrentFile(zip);
    if (got < bytes.size() || (limit >= at.size && closed != UNZ_OK)) {
        bytes.clear();
        return false;
    }
    return true;
}

} // namespace engine
