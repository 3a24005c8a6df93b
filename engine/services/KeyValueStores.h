#pragma once

#include <map>
#include <string>

#include "engine/services/KeyValueStore.h"

namespace engine {

/// A store that lives in memory only (tests, the scripted driver's default).
class MemoryKeyValueStore final : public KeyValueStore {
public:
    int getInteger(const std::string& key) override;
    void setInteger(const std::string& key, int value) override;
    void flush() override {}
    const std::map<std::string, int>& values() const { return values_; }

private:
    std::map<std::string, int> values_;
};

/// A store kept in one JSON file ({"key": integer, …}). A flush writes a new file beside the
/// old one and renames it over, so a crash never leaves a half-written store.
///
/// Nothing about the file stops the game: a damaged file (not such an object, or a number
/// beyond an int) is moved aside as FILE.damaged (then FILE.damaged.1, … up to
/// FILE.damaged.9, the last slot taking the newest) and the store starts empty; a file that
/// cannot be read at all (a folder, no permission) is left alone and never written over, and
/// the run keeps its values in memory; a flush that cannot write keeps every value in memory
/// and tries again at the next flush. Each of these logs one line.
class FileKeyValueStore final : public KeyValueStore {
public:
    /// How many damaged files are kept beside the store.
    static constexpr int kDamagedCopies = 10;

    /// Opens (or prepares to create) the store file; the folder is made when missing.
    explicit FileKeyValueStore(std::string path);

    int getInteger(const std::string& key) override;
    void setInteger(const std::string& key, int value) override;
    void flush() override;
    const std::string& path() const { return path_; }

private:
    void load();
    void keepDamagedFileAside();
    bool write(std::string& why);

    std::string path_;
    std::map<std::string, int> values_;
    bool dirty_ = false;
    // The file is there but could not be read: writing over it could lose what it holds.
    bool unreadable_ = false;
    bool writeFailureLogged_ = false;
};

} // namespace engine
