#pragma once

#include <cstddef>
#include <string>

namespace engine {

/// Small files that must survive a crash or a power cut whole (the store): read only when
/// they are regular files, written beside themselves and renamed over, synced at each step.
namespace durable_file {

/// The file a path names once its symbolic links are followed (a relative link is read from
/// the link's own folder), so a store kept behind a link is written at its target and the
/// link stays. A path that is no link comes back as it is; so does a loop of links.
std::string followLinks(const std::string& path);

/// Why a file call failed, in words a log line can carry: "the disk is full", "the file
/// system is read-only", …; the system's own text for the rarer errors.
std::string describeError(int error);

/// What a path names, when it is there but is not a regular file: "a folder", "a device",
/// "a named pipe (FIFO)", "a socket"; empty for a regular file or nothing at all.
std::string otherKindOfFile(const std::string& path);

/// The outcome of reading a whole file.
enum class ReadOutcome {
    Read,    ///< `content` holds the file
    Missing, ///< nothing is there (a dangling link counts as nothing)
    TooLarge, ///< a regular file of more than `limit` bytes; nothing was kept of it
    Unusable, ///< there is something, but it cannot be read as a file: `why` says why
};

/// Reads the regular file at `path` whole. Anything else (a folder, a device, a named pipe) is
/// never read from: a device could give bytes for ever, and a named pipe wait for a writer.
ReadOutcome readRegularFile(const std::string& path, std::size_t limit, std::string& content, std::string& why);

/// Replaces the file at `path` with `content` so that, whenever the process or the machine
/// stops, the file is either the old one or the new one: writes PATH.new, syncs it to the
/// disk, renames it over PATH and syncs the folder. False with `why` when a step fails; the
/// old file is then untouched and PATH.new is gone.
bool replaceFile(const std::string& path, const std::string& content, std::string& why);

} // namespace durable_file

} // namespace engine
