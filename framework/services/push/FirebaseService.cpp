/*
 * Links the app to the mobile backend kit and turns its events into account values, notification
 * actions and analytics. Initialize takes the kit, listens for links and starts the dependency
 * check; a good answer sets _firebase, which gates everything to do with push requests. Messaging
 * handlers are attached by SubscribeMessaging, reached either from InitPushNotifications for a
 * stored token or from RequestNative once the user agrees. Kit, timer and window callbacks hold
 * the service weakly, so one that fires late does nothing.
 */
#include "framework/services/push/FirebaseService.h"

#include <cctype>

#include "foundation/core/services/ServiceContainer.h"
#include "foundation/core/util/ParsedUri.h"
#include "framework/services/account/AccountBase.h"
#include "framework/services/analytics/AnalyticService.h"
#include "framework/services/analytics/StandardAnalyticTracker.h"
#include "framework/services/push/NotificationService.h"
#include "framework/ui/windows/ConfirmWindow.h"
#include "framework/ui/windows/UIController.h"
#include "platform/device/UrlOpener.h"
#include "platform/engine/Debug.h"
#include "platform/engine/FrameHooks.h"
#include "platform/engine/MainThread.h"
#include "platform/net/Url.h"
#include "platform/runtime/Format.h"
#include "platform/storage/Preferences.h"

namespace Corvane::Services {

namespace {

using Kestrel::Service::ServiceContainer;

void ForgetStaticsOnReset() {
    // A function-local static is initialized once, so the reset hook is added a single time
    // however often Initialize runs.
    static const bool hooked = (Platform::FrameHooks::AddReset(&FirebaseService::ResetStatics), true);
    static_cast<void>(hooked);
}

// Gives 0 to 15, or -1 for a character that is no hex digit, which callers test before doing sums
// with it.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A query value as forms write it: "+" is a blank, "%XX" a byte; a broken escape stays as written.
std::string DecodeQueryValue(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            // "%41" becomes 4 * 16 + 1 = 65, the letter A. The index then skips both digits, and
            // the loop steps past the sign.
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            // Also takes a "%" with fewer than two characters after it: in "%4" the index 0 + 2 is
            // not below the size 2, so both characters are copied unchanged.
            out += text[i];
        }
    }
    return out;
}

// The decoded value of the first "name=" of the query, "" when absent.
std::string QueryValue(std::string_view query, std::string_view name) {
    if (!query.empty() && query.front() == '?') query.remove_prefix(1);
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        // Without a further "&" the count is npos and the part runs to the end. For "b" in
        // "?a=1&b=2", the first part is "a=1", four characters are dropped, and "b=2" matches.
        const std::string_view part = query.substr(0, amp);
        const std::size_t equals = part.find('=');
        // The name is decoded before it is compared. The first match ends the search even when it
        // has no "=" or an empty value, so a later part of the same name is not looked at.
        if (DecodeQueryValue(part.substr(0, equals)) == name)
            return equals == std::string_view::npos ? std::string() : DecodeQueryValue(part.substr(equals + 1));
        if (amp == std::string_view::npos) break;
        query.remove_prefix(amp + 1);
    }
    return {};
}

// Decides whether the address in a push message may be opened: schemes other than "market" and
// "https" are refused, plain "http" among them, and so is text that does not parse.
bool IsOpenableUpdateAddress(const std::string& url) {
    const std::optional<Kestrel::Uri::ParsedUri> uri = Kestrel::Uri::ParsedUri::TryCreate(url);
    if (!uri) return false;
    std::string scheme(uri->Scheme());
    // Schemes ignore case, so "HTTPS" passes too. The cast to unsigned char is needed because
    // std::tolower is undefined for negative values other than EOF.
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme == "market") return true;
    // A web address needs a host: "https://" alone is no page.
    return scheme == "https" && Platform::UrlParts::Parse(url).has_value();
}

}  // namespace

const std::string FirebaseService::LogPrefix = "[FirebaseService] ";
std::atomic<bool> FirebaseService::MessagingInitialized{false};

void FirebaseService::ResetStatics() { MessagingInitialized.store(false); }

