#pragma once

#include <new>
#include <utility>
#include <vector>

namespace engine {

class AutoreleasePool;
class Director;

/// Intrusive reference count shared by every engine object that the scene graph holds.
/// A new object starts with one reference; `autorelease()` hands that reference to its
/// engine's pool, which drops it at the end of the frame. Whoever keeps the object past
/// the frame (a parent node, an action) calls `retain()`.
class Ref {
public:
    /// An object whose deferred releases go to `pool` (its engine's; null: released at once).
    explicit Ref(AutoreleasePool* pool) : pool_(pool) {}
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    /// Adds one reference.
    void retain();
    /// Drops one reference; the object is deleted when none is left.
    void release();
    /// Queues one release for the end of its engine's frame and returns this object.
    Ref* autorelease();
    /// How many references the object holds now.
    int referenceCount() const { return references_; }

private:
    int references_ = 1;
    AutoreleasePool* pool_;
};

/// Releases the objects queued with `autorelease()`; each director owns one and drains it
/// once per frame, after the frame's work, which is the safe point for deferred destruction.
class AutoreleasePool {
public:
    /// Queues one release.
    void add(Ref* object);
    /// Releases everything queued so far (objects queued while draining wait for the next drain).
    void drain();
    /// How many releases are queued.
    std::size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
    std::vector<Ref*> draining_;
};

/// Allocates T for the director that will own it, without throwing, runs `init(args…)` and
/// autoreleases it; null when either fails.
template <typename T, typename... Args>
T* make(Director& director, Args&&... args)
{
    T* object = new (std::nothrow) T(director);
    if (object == nullptr) {
        return nullptr;
    }
    if (!object->init(std::forward<Args>(args)...)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

} // namespace engine
