/*
 * Mounts a tmpfs of limited size, then fills it or remounts it read-only on request. A failed
 * mount throws nothing but leaves its reason in why_. Only a successful one sets mounted_, which
 * the remount and the unmount depend on.
 */
#include "ScratchDisk.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

ScratchDisk::ScratchDisk(std::filesystem::path folder, std::size_t bytes) : folder_(std::move(folder))
{
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
    if (::mount("tumblecove-test", folder_.c_str(), "tmpfs", 0, options.c_str()) != 0) {
        why_ = std::strerror(errno);
        return;
    }
    mounted_ = true;
}

ScratchDisk::~ScratchDisk()
{
    if (mounted_) {
        ::umount2(folder_.c_str(), MNT_DETACH);
    }
}

bool ScratchDisk::fill()
{
    const int fd = ::open((folder_ / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    std::array<char, 4096> block{};
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    // The last pages may take a few bytes more.
    while (::write(fd, block.data(), 1) > 0) {
    }
    // Read before close(), which may overwrite errno; any other error means the writes stopped for
    // another reason than lack of space.
    const bool full = errno == ENOSPC;
    ::close(fd);
    return full;
}

bool ScratchDisk::makeReadOnly()
{
    return mounted_ && ::mount("tumblecove-test", folder_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}
