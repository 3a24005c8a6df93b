/*
 * Serves assets from a zip archive that is opened once and held until destruction. Lookups put the
 * folder prefix before the entry name, and has() and read() take the mutex because they share one
 * libzip handle.
 */
#include "engine/core/ZipAssetSource.h"

#include <zip.h>

namespace engine {

std::shared_ptr<ZipAssetSource> ZipAssetSource::open(const std::string& archive, const std::string& folder, std::string& error)
{
    int code = 0;
    zip_t* handle = zip_open(archive.c_str(), ZIP_RDONLY, &code);
    if (handle == nullptr) {
        zip_error_t reason;
        zip_error_init_with_code(&reason, code);
        error = "cannot read the asset archive " + archive + ": " + zip_error_strerror(&reason);
        zip_error_fini(&reason);
        return nullptr;
    }
    return std::shared_ptr<ZipAssetSource>(new ZipAssetSource(handle, archive, folder));
}

ZipAssetSource::ZipAssetSource(zip* archive, std::string path, std::string folder)
    : archive_(archive), path_(std::move(path)), prefix_(std::move(folder))
{
    // Brings the folder to exactly one trailing slash, so "assets" and "assets//" both become
    // "assets/"; an empty folder means the archive's root.
    while (!prefix_.empty() && prefix_.back() == '/') {
        prefix_.pop_back();
    }
    if (!prefix_.empty()) {
        prefix_ += '/';
    }
}

ZipAssetSource::~ZipAssetSource()
{
    // Closes the archive without writing anything back to it.
    zip_discard(archive_);
}

std::string ZipAssetSource::where() const
{
    return prefix_.empty() ? path_ : path_ + "!" + prefix_.substr(0, prefix_.size() - 1);
}

long long ZipAssetSource::indexOf(const std::string& entry) const
{
    // Names ending in a slash are directory entries in a zip, so they count as not found. The
    // caller must already hold the mutex.
    if (entry.empty() || entry.back() == '/') {
        return -1;
    }
    return zip_name_locate(archive_, (prefix_ + entry).c_str(), 0);
}

bool ZipAssetSource::has(const std::string& entry) const
{
    std::lock_guard lock(mutex_);
    return indexOf(entry) >= 0;
}

bool ZipAssetSource::read(const std::string& entry, std::string& bytes, std::size_t limit) const
{
    std::lock_guard lock(mutex_);
    const long long index = indexOf(entry);
    zip_stat_t stat;
    // The size sets the buffer below, so an entry whose size libzip cannot tell is refused.
    if (index < 0 || zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &stat) != 0 || (stat.valid & ZIP_STAT_SIZE) == 0) {
        return false;
    }
    zip_file_t* file = zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0);
    if (file == nullptr) {
        return false;
    }
    // The limit makes partial reads possible: a 5000-byte entry with limit 64 yields its first 64
    // bytes and still succeeds.
    bytes.resize(static_cast<std::size_t>(std::min<zip_uint64_t>(stat.size, limit)));
    const zip_int64_t got = zip_fread(file, bytes.data(), bytes.size());
    zip_fclose(file);
    if (got < 0) {
        bytes.clear();
        return false;
    }
    // Cuts the buffer to what was really read, in case that is less than requested.
    bytes.resize(static_cast<std::size_t>(got));
    return true;
}

} // namespace engine
