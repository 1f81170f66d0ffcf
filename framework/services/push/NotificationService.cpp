/*
 * Runs on two self-renewing timers: a readiness poll that ends once Firebase messaging is up, and
 * the refresh it then starts. LoadItems reads the account's list once and keeps it in memory;
 * scheduling and lookups work on that copy, while AddNotification and ClearNotificationGroup write
 * the whole list back through SaveItems. Pending actions are a separate list held only in memory,
 * with processed ones remembered as "action_place" keys.
 */
#include "framework/services/push/NotificationService.h"

#include <algorithm>
#include <exception>

#include "framework/services/account/AccountBase.h"
#include "framework/services/push/FirebaseService.h"
#include "platform/device/DeviceLocale.h"
#include "platform/device/LocalNotifications.h"
#include "platform/engine/Debug.h"
#include "platform/engine/FrameHooks.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/runtime/DateTimeFormat.h"
#include "platform/runtime/Format.h"

namespace Corvane::Services {

namespace {

constexpr std::string_view DateFormat = "yyyy-MM-dd HH:mm:ss";

void ForgetStaticsOnReset() {
    static const bool hooked = (Platform::FrameHooks::AddReset(&NotificationService::ResetStatics), true);
    static_cast<void>(hooked);
}

}  // namespace

const std::string NotificationService::LogPrefix = "[NotificationService] ";
std::string NotificationService::LastReceivedActionInNotification;

void NotificationService::ResetStatics() { LastReceivedActionInNotification.clear(); }

NotificationService::~NotificationService() {
    _wait.Kill();
    _refresh.Kill();
}

void NotificationService::Initialize() {
    ForgetStaticsOnReset();
    WaitForReadiness();
}

// The flag is set before the timers are killed, so a callback or direct call that still arrives
// returns early and arms no new timer.
void NotificationService::Dispose() {
    _disposed = true;
    _wait.Kill();
    _refresh.Kill();
}

// Calls itself again through a delayed call until the kit is ready. The callback holds a weak
// pointer, so a waiting timer does not keep the service alive; with no shared_ptr owner the lock
// fails and the polling stops after the first look.
void NotificationService::WaitForReadiness() {
    if (_disposed) return;
    if (FirebaseService::MessagingInitialized.load()) {
        _initialized = true;
        RefreshNotifications();
        if (const std::optional<std::string> data = Platform::LocalNotifications::OpeningNotificationData()) ParseActions(*data);
        return;
    }
    std::weak_ptr<NotificationService> self = weak_from_this();
    _wait = Platform::Tweens::DelayedCall(
        ReadinessPollSeconds,
        [self] {
            if (const std::shared_ptr<NotificationService> service = self.lock()) service->WaitForReadiness();
        },
        true);
}

void NotificationService::RefreshNotifications() {
    if (_disposed) return;
    ScheduleNotifications();
    std::weak_ptr<NotificationService> self = weak_from_this();
    _refresh = Platform::Tweens::DelayedCall(
        RefreshSeconds,
        [self] {
            if (const std::shared_ptr<NotificationService> service = self.lock()) service->RefreshNotifications();
        },
        true);
}

// Returns null when the account has no list or the list cannot be read. The loaded flag is set
// before parsing, so a broken list is logged once and not parsed again at each refresh; a stored
// value changed elsewhere later is not picked up either.
std::vector<NotificationItem>* NotificationService::LoadItems() {
    if (!_itemsLoaded) {
        _itemsLoaded = true;
        _items.reset();
        const std::shared_ptr<Platform::Json::Value>& stored = Account().NotificationItems()->Value();
        if (stored != nullptr && !stored->is_null()) {
            try {
                _items = Platform::Json::FromValue<std::vector<NotificationItem>>(*stored);
            } catch (const std::exception& error) {
                Platform::Debug::LogError(LogPrefix + "Stored notification items are unreadable, none kept: " + error.what());
                _items.reset();
            }
        }
    }
    return _items ? &*_items : nullptr;
}

const std::vector<NotificationItem>* NotificationService::Items() { return LoadItems(); }

// Needs _items to hold a list: both callers create an empty one first when LoadItems gives null.
void NotificationService::SaveItems() {
    Account().NotificationItems()->SetValue(std::make_shared<Platform::Json::Value>(Platform::Json::ToValue(*_items)));
}

// Shifts by whole hours and leaves minutes and seconds as they are. With the window 11 to 20,
// 08:15 moves on by 3 hours to 11:15, and 21:40 by 11 - 21 + 24 = 14 hours to 11:40 the next day.
// The end hour still counts as inside, so 20:30 stays.
NotificationItem::DateTime NotificationService::ShiftedTime(const NotificationItem& item) {
    using namespace std::chrono;
    Platform::LocalTime local = Platform::DeviceLocale::ToLocalTime(item.NotifyDateTimeUtc);
    auto hourOf = [](Platform::LocalTime time) {
        // floor also rounds down for times before 1970, where truncation would give a negative
        // hour.
        const auto day = floor<days>(time);
        return static_cast<int>(duration_cast<hours>(time - day).count());
    };
    const int startHour = item.NotifyStartLocalTime.Hours();
    const int endHour = item.NotifyEndLocalTime.Hours();
    int hour = hourOf(local);
    if (hour < startHour) {
        local += hours(startHour - hour);
        // Updated along with the time, so the end check below sees the moved hour.
        hour = startHour;
    }
    if (endHour < hour) local += hours(startHour - hour + 24);
    const NotificationItem::DateTime utc = Platform::DeviceLocale::ToUniversalTime(local);
    Platform::Debug::Log(Platform::Format("NotificationManager. Push time calculated local: {0} (utc:{1})",
                                          Platform::FormatDateTime(system_clock::time_point(local.time_since_epoch()), DateFormat),
                                          Platform::FormatDateTime(utc, DateFormat)));
    return utc;
}

void NotificationService::ScheduleNotifications() {
    if (!_initialized) return;
    std::vector<NotificationItem>* items = LoadItems();
    if (items == nullptr || items->empty()) return;
    if (Account().NotificationSettings() == nullptr) return;
    const bool anyNew = std::any_of(items->begin(), items->end(), [](const NotificationItem& item) {
        return HasFlags(item.Flags, NotificationItemFlags::Push) && !item.Scheduled;
    });
    if (!anyNew) return;

    // Cancelling also drops the items handed over earlier, so the loop goes through all Push items
    // again, not just the new ones.
    Platform::LocalNotifications::CancelAll();
    const auto now = Platform::Clock::UtcNow();
    for (NotificationItem& item : *items) {
        if (!HasFlags(item.Flags, NotificationItemFlags::Push)) continue;
        const NotificationItem::DateTime at = ShiftedTime(item);
        // Set before the check for past times: an overdue item left unmarked would count as new
        // and force a full reschedule at each refresh.
        item.Scheduled = true;
        // A time already past would show at once, at every reschedule.
        if (at <= now) continue;
        Platform::LocalNotification notification;
        notification.id = Platform::Random::Range(0, 2147483647);
        notification.delay = at - now;
        notification.title = item.Title.empty() ? item.Message : item.Title;
        notification.message = item.Message;
        notification.sound = true;
        notification.ticker = "";
        notification.vibrate = false;
        notification.lights = true;
        notification.smallIcon = "heart";
        notification.smallIconColor = Platform::Color(0.0f, 0.5f, 0.0f, 1.0f);
        notification.largeIcon = "app_icon";
        notification.data = item.Actions;
        Platform::LocalNotifications::Schedule(std::move(notification));
    }
}

// Walks from one "&" to the next; a missing one counts as the end of the text. For
// "open_mode=Menu&x" the first piece ends at 14, the second runs from 15 to 16, and start = 17
// ends the loop. As start may equal the size, an empty text or a trailing "&" still adds one
// action with an empty name.
void NotificationService::ParseActions(const std::string& actionsString) {
    _actions.clear();
    std::size_t start = 0;
    while (start <= actionsString.size()) {
        const std::size_t end = std::min(actionsString.find('&', start), actionsString.size());
        const std::string pair = actionsString.substr(start, end - start);
        const std::size_t equals = pair.find('=');
        if (equals == std::string::npos) {
            _actions.push_back({pair, ""});
        } else {
            // Only the piece up to a second "=" is the parameter.
            const std::size_t next = pair.find('=', equals + 1);
            _actions.push_back({pair.substr(0, equals), pair.substr(equals + 1, next == std::string::npos ? std::string::npos : next - equals - 1)});
        }
        start = end + 1;
    }
}

void NotificationService::AddAction(std::string action, std::string parameter) {
    _actions.push_back({std::move(action), std::move(parameter)});
}

bool NotificationService::ActionWasProcessed(const std::string& action, const std::optional<std::string>& place) const {
    if (!place) return false;
    return std::find(_processedPushes.begin(), _processedPushes.end(), action + "_" + *place) != _processedPushes.end();
}

void NotificationService::AddProcessedAction(const std::string& action, const std::optional<std::string>& place) {
    if (!place) return;
    _processedPushes.push_back(action + "_" + *place);
}

// An action stays in the list after it is handed out; only the key for that place, such as
// "open_mode_Menu", is recorded, so another place can still get it. A failed search records
// nothing, so the same place can ask again once the action has arrived.
bool NotificationService::GetActionAndProcess(const std::string& action, const std::optional<std::string>& place,
                                              std::optional<NotificationAction>& result) {
    result.reset();
    if (ActionWasProcessed(action, place)) return false;
    const auto found = std::find_if(_actions.begin(), _actions.end(), [&](const NotificationAction& a) { return a.Action == action; });
    if (found == _actions.end()) return false;
    AddProcessedAction(action, place);
    result = *found;
    return true;
}

// Sorts pointers rather than the items, so the stored order is unchanged, and the stable sort
// keeps that order for equal times. The result is a copy that later list changes do not touch.
std::optional<NotificationItem> NotificationService::GetFirstNotificationItem(NotificationGroup group, NotificationItemFlags flags) {
    if (!_initialized) return std::nullopt;
    const std::vector<NotificationItem>* items = LoadItems();
    if (items == nullptr || items->empty()) return std::nullopt;
    std::vector<const NotificationItem*> ordered;
    for (const NotificationItem& item : *items) ordered.push_back(&item);
    std::stable_sort(ordered.begin(), ordered.end(), [](const NotificationItem* a, const NotificationItem* b) {
        return a->NotifyDateTimeUtc < b->NotifyDateTimeUtc;
    });
    for (const NotificationItem* item : ordered)
        if (item->Group == group && HasFlags(item->Flags, flags)) return *item;
    return std::nullopt;
}

void NotificationService::AddNotification(NotificationItem notification) {
    if (LoadItems() == nullptr) _items.emplace();
    _items->push_back(std::move(notification));
    SaveItems();
}

void NotificationService::ClearNotificationGroup(NotificationGroup notificationGroup) {
    if (LoadItems() == nullptr) {
        _items.emplace();
        SaveItems();
    }
    std::erase_if(*_items, [&](const NotificationItem& item) { return item.Group == notificationGroup; });
    SaveItems();
    Platform::Debug::Log("NotificationManager. ClearNotificationGroup " + Services::ToString(notificationGroup));
}

}  // namespace Corvane::Services
