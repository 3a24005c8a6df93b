#pragma once

#include <string>

namespace engine {

/// Integers stored by key; an absent key reads as 0. Values set are kept in memory until
/// `flush()` writes them out.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;
    /// The stored integer, or 0 when the key is absent.
    virtual int getInteger(const std::string& key) = 0;
    /// The same value as `getInteger`, read without a line in the platform-call trace: for
    /// what the game reads for its own bookkeeping (the parents' settings at launch), whose
    /// effects the trace shows instead, so that a run at the defaults traces as before.
    virtual int peekInteger(const std::string& key) { return getInteger(key); }
    /// Stores an integer under the key.
    virtual void setInteger(const std::string& key, int value) = 0;
    /// Makes every value set so far durable.
    virtual void flush() = 0;
};

} // namespace engine
