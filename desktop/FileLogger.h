#pragma once

#include <cstdint>
#include <string>

#include "engine/services/Logger.h"

/// The window's log: every line of the game's debug and platform logs goes to a file
/// (the previous run's kept beside it as FILE.1), and to standard error as well when asked
/// for. The file is capped: past `capBytes` one closing line says so and the rest of the
/// run's lines go to standard error only if it is on. When the file cannot be opened, or a
/// write to it fails (the disk is full), one line on standard error says so and the lines go
/// there, so nothing is lost.
///
/// Each running copy has a file of its own: the file is locked (flock) while it is written,
/// and a second copy started meanwhile (on another store) writes STEM-2.EXT, then -3, … instead
/// of taking over the first one's live log.
class FileLogger final : public engine::Logger {
public:
    static constexpr std::uintmax_t kDefaultCapBytes = 1024 * 1024;
    /// How many copies at once get a log file of their own.
    static constexpr int kMostCopies = 9;

    /// Keeps the last run's file as FILE.1 and starts FILE anew (its folder is made when
    /// missing); `alsoStandardError` mirrors every line there.
    FileLogger(std::string path, bool alsoStandardError, std::uintmax_t capBytes = kDefaultCapBytes);
    ~FileLogger() override;
    FileLogger(const FileLogger&) = delete;
    FileLogger& operator=(const FileLogger&) = delete;

    void debug(const std::string& text) override;
    void platform(char priority, const std::string& tag, const std::string& text) override;

    /// Whether the lines go to the file (false: to standard error).
    bool writesFile() const { return descriptor_ >= 0; }
    /// The file written: the path given, or another copy's name when that one is in use.
    const std::string& path() const { return path_; }

private:
    /// Locks and starts one candidate file; false when another copy holds it or it cannot be made.
    bool claim(const std::string& candidate);
    void write(const std::string& line);
    void giveUpFile(int error);

    std::string path_;
    int descriptor_ = -1;
    bool alsoStandardError_;
    std::uintmax_t capBytes_;
    std::uintmax_t written_ = 0;
    bool capped_ = false;
};
