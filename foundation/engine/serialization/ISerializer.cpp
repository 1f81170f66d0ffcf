/*
 * Turns JSON values into CBOR bytes or compact JSON text and back, in files or in memory. The
 * templates of ISerializer convert the caller's type to a Json::Value before calling in here, and
 * from one afterwards. The two classes take the same steps and differ in format, so data written
 * by one must be read by the same one.
 */
#include "foundation/engine/serialization/ISerializer.h"

#include <utility>

#include "platform/storage/Files.h"

namespace Kestrel::Serialization {

using Platform::Files;
namespace Json = Platform::Json;

namespace {

std::string_view AsText(const ISerializer::Bytes& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

void BinarySerializer::Clear(const Path& fileName) { Files::Delete(fileName); }

void BinarySerializer::SaveValue(const Path& fileName, Json::Value value) {
    // The view borrows the temporary vector's bytes, which live until the call returns; keeping
    // the view in a variable first would leave it dangling.
    Files::WriteAtomically(fileName, AsText(Json::ToCbor(value)));
}

std::optional<Json::Value> BinarySerializer::LoadValue(const Path& fileName) {
    if (!Files::Exists(fileName)) return std::nullopt;
    return Json::ParseCbor(Files::ReadBytes(fileName), MaxDepth);
}

void BinarySerializer::SerializeValue(Json::Value value, std::string& dataText, Bytes& dataByte) {
    // Emptied so that text left from an earlier call can't pass for this value's form.
    dataText.clear();
    dataByte = Json::ToCbor(value);
}

Json::Value BinarySerializer::DeserializeValue(std::string_view, std::span<const std::uint8_t> dataByte) {
    return Json::ParseCbor(dataByte, MaxDepth);
}

void JsonSerializer::Clear(const Path& fileName) { Files::Delete(fileName); }

void JsonSerializer::SaveValue(const Path& fileName, Json::Value value) {
    Files::WriteAtomically(fileName, Json::Write(value));
}

std::optional<Json::Value> JsonSerializer::LoadValue(const Path& fileName) {
    if (!Files::Exists(fileName)) return std::nullopt;
    return Json::Parse(Files::ReadText(fileName), MaxDepth);
}

void JsonSerializer::SerializeValue(Json::Value value, std::string& dataText, Bytes& dataByte) {
    dataByte.clear();
    dataText = Json::Write(value);
}

Json::Value JsonSerializer::DeserializeValue(std::string_view dataText, std::span<const std::uint8_t>) {
    return Json::Parse(dataText, MaxDepth);
}

}  // namespace Kestrel::Serialization