bool FirebaseService::PushNotificationPrompted() {
    // A preference that was never written reads as 0, so a new install counts as not yet prompted.
    return Platform::Preferences::GetInt(PushNotificationPromptedKey, 0) == 1;
}

void FirebaseService::SetPushNotificationPrompted(bool value) {
    Platform::Preferences::SetInt(PushNotificationPromptedKey, value ? 1 : 0);
    Platform::Preferences::Save();
}

// Dispose is empty, so a waiting retry and the kit's handlers last until the service is destroyed.
FirebaseService::~FirebaseService() {
    _initRetry.Kill();
    Unsubscribe();
}

Playforge::Account::AccountBase& FirebaseService::Account() const {
    return ServiceContainer::PermanentServices().GetService<Playforge::Account::AccountBase>();
}

void FirebaseService::Unsubscribe() {
    // Null means Initialize never took the kit, so no token was handed out. The open mode handler
    // needs no flag, as it is added whenever the kit is taken; the others come later, or not at
    // all.
    if (_kit == nullptr) return;
    _kit->DynamicLinkReceived.Remove(_openModeToken);
    if (_storeLinkSubscribed) _kit->DynamicLinkReceived.Remove(_storeLinkToken);
    if (_messagingSubscribed) {
        _kit->TokenReceived.Remove(_tokenToken);
        _kit->MessageReceived.Remove(_messageToken);
    }
}

void FirebaseService::Initialize() {
    ForgetStaticsOnReset();
    // Read once and kept: the spacing of push requests, and the session number stored after one,
    // both use this value.
    _sessionCount = ServiceContainer::PermanentServices().GetService<Analytics::AnalyticService>().SessionCounter()->Value();
    // The result is dropped; the lookup makes a missing account fail here, before any handler is
    // attached.
    static_cast<void>(Account());
    _kit = Platform::MobileBackendKit::Current();
    // If no shared_ptr owns the service, this is empty and the callbacks below silently do
    // nothing.
    std::weak_ptr<FirebaseService> self = weak_from_this();
    // Added before the dependency check, so an open mode link is handled even while the kit is not
    // ready or has failed. Store links wait for a good answer.
    _openModeToken = _kit->DynamicLinkReceived.Add([self](const std::string& url) {
        if (const std::shared_ptr<FirebaseService> service = self.lock()) service->HandleOpenModeLink(url);
    });
    _kit->SetVerboseLogging();
    _kit->CheckDependencies([self](Platform::DependencyStatus status) {
        // Possibly on the kit's own thread: everything happens on the main thread.
        Platform::MainThread::Post([self, status] {
            if (const std::shared_ptr<FirebaseService> service = self.lock()) service->HandleDependencies(status);
        });
    });
}

// On a bad answer _firebase stays null: push requests are refused, and a started
// InitPushNotifications keeps trying again.
void FirebaseService::HandleDependencies(Platform::DependencyStatus status) {
    if (status != Platform::DependencyStatus::Available) {
        Platform::Debug::LogError(
            Platform::Format("Firebase. Could not resolve all Firebase dependencies: {0}", Platform::ToString(status)));
        return;
    }
    Platform::Debug::Log("Firebase. Dependedenies available");
    // The same kit as _kit; being non-null is what marks it as ready for IsReady and the push
    // methods.
    _firebase = _kit;
    std::weak_ptr<FirebaseService> self = weak_from_this();
    // A second handler on the same event: from now on one link reaches both this one and
    // HandleOpenModeLink.
    _storeLinkToken = _kit->DynamicLinkReceived.Add([self](const std::string& url) {
        if (const std::shared_ptr<FirebaseService> service = self.lock()) service->HandleStoreLink(url);
    });
    _storeLinkSubscribed = true;
    MessagingInitialized.store(true);
}

