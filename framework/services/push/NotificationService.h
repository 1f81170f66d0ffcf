#pragma once
// Local notifications and pending actions. The account's stored notification items with the
// Push flag are scheduled on the device, each shifted into its daily local time window; a refresh
// every 5 seconds (unscaled) reschedules them all when one is new. Actions ("open_mode" and the
// like) come from push messages, dynamic links and the notification that opened the app; a
// game asks once per place whether one is pending.
//
// Nothing is scheduled before the mobile backend kit is ready (FirebaseService), looked at once a
// second. Items already due are marked scheduled but not handed to the device, so a refresh
// never shows old notifications again.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/services/push/GameServiceBase.h"
#include "framework/services/push/NotificationItem.h"
#include "platform/engine/Tween.h"
#include "platform/runtime/Type.h"

namespace Corvane::Services {

struct NotificationAction {
    std::string Action;
    std::string Parameter;
    friend bool operator==(const NotificationAction&, const NotificationAction&) = default;
};

struct NotificationServiceActions {
    static constexpr std::string_view OPEN_MODE = "open_mode";
    static constexpr std::string_view OPEN_WAGON = "open_wagon";
    static constexpr std::string_view OPEN_ISLAND = "open_island";
};

class NotificationService : public GameServiceBase, public std::enable_shared_from_this<NotificationService> {
    PLATFORM_CLASS(NotificationService, "Corvane.Services", PLATFORM_BASE(GameServiceBase))

public:
    static const std::string LogPrefix;
    static constexpr float ReadinessPollSeconds = 1.0f;
    static constexpr float RefreshSeconds = 5.0f;

    // The "actions" value of the last push message.
    static std::string LastReceivedActionInNotification;

    NotificationService() = default;
    ~NotificationService() override;
    NotificationService(const NotificationService&) = delete;
    NotificationService& operator=(const NotificationService&) = delete;

    std::optional<std::string> LogName() const override { return LogPrefix; }
    // Starts the readiness wait; the service must be held by a shared_ptr.
    void Initialize() override;
    // Stops the waits and refreshes.
    void Dispose() override;

    // Schedules, then again every 5 seconds.
    virtual void RefreshNotifications();

    // Replaces the actions with the "name=parameter" pairs of the text ("&" between pairs); a
    // pair without "=" has the parameter "".
    void ParseActions(const std::string& actionsString);
    const std::vector<NotificationAction>& GetActions() const noexcept { return _actions; }
    void AddAction(std::string action, std::string parameter);
    bool ActionWasProcessed(const std::string& action, const std::optional<std::string>& place) const;
    void AddProcessedAction(const std::string& action, const std::optional<std::string>& place);
    // The first pending action of that name, once per place (every time without a place).
    bool GetActionAndProcess(const std::string& action, const std::optional<std::string>& place,
                             std::optional<NotificationAction>& result);

    // The earliest item of the group having every flag; none before readiness.
    std::optional<NotificationItem> GetFirstNotificationItem(NotificationGroup group, NotificationItemFlags flags);
    // Neither schedules: the next refresh does.
    void AddNotification(NotificationItem notification);
    void ClearNotificationGroup(NotificationGroup notificationGroup);

    bool IsInitialized() const noexcept { return _initialized; }
    // The items as the service holds them (loaded from the account on first use).
    const std::vector<NotificationItem>* Items();

    static void ResetStatics();

private:
    void WaitForReadiness();
    void ScheduleNotifications();
    // The UTC time of an item moved into its local window.
    static NotificationItem::DateTime ShiftedTime(const NotificationItem& item);
    void SaveItems();
    std::vector<NotificationItem>* LoadItems();

    bool _initialized = false;
    bool _disposed = false;
    std::vector<NotificationAction> _actions;
    std::vector<std::string> _processedPushes;
    // Null until loaded; empty optional: the account holds no list.
    std::optional<std::vector<NotificationItem>> _items;
    bool _itemsLoaded = false;
    Platform::Tween _wait;
    Platform::Tween _refresh;
};

}  // namespace Corvane::Services
