#pragma once
// The engine's bridge to the phone system: the few queries the app makes of it. Each answers
// with its configured value or raises its configured error. Tests and the app configure them; a fresh engine (and
// Engine::Reset) has no advertising id, an empty Android id, a failing IMEI query, a music
// stream volume of 7 and an empty shared keychain.

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <variant>

namespace Platform {

class PhoneBridge {
public:
    // A configured answer: a value, or the error the query raises.
    template <class T>
    using Answer = std::variant<T, std::exception_ptr>;

    PhoneBridge() = delete;

    // The advertising id; none when the phone's advertising service gives no id info.
    static std::optional<std::string> AdvertisingId();
    static std::string AndroidId();
    static std::string Imei();
    // The music stream's volume step as the phone reports it (an integer step, not a fraction).
    static std::int32_t MusicStreamVolume();
    // The value the phone's shared keychain (where the maker's apps leave a mark) holds under
    // key; none when it holds nothing, which is every key in this Android build. Tests may put
    // values there.
    static std::optional<std::string> SharedKeychainValue(const std::string& key);

    static void SetAdvertisingId(Answer<std::optional<std::string>> answer);
    static void SetAndroidId(Answer<std::string> answer);
    static void SetImei(Answer<std::string> answer);
    static void SetMusicStreamVolume(Answer<std::int32_t> answer);
    static void SetSharedKeychainValue(std::string key, std::string value);

    static void Reset();
};

}  // namespace Platform
