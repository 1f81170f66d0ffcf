#pragma once
// The UI root: the controller owning the app's canvas (three stacked panels, a full-screen cover
// for fades, the UI camera, the canvas scaler, a user-id label). Windows are made through it, by
// informer type, from the templates registered for that type (or a custom path) and placed under
// the panel of their show mode; it also opens the shared confirm window and fades the screen.
//
//   ui.RegisterDefaultInformerSource<LoginWindowInformer>("Blueprints/UI/Views/LoginView", "");
//   ui.BeginCreateForm<LoginWindowInformer>([](LoginWindowInformer& informer) { ... }, {FormShowMode::Usual});
//
// The app derives its own controller from UIControllerBase and adds it to the "Permanent" layer,
// where everything finds it as IUIController.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/core/services/IService.h"
#include "foundation/core/services/LogUtil.h"
#include "foundation/core/services/SceneSingleton.h"
#include "foundation/engine/localization/LocalizedRichTextLabel.h"
#include "framework/ui/windows/ControllerBase.h"
#include "framework/ui/windows/Informers.h"
#include "platform/engine/Bounds.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneNode.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Type.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Corvane::Playforge::Account {
class UserIdViewController;
}

namespace Corvane::UI {

class ConfirmWindowController;

// The panel a window goes under.
enum class FormShowMode { Usual = 0, Foreground = 1, Front = 2 };
PLATFORM_ENUM(FormShowMode, "Corvane.UI", Usual, Foreground, Front)

struct FormShowParams {
    PLATFORM_STRUCT(FormShowParams, "Corvane.UI", PLATFORM_FIELD(ShowMode))

    FormShowMode ShowMode = FormShowMode::Usual;
};

// The icons of the confirm window and its buttons (declared here, where the UI root takes them).
enum class WindowIconType { None = 0, Dissapointed = 1, SaveFile = 2, Microphone = 3, Wifi = 4, MediaGallery = 5, Speaker = 6 };
PLATFORM_ENUM(WindowIconType, "Corvane.UI", None, Dissapointed, SaveFile, Microphone, Wifi, MediaGallery, Speaker)

enum class ConfirmWindowButton { Confirm = 0, Cancel = 1, Close = 2, Ok = 3 };
PLATFORM_ENUM(ConfirmWindowButton, "Corvane.UI", Confirm, Cancel, Close, Ok)

// Message parameters in the order they were added: each "{name}" becomes its value.
using MessageParams = std::vector<std::pair<std::string, std::string>>;

// The user-id label of the UI root: its text id takes the user id as first positional parameter.
class UserIdViewHierarchy : public Platform::ComponentT<UserIdViewHierarchy> {
    PLATFORM_CLASS(UserIdViewHierarchy, "Corvane.UI", PLATFORM_BASE(Platform::Behaviour), PLATFORM_FIELD(UserIdText),
                   PLATFORM_FIELD(Button))

public:
    Platform::Ref<Kestrel::Engine::Localization::LocalizedRichTextLabel> UserIdText;
    Platform::Ref<Platform::Button> Button;  // optional
};

// The root's view, set up in the editor.
class UIInformerBase : public Kestrel::SceneSingleton<UIInformerBase>, public virtual Informers::IInformer {
    PLATFORM_CLASS(UIInformerBase, "Corvane.UI", PLATFORM_BASE(Kestrel::SceneSingleton<UIInformerBase>),
                   PLATFORM_INTERFACES(Informers::IInformer), PLATFORM_FIELD(_fadeDuration, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_hudPanel, PLATFORM_PRIVATE), PLATFORM_FIELD(_foregroundPanel, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_fadeoutImage, PLATFORM_PRIVATE), PLATFORM_FIELD(_uiCamera, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_frontPanel, PLATFORM_PRIVATE), PLATFORM_FIELD(_userIdViewHierarchy, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_canvasScaler, PLATFORM_PRIVATE))

public:
    float FadeDuration() const noexcept { return _fadeDuration; }
    // Each MissingReferenceException when not set (or destroyed).
    Platform::RectTransform& HUDPanel() const { return _hudPanel.Value(); }
    Platform::RectTransform& ForegroundPanel() const { return _foregroundPanel.Value(); }
    Platform::Image& FadeoutImage() const { return _fadeoutImage.Value(); }
    Platform::Camera* UICamera() const noexcept { return _uiCamera.Get(); }
    Platform::RectTransform& FrontPanel() const { return _frontPanel.Value(); }
    UserIdViewHierarchy* UserIdHierarchy() const noexcept { return _userIdViewHierarchy.Get(); }
    Platform::CanvasScaler& CanvasScaler() const { return _canvasScaler.Value(); }

