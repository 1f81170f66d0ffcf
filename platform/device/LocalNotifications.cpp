/*
 * Keeps the scheduled notifications in a plain list, next to the opening data and two call
 * counters, all in one global. Nothing is shown or timed here: delays are stored and never run
 * down. Each method that changes the state registers the shared reset hook first, except Reset
 * itself.
 */
#include "platform/device/LocalNotifications.h"

#include <algorithm>
#include <utility>

#include "platform/device/DeviceReset.h"

namespace Platform {

namespace {

struct NotificationState {
    std::vector<LocalNotification> scheduled;
    std::optional<std::string> openingData;
    std::size_t scheduleCount = 0;
    std::size_t cancelAllCount = 0;
};

NotificationState g_state;

}  // namespace

void LocalNotifications::CancelAll() {
    Detail::HookDeviceReset();
    g_state.scheduled.clear();
    // Counts calls, even with nothing scheduled, and leaves scheduleCount as it was.
    ++g_state.cancelAllCount;
}

void LocalNotifications::Schedule(LocalNotification notification) {
    Detail::HookDeviceReset();
    ++g_state.scheduleCount;
    // A replaced notification moves to the end of the list. Scheduling id 1 twice leaves one entry
    // but a ScheduleCount of 2. The erase must come before the move below, since it still reads
    // notification.id.
    std::erase_if(g_state.scheduled, [&](const LocalNotification& n) { return n.id == notification.id; });
    g_state.scheduled.push_back(std::move(notification));
}

std::optional<std::string> LocalNotifications::OpeningNotificationData() { return g_state.openingData; }

void LocalNotifications::SetOpeningNotificationData(std::optional<std::string> data) {
    Detail::HookDeviceReset();
    g_state.openingData = std::move(data);
}

const std::vector<LocalNotification>& LocalNotifications::Scheduled() noexcept { return g_state.scheduled; }
std::size_t LocalNotifications::ScheduleCount() noexcept { return g_state.scheduleCount; }
std::size_t LocalNotifications::CancelAllCount() noexcept { return g_state.cancelAllCount; }

void LocalNotifications::Reset() { g_state = NotificationState{}; }

}  // namespace Platform
