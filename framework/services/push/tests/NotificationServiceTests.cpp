/*
 * Checks scheduling, storage and actions of the notification service against a clock that stands
 * still unless a test sets it. Start brings the service past its readiness poll; after that one
 * frame of 5 seconds makes a refresh run, so the tests add items, step frames and read what the
 * device layer was given. Storage is checked through the account's JSON.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "framework/services/push/tests/PushTestSupport.h"
#include "platform/device/DeviceLocale.h"
#include "platform/device/LocalNotifications.h"
#include "platform/engine/Time.h"

namespace Corvane::Testing {
namespace {

using namespace std::chrono;
using Services::NotificationAction;
using Services::NotificationGroup;
using Services::NotificationItem;
using Services::NotificationItemFlags;
using Services::NotificationService;

// Local time is UTC+3; "now" is 2030-05-01 06:00 local.
constexpr auto Offset = hours(3);
// 06:00 local is 03:00 UTC.
const system_clock::time_point Now = sys_days(year(2030) / 5 / 1) + hours(6) - Offset;

system_clock::time_point LocalAt(int day, int hour, int minute) {
    return sys_days(year(2030) / 5 / day) + hours(hour) + minutes(minute) - Offset;
}

// The title stays empty, so the message must show up as the title, and the window stays at its
// default of 11 to 20.
NotificationItem Item(system_clock::time_point due, NotificationItemFlags flags = NotificationItemFlags::Push,
                      NotificationGroup group = NotificationGroup::Vrell) {
    NotificationItem item;
    item.Group = group;
    item.Message = "m";
    item.NotifyDateTimeUtc = due;
    item.Flags = flags;
    item.Actions = "open_mode=Menu";
    return item;
}

class NotificationTest : public PushTest {
protected:
    void SetUp() override {
        PushTest::SetUp();
        Platform::LocaleInfo locale;
        locale.utcOffset = duration_cast<minutes>(Offset);
        Platform::DeviceLocale::Set(locale);
        // Engine::Reset puts the system clock back.
        Platform::Clock::Set(&clock);
    }
    // Ready, and seen ready by the service's once-a-second look.
    void Start() {
        Launch(1, 60);
        ASSERT_TRUE(notifications->IsInitialized());
    }
    // Adds each delay to Now, so it gives true due times only while the clock still stands there.
    static std::vector<system_clock::time_point> ScheduledTimes() {
        std::vector<system_clock::time_point> times;
        for (const auto& n : Platform::LocalNotifications::Scheduled()) times.push_back(Now + n.delay);
        return times;
    }
    static std::set<int> Ids() {
        std::set<int> ids;
        for (const auto& n : Platform::LocalNotifications::Scheduled()) ids.insert(n.id);
        return ids;
    }

    Platform::ManualClock clock{Now};
};

// 08:15 waits for 11:15 and 21:40 goes to 11:40 the next day; 20:30 stays because the end counts
// by its hour, 20. The expected order is that of adding, not of time, and the menu item is not
// handed over.
TEST_F(NotificationTest, PushItemsAreShiftedIntoTheirLocalWindow) {
    Start();
    notifications->AddNotification(Item(LocalAt(1, 8, 15)));
    notifications->AddNotification(Item(LocalAt(1, 21, 40)));
    notifications->AddNotification(Item(LocalAt(1, 20, 30)));
    notifications->AddNotification(Item(LocalAt(1, 15, 0)));
    notifications->AddNotification(Item(LocalAt(1, 9, 0), NotificationItemFlags::MainMenu));
    Frames(1, 5.0f);
    EXPECT_EQ(ScheduledTimes(), (std::vector<system_clock::time_point>{LocalAt(1, 11, 15), LocalAt(2, 11, 40), LocalAt(1, 20, 30),
                                                                        LocalAt(1, 15, 0)}));
    const Platform::LocalNotification& first = Platform::LocalNotifications::Scheduled().front();
    EXPECT_EQ(first.title, "m");
    EXPECT_EQ(first.data, "open_mode=Menu");
    EXPECT_EQ(first.largeIcon, "app_icon");
    EXPECT_TRUE(first.sound && first.lights && !first.vibrate);
    EXPECT_EQ(LogLines("NotificationManager. Push time calculated local: 2030-05-01 11:15:00 (utc:2030-05-01 08:15:00)"), 1);
}

TEST_F(NotificationTest, OnlyANewItemReschedulesAndPastOnesAreNotHandedOverAgain) {
    Start();
    notifications->AddNotification(Item(LocalAt(1, 15, 0)));
    notifications->AddNotification(Item(LocalAt(1, 16, 0)));
    Frames(1, 5.0f);
    ASSERT_EQ(Platform::LocalNotifications::ScheduleCount(), 2u);
    const std::set<int> before = Ids();
    Frames(3, 5.0f);
    EXPECT_EQ(Platform::LocalNotifications::CancelAllCount(), 1u);
    EXPECT_EQ(Platform::LocalNotifications::ScheduleCount(), 2u);

    // The first one is due meanwhile; a new item brings the others back with new ids.
    clock.SetUtcNow(LocalAt(1, 15, 30));
    notifications->AddNotification(Item(LocalAt(1, 18, 0)));
    Frames(1, 5.0f);
    EXPECT_EQ(Platform::LocalNotifications::CancelAllCount(), 2u);
    // At 15:30 the 15:00 item is past, leaving 16:00 and 18:00 with delays of 30 and 150 minutes.
    ASSERT_EQ(Platform::LocalNotifications::Scheduled().size(), 2u);
    for (const auto& n : Platform::LocalNotifications::Scheduled()) EXPECT_GT(n.delay, system_clock::duration::zero());
    // The skipped item is marked as well, or it would trigger a reschedule at each refresh.
    EXPECT_TRUE(std::ranges::all_of(*notifications->Items(), &NotificationItem::Scheduled));
    EXPECT_NE(Ids(), before);
}

TEST_F(NotificationTest, NothingIsScheduledWithoutSettingsOrBeforeTheKitIsReady) {
    kit->ScriptReadiness({Platform::DependencyStatus::Available, 30, false});
    Launch(1, 3);
    EXPECT_FALSE(notifications->IsInitialized());
    notifications->AddNotification(Item(LocalAt(1, 15, 0)));
    // None as the wanted flags matches every item, and the group fits too, so only the missing
    // readiness explains the empty answer.
    EXPECT_FALSE(notifications->GetFirstNotificationItem(NotificationGroup::Vrell, NotificationItemFlags::None));
    // Long enough for the kit's late answer and the service's next once-a-second look, after which
    // the item added early is scheduled.
    Frames(90);
    EXPECT_TRUE(notifications->IsInitialized());
    EXPECT_EQ(Platform::LocalNotifications::ScheduleCount(), 1u);

    account->notificationSettings = nullptr;
    notifications->AddNotification(Item(LocalAt(1, 16, 0)));
    // Refreshes go on, but each returns at the null settings and the new item stays unscheduled.
    Frames(2, 5.0f);
    EXPECT_EQ(Platform::LocalNotifications::ScheduleCount(), 1u);
}

TEST_F(NotificationTest, ItemsSurviveStorageAndUnreadableOnesAreLogged) {
    Start();
    NotificationItem item = Item(LocalAt(3, 12, 0), NotificationItemFlags::Push | NotificationItemFlags::MainMenu);
    item.NotifyStartLocalTime = Services::TimeOfDay::At(9, 30);
    notifications->AddNotification(item);
    notifications->AddNotification(Item(LocalAt(2, 12, 0), NotificationItemFlags::MainMenu));
    notifications->AddNotification(Item(LocalAt(1, 12, 0), NotificationItemFlags::MainMenu, NotificationGroup::Quillmead));
    // Each save stores a new JSON value, so this reference belongs to the present list and must
    // not be used after the clear below.
    const Platform::Json::Value& stored = *account->NotificationItems()->Value();
    EXPECT_EQ(stored[0]["NotifyStartLocalTime"], "09:30:00");
    EXPECT_EQ(stored[0]["NotifyEndLocalTime"], "20:00:00");

    // The Quillmead item is earliest but in the wrong group; of the two Vrell items with MainMenu,
    // the one of day 2 wins although it was added later.
    const auto first = notifications->GetFirstNotificationItem(NotificationGroup::Vrell, NotificationItemFlags::MainMenu);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->NotifyDateTimeUtc, LocalAt(2, 12, 0));
    EXPECT_EQ(notifications->GetFirstNotificationItem(NotificationGroup::Vrell, NotificationItemFlags::Push)->NotifyStartLocalTime,
              Services::TimeOfDay::At(9, 30));
    notifications->ClearNotificationGroup(NotificationGroup::Vrell);
    EXPECT_EQ(account->NotificationItems()->Value()->size(), 1u);
    EXPECT_EQ(LogLines("NotificationManager. ClearNotificationGroup Vrell"), 1);

}

TEST_F(NotificationTest, UnreadableStoredItemsAreLoggedAndNothingIsShown) {
    // The first text is no list at all; the second is one whose hour 25 fails TimeOfDay::Parse,
    // and that drops the whole list.
    for (const char* text : {R"("not a list")", R"([{"NotifyStartLocalTime":"25:00:00","Flags":1}])"}) {
        SCOPED_TRACE(text);
        Launch(1, 0);
        // Set before the service becomes ready, because it reads the account's list only once.
        account->NotificationItems()->SetValue(std::make_shared<Platform::Json::Value>(Platform::Json::Parse(text)));
        Frames(60);
        ASSERT_TRUE(notifications->IsInitialized());
        Frames(2, 5.0f);
        EXPECT_EQ(Platform::LocalNotifications::ScheduleCount(), 0u);
        TearDown();
        SetUp();
    }
    EXPECT_EQ(LogLines("Stored notification items are unreadable"), 1);
    EXPECT_GE(LogLines("NotifyStartLocalTime"), 1);
}

TEST_F(NotificationTest, ActionsAreParsedReplacedAndProcessedOncePerPlace) {
    Platform::LocalNotifications::SetOpeningNotificationData("open_mode=Menu&x");
    // The opening data is parsed when the service finds the kit ready, so both actions are there
    // right after Start.
    Start();
    EXPECT_EQ(notifications->GetActions(), (std::vector<NotificationAction>{{"open_mode", "Menu"}, {"x", ""}}));

    // Dropped by the parse on the next line, which is why the last lookup of open_wagon fails.
    notifications->AddAction("open_wagon", "1");
    notifications->ParseActions("open_mode=2&x");
    EXPECT_EQ(notifications->GetActions(), (std::vector<NotificationAction>{{"open_mode", "2"}, {"x", ""}}));

    std::optional<NotificationAction> result;
    // The first call records the key "open_mode_Menu", so the repeat fails and also empties
    // result. "Island" makes another key, and a null place records none, so that lookup works each
    // time.
    EXPECT_TRUE(notifications->GetActionAndProcess("open_mode", std::string("Menu"), result));
    EXPECT_EQ(result, (NotificationAction{"open_mode", "2"}));
    EXPECT_FALSE(notifications->GetActionAndProcess("open_mode", std::string("Menu"), result));
    EXPECT_FALSE(result);
    EXPECT_TRUE(notifications->GetActionAndProcess("open_mode", std::string("Island"), result));
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(notifications->GetActionAndProcess("open_mode", std::nullopt, result));
    EXPECT_FALSE(notifications->GetActionAndProcess("open_wagon", std::nullopt, result));
}

}  // namespace
}  // namespace Corvane::Testing
