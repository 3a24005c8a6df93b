#include "desktop/FileLogger.h"

#include <filesystem>
#include <iostream>

namespace fs = std::filesystem;

FileLogger::FileLogger(std::string path, bool alsoStandardError, std::uintmax_t capBytes)
    : path_(std::move(path)), alsoStandardError_(alsoStandardError), capBytes_(capBytes)
{
    if (path_.empty()) {
        return;
    }
    std::error_code error;
    fs::create_directories(fs::path(path_).parent_path(), error);
    if (fs::exists(path_, error)) {
        fs::rename(path_, path_ + ".1", error);
    }
    file_.open(path_, std::ios::trunc);
    if (!file_) {
        std::cerr << "tumblecove: cannot write the log file " << path_ << "; logging to standard error\n";
    }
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
    if (alsoStandardError_ || !file_.is_open()) {
        std::cerr << line << '\n';
    }
    if (!file_.is_open() || capped_) {
        return;
    }
    if (written_ + line.size() + 1 > capBytes_) {
        capped_ = true;
        file_ << "(log capped at " << capBytes_ << " bytes; later lines are not kept)\n";
        file_.flush();
        return;
    }
    file_ << line << '\n';
    // Flushed line by line so that the file tells what happened before a crash.
    file_.flush();
    written_ += line.size() + 1;
}
