#pragma once
// The mobile backend kit on the device: dependency check, dynamic links, the messaging token
// and push messages, crash-report keys and non-fatal reports. The app reaches the installed kit
// through Current(): a FakeMobileBackendKit (ready in the next frame) unless one was installed;
// Engine::Reset goes back to a fresh default.
//
// Threads: CheckDependencies may answer on a thread of the kit's own; the events are raised on
// the main thread.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/runtime/Dictionary.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Type.h"

namespace Platform {

enum class DependencyStatus { Available, Disabled, Invalid, Missing, PermissionDenied, UpdateRequired, Updating, Other };
PLATFORM_ENUM(DependencyStatus, "Platform", Available, Disabled, Invalid, Missing, PermissionDenied, UpdateRequired, Updating,
              Other)

struct PushMessage {
    std::string from{};
    // True when a tap on the message opened the app.
    bool opened = false;
    // The message's own data; none for a message without any.
    std::optional<Dictionary<std::string, std::string>> data{};
};

class MobileBackendKit {
public:
    virtual ~MobileBackendKit() = default;

    virtual void SetVerboseLogging() = 0;
    // Answers once, possibly on another thread (see above).
    virtual void CheckDependencies(std::function<void(DependencyStatus)> callback) = 0;
    virtual void SetCrashKey(const std::string& key, const std::string& value) = 0;
    virtual void LogNonFatal(const std::string& message) = 0;

    // The address of a dynamic link that reached the app.
    Event<const std::string&> DynamicLinkReceived;
    Event<const std::string&> TokenReceived;
    Event<const PushMessage&> MessageReceived;

    static std::shared_ptr<MobileBackendKit> Current();
    // Null: the default kit again.
    static void Install(std::shared_ptr<MobileBackendKit> kit);
};

}  // namespace Platform
