#pragma once
// The concrete stream serializer: adds floats, the engine's 2D and 3D vectors and the float
// counters of foundation math to the writers and readers of StreamSerializer.

#include <cstdint>
#include <memory>

#include "foundation/engine/serialization/SerializationAttributes.h"
#include "foundation/engine/serialization/StreamSerializer.h"
#include "foundation/engine/serialization/TypeCreatorStream.h"
#include "foundation/math/numbers/FloatElapsed.h"
#include "foundation/math/numbers/FloatRemaining.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/runtime/Members.h"

namespace Kestrel::Serialization {

class EngineStreamSerializer : public StreamSerializer<EngineStreamSerializer> {
    // Every writer and reader here is marked SerializationMethodAttribute; those of the float
    // counters in the comments beside them, since the counters have no type declarations.
    PLATFORM_CLASS(EngineStreamSerializer, "Kestrel.Serialization", PLATFORM_METHOD(WriteFloat, Detail::SimpleOperation()),
                   PLATFORM_METHOD(ReadFloat, Detail::SimpleOperation()),
                   PLATFORM_METHOD_OVERLOAD(Write, void(const Platform::Vector2&), Detail::SimpleOperation()),
                   PLATFORM_METHOD(ReadVector2, Detail::SimpleOperation()),
                   PLATFORM_METHOD_OVERLOAD(Write, void(const Platform::Vector3&), Detail::SimpleOperation()),
                   PLATFORM_METHOD(ReadVector3, Detail::SimpleOperation()))

public:
    EngineStreamSerializer(std::shared_ptr<TypeCreatorStream<EngineStreamSerializer>> typeCreator, std::int32_t size)
        : StreamSerializer(std::move(typeCreator), size) {}

    using StreamSerializer::Write;

    // The 4 bytes of an IEEE single.
    void WriteFloat(float value) { Put(value); }
    float ReadFloat() { return BufferExtensions::ReadFloat(View(), Position()); }
    // x, y (and z) as floats.
    void Write(const Platform::Vector2& value);
    Platform::Vector2 ReadVector2();
    void Write(const Platform::Vector3& value);
    Platform::Vector3 ReadVector3();
    // Value, then Target. (Marked SerializationMethodAttribute, both.)
    void WriteFloatElapsed(const FloatElapsed& value);
    FloatElapsed ReadFloatElapsed();
    // Value, then Initial. (Marked SerializationMethodAttribute, both.)
    void WriteRemaining(const FloatRemaining& value);
    FloatRemaining ReadFloatRemaining();
};

}  // namespace Kestrel::Serialization
