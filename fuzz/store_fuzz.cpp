// The store loader on any bytes. Oracle: a file that parses is taken as it is (the store holds
// exactly its values, the file is untouched, and a flush writes text that parses back to the same
// values); any other file is kept aside byte for byte as FILE.damaged and the store starts empty.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "TemporaryFolder.h"
#include "engine/backends/headless/HeadlessRuntime.h"
#include "engine/stores/KeyValueStores.h"
#include "engine/stores/StoreFileFormat.h"

namespace fs = std::filesystem;

namespace {

std::string slurp(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void check(bool holds)
{
    if (!holds) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A director in place, with no trace, so the store's log lines go nowhere.
    static engine::HeadlessRuntime runtime{engine::HeadlessOptions{}};
    static const TemporaryFolder folder("tumblecove-fuzz-store-");
    const fs::path& dir = folder.path;
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "store.json";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(file, std::ios::binary) << bytes;

    const std::optional<engine::StoreValues> parsed = engine::parseStoreFile(bytes);
    engine::FileKeyValueStore store(file.string());
    if (parsed) {
        check(slurp(file) == bytes && !fs::exists(dir / "store.json.damaged"));
        for (const auto& [key, value] : *parsed) {
            check(store.getInteger(key) == value);
        }
        check(engine::parseStoreFile(engine::formatStoreFile(*parsed)) == parsed);
        store.setInteger("fuzz", 1);
        store.flush();
        engine::StoreValues expected = *parsed;
        expected["fuzz"] = 1;
        check(engine::parseStoreFile(slurp(file)) == expected);
    } else {
        check(!fs::exists(file) && slurp(dir / "store.json.damaged") == bytes);
    }
    return 0;
}