void FirebaseService::HandleOpenModeLink(const std::string& url) {
    const std::optional<Kestrel::Uri::ParsedUri> uri = Kestrel::Uri::ParsedUri::TryCreate(url);
    if (!uri) {
        Platform::Debug::LogWarning(LogPrefix + "DynamicLink is not an absolute address, no action taken");
        return;
    }
    // A missing value and an empty one both come back as "", and neither adds an action.
    // "open_mode=shop+1" would add "shop 1".
    const std::string openMode = QueryValue(uri->Query(), NotificationServiceActions::OPEN_MODE);
    if (openMode.empty()) return;
    ServiceContainer::PermanentServices().GetService<NotificationService>().AddAction(
        std::string(NotificationServiceActions::OPEN_MODE), openMode);
}

void FirebaseService::HandleStoreLink(const std::string& url) {
    Platform::Debug::Log(Platform::Format("DynamicLink received {0}", url));
    Account().DynamicLink()->SetValue(url);
}

// While the kit is not ready, the call books itself again after InitRetrySeconds and returns. The
// tween is kept so that the destructor can stop it.
void FirebaseService::InitPushNotifications() {
    if (_firebase == nullptr) {
        std::weak_ptr<FirebaseService> self = weak_from_this();
        _initRetry = Platform::Tweens::DelayedCall(
            InitRetrySeconds,
            [self] {
                if (const std::shared_ptr<FirebaseService> service = self.lock()) service->InitPushNotifications();
            },
            true);
        return;
    }
    _firebase->SetCrashKey("CrashliticInitialized", "true");
    const std::optional<std::string>& token = Account().FirebaseMessagingToken()->Value();
    // A stored token means an earlier run got through the request. Without one nothing is attached
    // here, and the handlers wait for RequestNative.
    if (token && !token->empty()) SubscribeMessaging();
}

void FirebaseService::SubscribeMessaging() {
    // Both InitPushNotifications and RequestNative may get here in one run; the flag keeps each
    // handler from being added twice, which would handle every message twice.
    if (_messagingSubscribed || _kit == nullptr) return;
    std::weak_ptr<FirebaseService> self = weak_from_this();
    _tokenToken = _kit->TokenReceived.Add([self](const std::string& token) {
        if (const std::shared_ptr<FirebaseService> service = self.lock()) service->HandleToken(token);
    });
    _messageToken = _kit->MessageReceived.Add([self](const Platform::PushMessage& message) {
        if (const std::shared_ptr<FirebaseService> service = self.lock()) service->HandleMessage(message);
    });
    _messagingSubscribed = true;
}

// The checks run in order: kit ready, user not already prompted and no token held, no request yet
// from this service, and then the session gap.
bool FirebaseService::ShowPushRequestIfNeeded(PushRequestSource source) {
    const std::int32_t lastShown = Account().PushNotificationLastSessionShowNumber()->Value();
    Platform::Debug::LogWarning(Platform::Format("[{0}]ShowPushRequestIfNeeded session={1} lastShown={2}", Services::ToString(source),
                                                 _sessionCount, lastShown));
    if (_firebase == nullptr) {
        Platform::Debug::LogWarning("Messaging _firebase == null");
        return false;
    }
    const std::optional<std::string>& token = Account().FirebaseMessagingToken()->Value();
    if (PushNotificationPrompted() || (token && !token->empty())) {
        Platform::Debug::LogWarning("Messaging PushNotificationPrompted");
        return false;
    }
    if (_pushWindowWasShown) return false;
    // Only the main menu keeps a gap, and the first session is exempt. With lastShown 3, session 5
    // is refused (3 + 2 >= 5) and session 6 passes. The sum is made in 64 bits so that a large
    // stored number cannot overflow.
    if (source == PushRequestSource::MainMenu && _sessionCount > 1 && static_cast<std::int64_t>(lastShown) + 2 >= _sessionCount)
        return false;
    ShowPushRequest(true);
    return true;
}

