/*
 * Writes log lines to a locked file, to standard error, or to both. The constructor tries numbered
 * file names until one can be locked, and descriptor_ then steers the rest: 0 or more means the
 * file is in use, -1 sends lines to standard error. Both logging methods end in write(), which
 * counts bytes against the cap and gives the file up after a failed write.
 */
#include "desktop/FileLogger.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <sys/file.h>
#include <unistd.h>

#include "engine/stores/DurableFile.h"

namespace fs = std::filesystem;

namespace {

// FILE for the first copy, STEM-N.EXT for the n-th.
std::string copyName(const std::string& path, int copy)
{
    if (copy == 1) {
        return path;
    }
    // The number goes before the extension: logs/game.log with copy 2 becomes logs/game-2.log.
    const fs::path file(path);
    return (file.parent_path() / (file.stem().string() + "-" + std::to_string(copy) + file.extension().string())).string();
}

// Opens and locks without waiting; -1 stands for a failed open and for a lock held elsewhere
// alike. The lock lasts while the descriptor is open.
int lockedDescriptor(const std::string& file, int flags)
{
    const int fd = ::open(file.c_str(), flags | O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

FileLogger::FileLogger(std::string path, bool alsoStandardError, std::uintmax_t capBytes)
    : path_(std::move(path)), alsoStandardError_(alsoStandardError), capBytes_(capBytes)
{
    if (path_.empty()) {
        return;
    }
    std::error_code error;
    fs::create_directories(fs::path(path_).parent_path(), error);
    const std::string asked = path_;
    for (int copy = 1; copy <= kMostCopies && descriptor_ < 0; ++copy) {
        if (claim(copyName(asked, copy))) {
            path_ = copyName(asked, copy);
        }
    }
    if (descriptor_ < 0) {
        std::cerr << "tumblecove: cannot write the log file " << asked << "; logging to standard error\n";
    } else if (path_ != asked) {
        std::cerr << "tumblecove: another copy of the game is writing " << asked << "; this one logs to " << path_ << '\n';
    }
}

FileLogger::~FileLogger()
{
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

bool FileLogger::claim(const std::string& candidate)
{
    // The lock on the old file says whether a copy is still writing it; only then is it the
    // previous run's, to keep as FILE.1.
    std::error_code error;
    // Must be asked before the next line, whose O_CREAT makes the file and would hide whether one
    // was there.
    const bool existed = fs::exists(candidate, error);
    const int previous = lockedDescriptor(candidate, 0);
    if (previous < 0) {
        return false;
    }
    if (!existed) {
        descriptor_ = previous;
        return true;
    }
    // The open descriptor stays with the renamed file, so its lock does not stand in the way of
    // locking a new file under the old name.
    fs::rename(candidate, candidate + ".1", error);
    descriptor_ = lockedDescriptor(candidate, O_TRUNC);
    ::close(previous);
    return descriptor_ >= 0;
}

void FileLogger::debug(const std::string& text)
{
    write(text);
}

void FileLogger::platform(char priority, const std::string& tag, const std::string& text)
{
    write(std::string(1, priority) + '/' + tag + ": " + text);
}

void FileLogger::write(const std::string& line)
{
    if (alsoStandardError_ || descriptor_ < 0) {
        std::cerr << line << '\n';
    }
    if (descriptor_ < 0 || capped_) {
        return;
    }
    std::string text = line + '\n';
    // With a cap of 100 and 95 written, a 5-character line needs 6 bytes with its newline: 101 is
    // over, so the closing line goes in its place.
    if (written_ + text.size() > capBytes_) {
        capped_ = true;
        text = "(log capped at " + std::to_string(capBytes_) + " bytes; later lines are not kept)\n";
    }
    // Written line by line, unbuffered, so that the file tells what happened before a crash.
    if (::write(descriptor_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        giveUpFile(errno);
        if (!alsoStandardError_ && !capped_) {
            std::cerr << line << '\n';
        }
        return;
    }
    written_ += text.size();
}

void FileLogger::giveUpFile(int error)
{
    std::cerr << "tumblecove: cannot write the log file " << path_ << " (" << engine::durable_file::describeError(error)
              << "); logging to standard error\n";
    ::close(descriptor_);
    // Sends later lines to standard error and keeps the destructor from closing the descriptor
    // twice.
    descriptor_ = -1;
}
