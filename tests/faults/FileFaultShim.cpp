// A library preloaded into the program (LD_PRELOAD) that watches how it saves one file and
// can make a save go wrong on purpose: the disk full, the file system read-only, or the
// process killed (SIGKILL, as kill -9 would) at one step of the save. Set in the program's
// environment:
//
//   TUMBLECOVE_FAULT_FILE  the file watched (an absolute path): its calls are those on FILE,
//                          on FILE.new and on FILE's folder
//   TUMBLECOVE_FAULT_LOG   where one line per watched call is appended ("open FILE.new",
//                          "write FILE.new", "fsync FILE.new", "close FILE.new",
//                          "rename FILE.new FILE", "fsync FOLDER/")
//   TUMBLECOVE_FAULT       what goes wrong, at the first save:
//                            enospc          each write to FILE.new fails: no space
//                            erofs           making FILE.new fails: read-only file system
//                            kill-before-open, kill-mid-write, kill-before-fsync,
//                            kill-before-rename, kill-before-folder-sync,
//                            kill-after-folder-sync
//                                            the process is killed there (mid-write: after
//                                            half of the first write reached the file)
//
// Only these calls are looked at; everything else passes straight through.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kMostDescriptors = 4096;

enum class Watched : char { No, NewFile, Folder };

struct Shim {
    bool ready = false;
    char file[4096] = {};
    char newFile[4096] = {};
    char folder[4096] = {};
    char log[4096] = {};
    char fault[64] = {};
    Watched descriptors[kMostDescriptors] = {};
};

Shim& shim()
{
    static Shim state;
    if (!state.ready) {
        state.ready = true;
        const char* file = std::getenv("TUMBLECOVE_FAULT_FILE");
        const char* log = std::getenv("TUMBLECOVE_FAULT_LOG");
        const char* fault = std::getenv("TUMBLECOVE_FAULT");
        if (file != nullptr) {
            std::snprintf(state.file, sizeof state.file, "%s", file);
            std::snprintf(state.newFile, sizeof state.newFile, "%s.new", file);
            std::snprintf(state.folder, sizeof state.folder, "%s", file);
            if (char* slash = std::strrchr(state.folder, '/')) {
                slash[1] = '\0';
            }
        }
        std::snprintf(state.log, sizeof state.log, "%s", log != nullptr ? log : "");
        std::snprintf(state.fault, sizeof state.fault, "%s", fault != nullptr ? fault : "");
    }
    return state;
}

template <typename Function>
Function next(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

bool faultIs(const char* name)
{
    return std::strcmp(shim().fault, name) == 0;
}

void note(const char* what, const char* path, const char* other = nullptr)
{
    if (shim().log[0] == '\0') {
        return;
    }
    static auto realOpen = next<int (*)(const char*, int, ...)>("open");
    static auto realWrite = next<ssize_t (*)(int, const void*, size_t)>("write");
    static auto realClose = next<int (*)(int)>("close");
    char line[9000];
    const int length = std::snprintf(line, sizeof line, "%s %s%s%s\n", what, path, other != nullptr ? " " : "", other != nullptr ? other : "");
    const int fd = realOpen(shim().log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd >= 0) {
        realWrite(fd, line, static_cast<size_t>(length));
        realClose(fd);
    }
}

void killHereIf(const char* name)
{
    if (faultIs(name)) {
        note("killed", name);
        ::raise(SIGKILL);
    }
}

// A folder's path as the program may spell it: with or without its last slash.
bool isWatchedFolder(const char* path)
{
    const size_t length = std::strlen(shim().folder);
    return length > 1 && std::strncmp(path, shim().folder, length - 1) == 0 && (path[length - 1] == '\0' || std::strcmp(path + length - 1, "/") == 0);
}

// Looks at a call that makes a descriptor: before it (a fault), and after it (what it names).
bool beforeOpen(const char* path, int flags)
{
    if (shim().file[0] == '\0' || path == nullptr) {
        return true;
    }
    if (std::strcmp(path, shim().newFile) == 0 && (flags & O_CREAT) != 0) {
        killHereIf("kill-before-open");
        if (faultIs("erofs")) {
            note("refused", path);
            errno = EROFS;
            return false;
        }
    }
    return true;
}

int afterOpen(const char* path, int fd)
{
    if (fd < 0 || fd >= kMostDescriptors || shim().file[0] == '\0' || path == nullptr) {
        return fd;
    }
    shim().descriptors[fd] = Watched::No;
    if (std::strcmp(path, shim().newFile) == 0) {
        shim().descriptors[fd] = Watched::NewFile;
        note("open", path);
    } else if (isWatchedFolder(path)) {
        shim().descriptors[fd] = Watched::Folder;
    }
    return fd;
}

Watched watched(int fd)
{
    return fd >= 0 && fd < kMostDescriptors ? shim().descriptors[fd] : Watched::No;
}

int modeOf(int flags, va_list arguments)
{
    return (flags & (O_CREAT | O_TMPFILE)) != 0 ? va_arg(arguments, int) : 0;
}

} // namespace

