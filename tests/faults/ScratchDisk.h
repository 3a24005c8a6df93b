#pragma once

// A small file system of a test's own (a tmpfs), for the doors a real disk opens: full, or
// read-only. Only a process allowed to mount (root, or one with the right capability) gets
// one; the tests that need it fall back to the fault shim (FileFaultShim.cpp) or skip.

#include <cstddef>
#include <filesystem>
#include <string>

class ScratchDisk {
public:
    /// Mounts a tmpfs of `bytes` at `folder`, which is made when missing.
    ScratchDisk(std::filesystem::path folder, std::size_t bytes);
    /// Unmounts it (detached, so a file still open elsewhere does not keep it).
    ~ScratchDisk();
    ScratchDisk(const ScratchDisk&) = delete;
    ScratchDisk& operator=(const ScratchDisk&) = delete;

    /// Whether the disk is there; when not, `why()` says what the mount said.
    bool mounted() const { return mounted_; }
    const std::string& why() const { return why_; }
    const std::filesystem::path& folder() const { return folder_; }

    /// Fills every byte left with one file (`FOLDER/filler`); false when it could not.
    bool fill();
    /// Makes the whole disk read-only; false when it could not.
    bool makeReadOnly();

private:
    std::filesystem::path folder_;
    bool mounted_ = false;
    std::string why_;
};
