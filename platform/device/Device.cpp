// The configured state behind DeviceLocale, DeviceInfo and PhoneBridge.

#include <map>
#include <utility>

#include "platform/device/DeviceInfo.h"
#include "platform/device/DeviceLocale.h"
#include "platform/device/PhoneBridge.h"
#include "platform/engine/FrameHooks.h"
#include "platform/runtime/Exceptions.h"

namespace Platform {

namespace {

struct Bridge {
    PhoneBridge::Answer<std::optional<std::string>> advertisingId = std::optional<std::string>();
    PhoneBridge::Answer<std::string> androidId = std::string();
    PhoneBridge::Answer<std::string> imei =
        std::make_exception_ptr(NotSupportedException("The phone gives no telephony device id"));
    PhoneBridge::Answer<std::int32_t> musicStreamVolume = 7;
    std::map<std::string, std::string, std::less<>> sharedKeychain;
};

struct DeviceState {
    LocaleInfo locale;
    DeviceDescription device;
    Bridge bridge;
};

DeviceState& State() noexcept {
    static DeviceState state;
    return state;
}

DeviceState& Mutable() {
    static const bool resetHooked = (FrameHooks::AddReset([] {
                                         DeviceLocale::Reset();
                                         DeviceInfo::Reset();
                                         PhoneBridge::Reset();
                                     }),
                                     true);
    (void)resetHooked;
    return State();
}

template <class T>
T Answered(const PhoneBridge::Answer<T>& answer) {
    if (const auto* error = std::get_if<std::exception_ptr>(&answer)) std::rethrow_exception(*error);
    return std::get<T>(answer);
}

}  // namespace

const LocaleInfo& DeviceLocale::Current() noexcept { return State().locale; }
void DeviceLocale::Set(LocaleInfo locale) { Mutable().locale = std::move(locale); }
void DeviceLocale::Reset() { State().locale = LocaleInfo{}; }

const DeviceDescription& DeviceInfo::Current() noexcept { return State().device; }
void DeviceInfo::Set(DeviceDescription device) { Mutable().device = std::move(device); }
void DeviceInfo::Reset() { State().device = DeviceDescription{}; }

std::optional<std::string> PhoneBridge::AdvertisingId() { return Answered(State().bridge.advertisingId); }
std::string PhoneBridge::AndroidId() { return Answered(State().bridge.androidId); }
std::string PhoneBridge::Imei() { return Answered(State().bridge.imei); }
std::int32_t PhoneBridge::MusicStreamVolume() { return Answered(State().bridge.musicStreamVolume); }

void PhoneBridge::SetAdvertisingId(Answer<std::optional<std::string>> answer) { Mutable().bridge.advertisingId = std::move(answer); }
void PhoneBridge::SetAndroidId(Answer<std::string> answer) { Mutable().bridge.androidId = std::move(answer); }
void PhoneBridge::SetImei(Answer<std::string> answer) { Mutable().bridge.imei = std::move(answer); }
void PhoneBridge::SetMusicStreamVolume(Answer<std::int32_t> answer) { Mutable().bridge.musicStreamVolume = std::move(answer); }

std::optional<std::string> PhoneBridge::SharedKeychainValue(const std::string& key) {
    const auto& keychain = State().bridge.sharedKeychain;
    const auto found = keychain.find(key);
    if (found == keychain.end()) return std::nullopt;
    return found->second;
}

void PhoneBridge::SetSharedKeychainValue(std::string key, std::string value) {
    Mutable().bridge.sharedKeychain.insert_or_assign(std::move(key), std::move(value));
}

void PhoneBridge::Reset() { State().bridge = Bridge{}; }

}  // namespace Platform
