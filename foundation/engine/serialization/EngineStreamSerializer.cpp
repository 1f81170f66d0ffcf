#include "foundation/engine/serialization/EngineStreamSerializer.h"

namespace Kestrel::Serialization {

void EngineStreamSerializer::Write(const Platform::Vector2& value) {
    EnsureSpace(8);
    WriteFloat(value.x);
    WriteFloat(value.y);
}

Platform::Vector2 EngineStreamSerializer::ReadVector2() {
    CheckRead(8);
    const float x = ReadFloat();
    return {x, ReadFloat()};
}

void EngineStreamSerializer::Write(const Platform::Vector3& value) {
    EnsureSpace(12);
    WriteFloat(value.x);
    WriteFloat(value.y);
    WriteFloat(value.z);
}

Platform::Vector3 EngineStreamSerializer::ReadVector3() {
    CheckRead(12);
    const float x = ReadFloat();
    const float y = ReadFloat();
    return {x, y, ReadFloat()};
}

void EngineStreamSerializer::WriteFloatElapsed(const FloatElapsed& value) {
    EnsureSpace(8);
    WriteFloat(value.Value);
    WriteFloat(value.Target);
}

FloatElapsed EngineStreamSerializer::ReadFloatElapsed() {
    CheckRead(8);
    FloatElapsed result;
    result.Value = ReadFloat();
    result.Target = ReadFloat();
    return result;
}

void EngineStreamSerializer::WriteRemaining(const FloatRemaining& value) {
    EnsureSpace(8);
    WriteFloat(value.Value);
    WriteFloat(value.Initial);
}

FloatRemaining EngineStreamSerializer::ReadFloatRemaining() {
    CheckRead(8);
    FloatRemaining result;
    result.Value = ReadFloat();
    result.Initial = ReadFloat();
    return result;
}

}  // namespace Kestrel::Serialization
