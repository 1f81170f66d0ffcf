/*
 * Keeps preference values in one process-wide store and moves them to and from a JSON file.
 * Setters and deletes reach the store through Mutable, which also ties it to the engine reset, and
 * raise the dirty flag; lookups go through State and change nothing. Open fills the store from the
 * file and remembers its path, and Save writes back when a path is known and the flag is up. The
 * shared store has no lock, so calls from several threads must be kept apart by the caller.
 */
#include "platform/storage/Preferences.h"

#include <optional>
#include <utility>
#include <variant>

#include "platform/engine/Debug.h"
#include "platform/engine/FrameHooks.h"
#include "platform/runtime/Dictionary.h"
#include "platform/storage/Files.h"
#include "platform/storage/Json.h"

namespace Platform {

namespace {

using Entry = std::variant<std::string, std::int32_t>;

struct Store {
    Dictionary<std::string, Entry> values;
    std::optional<std::filesystem::path> file;
    bool dirty = false;
};

Store& State() noexcept {
    static Store store;
    return store;
}

Store& Mutable() {
    // The initializer of a function-local static runs once, so repeated calls add a single hook;
    // the comma expression supplies the bool it needs.
    static const bool resetHooked = (FrameHooks::AddReset([] { Preferences::Reset(); }), true);
    (void)resetHooked;
    return State();
}

// Gives null both for an absent key and for a value of the other kind, which is how the getters
// fall back to their default in either case.
template <class T>
const T* Find(std::string_view key) {
    const Entry* entry = State().values.TryGet(std::string(key));
    return entry == nullptr ? nullptr : std::get_if<T>(entry);
}

void Put(std::string_view key, Entry value) {
    Store& store = Mutable();
    store.values.Set(std::string(key), std::move(value));
    store.dirty = true;
}

std::string ToText(const Dictionary<std::string, Entry>& values) {
    Json::Writer writer({.indented = true});
    writer.BeginObject();
    for (const auto& [key, value] : values) {
        writer.Key(key);
        // The variant has two alternatives, so what is not text must be an integer; a third kind
        // in Entry would make std::get throw here.
        if (const auto* text = std::get_if<std::string>(&value)) writer.String(*text);
        else writer.Integer(std::get<std::int32_t>(value));
    }
    writer.EndObject();
    return writer.Take();
}

Dictionary<std::string, Entry> FromText(std::string_view text) {
    Dictionary<std::string, Entry> values;
    // A blank file counts as an empty store, not as a broken one; Json::Parse would throw on empty
    // text.
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return values;
    const Json::Value root = Json::Parse(text);
    if (!root.is_object()) throw JsonException("the file holds no JSON object");
    for (const auto& [key, item] : root.items()) {
        // Unsigned numbers also answer true to is_number_integer, so they get a branch of their
        // own: read as int64, 18446744073709551615 would turn into -1 and pass the range check.
        if (item.is_string()) {
            values.Set(key, item.get<std::string>());
        } else if (item.is_number_integer() && !item.is_number_unsigned() && std::in_range<std::int32_t>(item.get<std::int64_t>())) {
            values.Set(key, static_cast<std::int32_t>(item.get<std::int64_t>()));
        } else if (item.is_number_unsigned() && std::in_range<std::int32_t>(item.get<std::uint64_t>())) {
            values.Set(key, static_cast<std::int32_t>(item.get<std::uint64_t>()));
        } else {
            Debug::LogWarning("Preferences file " + std::string(Preferences::FileName) + ": the value of " + key +
                              " is neither a text nor a 32-bit integer and is left out");
        }
    }
    return values;
}

}  // namespace

void Preferences::SetString(std::string_view key, std::string value) { Put(key, std::move(value)); }

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    const auto* text = Find<std::string>(key);
    return text != nullptr ? *text : std::string(defaultValue);
}

void Preferences::SetInt(std::string_view key, std::int32_t value) { Put(key, value); }

std::int32_t Preferences::GetInt(std::string_view key, std::int32_t defaultValue) {
    const auto* number = Find<std::int32_t>(key);
    return number != nullptr ? *number : defaultValue;
}

bool Preferences::HasKey(std::string_view key) { return State().values.ContainsKey(std::string(key)); }

void Preferences::DeleteKey(std::string_view key) {
    Store& store = Mutable();
    if (store.values.Remove(std::string(key))) store.dirty = true;
}

void Preferences::DeleteAll() {
    Store& store = Mutable();
    if (store.values.Empty()) return;
    store.values.Clear();
    store.dirty = true;
}

void Preferences::Save() {
    Store& store = State();
    if (!store.file || !store.dirty) return;
    Files::WriteAtomically(*store.file, ToText(store.values));
    // Reached only when the write did not throw, so a failed Save leaves the flag up and the next
    // one tries again.
    store.dirty = false;
}

void Preferences::Open(const std::filesystem::path& folder) {
    Store& store = Mutable();
    const std::filesystem::path file = Files::JoinInside(folder, FileName);
    // Filled apart from the store, so an exception that escapes leaves the old values and path in
    // place.
    Dictionary<std::string, Entry> values;
    bool unreadable = false;
    if (Files::Exists(file)) {
        try {
            values = FromText(Files::ReadText(file));
        } catch (const Exception& error) {
            // The file is not ours to lose: a copy stays for whoever looks into it.
            const std::string bad = std::string(FileName) + ".bad";
            std::string copyFailure;
            Files::TryCopy(file, Files::JoinInside(folder, bad), &copyFailure);
            Debug::LogError("Preferences file " + std::string(FileName) + " is unreadable, kept as " + bad + ": " +
                            error.Message());
            if (!copyFailure.empty()) Debug::LogError("Preferences file " + std::string(FileName) + " was not copied: " + copyFailure);
            unreadable = true;
        }
    }
    store.values = std::move(values);
    store.file = file;
    // After an unreadable file the flag starts raised, so the next Save writes even if no value
    // was changed.
    store.dirty = unreadable;
}

// Drops unsaved changes and the file path too, so a later Save does nothing until Open is called
// again.
void Preferences::Reset() { State() = Store{}; }

}  // namespace Platform
