/*
 * Keeps integers by key, either in memory alone or backed by a file. The file store loads once, in
 * its constructor; from then on gets and sets touch only the map, and `flush` writes it out whole.
 * `dirty_` marks values not yet written, and `keepOff_`, set while loading, stops all later
 * writes.
 */
#include "engine/stores/KeyValueStores.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/stores/DurableFile.h"
#include "engine/stores/StoreFileFormat.h"

namespace engine {

namespace fs = std::filesystem;

int MemoryKeyValueStore::getInteger(const std::string& key)
{
    // Looked up with `find`, as `[]` would add the missing key to the map that `values()` shows.
    auto it = values_.find(key);
    return it != values_.end() ? it->second : 0;
}

void MemoryKeyValueStore::setInteger(const std::string& key, int value)
{
    values_[key] = value;
}

namespace {

// Slot 0 gives `PATH.damaged`, slot 3 gives `PATH.damaged.3`.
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

// `file_` is worked out from `path_`, which is declared first and so already set. Loading waits
// for the body because it may report through `problems_`.
FileKeyValueStore::FileKeyValueStore(std::string path, ProblemHook problems)
    : path_(std::move(path)), file_(durable_file::followLinks(path_)), problems_(std::move(problems))
{
    load();
}

void FileKeyValueStore::load()
{
    std::string content;
    std::string why;
    switch (durable_file::readRegularFile(file_, kLargestFile, content, why)) {
    case durable_file::ReadOutcome::Missing:
        return;
    case durable_file::ReadOutcome::Unusable:
        keepOff_ = true;
        say("store file " + path_ + " cannot be read (" + why + "); this run keeps its values in memory only");
        return;
    case durable_file::ReadOutcome::TooLarge:
        keepDamagedFileAside("it is too large to be a store");
        return;
    case durable_file::ReadOutcome::Read:
        break;
    }
    if (std::optional<StoreValues> values = parseStoreFile(content)) {
        values_ = std::move(*values);
        return;
    }
    keepDamagedFileAside("");
}

void FileKeyValueStore::keepDamagedFileAside(const std::string& how)
{
    int slot = 0;
    std::error_code error;
    // Takes the first free slot, or slot 9 when 0 to 8 are taken; the rename below then replaces
    // any copy already there.
    while (slot < kDamagedCopies - 1 && fs::exists(damagedName(file_, slot), error)) {
        ++slot;
    }
    const std::string aside = damagedName(file_, slot);
    const std::string damage = how.empty() ? "is damaged" : "is damaged (" + how + ")";
    if (::rename(file_.c_str(), aside.c_str()) != 0) {
        // Writing over it now would lose the only copy of what it held.
        keepOff_ = true;
        say("store file " + path_ + " " + damage + " and cannot be kept aside as " + aside + " (" + durable_file::describeError(errno) +
            "); it is left as it is and this run keeps its values in memory only");
        return;
    }
    say("store file " + path_ + " " + damage + "; kept it as " + aside + " and started empty");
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
    // A store without changes is still written when its file is not there, so a first flush
    // creates the file even if nothing was set.
    if (keepOff_ || (!dirty_ && fs::exists(file_, error))) {
        return;
    }
    std::string why;
    if (!write(why)) {
        // Logs only the first of several failures in a row; a flush that works clears the flag.
        // `dirty_` is left as it was, so the next flush tries again.
        if (!writeFailureLogged_) {
            say("store file " + path_ + " cannot be written (" + why + "); its values are kept in memory");
        }
        writeFailureLogged_ = true;
        return;
    }
    dirty_ = false;
    writeFailureLogged_ = false;
}

void FileKeyValueStore::say(const std::string& line)
{
    // The line holds paths, so it goes in as an argument: a `%` in one must not be read as a
    // format.
    log("%s", line.c_str());
    if (problems_) {
        problems_(line);
    }
}

bool FileKeyValueStore::write(std::string& why)
{
    const fs::path target(file_);
    if (target.has_parent_path()) {
        std::error_code error;
        // The error is not looked at here: if the folder is still missing, `replaceFile` cannot
        // create its file and says why.
        fs::create_directories(target.parent_path(), error);
    }
    return durable_file::replaceFile(file_, formatStoreFile(values_), why);
}

} // namespace engine
