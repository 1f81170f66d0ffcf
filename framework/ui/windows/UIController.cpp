/*
 * Creates windows from blueprints, places them under the root view's panels and fades the
 * full-screen cover. A window request resolves a path, loads and instantiates the blueprint, moves
 * the node under its panel and only then hands over the informer; the confirm window takes the
 * same route through the public interface. The panels and the cover are read from the view on each
 * call, and the registered paths must be in place before a window is requested without a custom
 * path.
 */
#include "framework/ui/windows/UIController.h"

#include <string>
#include <utility>

#include "foundation/core/services/ServiceContainer.h"
#include "framework/services/login/UserIdViewController.h"
#include "framework/ui/windows/ConfirmWindow.h"
#include "framework/ui/windows/ControllerFactory.h"
#include "framework/ui/windows/UiOrientationService.h"
#include "platform/engine/Color.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Tween.h"

namespace Corvane::UI {

// A null camera or userId is accepted: their getters return null, and SetUserIdVisible then does
// nothing. The other parts come as references because their getters throw when unset.
void UIInformerBase::Set(float fadeDuration, Platform::RectTransform& hud, Platform::RectTransform& foreground,
                         Platform::RectTransform& front, Platform::Image& fadeoutImage, Platform::CanvasScaler& scaler,
                         Platform::Camera* camera, UserIdViewHierarchy* userId) {
    _fadeDuration = fadeDuration;
    _hudPanel = &hud;
    _foregroundPanel = &foreground;
    _frontPanel = &front;
    _fadeoutImage = &fadeoutImage;
    _canvasScaler = &scaler;
    _uiCamera = camera;
    _userIdViewHierarchy = userId;
}

// The service is fetched before the paths are looked at, so even a window with only a landscape
// path needs it registered. With an empty portrait path, Portrait still loads the landscape
// blueprint.
Platform::EngineObject* FormConstructor::Request() const {
    const auto& orientation = Kestrel::Service::ServiceContainer::PermanentServices().GetService<UiOrientationService>();
    const bool portrait = !_portraitPath.empty() && orientation.CurrentOrientation() == UiOrientationService::Orientation::Portrait;
    return Platform::Resources::Load(portrait ? _portraitPath : _landscapePath);
}

// Defined here, where UserIdViewController is a complete type; the header only forward-declares
// it, and unique_ptr needs the full type to delete it.
UIControllerCore::~UIControllerCore() = default;

void UIControllerCore::SetUserIdVisible(bool visible) {
    UserIdViewHierarchy* hierarchy = View().UserIdHierarchy();
    if (hierarchy == nullptr) return;
    if (!_userIdViewController) _userIdViewController = std::make_unique<Playforge::Account::UserIdViewController>(*hierarchy);
    _userIdViewController->SwitchVisible(visible);
}

// The view must already hold its cover image, since FadeoutImage throws otherwise; a root built in
// code calls Set first.
UIControllerCore::UIControllerCore(UIInformerBase& view) : _view(&view) {
    // Transparent black that swallows every touch until the first fade-out (or the app) lets go.
    Platform::Image& cover = view.FadeoutImage();
    cover.SetColor(Platform::Color(0, 0, 0, 0));
    cover.SetRaycastTarget(true);
}

void UIControllerCore::BeginCreateForm(const Platform::Type& informerType, const IUIController::FormCreated& onFormCreated,
                                       FormShowParams formShowParams, std::optional<std::string_view> customPath) const {
    // A custom path bypasses the registry, so its informer type needs no entry there.
    Platform::EngineObject* loaded = nullptr;
    if (customPath) {
        loaded = Platform::Resources::Load(*customPath);
    } else {
        const auto entry = _sources.find(&informerType);
        if (entry == _sources.end()) throw Platform::NotSupportedException("Не зарегистрирован путь до хранилища окна");
        loaded = entry->second.Request();
    }
    // The cast also yields null for a null pointer, so a failed load and an asset that is not a
    // node end in the same exception.
    const auto* blueprint = dynamic_cast<const Platform::SceneNode*>(loaded);
    if (blueprint == nullptr) throw Platform::NotSupportedException("Не загружен blueprint для " + informerType.Name());

    Platform::SceneNode& node = Platform::EngineObject::Instantiate(*blueprint);
    Platform::Component* informer = node.GetComponent(informerType);
    // Placed before the callback runs, so the callback already sees the window under its panel. A
    // missing informer is an error only when a callback expects one.
    ChangeShowMode(node, formShowParams.ShowMode);
    if (onFormCreated) {
        if (informer == nullptr)
            throw Platform::InvalidOperationException("The blueprint of " + informerType.Name() + " has no " + informerType.FullName());
        onFormCreated(*informer);
    }
}

void UIControllerCore::BeginShowModal(IUIController& self, std::optional<std::string> titleTid,
                                      std::optional<std::string> messageTid,
                                      const std::vector<ConfirmWindowButton>& confirmWindowButtons,
                                      const IUIController::ConfirmCreated& onCreated, std::optional<std::string_view> customPath,
                                      WindowIconType iconType, std::optional<MessageParams> messageParams) const {
    // Capturing by reference and moving out of the parameters works because the callback runs at
    // most once, before BeginCreateForm returns.
    self.BeginCreateForm<ConfirmWindowInformer>(
        [&](ConfirmWindowInformer& informer) {
            auto controller = Informers::ControllerFactory::Create<ConfirmWindowController>(informer);
            controller->ConfirmCaptionTid = std::move(titleTid);
            controller->ConfirmMessageTid = std::move(messageTid);
            controller->ConfirmMessageParams = std::move(messageParams);
            controller->Icon = iconType;
            // The texts and icon are set before Initialize. Hiding the buttons comes before the
            // loop, so {Confirm, Cancel} leaves Close and Ok hidden.
            controller->Initialize();
            controller->CommandHideButtons();
            for (const ConfirmWindowButton button : confirmWindowButtons) controller->CommandShowButton(button);
            if (onCreated) onCreated(controller);
        },
        FormShowParams{FormShowMode::Foreground}, customPath);
}

void UIControllerCore::ChangeShowMode(Platform::SceneNode& formSceneNode, FormShowMode formShowMode) const {
    // Stays null for a value outside the enum, such as 3, which then throws before the node is
    // moved.
    Platform::RectTransform* panel = nullptr;
    switch (formShowMode) {
        case FormShowMode::Usual: panel = &View().HUDPanel(); break;
        case FormShowMode::Foreground: panel = &View().ForegroundPanel(); break;
        case FormShowMode::Front: panel = &View().FrontPanel(); break;
    }
    if (panel == nullptr)
        throw Platform::ArgumentOutOfRangeException("formShowMode: no panel for the show mode " +
                                                    std::to_string(static_cast<int>(formShowMode)));
    formSceneNode.transform().SetParent(panel, false);
}

// Input is blocked before the fade starts and stays blocked after it ends, until a FadeOutAll
// completes.
void UIControllerCore::FadeInAll(std::function<void()> callback, bool isIndependentUpdate) const {
    Platform::Image& cover = View().FadeoutImage();
    cover.SetRaycastTarget(true);
    Platform::Tween fade = Platform::Tweens::Fade(cover, 1.0f, View().FadeDuration()).SetUnscaled(isIndependentUpdate);
    if (callback) fade.OnComplete(std::move(callback));
}

void UIControllerCore::FadeOutAll(std::function<void()> callback, bool isIndependentUpdate) const {
    Platform::Image& cover = View().FadeoutImage();
    // The cover keeps catching touches during the fade. It is held through a Ref because it may be
    // destroyed before the tween completes; the callback runs even then, after the release of
    // unused content.
    Platform::Tweens::Fade(cover, 0.0f, View().FadeDuration())
        .SetUnscaled(isIndependentUpdate)
        .OnComplete([cover = Platform::Ref<Platform::Image>(&cover), callback = std::move(callback)] {
            Platform::Resources::ReleaseUnused();
            if (Platform::Image* image = cover.Get()) image->SetRaycastTarget(false);
            if (callback) callback();
        });
}

// Corners 0 and 2 are diagonal opposites. For (-2, -3, 90) and (6, 3, 90) the center is (2, 0,
// 90), flattened to (2, 0, 0), and the size is (8, 6, 0).
Platform::Bounds UIControllerCore::GetWorldBounds() const {
    const auto corners = View().HUDPanel().WorldCorners();
    const Platform::Vector3 bottomLeft = corners[0];
    const Platform::Vector3 topRight = corners[2];
    Platform::Vector3 center = (bottomLeft + topRight) * 0.5f;
    center.z = 0.0f;
    return Platform::Bounds(center, topRight - bottomLeft);
}

// Keyed by the address of the Type object, so a lookup matches that exact type; an entry for a
// base informer does not serve a derived one.
void UIControllerCore::AddPrototypeSource(const Platform::Type& type, FormConstructor constructor) {
    _sources.insert_or_assign(&type, std::move(constructor));
}

}  // namespace Corvane::UI
