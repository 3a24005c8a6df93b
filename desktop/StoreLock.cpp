#include "desktop/StoreLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/stores/DurableFile.h"

namespace fs = std::filesystem;

namespace {

// The one spelling of a file's path: links followed, the folder's own links, "." and ".."
// resolved.
fs::path canonicalFile(const std::string& storeFile)
{
    const fs::path file = engine::durable_file::followLinks(storeFile);
    std::error_code error;
    const fs::path folder = fs::weakly_canonical(fs::absolute(file, error).parent_path(), error);
    return error ? file : folder / file.filename();
}

} // namespace

StoreLock::~StoreLock()
{
    // Closing the last descriptor of a file releases its lock.
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
    if (storeDescriptor_ >= 0) {
        ::close(storeDescriptor_);
    }
}

StoreLock::Outcome StoreLock::acquire(const std::string& storeFile, std::string& error)
{
    const fs::path folder = fs::path(engine::durable_file::followLinks(storeFile)).parent_path();
    std::error_code made;
    if (!folder.empty()) {
        fs::create_directories(folder, made);
    }
    const fs::path file = canonicalFile(storeFile);
    path_ = file.string() + ".lock";
    const Outcome outcome = lockLockFile(error);
    return outcome == Outcome::Locked ? lockStoreFile(file.string()) : outcome;
}

StoreLock::Outcome StoreLock::lockLockFile(std::string& error)
{
    descriptor_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor_ < 0) {
        error = "cannot open the lock file " + path_ + ": " + engine::durable_file::describeError(errno);
        return Outcome::Failed;
    }
    if (::flock(descriptor_, LOCK_EX | LOCK_NB) == 0) {
        return Outcome::Locked;
    }
    const int reason = errno;
    ::close(descriptor_);
    descriptor_ = -1;
    if (reason == EWOULDBLOCK) {
        return Outcome::HeldElsewhere;
    }
    error = "cannot lock " + path_ + ": " + engine::durable_file::describeError(reason);
    return Outcome::Failed;
}

// Another name of the same file (a hard link) has a lock file of its own; the file itself is
// what both copies would open. Held on the file as it is at the start: each save replaces
// the file under this name, and the lock stays on the copy that the other names still reach.
StoreLock::Outcome StoreLock::lockStoreFile(const std::string& storeFile)
{
    struct stat status {};
    if (::stat(storeFile.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return Outcome::Locked;
    }
    storeDescriptor_ = ::open(storeFile.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (storeDescriptor_ >= 0 && ::flock(storeDescriptor_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        return Outcome::HeldElsewhere;
    }
    return Outcome::Locked;
}
