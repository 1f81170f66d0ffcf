#pragma once
// One pending notification of the account's stored list: what to show, when (UTC), the local
// time-of-day window it is shifted into, and whether it goes to the device (Push) or to the menu.
// Times of day are written as "HH:mm:ss".

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "platform/runtime/Type.h"
#include "platform/storage/Json.h"

namespace Corvane::Services {

enum class NotificationGroup { Unknown = 0, Vrell = 1, Quillmead = 2 };
PLATFORM_ENUM(NotificationGroup, "Corvane.Services", Unknown, Vrell, Quillmead)

enum class MenuNotificationIcon {
    Unknown = 0,
    VrellBall = 257,
    VrellEgg = 258,
    VrellHarp = 259,
    VrellMeat = 260,
    VrellMudBath = 261,
    VrellPlant = 262,
    VrellPot = 263,
    VrellWaterfall = 264,
};
PLATFORM_ENUM(MenuNotificationIcon, "Corvane.Services", Unknown, VrellBall, VrellEgg, VrellHarp, VrellMeat, VrellMudBath,
              VrellPlant, VrellPot, VrellWaterfall)

enum class NotificationItemFlags { None = 0, Push = 1, MainMenu = 2 };
PLATFORM_FLAGS_ENUM(NotificationItemFlags, "Corvane.Services", None, Push, MainMenu)

constexpr NotificationItemFlags operator|(NotificationItemFlags a, NotificationItemFlags b) noexcept {
    return static_cast<NotificationItemFlags>(static_cast<int>(a) | static_cast<int>(b));
}
// Every flag of `wanted` is set in `flags`.
constexpr bool HasFlags(NotificationItemFlags flags, NotificationItemFlags wanted) noexcept {
    return (static_cast<int>(flags) & static_cast<int>(wanted)) == static_cast<int>(wanted);
}

// A time of day, whole seconds since midnight (0 to 86,399).
struct TimeOfDay {
    std::chrono::seconds sinceMidnight{0};

    static constexpr TimeOfDay At(int hours, int minutes = 0, int seconds = 0) {
        return TimeOfDay{std::chrono::hours(hours) + std::chrono::minutes(minutes) + std::chrono::seconds(seconds)};
    }
    int Hours() const noexcept { return static_cast<int>(sinceMidnight.count() / 3600); }
    // "HH:mm:ss".
    std::string ToString() const;
    // "H:mm:ss" or "HH:mm:ss" within a day; none otherwise.
    static std::optional<TimeOfDay> Parse(std::string_view text);
    friend bool operator==(const TimeOfDay&, const TimeOfDay&) = default;
};

struct NotificationItem {
    using DateTime = std::chrono::system_clock::time_point;

    NotificationGroup Group = NotificationGroup::Unknown;
    Services::MenuNotificationIcon MenuNotificationIcon = Services::MenuNotificationIcon::Unknown;
    std::int32_t Priority = 0;
    // Empty: the message also serves as title.
    std::string Title;
    std::string Message;
    DateTime NotifyDateTimeUtc{};
    DateTime CreationDateTimeUtc{};
    // Handed back when the notification opens the app ("name=parameter" pairs joined by "&").
    std::optional<std::string> Actions;
    // Handed to the device in this run.
    bool Scheduled = false;
    TimeOfDay NotifyStartLocalTime = TimeOfDay::At(11);
    TimeOfDay NotifyEndLocalTime = TimeOfDay::At(20);
    NotificationItemFlags Flags = NotificationItemFlags::None;

    static constexpr auto JsonMembers() {
        using Platform::Json::Member;
        using T = NotificationItem;
        return std::tuple{Member("Group", &T::Group),
                          Member("MenuNotificationIcon", &T::MenuNotificationIcon),
                          Member("Priority", &T::Priority),
                          Member("Title", &T::Title),
                          Member("Message", &T::Message),
                          Member("NotifyDateTimeUtc", &T::NotifyDateTimeUtc),
                          Member("CreationDateTimeUtc", &T::CreationDateTimeUtc),
                          Member("Actions", &T::Actions),
                          Member("Scheduled", &T::Scheduled),
                          Member("NotifyStartLocalTime", &T::NotifyStartLocalTime),
                          Member("NotifyEndLocalTime", &T::NotifyEndLocalTime),
                          Member("Flags", &T::Flags)};
    }
};

}  // namespace Corvane::Services

template <>
struct Platform::Json::Converter<Corvane::Services::TimeOfDay> {
    static void Write(Writer& writer, const Corvane::Services::TimeOfDay& value) { writer.String(value.ToString()); }
    static bool Read(const Value& j, Corvane::Services::TimeOfDay& value, Reader& reader);
};
