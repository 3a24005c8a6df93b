#pragma once

#include <cstdint>
#include <fstream>
#include <string>

#include "engine/services/Logger.h"

/// The window's log: every line of the game's debug and platform logs goes to a file
/// (the previous run's kept beside it as FILE.1), and to standard error as well when asked
/// for. The file is capped: past `capBytes` one closing line says so and the rest of the
/// run's lines go to standard error only if it is on. When the file cannot be opened the
/// lines go to standard error, so nothing is lost.
class FileLogger final : public engine::Logger {
public:
    static constexpr std::uintmax_t kDefaultCapBytes = 1024 * 1024;

    /// Keeps the last run's file as FILE.1 and starts FILE anew (its folder is made when
    /// missing); `alsoStandardError` mirrors every line there.
    FileLogger(std::string path, bool alsoStandardError, std::uintmax_t capBytes = kDefaultCapBytes);

    void debug(const std::string& text) override;
    void platform(char priority, const std::string& tag, const std::string& text) override;

    /// Whether the file is open (false: the lines go to standard error).
    bool writesFile() const { return file_.is_open(); }
    const std::string& path() const { return path_; }

private:
    void write(const std::string& line);

    std::string path_;
    std::ofstream file_;
    bool alsoStandardError_;
    std::uintmax_t capBytes_;
    std::uintmax_t written_ = 0;
    bool capped_ = false;
};
