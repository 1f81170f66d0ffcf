// The configured state behind DeviceLocale, DeviceInfo and PhoneBridge, and the reset hook of the
// whole device folder.

#include <algorithm>
#include <map>
#include <utility>

#include "platform/device/Clipboard.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/DeviceLocale.h"
#include "platform/device/DeviceReset.h"
#include "platform/device/GallerySaver.h"
#include "platform/device/LocalNotifications.h"
#include "platform/device/PhoneBridge.h"
#include "platform/device/RateAppDialog.h"
#include "platform/device/RuntimePermissions.h"
#include "platform/device/TouchKeyboard.h"
#include "platform/device/UrlOpener.h"
#include "platform/engine/FrameHooks.h"
#include "platform/engine/Time.h"
#include "platform/runtime/Exceptions.h"

namespace Platform {

namespace {

// The initial values are a fresh phone's answers, and PhoneBridge::Reset returns to them by
// assigning a new Bridge. An Answer holds either a value or an exception for its getter to throw.
struct Bridge {
    PhoneBridge::Answer<std::optional<std::string>> advertisingId = std::optional<std::string>();
    PhoneBridge::Answer<std::string> androidId = std::string();
    // Unlike the other answers this one starts as a failure, so Imei throws until SetImei supplies
    // a value.
    PhoneBridge::Answer<std::string> imei =
        std::make_exception_ptr(NotSupportedException("The phone gives no telephony device id"));
    PhoneBridge::Answer<std::int32_t> musicStreamVolume = 7;
    PhoneBridge::Answer<std::optional<std::string>> storeCurrencyCode = std::optional<std::string>();
    std::vector<std::string> installedPackages;
    // Null means that the step succeeds.
    std::exception_ptr activityFailure, queryFailure, startFailure;
    std::vector<PhoneBridge::Intent> started;
    std::map<std::string, std::string, std::less<>> sharedKeychain;
    int audioSessionSetups = 0;
};

struct DeviceState {
    LocaleInfo locale;
    DeviceDescription device;
    Bridge bridge;
};

// The function-local static is built on first use, so static initialisers in other files can reach
// it whatever order they run in.
DeviceState& State() noexcept {
    static DeviceState state;
    return state;
}

// The way in for writers: it makes sure the reset hook is registered before anything changes.
// Readers and the Reset methods use State directly, since state that was never written is still
// fresh and needs no hook.
DeviceState& Mutable() {
    Detail::HookDeviceReset();
    return State();
}

// Returns a copy of the value, or throws the stored exception. The exception_ptr must not be null,
// because std::rethrow_exception requires a real one. The stored answer is kept, so a configured
// failure is thrown again at each call until the answer is replaced or reset.
template <class T>
T Answered(const PhoneBridge::Answer<T>& answer) {
    if (const auto* error = std::get_if<std::exception_ptr>(&answer)) std::rethrow_exception(*error);
    return std::get<T>(answer);
}

void RaiseIfSet(const std::exception_ptr& failure) {
    if (failure) std::rethrow_exception(failure);
}

}  // namespace

void Detail::HookDeviceReset() {
    // The comma expression calls AddReset and then yields true, so the static's one-time
    // initialisation is what registers the hook; later calls do nothing. A device class with state
    // of its own needs its Reset in this list, or that state outlives an engine reset.
    static const bool resetHooked = (FrameHooks::AddReset([] {
                                         DeviceLocale::Reset();
                                         DeviceInfo::Reset();
                                         PhoneBridge::Reset();
                                         Clipboard::Reset();
                                         UrlOpener::Reset();
                                         TouchKeyboard::Reset();
                                         LocalNotifications::Reset();
                                         RuntimePermissions::Reset();
                                         GallerySaver::Reset();
                                         RateAppDialog::Reset();
                                     }),
                                     true);
    (void)resetHooked;
}

const LocaleInfo& DeviceLocale::Current() noexcept { return State().locale; }
void DeviceLocale::Set(LocaleInfo locale) { Mutable().locale = std::move(locale); }
void DeviceLocale::Reset() { State().locale = LocaleInfo{}; }

std::chrono::minutes DeviceLocale::UtcOffset() { return UtcOffsetAt(Clock::UtcNow()); }

std::chrono::minutes DeviceLocale::UtcOffsetAt(std::chrono::system_clock::time_point utc) {
    // A rule, where set, wins outright and utcOffset is ignored, even if the rule returns zero. It
    // runs again at each call, so it must be able to answer for whatever instant is asked.
    const LocaleInfo& locale = Current();
    return locale.utcOffsetRule ? locale.utcOffsetRule(utc) : locale.utcOffset;
}

// An instant has exactly one local reading, so a single lookup is enough here, unlike the way
// back. With an offset of 60 minutes, 23:30 UTC reads 00:30 on the next day.
LocalTime DeviceLocale::ToLocalTime(std::chrono::system_clock::time_point utc) {
    return LocalTime((utc + UtcOffsetAt(utc)).time_since_epoch());
}

std::chrono::system_clock::time_point DeviceLocale::ToUniversalTime(LocalTime local) {
    // The offset at the reading taken as UTC gives a first guess of the instant, the offset at
    // the guess the answer; around a change this lands on the smaller of the two offsets.
    const std::chrono::system_clock::time_point asUtc(local.time_since_epoch());
    // Take a rule that goes from 0 to +60 minutes at 01:00 UTC. The skipped reading 01:30 looks up
    // +60, giving the guess 00:30; the offset there is 0, so the answer is 01:30 UTC. When the
    // rule goes back from +60 to 0 at 01:00 UTC, the repeated 01:30 finds 0 both times and again
    // gives 01:30 UTC, its second occurrence. With a fixed offset both lookups agree.
    const std::chrono::system_clock::time_point guess = asUtc - UtcOffsetAt(asUtc);
    return asUtc - UtcOffsetAt(guess);
}

const DeviceDescription& DeviceInfo::Current() noexcept { return State().device; }
void DeviceInfo::Set(DeviceDescription device) { Mutable().device = std::move(device); }
void DeviceInfo::Reset() { State().device = DeviceDescription{}; }

std::optional<std::string> PhoneBridge::AdvertisingId() { return Answered(State().bridge.advertisingId); }
std::string PhoneBridge::AndroidId() { return Answered(State().bridge.androidId); }
std::string PhoneBridge::Imei() { return Answered(State().bridge.imei); }
std::int32_t PhoneBridge::MusicStreamVolume() { return Answered(State().bridge.musicStreamVolume); }
std::optional<std::string> PhoneBridge::StoreCurrencyCode() { return Answered(State().bridge.storeCurrencyCode); }

void PhoneBridge::SetAdvertisingId(Answer<std::optional<std::string>> answer) { Mutable().bridge.advertisingId = std::move(answer); }
void PhoneBridge::SetAndroidId(Answer<std::string> answer) { Mutable().bridge.androidId = std::move(answer); }
void PhoneBridge::SetImei(Answer<std::string> answer) { Mutable().bridge.imei = std::move(answer); }
void PhoneBridge::SetMusicStreamVolume(Answer<std::int32_t> answer) { Mutable().bridge.musicStreamVolume = std::move(answer); }
void PhoneBridge::SetStoreCurrencyCode(Answer<std::optional<std::string>> answer) {
    Mutable().bridge.storeCurrencyCode = std::move(answer);
}

// Does nothing but throw the failure set for Step::Activity, if there is one.
void PhoneBridge::TakeCurrentActivity() { RaiseIfSet(State().bridge.activityFailure); }

std::optional<PhoneBridge::Intent> PhoneBridge::LaunchIntent(const std::string& package) {
    const Bridge& bridge = State().bridge;
    // The failure comes before the lookup, so a failing query throws for installed and unknown
    // packages alike. Without one, a package that is not installed is an ordinary empty result and
    // not an error.
    RaiseIfSet(bridge.queryFailure);
    const auto& installed = bridge.installedPackages;
    if (std::find(installed.begin(), installed.end(), package) == installed.end()) return std::nullopt;
    return Intent{package};
}

void PhoneBridge::StartActivity(const Intent& intent) {
    Bridge& bridge = Mutable().bridge;
    // Throwing before the push keeps a failed start out of StartedActivities. The package is not
    // compared with the installed ones, so an Intent made by hand is recorded too.
    RaiseIfSet(bridge.startFailure);
    bridge.started.push_back(intent);
}

// Replaces the whole list and does not add to it.
void PhoneBridge::SetInstalledPackages(std::vector<std::string> packages) {
    Mutable().bridge.installedPackages = std::move(packages);
}

// A failure stays in force for every later call of its step, not just the next. A null error
// clears it, and the three steps are independent of each other.
void PhoneBridge::SetFailure(Step step, std::exception_ptr error) {
    Bridge& bridge = Mutable().bridge;
    switch (step) {
        case Step::Activity: bridge.activityFailure = std::move(error); break;
        case Step::Query: bridge.queryFailure = std::move(error); break;
        case Step::Start: bridge.startFailure = std::move(error); break;
    }
}

// A reference to the live list, which later starts extend and Reset empties; copy it to keep a
// snapshot.
const std::vector<PhoneBridge::Intent>& PhoneBridge::StartedActivities() noexcept { return State().bridge.started; }

// A missing key gives nullopt, which callers can tell from a key stored with an empty value.
std::optional<std::string> PhoneBridge::SharedKeychainValue(const std::string& key) {
    const auto& keychain = State().bridge.sharedKeychain;
    const auto found = keychain.find(key);
    if (found == keychain.end()) return std::nullopt;
    return found->second;
}

void PhoneBridge::SetSharedKeychainValue(std::string key, std::string value) {
    // Setting a key again overwrites its value; a plain insert would keep the old one.
    Mutable().bridge.sharedKeychain.insert_or_assign(std::move(key), std::move(value));
}

// Only counts the calls, so that a test can tell whether and how often the set-up was asked for.
void PhoneBridge::SetupAudioSession() { ++Mutable().bridge.audioSessionSetups; }

int PhoneBridge::AudioSessionSetups() noexcept { return State().bridge.audioSessionSetups; }

// Also drops the recorded starts, the keychain and the set-up count, and makes Imei throw again.
void PhoneBridge::Reset() { State().bridge = Bridge{}; }

}  // namespace Platform
