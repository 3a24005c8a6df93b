// The program's side of the window: SDL lives in a library of its own, opened only here, so
// a headless run loads none of it.
#include "desktop/WindowLoader.h"

#include <dlfcn.h>

#include <filesystem>
#include <iostream>
#include <system_error>

#include "desktop/WindowEntry.h"

namespace {

// Installed, the window library is in lib/tumblecove beside the program's bin folder; in
// the build tree it sits next to the program.
std::filesystem::path windowLibraryPath()
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::filesystem::path folder = error ? std::filesystem::path(".") : self.parent_path();
    const std::filesystem::path installed = folder.parent_path() / "lib" / "tumblecove" / kWindowLibraryName;
    return std::filesystem::is_regular_file(installed, error) ? installed : folder / kWindowLibraryName;
}

} // namespace

int loadWindowLibraryAndRun(const Options& options)
{
    const std::filesystem::path library = windowLibraryPath();
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        std::cerr << "tumblecove: cannot load the window backend: " << dlerror() << '\n';
        return 1;
    }
    using Entry = int (*)(const Options*);
    const auto entry = reinterpret_cast<Entry>(dlsym(handle, kWindowEntryName));
    if (entry == nullptr) {
        std::cerr << "tumblecove: " << library.string() << " has no window entry point\n";
        return 1;
    }
    // The library stays loaded: SDL may still run exit handlers of its own.
    return entry(&options);
}
