#include "engine/stores/DurableFile.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine::durable_file {

namespace fs = std::filesystem;

namespace {

// As many links as the system itself follows before it gives up.
constexpr int kMostLinks = 40;

std::string kindOf(mode_t mode)
{
    if (S_ISREG(mode)) {
        return {};
    }
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    if (S_ISFIFO(mode)) {
        return "a named pipe (FIFO)";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "not a regular file";
}

// Closes a descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    /// Closes now; false (errno set) when the close reports a failed write.
    bool close()
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool writeAll(int fd, const std::string& content)
{
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t written = ::write(fd, content.data() + done, content.size() - done);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

bool fail(std::string& why, const std::string& temporary)
{
    why = describeError(errno);
    ::unlink(temporary.c_str());
    return false;
}

// Makes the rename itself lasting: until the folder is synced, a power cut may bring back
// the folder as it was, naming the old file (or, on some file systems, neither).
bool syncFolder(const std::string& folder, std::string& why)
{
    Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0) {
        why = describeError(errno);
        return false;
    }
    // Some file systems cannot sync a folder; what they hold is as lasting as they make it.
    if (::fsync(fd.get()) != 0 && errno != EINVAL && errno != ENOTSUP) {
        why = describeError(errno);
        return false;
    }
    return true;
}

} // namespace

std::string followLinks(const std::string& path)
{
    fs::path current(path);
    std::error_code error;
    for (int links = 0; links < kMostLinks; ++links) {
        if (!fs::is_symlink(current, error)) {
            return current.string();
        }
        const fs::path target = fs::read_symlink(current, error);
        if (error) {
            return current.string();
        }
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    return path;
}

std::string describeError(int error)
{
    switch (error) {
    case ENOSPC:
        return "the disk is full";
    case EDQUOT:
        return "the disk quota is used up";
    case EROFS:
        return "the file system is read-only";
    case EACCES:
    case EPERM:
        return "permission denied";
    case EIO:
        return "an input/output error on the disk";
    default:
        return std::strerror(error);
    }
}

std::string otherKindOfFile(const std::string& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return {};
    }
    return kindOf(status.st_mode);
}

ReadOutcome readRegularFile(const std::string& path, std::size_t limit, std::string& content, std::string& why)
{
    // Looked at before it is opened: opening a named pipe would wait for a writer, and some
    // devices act on being opened.
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        if (errno == ENOENT) {
            return ReadOutcome::Missing;
        }
        why = describeError(errno);
        return ReadOutcome::Unusable;
    }
    if (const std::string kind = kindOf(status.st_mode); !kind.empty()) {
        why = "it is " + kind;
        return ReadOutcome::Unusable;
    }
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) {
        why = describeError(errno);
        return ReadOutcome::Unusable;
    }
    // What was opened may not be what was looked at a moment before.
    if (::fstat(fd.get(), &status) != 0 || !kindOf(status.st_mode).empty()) {
        why = "it is not a file";
        return ReadOutcome::Unusable;
    }
    std::array<char, 4096> chunk{};
    for (;;) {
        const ssize_t got = ::read(fd.get(), chunk.data(), chunk.size());
        if (got == 0) {
            return ReadOutcome::Read;
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            why = describeError(errno);
            return ReadOutcome::Unusable;
        }
        if (content.size() + static_cast<std::size_t>(got) > limit) {
            content.clear();
            return ReadOutcome::TooLarge;
        }
        content.append(chunk.data(), static_cast<std::size_t>(got));
    }
}

bool replaceFile(const std::string& path, const std::string& content, std::string& why)
{
    const std::string temporary = path + ".new";
    // A file left by a run that stopped half way (or anything else of that name) goes first.
    ::unlink(temporary.c_str());
    Descriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (fd.get() < 0) {
        why = describeError(errno);
        return false;
    }
    if (!writeAll(fd.get(), content) || ::fsync(fd.get()) != 0 || !fd.close()) {
        return fail(why, temporary);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        return fail(why, temporary);
    }
    const fs::path folder = fs::path(path).parent_path();
    return syncFolder(folder.empty() ? "." : folder.string(), why);
}

} // namespace engine::durable_file
