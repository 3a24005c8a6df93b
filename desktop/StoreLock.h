#pragma once

#include <string>

/// Keeps a second copy of the game off a store file while this one runs. A lock is per file,
/// however its path is spelled: an advisory lock (flock) on `FILE.lock` beside the file the
/// path names once its links are followed and its folder made canonical (so a path through a
/// linked folder, or a link to the store, finds the same lock), and one on the store file
/// itself (so a hard link to it does too). The locks go with the process, so a crashed copy
/// never leaves the store locked; the lock file itself stays (removing it would let a third
/// copy lock a different file of the same name).
class StoreLock {
public:
    enum class Outcome { Locked, HeldElsewhere, Failed };

    StoreLock() = default;
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    /// Takes the lock for `storeFile` without waiting (its folder is made when missing);
    /// `error` says why on Failed.
    Outcome acquire(const std::string& storeFile, std::string& error);
    /// The lock file's path, once acquire has been called.
    const std::string& path() const { return path_; }

private:
    Outcome lockLockFile(std::string& error);
    Outcome lockStoreFile(const std::string& storeFile);

    int descriptor_ = -1;
    int storeDescriptor_ = -1;
    std::string path_;
};
