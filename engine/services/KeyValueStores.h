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
/// old one and renames it over, so a crash never leaves a half-written store. A file that
/// cannot be read is moved aside (FILE.damaged) and the store starts empty, with one log line.
class FileKeyValueStore final : public KeyValueStore {
public:
    /// Opens (or prepares to create) the store file; the folder is made when missing.
    explicit FileKeyValueStore(std::string path);

    int getInteger(const std::string& key) override;
    void setInteger(const std::string& key, int value) override;
    void flush() override;
    const std::string& path() const { return path_; }

private:
    void load();

    std::string path_;
    std::map<std::string, int> values_;
    bool dirty_ = false;
};

} // namespace engine