    // Set by code that builds a root without content (tests, tools).
    void Set(float fadeDuration, Platform::RectTransform& hud, Platform::RectTransform& foreground,
             Platform::RectTransform& front, Platform::Image& fadeoutImage, Platform::CanvasScaler& scaler,
             Platform::Camera* camera = nullptr, UserIdViewHierarchy* userId = nullptr);

private:
    float _fadeDuration = 0.5f;
    Platform::Ref<Platform::RectTransform> _hudPanel;
    Platform::Ref<Platform::RectTransform> _foregroundPanel;
    Platform::Ref<Platform::Image> _fadeoutImage;
    Platform::Ref<Platform::Camera> _uiCamera;
    Platform::Ref<Platform::RectTransform> _frontPanel;
    Platform::Ref<UserIdViewHierarchy> _userIdViewHierarchy;
    Platform::Ref<Platform::CanvasScaler> _canvasScaler;
};

// The two template paths of one window; no portrait path means the landscape one always.
struct FormConstructor {
    PLATFORM_STRUCT(FormConstructor, "Corvane.UI", PLATFORM_FIELD(_landscapePath), PLATFORM_FIELD(_portraitPath))

    std::string _landscapePath;
    std::string _portraitPath;

    // The template for the orientation of the "Permanent" layer's UiOrientationService (which
    // must be registered): the portrait one in Portrait when there is one. Loaded at once from
    // the packed resources; null when the path holds nothing.
    Platform::EngineObject* Request() const;
};

class IUIController : public virtual Kestrel::Service::IService {
public:
    PLATFORM_INTERFACE(IUIController, "Corvane.UI", PLATFORM_INTERFACES(Kestrel::Service::IService))

    using FormCreated = std::function<void(Platform::Component& informer)>;
    using ConfirmCreated = std::function<void(const std::shared_ptr<ConfirmWindowController>&)>;

    // Instantiates the template of the window informer type (customPath, else its registered
    // paths), puts it under the show mode's panel and calls onFormCreated with the informer
    // before returning. NotSupportedException "Не зарегистрирован путь до хранилища окна" for a
    // type with neither; "Не загружен blueprint для <type name>" when the path loads no node;
    // ArgumentOutOfRangeException for an unknown show mode (the node stays at the scene root).
    virtual void BeginCreateForm(const Platform::Type& informerType, const FormCreated& onFormCreated,
                                 FormShowParams formShowParams, std::optional<std::string_view> customPath) = 0;
    // Opens the confirm window under the foreground panel, sets it up (texts, icon, only the
    // given buttons shown) and hands its controller to onCreated before returning.
    virtual void BeginShowModal(std::optional<std::string> titleTid, std::optional<std::string> messageTid,
                                const std::vector<ConfirmWindowButton>& confirmWindowButtons,
                                const ConfirmCreated& onCreated, std::optional<std::string_view> customPath = std::nullopt,
                                WindowIconType iconType = WindowIconType::None,
                                std::optional<MessageParams> messageParams = std::nullopt) = 0;
    // Moves a window's node under another panel, keeping its local values.
    virtual void ChangeShowMode(Platform::SceneNode& formSceneNode, FormShowMode formShowMode) = 0;
    // The cover to black (catching input at once), then callback.
    virtual void FadeInAll(std::function<void()> callback, bool isIndependentUpdate) = 0;
    // The cover to transparent; at the end unused content is released, input passes again and
    // callback runs.
    virtual void FadeOutAll(std::function<void()> callback, bool isIndependentUpdate) = 0;
    // The HUD panel's world rectangle (depth 0).
    virtual Platform::Bounds GetWorldBounds() const = 0;
    virtual Platform::CanvasScaler& CanvasScaler() const = 0;

    template <class T>
        requires std::derived_from<T, Platform::Component> && std::derived_from<T, Informers::IInformer>
    void BeginCreateForm(std::function<void(T&)> onFormCreated, FormShowParams formShowParams = {},
                         std::optional<std::string_view> customPath = std::nullopt) {
        FormCreated untyped;
        if (onFormCreated)
            untyped = [callback = std::move(onFormCreated)](Platform::Component& informer) {
                auto* typed = dynamic_cast<T*>(&informer);
                if (typed == nullptr) throw Platform::InvalidCastException("The form is not a " + Platform::TypeOf<T>().FullName());
                callback(*typed);
            };
        BeginCreateForm(Platform::TypeOf<T>(), untyped, formShowParams, customPath);
    }
};

// What UIControllerBase does, on any root view.
class UIControllerCore {
public:
    explicit UIControllerCore(UIInformerBase& view);
    ~UIControllerCore();
    UIControllerCore(const UIControllerCore&) = delete;
    UIControllerCore& operator=(const UIControllerCore&) = delete;

