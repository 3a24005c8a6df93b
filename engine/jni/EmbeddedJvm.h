#pragma once

#include <string>
#include <vector>

namespace engine {

class JniService;

/// The one JVM a desktop process (the desktop program, a test) embeds to stand in for the
/// Android host. HotSpot cannot be started twice in a process, so it is started once and
/// never destroyed; the service over it lives as long.
class EmbeddedJvm {
public:
    /// Starts the process's JVM with `-Djava.class.path=CLASS_PATH` and the extra options
    /// (such as "-Xcheck:jni"), and returns the service over it, to be put into
    /// `Services::jni`. A later call returns the same service (its arguments are then ignored,
    /// with a log line if they differ). Null, with a log line, when the JVM cannot start.
    static JniService* start(const std::string& classPath, const std::vector<std::string>& extraOptions = {});
    /// The service over the running JVM, or null before a successful start.
    static JniService* service();
};

} // namespace engine
