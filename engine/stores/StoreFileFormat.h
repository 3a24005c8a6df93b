#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The store file's text: one JSON object of integers, `{"key": integer, …}`.
using StoreValues = std::map<std::string, int>;

/// The values of a store file, or nothing when the text is not one: not JSON, not a single
/// object, a value that is not a whole number, or one beyond the range of an int.
std::optional<StoreValues> parseStoreFile(std::string_view text);
/// The text of a store file holding these values (parsing it gives them back).
std::string formatStoreFile(const StoreValues& values);

} // namespace engine
