/*
 * Data types whose fields are registered through the PLATFORM macros. MainMenuConfig holds the
 * list of Story records, while MainMenuDebugFlags holds one static switch, which MainMenuStarter
 * reads when it decides on the low-volume warning.
 */
#pragma once
// Editor content the main menu's assets carry but its logic does not read, and the menu's debug
// switch.

#include <cstdint>
#include <vector>

#include "app/shell/config/ConfigRecords.h"
#include "framework/services/debug/DebugFlags.h"
#include "framework/services/push/NotificationItem.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Sprite.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Type.h"

namespace Parlorama {

struct MenuNotificationIconSprite {
    // Repeats the names of the fields below, so a change to one has to be made in the other; the
    // same goes for the other types here.
    PLATFORM_STRUCT(MenuNotificationIconSprite, "Parlorama", PLATFORM_FIELD(Icon), PLATFORM_FIELD(Sprite))

    Corvane::Services::MenuNotificationIcon Icon = Corvane::Services::MenuNotificationIcon::Unknown;
    Platform::Ref<Platform::Sprite> Sprite;
};

// Available is zero and also the default of Story::Status.
enum class StoryStatus : std::int32_t { Available = 0, ComingSoon = 1 };
PLATFORM_ENUM(StoryStatus, "Parlorama", Available, ComingSoon)

struct Story {
    PLATFORM_STRUCT(Story, "Parlorama", PLATFORM_FIELD(Order), PLATFORM_FIELD(Background), PLATFORM_FIELD(Status), PLATFORM_FIELD(IsNew),
                    PLATFORM_FIELD(StoryBundleRef))

    std::int32_t Order = 0;
    Platform::Ref<Platform::SceneNode> Background;
    StoryStatus Status = StoryStatus::Available;
    bool IsNew = false;
    AssetBundleLocalizedReference StoryBundleRef;
};

class MainMenuConfig : public Platform::DataAssetT<MainMenuConfig> {
    PLATFORM_CLASS(MainMenuConfig, "Parlorama", PLATFORM_FIELD(Stories))

public:
    MainMenuConfig() = default;
    MainMenuConfig(const MainMenuConfig&) = default;

    // Held by value, so each Story belongs to its config.
    std::vector<Story> Stories;
};

class MainMenuDebugFlags : public Platform::Object {
    PLATFORM_CLASS(MainMenuDebugFlags, "Parlorama",
                   PLATFORM_FIELD(ShowCheckVolumeMessage, PLATFORM_ATTRIBUTES(Corvane::Services::DebugFlag("Low-volume warning every start"))))

public:
    // Static, so one value serves the whole process. When true, it overrides both the volume test
    // and the once-per-process limit.
    static inline bool ShowCheckVolumeMessage = false;
};

}  // namespace Parlorama
