#pragma once
// Saves, loads and converts a whole value to bytes or text. The value's type decides its form:
// its JSON form (platform/storage's Json layer: records, lists, maps, Vector2 as {"x","y"} and
// Vector3 as {"x","y","z"}); the bytes or text never pick a type. The generic operations are
// templates over a virtual core that moves JSON values.
//
// Reading refuses values nested deeper than MaxDepth levels, so that no input exhausts the stack.
//
// Files are replaced atomically, so that a crash leaves the old file or the new one. Errors of
// the format (Platform::JsonException) and of the file system (Platform::IOException) reach the
// caller; the file is closed by then.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Type.h"
#include "platform/storage/Json.h"

namespace Kestrel::Serialization {

class ISerializer {
public:
    PLATFORM_INTERFACE(ISerializer, "Kestrel.Serialization")

    using Path = std::filesystem::path;
    using Bytes = std::vector<std::uint8_t>;

    static constexpr int MaxDepth = 512;

    virtual ~ISerializer() = default;

    template <class T>
    void Save(const Path& fileName, const T& data) {
        SaveValue(fileName, Platform::Json::ToValue(data));
    }
    // Nothing when the file does not exist.
    template <class T>
    std::optional<T> CreateFromFile(const Path& fileName) {
        std::optional<Platform::Json::Value> value = LoadValue(fileName);
        if (!value) return std::nullopt;
        return Platform::Json::FromValue<T>(*value);
    }
    // Deletes the file when it exists.
    virtual void Clear(const Path& fileName) = 0;
    // The form in dataText or in dataByte; the other one is emptied.
    template <class T>
    void Serialize(const T& data, std::string& dataText, Bytes& dataByte) {
        SerializeValue(Platform::Json::ToValue(data), dataText, dataByte);
    }
    // Reads the form this serializer writes; the other argument is ignored.
    template <class T>
    T Deserialize(std::string_view dataText, std::span<const std::uint8_t> dataByte) {
        return Platform::Json::FromValue<T>(DeserializeValue(dataText, dataByte));
    }

protected:
    ISerializer() = default;
    ISerializer(const ISerializer&) = default;
    ISerializer& operator=(const ISerializer&) = default;

    virtual void SaveValue(const Path& fileName, Platform::Json::Value value) = 0;
    virtual std::optional<Platform::Json::Value> LoadValue(const Path& fileName) = 0;
    virtual void SerializeValue(Platform::Json::Value value, std::string& dataText, Bytes& dataByte) = 0;
    virtual Platform::Json::Value DeserializeValue(std::string_view dataText, std::span<const std::uint8_t> dataByte) = 0;
};

// The value as CBOR bytes.
class BinarySerializer : public Platform::Object, public virtual ISerializer {
    PLATFORM_CLASS(BinarySerializer, "Kestrel.Serialization", PLATFORM_INTERFACES(ISerializer))

public:
    void Clear(const Path& fileName) override;

protected:
    void SaveValue(const Path& fileName, Platform::Json::Value value) override;
    std::optional<Platform::Json::Value> LoadValue(const Path& fileName) override;
    void SerializeValue(Platform::Json::Value value, std::string& dataText, Bytes& dataByte) override;
    Platform::Json::Value DeserializeValue(std::string_view dataText, std::span<const std::uint8_t> dataByte) override;
};

// The value as compact JSON text.
class JsonSerializer : public Platform::Object, public virtual ISerializer {
    PLATFORM_CLASS(JsonSerializer, "Kestrel.Serialization", PLATFORM_INTERFACES(ISerializer))

public:
    void Clear(const Path& fileName) override;

protected:
    void SaveValue(const Path& fileName, Platform::Json::Value value) override;
    std::optional<Platform::Json::Value> LoadValue(const Path& fileName) override;
    void SerializeValue(Platform::Json::Value value, std::string& dataText, Bytes& dataByte) override;
    Platform::Json::Value DeserializeValue(std::string_view dataText, std::span<const std::uint8_t> dataByte) override;
};

}  // namespace Kestrel::Serialization
