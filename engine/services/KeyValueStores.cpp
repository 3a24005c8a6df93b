#include "engine/services/KeyValueStores.h"

#include <filesystem>
#include <fstream>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

int MemoryKeyValueStore::getInteger(const std::string& key)
{
    auto it = values_.find(key);
    return it != values_.end() ? it->second : 0;
}

void MemoryKeyValueStore::setInteger(const std::string& key, int value)
{
    values_[key] = value;
}

FileKeyValueStore::FileKeyValueStore(std::string path) : path_(std::move(path))
{
    load();
}

void FileKeyValueStore::load()
{
    std::error_code error;
    if (!fs::exists(path_, error)) {
        return;
    }
    std::ifstream in(path_, std::ios::binary);
    nlohmann::json document = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
    bool readable = in.good() || in.eof();
    if (readable && document.is_object()) {
        for (const auto& [key, value] : document.items()) {
            if (!value.is_number_integer() || value.get<long long>() < std::numeric_limits<int>::min() ||
                value.get<long long>() > std::numeric_limits<int>::max()) {
                readable = false;
                break;
            }
            values_[key] = value.get<int>();
        }
    } else {
        readable = false;
    }
    if (!readable) {
        values_.clear();
        const std::string aside = path_ + ".damaged";
        fs::rename(path_, aside, error);
        log("store file %s could not be read; kept it as %s and started empty", path_.c_str(), aside.c_str());
    }
}

int FileKeyValueStore::getInteger(const std::string& key)
{
    auto it = values_.find(key);
    return it != values_.end() ? it->second : 0;
}

void FileKeyValueStore::setInteger(const std::string& key, int value)
{
    values_[key] = value;
    dirty_ = true;
}

void FileKeyValueStore::flush()
{
    if (!dirty_ && fs::exists(path_)) {
        return;
    }
    std::error_code error;
    const fs::path target(path_);
    if (target.has_parent_path()) {
        fs::create_directories(target.parent_path(), error);
    }
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        document[key] = value;
    }
    const std::string temporary = path_ + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << document.dump(2) << '\n';
        out.flush();
        if (!out) {
            log("store file %s could not be written", temporary.c_str());
            fs::remove(temporary, error);
            return;
        }
    }
    fs::rename(temporary, target, error);
    if (error) {
        log("store file %s could not be replaced: %s", path_.c_str(), error.message().c_str());
        fs::remove(temporary, error);
        return;
    }
    dirty_ = false;
}

} // namespace engine
