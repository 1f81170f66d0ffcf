#pragma once
// The engine's bridge to the phone system: the few queries the app makes of it. Each answers
// with its configured value or raises its configured error. Tests and the app configure them; a fresh engine (and
// Engine::Reset) has no advertising id, an empty Android id, a failing IMEI query, a music
// stream volume of 7, no store currency, no installed packages, no configured failures and an
// empty shared keychain.
//
// Other apps are launched through the package manager of the engine player's current activity:
//   PhoneBridge::TakeCurrentActivity();                       // the Activity step
//   if (auto intent = PhoneBridge::LaunchIntent(package))    // the Query step; none: not installed
//       PhoneBridge::StartActivity(*intent);                  // the Start step
// Each step raises its configured failure; started activities are listed for tests.

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <variant>
#include <vector>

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

    // The ISO 4217 code of the currency the phone's app store uses for this user; none when the
    // store does not say.
    static std::optional<std::string> StoreCurrencyCode();
    static void SetStoreCurrencyCode(Answer<std::optional<std::string>> answer);

    // ---- Other apps ----------------------------------------------------------------------------
    // What the package manager gives to start an installed package.
    struct Intent {
        std::string package;
        friend bool operator==(const Intent&, const Intent&) = default;
    };
    enum class Step { Activity, Query, Start };

    // Takes the current activity of the engine's player and its package manager.
    static void TakeCurrentActivity();
    // The launch intent of package; none when it is not installed.
    static std::optional<Intent> LaunchIntent(const std::string& package);
    static void StartActivity(const Intent& intent);

    static void SetInstalledPackages(std::vector<std::string> packages);
    // The error a step raises from now on; null: it succeeds again.
    static void SetFailure(Step step, std::exception_ptr error);
    // The intents started, in order.
    static const std::vector<Intent>& StartedActivities() noexcept;

    // ---- Audio playback --------------------------------------------------------------------------
    // The other phone system's audio-session setup (the playback mode): nothing happens on
    // Android; the calls are counted for tests.
    static void SetupAudioSession();
    static int AudioSessionSetups() noexcept;

    static void Reset();
};

}  // namespace Platform
