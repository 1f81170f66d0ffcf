/*
 * Every operation ends in a static function of Platform::Preferences, so the service holds no
 * values itself and shares its keys with whatever else uses the preferences. Bools and floats go
 * through Set and Get as text, while ints have integer entries of their own. A key is therefore
 * read back with the getter that matches its setter: GetInt on a key written by Set gives 0.
 */
#include "foundation/engine/storage/StorageService.h"

#include "foundation/core/services/LogUtil.h"
#include "platform/runtime/Culture.h"
#include "platform/runtime/NumberFormat.h"
#include "platform/storage/Preferences.h"

namespace Kestrel::Storage {

using Platform::Preferences;

void StorageService::Set(std::string_view key, std::string_view value) { Preferences::SetString(key, std::string(value)); }

void StorageService::SetBool(std::string_view key, bool value) { Set(key, value ? TrueText : FalseText); }

void StorageService::SetInt(std::string_view key, std::int32_t value) { Preferences::SetInt(key, value); }

void StorageService::SetFloat(std::string_view key, float value) {
    Set(key, Platform::FormatRoundTrip(value, Platform::Culture::Invariant()));
}

std::string StorageService::Get(std::string_view key) const { return Preferences::GetString(key); }

std::int32_t StorageService::GetInt(std::string_view key) const { return Preferences::GetInt(key); }

float StorageService::GetFloat(std::string_view key) const {
    // An absent key reads as an empty text and gives 0 without reaching the parser, which would
    // throw for a text that is no number.
    const std::string text = Get(key);
    return text.empty() ? 0.0f : Platform::ParseFloat(text, Platform::Culture::Invariant());
}

bool StorageService::GetBool(std::string_view key) const { return Get(key) == TrueText; }

void StorageService::Remove(std::string_view key) { Preferences::DeleteKey(key); }

bool StorageService::Exists(std::string_view key) const { return Preferences::HasKey(key); }

void StorageService::Save() { Preferences::Save(); }

void StorageService::Clear() { Preferences::DeleteAll(); }

void StorageService::Clear(std::string_view key) { Preferences::DeleteKey(key); }

std::optional<std::string> StorageService::LogName() const {
    static const std::string prefix = LogUtil::CreateLogPrefix("StorageService");
    return prefix;
}

}  // namespace Kestrel::Storage
