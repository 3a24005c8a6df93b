#include "desktop/StoreLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>

StoreLock::~StoreLock()
{
    if (descriptor_ >= 0) {
        ::close(descriptor_); // closing the last descriptor releases the lock
    }
}

StoreLock::Outcome StoreLock::acquire(const std::string& storeFile, std::string& error)
{
    path_ = storeFile + ".lock";
    const std::filesystem::path folder = std::filesystem::path(path_).parent_path();
    std::error_code made;
    if (!folder.empty()) {
        std::filesystem::create_directories(folder, made);
    }
    descriptor_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor_ < 0) {
        error = "cannot open the lock file " + path_ + ": " + std::strerror(errno);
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
    error = "cannot lock " + path_ + ": " + std::strerror(reason);
    return Outcome::Failed;
}
