#pragma once

#include <string>

/// Keeps a second copy of the game off a store file while this one runs: an advisory lock
/// (flock) on `STORE.lock` beside it, held for the life of this object. The lock goes with
/// the process, so a crashed copy never leaves the store locked; the lock file itself stays
/// (removing it would let a third copy lock a different file of the same name).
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
    int descriptor_ = -1;
    std::string path_;
};
