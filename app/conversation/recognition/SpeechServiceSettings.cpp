/*
 * Keeps one copy of the speech settings for the whole process, in an optional that stays empty
 * until Get reads the file or Set stores a value. Both register a non-empty key as a log secret
 * before the settings can be fetched. After Reset the next Get reads the file again, so a
 * reference from Get must not be kept across a Reset.
 */
#include "app/conversation/recognition/SpeechServiceSettings.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "app/shell/account/VersionSettings.h"
#include "platform/engine/Debug.h"
#include "platform/engine/FrameHooks.h"
#include "platform/net/Url.h"
#include "platform/storage/AppPaths.h"

namespace Parlorama {

namespace {

std::optional<SpeechServiceSettings>& Slot() {
    static std::optional<SpeechServiceSettings> settings;
    // This static exists for its initializer, which registers the reset hook once, at the first
    // call.
    static const bool registered = (Platform::FrameHooks::AddReset([] { settings.reset(); }), true);
    static_cast<void>(registered);
    return settings;
}

SpeechServiceSettings Read() {
    std::filesystem::path path;
    try {
        path = Platform::AppPaths::DataPath() / std::string(SpeechServiceSettings::FileName);
    } catch (const std::exception&) {
        return {};  // no data folder (a test): nothing to read
    }
    try {
        std::ifstream file(path, std::ios::binary);
        if (!file) return {};
        std::ostringstream text;
        text << file.rdbuf();
        return Platform::Json::Deserialize<SpeechServiceSettings>(text.str());
    } catch (const std::exception& error) {
        Platform::Debug::LogError(std::string("[SpeechServiceSettings] no speech settings: ") + error.what());
        return {};
    }
}

}  // namespace

std::vector<std::string> SpeechServiceSettings::TrustedHosts() const {
    // An empty list counts as given and leaves no trusted host; the default applies when
    // speechHosts is absent.
    if (speechHosts) return *speechHosts;
    const auto url = Platform::Url::Parse(RecognitionSettings::defaultSpeechToTextUrl);
    return url ? std::vector<std::string>{url->Host()} : std::vector<std::string>{};
}

const SpeechServiceSettings& SpeechServiceSettings::Get() {
    std::optional<SpeechServiceSettings>& slot = Slot();
    // A failed Read fills the slot too, with default settings, so the file is not tried again
    // before a Reset.
    if (!slot) {
        slot = Read();
        if (slot->speechApiKey && !slot->speechApiKey->empty()) Platform::Debug::AddSecret(*slot->speechApiKey);
    }
    return *slot;
}

void SpeechServiceSettings::Set(SpeechServiceSettings settings) {
    if (settings.speechApiKey && !settings.speechApiKey->empty()) Platform::Debug::AddSecret(*settings.speechApiKey);
    Slot() = std::move(settings);
}

void SpeechServiceSettings::Reset() { Slot().reset(); }

}  // namespace Parlorama
