#pragma once
// Testers' switches: public static members (a flag or an enumeration) registered with a
// DebugFlagAttribute. At start-up the app restores the values a tester set in an earlier run:
//
//   class MenuDebug : public Platform::Object {
//       PLATFORM_CLASS(MenuDebug, "Game.Debug",
//                      PLATFORM_FIELD(ShowTestWindow, PLATFORM_ATTRIBUTES(DebugFlag("Shows the test window"))))
//   public:
//       static bool ShowTestWindow;
//   };
//   DebugFlagsUtils::InitDebugFlags(DebugFlagsUtils::GenerateFlagFieldList());
//
// Each flag is one 32-bit integer of the preference store under the declaring type's registered
// full name + "." + the member's name: 1 or 0 for a flag, the member's number for an enumeration.

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Type.h"

namespace Corvane::Services {

class DebugFlagAttribute final : public Platform::Attribute {
    PLATFORM_CLASS(DebugFlagAttribute, "Corvane.Services")

public:
    explicit DebugFlagAttribute(std::string description) : _description(std::move(description)) {}
    const std::string& Description() const noexcept { return _description; }

private:
    std::string _description;
};

inline std::shared_ptr<DebugFlagAttribute> DebugFlag(std::string description = {}) {
    return std::make_shared<DebugFlagAttribute>(std::move(description));
}

class DebugFlagsUtils {
public:
    DebugFlagsUtils() = delete;

    // The marked public static fields of the app's own modules' concrete types, in module, type
    // and declaration order. Writes the info line "GenerateFlagFieldList".
    static std::vector<const Platform::FieldInfo*> GenerateFlagFieldList();
    // Restores each stored value ("Find data for <key> <value>" for each one found): a flag is
    // true for any number but 0, an enumeration takes the stored number even when no member has
    // it; fields of other types stay.
    static void InitDebugFlags(const std::vector<const Platform::FieldInfo*>& flagFields);
    // Sets the flag field, stores 1 or 0 and saves the preference store at once.
    // ArgumentException for a field that is no static flag.
    static void SetBool(const Platform::FieldInfo& fieldInfo, bool value);

    // The field's preference key.
    static std::string Key(const Platform::FieldInfo& fieldInfo);
};

}  // namespace Corvane::Services