    void BeginCreateForm(const Platform::Type& informerType, const IUIController::FormCreated& onFormCreated,
                         FormShowParams formShowParams, std::optional<std::string_view> customPath) const;
    void BeginShowModal(IUIController& self, std::optional<std::string> titleTid, std::optional<std::string> messageTid,
                        const std::vector<ConfirmWindowButton>& confirmWindowButtons,
                        const IUIController::ConfirmCreated& onCreated, std::optional<std::string_view> customPath,
                        WindowIconType iconType, std::optional<MessageParams> messageParams) const;
    void ChangeShowMode(Platform::SceneNode& formSceneNode, FormShowMode formShowMode) const;
    void FadeInAll(std::function<void()> callback, bool isIndependentUpdate) const;
    void FadeOutAll(std::function<void()> callback, bool isIndependentUpdate) const;
    Platform::Bounds GetWorldBounds() const;
    Platform::CanvasScaler& CanvasScaler() const { return View().CanvasScaler(); }

    void AddPrototypeSource(const Platform::Type& type, FormConstructor constructor);
    const std::unordered_map<const Platform::Type*, FormConstructor>& PrototypeSources() const noexcept { return _sources; }

    UIInformerBase& View() const { return _view.Value(); }

    // Nothing when the view has no user-id label; the label's controller is made on first use.
    void SetUserIdVisible(bool visible);

private:
    Platform::Ref<UIInformerBase> _view;
    std::unordered_map<const Platform::Type*, FormConstructor> _sources;
    std::unique_ptr<Playforge::Account::UserIdViewController> _userIdViewController;
};

// The framework's UI root over its view type TView (a UIInformerBase).
template <class TView = UIInformerBase>
class UIControllerBase : public Informers::ControllerBase<TView>, public virtual IUIController {
    PLATFORM_CLASS(UIControllerBase, "Corvane.UI", PLATFORM_INTERFACES(IUIController), PLATFORM_GENERIC_ARGS(TView))

public:
    explicit UIControllerBase(TView& view) : Informers::ControllerBase<TView>(view), _core(view) {}

    static const std::string& LogPrefix() {
        static const std::string prefix = Kestrel::LogUtil::CreateLogPrefix("UIController");
        return prefix;
    }
    std::optional<std::string> LogName() const override { return LogPrefix(); }

    const std::string& Layer() const override { return _layer; }
    void SetLayer(std::string layer) override { _layer = std::move(layer); }
    void Initialize() override { Informers::ControllerBase<TView>::Initialize(); }
    void Dispose() override {}

    void BeginCreateForm(const Platform::Type& informerType, const FormCreated& onFormCreated,
                         FormShowParams formShowParams, std::optional<std::string_view> customPath) override {
        _core.BeginCreateForm(informerType, onFormCreated, formShowParams, customPath);
    }
    using IUIController::BeginCreateForm;
    void BeginShowModal(std::optional<std::string> titleTid, std::optional<std::string> messageTid,
                        const std::vector<ConfirmWindowButton>& confirmWindowButtons, const ConfirmCreated& onCreated,
                        std::optional<std::string_view> customPath = std::nullopt, WindowIconType iconType = WindowIconType::None,
                        std::optional<MessageParams> messageParams = std::nullopt) override {
        _core.BeginShowModal(*this, std::move(titleTid), std::move(messageTid), confirmWindowButtons, onCreated, customPath,
                             iconType, std::move(messageParams));
    }
    void ChangeShowMode(Platform::SceneNode& formSceneNode, FormShowMode formShowMode) override {
        _core.ChangeShowMode(formSceneNode, formShowMode);
    }
    void FadeInAll(std::function<void()> callback, bool isIndependentUpdate) override {
        _core.FadeInAll(std::move(callback), isIndependentUpdate);
    }
    void FadeOutAll(std::function<void()> callback, bool isIndependentUpdate) override {
        _core.FadeOutAll(std::move(callback), isIndependentUpdate);
    }
    Platform::Bounds GetWorldBounds() const override { return _core.GetWorldBounds(); }
    Platform::CanvasScaler& CanvasScaler() const override { return _core.CanvasScaler(); }

    // Registers window type T's templates, replacing an earlier entry of T.
    template <class T>
    void RegisterDefaultInformerSource(std::string landscapePath, std::string portraitPath = {}) {
        AddPrototypeSource(Platform::TypeOf<T>(), FormConstructor{std::move(landscapePath), std::move(portraitPath)});
    }
    void AddPrototypeSource(const Platform::Type& type, FormConstructor constructor) {
        _core.AddPrototypeSource(type, std::move(constructor));
    }
    const std::unordered_map<const Platform::Type*, FormConstructor>& PrototypeSources() const noexcept {
        return _core.PrototypeSources();
    }
    // Shows or hides the user-id label (nothing without one).
    void SetUserIdVisible(bool visible) { _core.SetUserIdVisible(visible); }

private:
    UIControllerCore _core;
    std::string _layer;
};

}  // namespace Corvane::UI
