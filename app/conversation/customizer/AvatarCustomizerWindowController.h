#pragma once
// The avatar customizer screen's service, the one service of "CustomizerLayer": waits for the
// "customization" bundle, opens the customizer window from it with a dressed avatar, puts parts
// on and takes them off as the window asks (saved in the customization model), dresses the
// avatar at random, and raises Exit when the window's back button is pressed.
//
// Without the bundle in the manifest, without it ready in time, or without an avatar template,
// it logs the error and raises Exit in a later frame (never inside Initialize, which runs in the
// customizer state's start).

#include <memory>
#include <string>
#include <string_view>

#include "app/conversation/avatar/AvatarController.h"
#include "app/conversation/avatar/AvatarCustomizer.h"
#include "app/conversation/avatar/AvatarHierarchy.h"
#include "app/conversation/progress/AvatarDescription.h"
#include "app/conversation/views/ConversationServices.h"
#include "framework/services/files/IAssetBundleFileHandler.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Tween.h"
#include "platform/runtime/Type.h"

namespace Corvane::UI {
class AssetsManager;
}  // namespace Corvane::UI

namespace Parlorama {

class AvatarCustomizerWindow;
class CustomizationModel;

class AvatarCustomizerWindowController final : public WindowServiceBase {
    PLATFORM_CLASS(AvatarCustomizerWindowController, "Parlorama", PLATFORM_BASE(WindowServiceBase))

public:
    static constexpr std::string_view BundleName = "customization";
    static constexpr std::string_view WindowPath = "Assets/Bundle/Customization/CustomizationWindow.blueprint";
    static constexpr float DefaultBundleTimeoutSeconds = 30.0f;

    AvatarCustomizerWindowController() = default;
    ~AvatarCustomizerWindowController() override;

    // Real seconds the bundle may take to be ready before the screen gives up; set before
    // Initialize.
    float BundleTimeoutSeconds = DefaultBundleTimeoutSeconds;

    void Initialize() override;

    // Puts the part on (saved), or takes the slot's part off (saved) when description is null;
    // then the window is told and the dirt removed.
    void ApplyCustomization(AvatarPart category, AvatarPartDescription* description);
    // Every slot in turn (Hat … Howerboard, then None): one of the owned parts it does not wear,
    // or nothing when it wears one; saved and shown before the next slot is drawn.
    void MagicRandomize();
    void ResetDirty();
    void CreateWindow();
    void CreateAvatar();

    // Null until the avatar exists.
    AvatarCustomizerController* CustomizerController() const;
    AvatarHierarchy* Hierarchy() const noexcept { return _hierarchy.Get(); }
    Platform::Transform* Root() const;
    Platform::Transform* ModelRoot() const;
    AvatarCustomizerWindow* Window() const noexcept { return _window.Get(); }
    AvatarController* Avatar() const noexcept { return _avatarController.get(); }

protected:
    void OnDispose() override;

private:
    void HandleBundleReady();
    // Logs the error and raises Exit from the "Permanent" proxy's first update of a later frame.
    void ExitWithError(const std::string& message);

    Platform::Ref<Platform::SceneNode> _avatarSceneNode;
    Platform::Ref<AvatarHierarchy> _hierarchy;
    Platform::Ref<AvatarCustomizerWindow> _window;
    std::shared_ptr<AvatarController> _avatarController;
    Corvane::UI::AssetsManager* _assetsManager = nullptr;
    std::shared_ptr<Corvane::Services::IAssetBundleFileHandler> _fileContainer;
    CustomizationModel* _customizationModel = nullptr;
    Platform::Tween _bundleTimeout;
    // Expires with the controller: callbacks left with the bundle handler and the proxy check it.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    bool _exitScheduled = false;
};

}  // namespace Parlorama
