/*
 * Two integer stores over a map: one lives in memory only, the other reads its file once when
 * constructed and writes the whole map back on flush. Setting a value only marks the file store as
 * dirty. A file that could not be read blocks writing for the rest of the run, so its contents are
 * not overwritten, whereas a damaged one is moved aside and the store starts empty.
 */
#include "engine/services/KeyValueStores.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/services/StoreFileFormat.h"

namespace engine {

namespace fs = std::filesystem;

int MemoryKeyValueStore::getInteger(const std::string& key)
{
    auto it = values_.find(key);
    return it != values_.end() ? it->second : 0;
}

void MemoryKeyValueStore::setInteger(const std::string& key, int value)
{
    values_[key] = value;
}

namespace {

// The whole file, or false with the reason when it cannot be read.
bool readWholeFile(const std::string& path, std::string& content, std::string& why)
{
    std::error_code error;
    // Checked first because on some platforms a folder opens like a file and fails only when read.
    if (fs::is_directory(path, error)) {
        why = "it is a folder";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = std::strerror(errno);
        return false;
    }
    std::array<char, 4096> chunk{};
    // The last, partial read sets the stream's fail state but still delivers bytes, hence the
    // gcount test: 5000 bytes arrive as 4096 and then 904.
    while (in.read(chunk.data(), chunk.size()) || in.gcount() > 0) {
        content.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) {
        why = "a read error";
        return false;
    }
    return true;
}

std::string damagedName(const std::string& path, int slot)
{
    std::string name = path + ".damaged";
    if (slot != 0) {
        name += '.';
        name += std::to_string(slot);
    }
    return name;
}

} // namespace

FileKeyValueStore::FileKeyValueStore(std::string path) : path_(std::move(path))
{
    load();
}

void FileKeyValueStore::load()
{
    std::error_code error;
    // Only a file known to be absent counts as a fresh start. If the check itself fails, the read
    // below is tried.
    if (!fs::exists(path_, error) && !error) {
        return;
    }
    std::string content;
    std::string why;
    if (!readWholeFile(path_, content, why)) {
        unreadable_ = true;
        log("store file %s cannot be read (%s); this run keeps its values in memory only", path_.c_str(), why.c_str());
        return;
    }
    if (std::optional<StoreValues> values = parseStoreFile(content)) {
        values_ = std::move(*values);
        return;
    }
    keepDamagedFileAside();
}

void FileKeyValueStore::keepDamagedFileAside()
{
    int slot = 0;
    std::error_code error;
    // Takes the first free name, or the last slot when all are in use, whose older copy the rename
    // then replaces.
    while (slot < kDamagedCopies - 1 && fs::exists(damagedName(path_, slot), error)) {
        ++slot;
    }
    const std::string aside = damagedName(path_, slot);
    fs::rename(path_, aside, error);
    log("store file %s is damaged; kept it as %s and started empty", path_.c_str(), aside.c_str());
}

int FileKeyValueStore::getInteger(const std::string& key)
{
    auto it = values_.find(key);
    return it != values_.end() ? it->second : 0;
}

void FileKeyValueStore::setInteger(const std::string& key, int value)
{
    values_[key] = value;
    dirty_ = true;
}

void FileKeyValueStore::flush()
{
    std::error_code error;
    // Without changes there is nothing to write, unless the file is missing; then even an empty
    // store creates it.
    if (unreadable_ || (!dirty_ && fs::exists(path_, error))) {
        return;
    }
    std::string why;
    if (!write(why)) {
        if (!writeFailureLogged_) {
            log("store file %s cannot be written (%s); its values are kept in memory", path_.c_str(), why.c_str());
        }
        // Logs once per run of failures. The dirty flag stays set, so the next flush tries again,
        // and a success re-arms the message.
        writeFailureLogged_ = true;
        return;
    }
    dirty_ = false;
    writeFailureLogged_ = false;
}

bool FileKeyValueStore::write(std::string& why)
{
    std::error_code error;
    const fs::path target(path_);
    if (target.has_parent_path()) {
        fs::create_directories(target.parent_path(), error);
    }
    // Writing beside the target and renaming at the end means that a failed write leaves the old
    // file as it was.
    const std::string temporary = path_ + ".new";
    {
        // The enclosing block closes the stream before the rename, which Windows can refuse for an
        // open file.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            why = std::strerror(errno);
            return false;
        }
        out << formatStoreFile(values_);
        out.flush();
        if (!out) {
            why = "a write error";
            fs::remove(temporary, error);
            return false;
        }
    }
    fs::rename(temporary, target, error);
    if (error) {
        why = error.message();
        fs::remove(temporary, error);
        return false;
    }
    return true;
}

} // namespace engine
