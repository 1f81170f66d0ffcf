#pragma once
// The app's side of the mobile backend kit: waits for the kit, asks the user once (behind the
// confirm window) for push messages, keeps the messaging token, applies the data keys of push
// messages ("actions", "update_url", "analytic_id"), and takes dynamic links (stored for the
// campaign id; their "open_mode" handed to the notification service).
//
// The kit's readiness answer may come on a thread of its own; it is posted to the main thread
// and handled there. MessagingInitialized may be read from any thread.
//
// Nothing here calls InitPushNotifications: the app's start-up must, or a user who accepted
// pushes in an earlier run gets no token or message handlers in later runs.

#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "foundation/core/services/IService.h"
#include "platform/engine/Tween.h"
#include "platform/kits/MobileBackendKit.h"
#include "platform/runtime/Any.h"
#include "platform/runtime/Dictionary.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Type.h"

namespace Corvane::Playforge::Account {
class AccountBase;
}

namespace Corvane::Services {

enum class PushRequestSource { OnBoarding = 0, MainMenu = 1 };
PLATFORM_ENUM(PushRequestSource, "Corvane.Services", OnBoarding, MainMenu)

class FirebaseService : public Platform::Object,
                        public virtual Kestrel::Service::IService,
                        public std::enable_shared_from_this<FirebaseService> {
    PLATFORM_CLASS(FirebaseService, "Corvane.Services", PLATFORM_INTERFACES(Kestrel::Service::IService))

public:
    static const std::string LogPrefix;
    static constexpr std::string_view PushNotificationPromptedKey = "PushNotificationPrompted";
    static constexpr float InitRetrySeconds = 1.0f;

    // True once the kit is ready; false at start-up and after Engine::Reset.
    static std::atomic<bool> MessagingInitialized;

    // The preference "PushNotificationPrompted" is the integer 1; setting it saves at once.
    static bool PushNotificationPrompted();
    static void SetPushNotificationPrompted(bool value);

    FirebaseService() = default;
    ~FirebaseService() override;
    FirebaseService(const FirebaseService&) = delete;
    FirebaseService& operator=(const FirebaseService&) = delete;

    const std::string& Layer() const override { return _layer; }
    void SetLayer(std::string layer) override { _layer = std::move(layer); }
    // The service must be held by a shared_ptr.
    void Initialize() override;
    void Dispose() override {}
    std::optional<std::string> LogName() const override { return LogPrefix; }

    Playforge::Account::AccountBase& Account() const;

    // Attaches the token and message handlers for a user with a stored token, once the kit is
    // ready (looked at every second, unscaled).
    void InitPushNotifications();
    // Whether the request window was shown now.
    bool ShowPushRequestIfNeeded(PushRequestSource source);
    void ShowPushRequest(bool withModalWindow);
    // The kit's analytics bridge: only logged.
    void LogEvent(const std::string& eventName, const std::map<std::string, Platform::Any>& parameters);
    void TryGetAPNSToken() {}

    bool IsReady() const noexcept { return _firebase != nullptr; }

    static void ResetStatics();

private:
    void HandleDependencies(Platform::DependencyStatus status);
    void HandleOpenModeLink(const std::string& url);
    void HandleStoreLink(const std::string& url);
    void HandleToken(const std::string& token);
    void HandleMessage(const Platform::PushMessage& message);
    void SubscribeMessaging();
    void RequestNative();
    void Unsubscribe();

    std::string _layer;
    std::shared_ptr<Platform::MobileBackendKit> _kit;
    // The kit once it reported itself available.
    std::shared_ptr<Platform::MobileBackendKit> _firebase;
    bool _pushWindowWasShown = false;
    std::int32_t _sessionCount = 0;
    Platform::EventToken _openModeToken{};
    Platform::EventToken _storeLinkToken{};
    Platform::EventToken _tokenToken{};
    Platform::EventToken _messageToken{};
    bool _storeLinkSubscribed = false;
    bool _messagingSubscribed = false;
    Platform::Tween _initRetry;
};

}  // namespace Corvane::Services
