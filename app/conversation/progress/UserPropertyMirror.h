#pragma once
// How the progress models mirror themselves into the account's user properties and read the
// server's copy back: indented JSON, an upload asked for only when the text changed, and a
// server copy that is not JSON of the model's shape reported without its text.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/Json.h"

namespace Parlorama {

class ParloramaAccount;

namespace UserPropertyMirror {

inline std::string Indented(const auto& value) { return Platform::Json::Serialize(value, {.indented = true}); }

// Sets the property (making the record when there is none) and saves it; true when the text
// changed.
bool Set(ParloramaAccount& account, std::string_view name, const std::string& text);
// Asks the backend service of the "Permanent" layer to upload the user properties.
void ScheduleUpload();
// Set, then ScheduleUpload when the text changed.
void SetAndSchedule(ParloramaAccount& account, std::string_view name, const std::string& text);

// The property's text; nothing when absent, empty or "null" (no server copy).
std::optional<std::string> ServerCopy(ParloramaAccount& account, std::string_view name);

// Checks a parsed value against the model's shape; the text of the reason names no content.
using ShapeCheck = std::function<bool(const Platform::Json::Value&, std::string& reason)>;

// The parsed server copy when it is JSON of the shape, else nothing with the line
// "[<model>] Unreadable server copy of <property>: <reason>".
std::optional<Platform::Json::Value> ReadServerCopy(std::string_view model, std::string_view property, const std::string& text,
                                                    const ShapeCheck& check);

// Shapes: a 32-bit integer; an object of 32-bit integers; an object of such objects.
bool IsInt32(const Platform::Json::Value& value);
bool IsInt64(const Platform::Json::Value& value);
bool IsObjectOfInt32(const Platform::Json::Value& value, std::string& reason);
bool IsObjectOfObjectsOfInt32(const Platform::Json::Value& value, std::string& reason);

}  // namespace UserPropertyMirror

}  // namespace Parlorama
