#pragma once
// The phone's local notifications: notifications scheduled by the app, shown by the system after
// their delay, and the data of the notification whose tap opened the app. Headless the schedule
// is a list that tests read; tests set the opening data. Everything is cleared by Engine::Reset.

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Color.h"

namespace Platform {

struct LocalNotification {
    int id = 0;
    // From now; a negative delay leaves it to the system when to show it.
    std::chrono::system_clock::duration delay{};
    std::string title{};
    std::string message{};
    std::string ticker{};
    bool sound = false;
    bool vibrate = false;
    bool lights = false;
    std::string smallIcon{};
    Color smallIconColor{};
    // The resource name of the large icon.
    std::string largeIcon{};
    // Handed back when the notification opens the app.
    std::optional<std::string> data{};
};

class LocalNotifications {
public:
    LocalNotifications() = delete;

    static void CancelAll();
    // A notification with the id of a scheduled one replaces it.
    static void Schedule(LocalNotification notification);
    // The data of the notification that opened the app; none when none did or it carried none.
    static std::optional<std::string> OpeningNotificationData();

    // ---- For tests ----
    static void SetOpeningNotificationData(std::optional<std::string> data);
    // What is scheduled now, in scheduling order.
    static const std::vector<LocalNotification>& Scheduled() noexcept;
    static std::size_t ScheduleCount() noexcept;
    static std::size_t CancelAllCount() noexcept;

    static void Reset();
};

}  // namespace Platform
