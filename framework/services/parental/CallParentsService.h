#pragma once
// The parental gate's entry point: whatever a child should not reach alone opens the gate through
// ShowParentalGate. The app derives the voice prompt asking the child to call a parent
// (CallParentStart and CallParentStop) and adds its service to the "Permanent" layer.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/core/services/IService.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Type.h"

namespace Corvane::Services {

// Where the gate was opened from.
enum class CallParentsReference {
    None = 0,
    Settings = 3,
    CrossApp = 4,
    CrossApp_Wagon = 5,
    NetworkError = 6,
    AccountWindow = 7,
    SignView = 8,
    CrossPromoTopBar = 9,
    CrossPromoBottomBar = 10,
    MicrophoneCheck = 11,
    News = 12,
    Onboarding = 13,
    CrossPromoAppWindow = 14,
    EmailSharing = 15,
    LoadingTrouble = 16,
    NewVersionAvailableWindow = 20,
};
PLATFORM_ENUM(CallParentsReference, "Corvane.Services", None, Settings, CrossApp, CrossApp_Wagon, NetworkError, AccountWindow,
              SignView, CrossPromoTopBar, CrossPromoBottomBar, MicrophoneCheck, News, Onboarding, CrossPromoAppWindow,
              EmailSharing, LoadingTrouble, NewVersionAvailableWindow)

class CallParentsService : public Platform::Object, public virtual Kestrel::Service::IService {
    PLATFORM_CLASS(CallParentsService, "Corvane.Services", PLATFORM_INTERFACES(Kestrel::Service::IService), PLATFORM_ABSTRACT)

public:
    static constexpr std::string_view LandscapePath = "Blueprints/UI/ParentalGateViewLandscape";
    static constexpr std::string_view PortraitPath = "Blueprints/UI/ParentalGateViewPortrait";

    const std::string& Layer() const override { return _layer; }
    void SetLayer(std::string layer) override { _layer = std::move(layer); }
    void Initialize() override {}
    void Dispose() override {}
    std::optional<std::string> LogName() const override { return "CallParentsService"; }

    // Opens the gate under the front panel (customPath, else the template of the orientation in
    // force) and fades the screen cover out. The callbacks may be empty.
    virtual void ShowParentalGate(std::function<void()> onSolved, std::function<void()> onWrongAnswer,
                                  std::function<void()> onClosed, std::optional<std::string> customPath,
                                  CallParentsReference callParentsReference);
    // The app's prompt, from the opening of a gate with a reference other than None to its close.
    virtual void CallParentStart(CallParentsReference reference) = 0;
    virtual void CallParentStop() = 0;

private:
    std::string _layer;
};

}  // namespace Corvane::Services
