/*
 * Keeps one process-wide set of values, loaded lazily from a JSON file or supplied through Set.
 * Get fills the shared slot on first use, while Set replaces its content without touching the
 * file. Both pass values to the log's secrets before they return, and emptying the slot makes the
 * next Get read the file again.
 */
#include "framework/services/backend/FrameworkSecrets.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "platform/engine/Debug.h"
#include "platform/engine/FrameHooks.h"
#include "platform/storage/AppPaths.h"

namespace Corvane::Services {

namespace {

std::optional<FrameworkSecrets::Values>& Slot() {
    static std::optional<FrameworkSecrets::Values> values;
    // A static initialiser runs once, so the reset hook is added a single time however often Slot
    // is called.
    static const bool registered = (Platform::FrameHooks::AddReset([] { values.reset(); }), true);
    (void)registered;
    return values;
}

void Hide(const FrameworkSecrets::Values& values) {
    for (const std::optional<std::string>* value :
         {&values.loginPassPhrase, &values.analyticsHost, &values.analyticsKey, &values.newAnalyticsKey, &values.productAnalyticsKey,
          &values.attributionDevKey, &values.attributionAppToken,
          &values.recognitionLogProductionToken, &values.recognitionLogStagingToken})
        if (*value && !(*value)->empty()) Platform::Debug::AddSecret(**value);
}

FrameworkSecrets::Values Read() {
    const std::filesystem::path path = Platform::AppPaths::DataPath() / std::string(FrameworkSecrets::FileName);
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Platform::Debug::LogWarning("[FrameworkSecrets] " + path.string() + " not found: no secrets are set");
        // Get stores this empty result as well, so a missing file is not looked for again until
        // the slot is reset.
        return {};
    }
    std::ostringstream text;
    text << file.rdbuf();
    try {
        return Platform::Json::Deserialize<FrameworkSecrets::Values>(text.str());
    } catch (const std::exception& error) {
        Platform::Debug::LogError("[FrameworkSecrets] " + path.string() + " is unreadable: " + error.what());
        return {};
    }
}

}  // namespace

const FrameworkSecrets::Values& FrameworkSecrets::Get() {
    std::optional<Values>& slot = Slot();
    if (!slot) {
        slot = Read();
        Hide(*slot);
    }
    // The reference points into the slot, so it must not be used after a Reset.
    return *slot;
}

void FrameworkSecrets::Set(Values values) {
    // Hide has to come before the move, which leaves the strings of values unspecified.
    Hide(values);
    Slot() = std::move(values);
}

void FrameworkSecrets::Reset() { Slot().reset(); }

}  // namespace Corvane::Services
