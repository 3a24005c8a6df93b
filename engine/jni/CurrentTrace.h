#pragma once

#include "engine/core/Director.h"

namespace engine {

class TraceSink;

/// The trace sink of the running engine context, or null when nothing is recorded (or no
/// context runs: a JVM can be reached before the engine starts). The JNI door is called with
/// no node or director in hand, so it asks for the current one, as the log does.
inline TraceSink* currentTrace()
{
    const Director* director = Director::current();
    return director != nullptr ? director->services().trace : nullptr;
}

} // namespace engine
