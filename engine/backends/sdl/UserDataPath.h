#pragma once

#include <string>

namespace engine {

/// Where a window session keeps the key-value store: $XDG_DATA_HOME/tumblecove/store.json
/// when XDG_DATA_HOME is an absolute path, else ~/.local/share/tumblecove/store.json (the
/// home folder from $HOME, or the password database when HOME is unset). Empty when no home
/// folder can be found.
std::string defaultStorePath();

/// The same rule over given values (for tests): the XDG data home and the home folder, each
/// possibly empty.
std::string storePathFor(const std::string& xdgDataHome, const std::string& home);

/// Where a window session writes its log: $XDG_STATE_HOME/tumblecove/tumblecove.log when
/// XDG_STATE_HOME is an absolute path, else ~/.local/state/tumblecove/tumblecove.log. Empty
/// when no home folder can be found.
std::string defaultLogPath();

/// The log rule over given values (for tests).
std::string logPathFor(const std::string& xdgStateHome, const std::string& home);

} // namespace engine
