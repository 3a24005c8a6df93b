#include "engine/base/Ref.h"

#include "engine/base/Check.h"

namespace engine {

void Ref::retain()
{
    TC_CHECK(references_ > 0, "retain of an object that is already gone");
    ++references_;
}

void Ref::release()
{
    TC_CHECK(references_ > 0, "release of an object that is already gone");
    if (--references_ == 0) {
        delete this;
    }
}

Ref* Ref::autorelease()
{
    // Without an engine there is no frame end to wait for: the reference stays (a leak
    // rather than a dangling pointer; making objects outside an engine is checked misuse).
    TC_CHECK(pool_ != nullptr, "autorelease of an object made outside a running engine");
    if (pool_ != nullptr) {
        pool_->add(this);
    }
    return this;
}

void AutoreleasePool::add(Ref* object)
{
    objects_.push_back(object);
}

void AutoreleasePool::drain()
{
    // Two buffers that keep their capacity: a steady frame drains without allocating.
    draining_.swap(objects_);
    for (Ref* object : draining_) {
        object->release();
    }
    draining_.clear();
}

} // namespace engine
