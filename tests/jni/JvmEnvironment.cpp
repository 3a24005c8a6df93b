/*
 * Starts the embedded JVM once, before the first test, through a global test environment that
 * registers itself.
 */
#include "JvmEnvironment.h"

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "engine/jni/EmbeddedJvm.h"

namespace {

std::vector<std::string> optionsFromEnvironment()
{
    std::vector<std::string> options;
    const char* text = std::getenv("TUMBLECOVE_JVM_OPTIONS");
    // An unset variable gives no options. Splitting is on white space, so an option cannot contain
    // a space itself.
    std::istringstream words(text != nullptr ? text : "");
    for (std::string word; words >> word;) {
        options.push_back(word);
    }
    return options;
}

// Runs during static initialisation, ahead of main; googletest takes ownership of the object.
[[maybe_unused]] ::testing::Environment* const registered = ::testing::AddGlobalTestEnvironment(new JvmEnvironment);

} // namespace

void JvmEnvironment::SetUp()
{
    ASSERT_NE(engine::EmbeddedJvm::start(TUMBLECOVE_HOST_JAR, optionsFromEnvironment()), nullptr)
        << "the test JVM did not start with " << TUMBLECOVE_HOST_JAR;
}

engine::JniService* JvmEnvironment::service()
{
    return engine::EmbeddedJvm::service();
}
