/*
 * Flushes the inner store, then calls the hook if there is one.
 */
#include "engine/stores/FlushNotifyingStore.h"

namespace engine {

void FlushNotifyingStore::flush()
{
    inner_.flush();
    if (flushed_) {
        flushed_();
    }
}

} // namespace engine
