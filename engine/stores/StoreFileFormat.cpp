/*
 * Turns the text of a store file into a map of integers and back, using nlohmann::json. Parsing is
 * all or nothing: one entry that is not an int rejects the whole text.
 */
#include "engine/stores/StoreFileFormat.h"

#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

bool fitsAnInt(const nlohmann::json& value)
{
    constexpr auto lowest = std::numeric_limits<int>::min();
    constexpr auto highest = std::numeric_limits<int>::max();
    // `is_number_integer` holds for unsigned numbers too, so this test must come first:
    // 18446744073709551615 read as a signed 64-bit number would become -1 and pass.
    if (value.is_number_unsigned()) {
        return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(highest);
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        return number >= lowest && number <= highest;
    }
    return false;
}

} // namespace

std::optional<StoreValues> parseStoreFile(std::string_view text)
{
    // Anything nested inside the object is damage; the callback drops it while parsing, so a
    // deeply nested file never builds a deep tree.
    bool nested = false;
    // The outer object is depth 0 and its entries depth 1, so `{"a": {"b": 1}}` is caught at `b`,
    // depth 2. An empty `{"a": {}}` gets through here and is refused by `fitsAnInt`.
    const nlohmann::json::parser_callback_t topLevelOnly = [&nested](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth > 1) {
            nested = true;
            return false;
        }
        return true;
    };
    const nlohmann::json document = nlohmann::json::parse(text.begin(), text.end(), topLevelOnly, /*allow_exceptions=*/false);
    // With exceptions off, text that is not JSON gives a discarded value, which is no object
    // either.
    if (nested || !document.is_object()) {
        return std::nullopt;
    }
    StoreValues values;
    for (const auto& [key, value] : document.items()) {
        if (!fitsAnInt(value)) {
            return std::nullopt;
        }
        values[key] = value.get<int>();
    }
    return values;
}

std::string formatStoreFile(const StoreValues& values)
{
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        document[key] = value;
    }
    return document.dump(2) + '\n';
}

} // namespace engine
