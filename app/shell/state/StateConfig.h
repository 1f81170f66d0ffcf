#pragma once
// The configuration assets of the app's states: one editor-made asset per state type, listed in
// the app configuration and found by the state machine by their exact run-time type.

#include <optional>
#include <vector>

#include "app/shell/menu/MainMenuRecords.h"

#include "framework/ui/audio/AudioService.h"
#include "platform/engine/DataAsset.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"

namespace Parlorama {

class IStateConfig {
public:
    PLATFORM_INTERFACE(IStateConfig, "Parlorama")
    virtual ~IStateConfig() = default;
};

class StateConfigBase : public Platform::DataAsset, public virtual IStateConfig {
    PLATFORM_CLASS(StateConfigBase, "Parlorama", PLATFORM_INTERFACES(IStateConfig), PLATFORM_ABSTRACT,
                   PLATFORM_FIELD(BackgroundSound))

public:
    // The state's music; no clip means none.
    Corvane::UI::AudioService::Sound BackgroundSound;

protected:
    StateConfigBase() = default;
    StateConfigBase(const StateConfigBase&) = default;
};

class LogoStateConfig : public Platform::DataAssetT<LogoStateConfig, StateConfigBase> {
    PLATFORM_CLASS(LogoStateConfig, "Parlorama", PLATFORM_FIELD(Duration), PLATFORM_FIELD(LogoSound))

public:
    LogoStateConfig() = default;
    LogoStateConfig(const LogoStateConfig&) = default;

    // Seconds the logo stays.
    float Duration = 0.0f;
    Corvane::UI::AudioService::Sound LogoSound;
};

class LoadingStateConfig : public Platform::DataAssetT<LoadingStateConfig, StateConfigBase> {
    PLATFORM_CLASS(LoadingStateConfig, "Parlorama", PLATFORM_FIELD(FakeLoadingDuration))

public:
    LoadingStateConfig() = default;
    LoadingStateConfig(const LoadingStateConfig&) = default;

    // Seconds of the closing progress when no onboarding time is pending.
    float FakeLoadingDuration = 0.0f;
};

class MainMenuStateConfig : public Platform::DataAssetT<MainMenuStateConfig, StateConfigBase> {
    PLATFORM_CLASS(MainMenuStateConfig, "Parlorama", PLATFORM_FIELD(LoadingBackgroundSound), PLATFORM_FIELD(NotificationIconSprites))

public:
    MainMenuStateConfig() = default;
    MainMenuStateConfig(const MainMenuStateConfig&) = default;

    // The music while the settings window shows its loading screen.
    Corvane::UI::AudioService::Sound LoadingBackgroundSound;
    std::vector<MenuNotificationIconSprite> NotificationIconSprites;
};

}  // namespace Parlorama
