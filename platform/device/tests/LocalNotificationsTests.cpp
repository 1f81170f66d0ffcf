/*
 * Walks the static LocalNotifications state through one sequence: schedule, cancel, set the
 * opening data, then an engine reset. The state is shared by the whole process, so the sequence
 * starts from Engine::Reset and each expected count depends on the calls made before it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "platform/device/LocalNotifications.h"
#include "platform/engine/Engine.h"

namespace Platform {
namespace {

TEST(LocalNotifications, TheScheduleListsWhatWasHandedOverSinceTheLastCancel) {
    Engine::Reset();
    LocalNotifications::Schedule({.id = 7, .delay = std::chrono::hours(2), .title = "Vrell", .message = "Come back!",
                                  .sound = true, .lights = true, .smallIconColor = Color(0, 0.5f, 0, 1),
                                  .largeIcon = "app_icon", .data = "open_mode=2"});
    // A negative delay is accepted, and the entry is listed like the others.
    LocalNotifications::Schedule({.id = 8, .delay = -std::chrono::minutes(5), .message = "Late"});
    // Reusing id 7 removes the first entry and puts the new one at the end, so id 8 moves to index
    // 0.
    LocalNotifications::Schedule({.id = 7, .message = "Replaced"});
    ASSERT_EQ(LocalNotifications::Scheduled().size(), 2u);
    EXPECT_EQ(LocalNotifications::Scheduled()[0].id, 8);
    EXPECT_EQ(LocalNotifications::Scheduled()[1].message, "Replaced");
    // Counts calls, not entries: three calls left two entries.
    EXPECT_EQ(LocalNotifications::ScheduleCount(), 3u);

    LocalNotifications::CancelAll();
    EXPECT_TRUE(LocalNotifications::Scheduled().empty());
    EXPECT_EQ(LocalNotifications::CancelAllCount(), 1u);

    EXPECT_EQ(LocalNotifications::OpeningNotificationData(), std::nullopt);
    LocalNotifications::SetOpeningNotificationData("open_mode=Menu");
    EXPECT_EQ(LocalNotifications::OpeningNotificationData(), "open_mode=Menu");

    Engine::Reset();
    EXPECT_EQ(LocalNotifications::OpeningNotificationData(), std::nullopt);
    EXPECT_EQ(LocalNotifications::ScheduleCount(), 0u);
    EXPECT_EQ(LocalNotifications::CancelAllCount(), 0u);
}

}  // namespace
}  // namespace Platform
