#pragma once
// The engine's key-value preference store: texts and 32-bit integers under text keys.
//
// A key holds one kind at a time (setting the other kind replaces it); read as the other kind it
// gives the default. Until Open the store lives in memory only (tests); Open(folder) backs it by
// the file "preferences.json" in that folder, one JSON object whose members are the keys in the
// order they were first set. Save writes the file, only after a change, with
// Files::WriteAtomically: a failure throws IOException and keeps the values, unsaved.
//
// A file that cannot be read is copied to "preferences.json.bad", reported on the error log and
// replaced by the next Save; the store starts empty. Engine::Reset empties and closes the store.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace Platform {

class Preferences {
public:
    static constexpr std::string_view FileName = "preferences.json";

    Preferences() = delete;

    static void SetString(std::string_view key, std::string value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetInt(std::string_view key, std::int32_t value);
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();

    // Replaces what the store holds by the content of folder/preferences.json (empty when there
    // is no such file) and saves there from now on.
    static void Open(const std::filesystem::path& folder);
    // Back to an empty store in memory.
    static void Reset();
};

}  // namespace Platform
