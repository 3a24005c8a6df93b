#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

/// A folder of this process's own under the system's temporary folder, removed when the
/// fuzzer exits (the store and atlas targets go through real files).
struct TemporaryFolder {
    std::filesystem::path path;
    explicit TemporaryFolder(const std::string& prefix)
        : path(std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(path);
    }
    ~TemporaryFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};
