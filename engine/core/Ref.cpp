/*
 * Counts references and deletes an object when the last one is released; autorelease queues a
 * release for drain to perform. Drain swaps the queue out first, so releases queued meanwhile wait
 * for the next drain.
 */
#include "engine/core/Ref.h"

#include <cassert>

namespace engine {

void Ref::retain()
{
    assert(references_ > 0);
    ++references_;
}

void Ref::release()
{
    assert(references_ > 0);
    if (--references_ == 0) {
        delete this;
    }
}

Ref* Ref::autorelease()
{
    AutoreleasePool::current().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::current()
{
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::add(Ref* object)
{
    objects_.push_back(object);
}

void AutoreleasePool::drain()
{
    std::vector<Ref*> queued;
    queued.swap(objects_);
    for (Ref* object : queued) {
        object->release();
    }
}

} // namespace engine