void FirebaseService::ShowPushRequest(bool withModalWindow) {
    if (_pushWindowWasShown) return;
    // Set before either path, so one service makes one request at most, even when no window is
    // used.
    _pushWindowWasShown = true;
    if (!withModalWindow) {
        RequestNative();
        return;
    }
    auto& ui = ServiceContainer::PermanentServices().GetService<UI::IUIController>();
    std::weak_ptr<FirebaseService> self = weak_from_this();
    ui.BeginShowModal(
        std::string("PushNotification_Welcome_Title"), std::string("PushNotification_Welcome_Message"),
        {UI::ConfirmWindowButton::Ok, UI::ConfirmWindowButton::Cancel},
        [self, &ui](const std::shared_ptr<UI::ConfirmWindowController>& window) {
            if (UI::ConfirmWindowInformer* informer = window->Informer()) ui.ChangeShowMode(informer->sceneNode(), UI::FormShowMode::Front);
            // Runs on closing after either answer and stores the session number that the gap in
            // ShowPushRequestIfNeeded is counted from.
            window->AddClosed([self](Informers::IWindowController&) {
                if (const std::shared_ptr<FirebaseService> service = self.lock())
                    service->Account().PushNotificationLastSessionShowNumber()->SetValue(service->_sessionCount);
            });
            // Cancelling leaves the prompted preference alone, so the main menu may ask again once
            // the gap has passed.
            window->Cancelled.Add([](UI::ConfirmWindowController& w) {
                w.Close();
                Analytics::StandardAnalyticTracker::TrackPushRequestResult(false);
            });
            // Confirming sets the prompted preference through RequestNative, which ends further
            // requests in later runs as well.
            window->Confirmed.Add([self](UI::ConfirmWindowController& w) {
                if (const std::shared_ptr<FirebaseService> service = self.lock()) service->RequestNative();
                w.Close();
            });
        });
}

// The true reported here means that the user agreed in the app's window, or that none was asked
// for; it does not wait for a token, which comes later through HandleToken.
void FirebaseService::RequestNative() {
    SubscribeMessaging();
    SetPushNotificationPrompted(true);
    Analytics::StandardAnalyticTracker::TrackPushRequestResult(true);
}

void FirebaseService::HandleToken(const std::string& token) {
    // The token itself never reaches the log.
    Platform::Debug::Log(LogPrefix + "Messaging token received");
    Account().FirebaseMessagingToken()->SetValue(token);
    // Reports the value read back from the account, not the argument; an unset value is sent as
    // "".
    Analytics::StandardAnalyticTracker::TrackFirebaseTokenUpdate(Account().FirebaseMessagingToken()->Value().value_or(""));
}

// The three data keys are independent: one message may carry them all, and a refused "update_url"
// does not stop "analytic_id" from being tracked.
void FirebaseService::HandleMessage(const Platform::PushMessage& message) {
    Platform::Debug::Log(Platform::Format("Message received {0} opened {1}", message.from, message.opened ? "True" : "False"));
    if (!message.data) {
        Platform::Debug::Log("Messaging. Message hasn't custom data");
        return;
    }
    const auto& data = *message.data;
    for (const auto& [key, value] : data) Platform::Debug::Log("Message contains Data[" + key + "]=" + value);
    if (const std::string* actions = data.TryGet("actions")) {
        // Holds a single value, so a newer message with "actions" replaces the older one.
        NotificationService::LastReceivedActionInNotification = *actions;
        Platform::Debug::Log("LastReceivedActionInNotification = " + *actions);
    }
    if (const std::string* url = data.TryGet("update_url")) {
        if (IsOpenableUpdateAddress(*url)) Platform::UrlOpener::Open(*url);
        else Platform::Debug::LogWarning(LogPrefix + "update_url is not an https or market address, not opened");
    }
    if (const std::string* id = data.TryGet("analytic_id")) Analytics::StandardAnalyticTracker::TrackPushOpened(*id);
}

void FirebaseService::LogEvent(const std::string& eventName, const std::map<std::string, Platform::Any>& parameters) {
    std::string text = "[";
    bool first = true;
    // The map is sorted by name, so the text does not depend on insertion order: b=2 and a=1 give
    // "[{a=1},{b=2}]", and no parameters give "[]".
    for (const auto& [key, value] : parameters) {
        if (!first) text += ",";
        first = false;
        text += "{" + key + "=" + value.ToString() + "}";
    }
    text += "]";
    Platform::Debug::LogWarning("Firebase analytics. FIREBASE_ANALYTICS not defined Event not sent " + eventName + " " + text);
}

}  // namespace Corvane::Services