extern "C" {

int open(const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const int mode = modeOf(flags, arguments);
    va_end(arguments);
    static auto real = next<int (*)(const char*, int, ...)>("open");
    if (!beforeOpen(path, flags)) {
        return -1;
    }
    return afterOpen(path, real(path, flags, mode));
}

int open64(const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const int mode = modeOf(flags, arguments);
    va_end(arguments);
    static auto real = next<int (*)(const char*, int, ...)>("open64");
    if (!beforeOpen(path, flags)) {
        return -1;
    }
    return afterOpen(path, real(path, flags, mode));
}

int openat(int folder, const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const int mode = modeOf(flags, arguments);
    va_end(arguments);
    static auto real = next<int (*)(int, const char*, int, ...)>("openat");
    if (!beforeOpen(path, flags)) {
        return -1;
    }
    return afterOpen(path, real(folder, path, flags, mode));
}

int openat64(int folder, const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const int mode = modeOf(flags, arguments);
    va_end(arguments);
    static auto real = next<int (*)(int, const char*, int, ...)>("openat64");
    if (!beforeOpen(path, flags)) {
        return -1;
    }
    return afterOpen(path, real(folder, path, flags, mode));
}

ssize_t write(int fd, const void* data, size_t size)
{
    static auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
    if (watched(fd) != Watched::NewFile) {
        return real(fd, data, size);
    }
    note("write", shim().newFile);
    if (faultIs("enospc")) {
        errno = ENOSPC;
        return -1;
    }
    if (faultIs("kill-mid-write") && size > 1) {
        real(fd, data, size / 2);
        killHereIf("kill-mid-write");
    }
    return real(fd, data, size);
}

int fsync(int fd)
{
    static auto real = next<int (*)(int)>("fsync");
    switch (watched(fd)) {
    case Watched::NewFile:
        killHereIf("kill-before-fsync");
        note("fsync", shim().newFile);
        break;
    case Watched::Folder:
        killHereIf("kill-before-folder-sync");
        note("fsync", shim().folder);
        break;
    case Watched::No:
        return real(fd);
    }
    const int result = real(fd);
    if (watched(fd) == Watched::Folder) {
        killHereIf("kill-after-folder-sync");
    }
    return result;
}

int close(int fd)
{
    static auto real = next<int (*)(int)>("close");
    if (watched(fd) == Watched::NewFile) {
        note("close", shim().newFile);
    }
    if (fd >= 0 && fd < kMostDescriptors) {
        shim().descriptors[fd] = Watched::No;
    }
    return real(fd);
}

int rename(const char* from, const char* to)
{
    static auto real = next<int (*)(const char*, const char*)>("rename");
    if (shim().file[0] != '\0' && std::strcmp(from, shim().newFile) == 0 && std::strcmp(to, shim().file) == 0) {
        killHereIf("kill-before-rename");
        note("rename", from, to);
    }
    return real(from, to);
}

} // extern "C"
