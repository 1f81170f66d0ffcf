/*
 * Serves typed reads and writes from a JSON object in memory, which the constructor fills from the
 * file and Save writes out whole. The setters replace a value together with its kind, and the
 * getters check that kind first, so a mismatch gives a default instead of an exception. The code
 * relies on the top-level value being an object throughout.
 */
#include "foundation/engine/storage/FileStorageService.h"

#include <utility>

#include "foundation/core/services/LogUtil.h"
#include "platform/storage/AppPaths.h"
#include "platform/storage/Files.h"

namespace Code::Lib::Kestrel::Storage {

using Platform::Files;
using Platform::Json::Value;

// The path is built from the member because the parameter has been moved from by then. This needs
// _fileName to be declared before _path, as members are initialized in that order.
FileStorageService::FileStorageService(std::string fileName)
    : _fileName(std::move(fileName)), _path(Files::JoinInside(Platform::AppPaths::PersistentDataPath(), _fileName)) {
    Load();
}

void FileStorageService::Load() {
    if (!Files::Exists(_path)) return;
    try {
        const std::string text = Files::ReadText(_path);
        // Blank text is not valid JSON, so without this line an empty file would be reported as
        // unreadable.
        if (text.find_first_not_of(" \t\r\n") == std::string::npos) return;
        // Parsed into a local and moved over after the check, so a failure leaves the store as the
        // empty object it started as.
        Value values = Platform::Json::Parse(text);
        if (!values.is_object()) throw Platform::JsonException("the file holds no JSON object");
        _values = std::move(values);
    } catch (const Platform::Exception& error) {
        // Whatever the file held stays beside it for whoever looks into it.
        std::string copyFailure;
        Files::TryCopy(_path, Files::JoinInside(_path.parent_path(), _fileName + ".bad"), &copyFailure);
        ::Kestrel::LogUtil::LogError(*this, "Error reading FileStorageService file " + _fileName +
                                                ". Exception: " + ::Kestrel::LogUtil::ToFullStackTrace(&error, 50));
        if (!copyFailure.empty()) ::Kestrel::LogUtil::LogError(*this, "The unreadable file was not copied: " + copyFailure);
    }
}

// The pointer leads into _values, so use it before the next change to the store. Null means the
// key is absent.
const Value* FileStorageService::Find(std::string_view key) const {
    const auto it = _values.find(key);
    return it == _values.end() ? nullptr : &*it;
}

void FileStorageService::Set(std::string_view key, std::string_view value) { _values[std::string(key)] = value; }

void FileStorageService::SetBool(std::string_view key, bool value) { _values[std::string(key)] = value; }

void FileStorageService::SetInt(std::string_view key, std::int32_t value) { _values[std::string(key)] = value; }

void FileStorageService::SetFloat(std::string_view key, float value) {
    _values[std::string(key)] = Platform::Json::FloatValue(value);
}

std::string FileStorageService::Get(std::string_view key) const {
    const Value* value = Find(key);
    return value != nullptr && value->is_string() ? value->get<std::string>() : std::string();
}

// A number with a fraction part, such as 2.0, or one outside 32 bits, such as 3000000000, gives 0
// and is never cut to fit.
std::int32_t FileStorageService::GetInt(std::string_view key) const {
    const Value* value = Find(key);
    if (value == nullptr || !value->is_number_integer()) return 0;
    // Large unsigned values need their own range check: 18446744073709551615 read as signed would
    // become -1 and pass as valid.
    if (value->is_number_unsigned()) {
        const auto v = value->get<std::uint64_t>();
        return std::in_range<std::int32_t>(v) ? static_cast<std::int32_t>(v) : 0;
    }
    const auto v = value->get<std::int64_t>();
    return std::in_range<std::int32_t>(v) ? static_cast<std::int32_t>(v) : 0;
}

float FileStorageService::GetFloat(std::string_view key) const {
    const Value* value = Find(key);
    if (value == nullptr || !value->is_number()) return 0.0f;
    float out = 0.0f;
    Platform::Json::PopulateFromValue(*value, out);
    return out;
}

bool FileStorageService::GetBool(std::string_view key) const {
    const Value* value = Find(key);
    // The kind is checked before the read, which would throw on another kind. A stored 1 therefore
    // counts as false.
    return value != nullptr && value->is_boolean() && value->get<bool>();
}

void FileStorageService::Remove(std::string_view key) { _values.erase(std::string(key)); }

bool FileStorageService::Exists(std::string_view key) const { return Find(key) != nullptr; }

void FileStorageService::Save() { Files::WriteAtomically(_path, Platform::Json::Write(_values, {.indented = true})); }

// An empty object and not a null value, so that a Save straight afterwards writes something Load
// accepts.
void FileStorageService::Clear() { _values = Value::object(); }

void FileStorageService::Clear(std::string_view key) { Remove(key); }

}  // namespace Code::Lib::Kestrel::Storage
