#pragma once

#include <functional>
#include <string>

#include "engine/services/KeyValueStore.h"

namespace engine {

/// A store in front of another that calls a hook after each of its flushes: where a flushed
/// file is not lasting on its own (a browser's in-memory file system), the hook copies it to
/// storage that is.
class FlushNotifyingStore final : public KeyValueStore {
public:
    /// Neither is owned; the inner store must outlive this one.
    FlushNotifyingStore(KeyValueStore& inner, std::function<void()> flushed) : inner_(inner), flushed_(std::move(flushed)) {}

    int getInteger(const std::string& key) override { return inner_.getInteger(key); }
    void setInteger(const std::string& key, int value) override { inner_.setInteger(key, value); }
    void flush() override;

private:
    KeyValueStore& inner_;
    std::function<void()> flushed_;
};

} // namespace engine
