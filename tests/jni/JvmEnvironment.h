#pragma once

#include <gtest/gtest.h>

namespace engine {
class JniService;
}

/// Starts the test process's one JVM, with the host activity's jar on the class path and the
/// space-separated options of TUMBLECOVE_JVM_OPTIONS (for instance -Xcheck:jni).
class JvmEnvironment : public ::testing::Environment {
public:
    void SetUp() override;
    /// The service over the test JVM (null if it did not start).
    static engine::JniService* service();
};
