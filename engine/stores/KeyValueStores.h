#pragma once

#include <cstddef>
#include <functional>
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
/// old one, syncs it to the disk, renames it over and syncs the folder, so neither a crash nor
/// a power cut leaves a half-written store: the file is the last flush's or the one before.
/// A store behind a symbolic link is read and written at the link's target (the link stays).
///
/// Nothing about the file stops the game: a damaged file (not such an object, a number
/// beyond an int, more than kLargestFile bytes) is moved aside as FILE.damaged (then
/// FILE.damaged.1, … up to FILE.damaged.9, the last slot taking the newest) and the store
/// starts empty; a file that cannot be read at all (a folder, a device, a named pipe, no
/// permission) or a damaged one that cannot be moved aside is left alone and never written
/// over, and the run keeps its values in memory; a flush that cannot write keeps every value
/// in memory and tries again at the next flush. Each of these logs one line saying why (the
/// disk is full, the file system is read-only, …).
class FileKeyValueStore final : public KeyValueStore {
public:
    /// How many damaged files are kept beside the store.
    static constexpr int kDamagedCopies = 10;
    /// The largest file taken as a store: the game keeps a handful of integers.
    static constexpr std::size_t kLargestFile = 1024 * 1024;

    /// Hears each line the store logs about its file, besides the log (a program without a
    /// terminal log shows them where a player sees them).
    using ProblemHook = std::function<void(const std::string& line)>;

    /// Opens (or prepares to create) the store file; the folder is made when missing.
    explicit FileKeyValueStore(std::string path, ProblemHook problems = {});

    int getInteger(const std::string& key) override;
    void setInteger(const std::string& key, int value) override;
    void flush() override;
    /// The path as given.
    const std::string& path() const { return path_; }
    /// The file read and written: the path with its symbolic links followed.
    const std::string& file() const { return file_; }

private:
    void load();
    /// `how` says more about the damage, or is empty.
    void keepDamagedFileAside(const std::string& how);
    bool write(std::string& why);
    void say(const std::string& line);

    std::string path_;
    std::string file_;
    std::map<std::string, int> values_;
    bool dirty_ = false;
    // The file is there but could not be read or moved aside: writing over it could lose
    // what it holds.
    bool keepOff_ = false;
    bool writeFailureLogged_ = false;
    ProblemHook problems_;
};

} // namespace engine
