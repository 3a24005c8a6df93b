/*
 * Packs one Java call argument into a tagged jvalue and writes it out again for the trace. The
 * factories set the union member that fits the kind, and appendTo switches on the same kind to
 * read it back, so the two must agree.
 */
#include "engine/jni/JniArg.h"

#include <string>

#include "engine/services/TraceSink.h"

namespace engine {

JniArg JniArg::string(const char* text)
{
    // The text travels beside a zeroed jvalue, because making a Java string needs a JNIEnv.
    jvalue value{};
    return JniArg(Kind::String, value, text);
}

JniArg JniArg::boolean(bool flag)
{
    jvalue value{};
    value.z = flag ? JNI_TRUE : JNI_FALSE;
    return JniArg(Kind::Boolean, value, nullptr);
}

JniArg JniArg::int32(std::int32_t number)
{
    jvalue value{};
    value.i = number;
    return JniArg(Kind::Int, value, nullptr);
}

JniArg JniArg::int64(std::int64_t number)
{
    jvalue value{};
    value.j = number;
    return JniArg(Kind::Long, value, nullptr);
}

JniArg JniArg::float32(float number)
{
    jvalue value{};
    value.f = number;
    return JniArg(Kind::Float, value, nullptr);
}

void JniArg::appendTo(TraceLine& line) const
{
    switch (kind_) {
    case Kind::String:
        if (text_ == nullptr) {
            line.word("null");
        } else {
            line.quoted(text_);
        }
        break;
    case Kind::Boolean: line.word(value_.z != JNI_FALSE ? "true" : "false"); break;
    case Kind::Int: line.number(static_cast<int>(value_.i)); break;
    // Written as a word because a cast to int would cut it: 4294967297 would come out as 1.
    case Kind::Long: line.word(std::to_string(static_cast<long long>(value_.j))); break;
    case Kind::Float: line.number(static_cast<float>(value_.f)); break;
    }
}

} // namespace engine
