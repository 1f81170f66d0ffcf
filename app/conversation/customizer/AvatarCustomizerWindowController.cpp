/*
 * Opens a dressing screen in stages: Initialize asks for the asset bundle and arms a time limit,
 * the ready callback builds the window, and the window in turn hosts the avatar that the
 * customization calls act on. Failures along this path end in ExitWithError, which leaves the
 * screen in a later frame. Callbacks held by outside objects carry a weak pointer to _alive, so
 * they turn into no-ops once OnDispose has dropped it. Cleanup is registered with AddDisposable as
 * soon as each resource exists, so a start that stops halfway still releases what it took.
 */
#include "app/conversation/customizer/AvatarCustomizerWindowController.h"

#include <cstdint>
#include <exception>
#include <vector>

#include "app/conversation/progress/CustomizationModel.h"
#include "app/minigames/frame/GeneralDescription.h"
#include "app/minigames/frame/GeneralDescriptionAccessor.h"
#include "app/shell/customizer/AvatarCustomizerWindow.h"
#include "app/shell/startup/AppContext.h"
#include "app/shell/ui/UiManager.h"
#include "foundation/core/services/ServiceContainer.h"
#include "framework/services/engine/EngineEventProxy.h"
#include "framework/ui/bundles/AssetsManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

namespace Parlorama {

namespace {

constexpr std::string_view LogPrefix = "[AvatarCustomizer] ";

// The slots as the magic button walks them: by value read as unsigned, so None comes last.
constexpr AvatarPart MagicOrder[] = {AvatarPart::Hat, AvatarPart::Head, AvatarPart::Body, AvatarPart::Items, AvatarPart::Howerboard,
                                     AvatarPart::None};

}  // namespace

// Covers a controller destroyed without a dispose, whose delayed call would otherwise stay
// pending.
AvatarCustomizerWindowController::~AvatarCustomizerWindowController() { _bundleTimeout.Kill(); }

void AvatarCustomizerWindowController::Initialize() {
    _assetsManager = &PermanentServices().GetService<Corvane::UI::AssetsManager>();
    _customizationModel = &DataServices().GetService<CustomizationModel>();
    try {
        _fileContainer = _assetsManager->GetAssetBundleHandler(std::string(BundleName));
    } catch (const std::exception& error) {
        // A manifest without the bundle: the menu comes back instead of a screen without a back button.
        ExitWithError(error.what());
        return;
    }
    // The disposer captures its own copy of the pointer, so it depends neither on this object nor
    // on _fileContainer.
    const std::shared_ptr<Corvane::Services::IAssetBundleFileHandler> handler = _fileContainer;
    AddDisposable([handler] { handler->MarkUnused(); });
    if (!handler->IsReady()) {
        // Armed before Start, so a ready callback raised from inside Start finds the tween to
        // kill. The last argument makes the delay run in real time, even at time scale 0.
        _bundleTimeout = Platform::Tweens::DelayedCall(
            BundleTimeoutSeconds,
            [this, alive = std::weak_ptr<bool>(_alive)] {
                // The expired check must come first, because the other two read members of a
                // controller that may be gone.
                if (alive.expired() || IsDisposed() || _window) return;
                ExitWithError("The bundle " + std::string(BundleName) + " was not ready in time");
            },
            true);
    }
    // The handler keeps its callback after MarkUnused: a late ready builds nothing.
    handler->Start([this, alive = std::weak_ptr<bool>(_alive)](Corvane::Services::IFileHandler&) {
        if (!alive.expired()) HandleBundleReady();
    });
}

// A ready signal is ignored once the time limit has scheduled the exit, since a window would then
// open on a screen that is leaving. A repeated signal is ignored because the window exists.
void AvatarCustomizerWindowController::HandleBundleReady() {
    if (IsDisposed() || _exitScheduled || _window) return;
    _bundleTimeout.Kill();
    CreateWindow();
}

// The window's disposer is registered before CreateAvatar, so a window left without an avatar is
// still closed with the controller. Initialize, the back button and the fade follow only when the
// avatar exists.
void AvatarCustomizerWindowController::CreateWindow() {
    auto& window = PermanentServices().GetService<UiManager>().CreateWindow<AvatarCustomizerWindow>(WindowPath, Corvane::UI::FormShowMode::Usual);
    _window = window;
    window.Controller = this;
    const Platform::Ref<AvatarCustomizerWindow> owned(&window);
    AddDisposable([this, owned] {
        if (AvatarCustomizerWindow* w = owned.Get()) {
            // Cleared first, so that the window cannot reach this controller while it is being
            // disposed.
            w->Controller = nullptr;
            w->Dispose();
        }
    });
    CreateAvatar();
    // CreateAvatar returns nothing; a null avatar controller is its sign of failure, and the exit
    // is then already scheduled.
    if (_avatarController == nullptr) return;
    window.Initialize();
    window.OnBackClicked.Add([this](AvatarCustomizerWindow&) { HandleBackButtonClicked(); });
    AppContext::UI().FadeOutAll(nullptr, true);
}

// Any missing link from the accessor to the description gives an empty path, which ends in the
// same error as a template that does not load: without an accessor the log reads "No avatar
// template at ''".
void AvatarCustomizerWindowController::CreateAvatar() {
    AvatarCustomizerWindow* window = _window.Get();
    if (window == nullptr) return;
    const auto* accessor = DataServices().TryGetService<GeneralDescriptionAccessor>();
    const GeneralDescription* general = accessor != nullptr ? accessor->GetGeneralDescription() : nullptr;
    const AvatarDescription* avatar = general != nullptr ? general->AvatarDescription.Get() : nullptr;
    const std::string path = avatar != nullptr ? avatar->AvatarSceneNode.Path() : std::string();
    const Platform::SceneNode* blueprint = path.empty() ? nullptr : _assetsManager->LoadAsset<Platform::SceneNode>(path);
    if (blueprint == nullptr) {
        ExitWithError("No avatar template at '" + path + "'");
        return;
    }
    Platform::SceneNode& instance = window->CreateAvatar(*blueprint);
    _avatarSceneNode = instance;
    try {
        _avatarController = std::make_shared<AvatarController>(instance, true);
    } catch (const std::exception& error) {
        // No avatar controller exists yet to own the instance, so it is destroyed by hand here.
        Platform::EngineObject::Destroy(instance);
        ExitWithError(error.what());
        return;
    }
    // Disposing the avatar controller destroys the instance with its part controllers.
    const std::shared_ptr<AvatarController> avatarController = _avatarController;
    AddDisposable([avatarController] { avatarController->Dispose(); });
    ResetDirty();
    _hierarchy = instance.GetComponent<AvatarHierarchy>();
}

void AvatarCustomizerWindowController::ResetDirty() {
    if (_avatarController) _avatarController->SetDirtyBody(false, 0.0f, DirtyParts::All);
}

// A description's own slot is not compared with category, so callers must pass a matching pair.
// The customizer changes before the window is told, so the window reads the new state.
void AvatarCustomizerWindowController::ApplyCustomization(AvatarPart category, AvatarPartDescription* description) {
    AvatarCustomizerController* customizer = CustomizerController();
    if (customizer == nullptr) return;
    if (description != nullptr)
        customizer->ApplyCustomization(*description, true);
    else
        customizer->ClearCustomization(category, true);
    if (AvatarCustomizerWindow* window = _window.Get()) window->OnPartSelected(category, description);
    ResetDirty();
}

void AvatarCustomizerWindowController::MagicRandomize() {
    AvatarCustomizerController* customizer = CustomizerController();
    const AvatarHierarchy* hierarchy = _hierarchy.Get();
    const AvatarPartCategory* parts = hierarchy != nullptr ? hierarchy->PartsCustomizations.Get() : nullptr;
    if (customizer == nullptr || parts == nullptr) return;
    for (const AvatarPart slot : MagicOrder) {
        // Read afresh for each slot, after the previous slot's change has been applied.
        const std::vector<IAvatarPartChangeInfo*> records = customizer->GetCustomPartChangeInfos(slot).ToVector();
        const bool wearing = !records.empty();
        std::vector<AvatarPartDescription*> candidates;
        for (AvatarPartDescription* description : parts->Assets()) {
            if (description == nullptr || description->Part() != slot || !_customizationModel->IsPartAssignable(description->PartName()))
                continue;
            bool worn = false;
            for (const IAvatarPartChangeInfo* record : records)
                if (record->PartDescription() == description) worn = true;
            if (wearing && worn) continue;
            candidates.push_back(description);
        }
        // Wearing something: taking it off is one of the choices.
        if (wearing) candidates.push_back(nullptr);
        // A slot with nothing worn and nothing owned is skipped without using up a random draw.
        if (candidates.empty()) continue;
        // The upper bound is exclusive. With Cap worn and Beanie also owned, the candidates are
        // [Beanie, null], so Range(0, 2) gives 0 for Beanie or 1 for an empty slot.
        AvatarPartDescription* chosen = candidates[static_cast<std::size_t>(Platform::Random::Range(0, static_cast<int>(candidates.size())))];
        ApplyCustomization(slot, chosen);
    }
}

AvatarCustomizerController* AvatarCustomizerWindowController::CustomizerController() const {
    return _avatarController ? &_avatarController->Customizer() : nullptr;
}

Platform::Transform* AvatarCustomizerWindowController::Root() const {
    const AvatarHierarchy* hierarchy = _hierarchy.Get();
    return hierarchy != nullptr ? &hierarchy->transform() : nullptr;
}

Platform::Transform* AvatarCustomizerWindowController::ModelRoot() const {
    const AvatarHierarchy* hierarchy = _hierarchy.Get();
    return hierarchy != nullptr ? hierarchy->ModelRoot.Get() : nullptr;
}

// Every call logs, but only the first schedules an exit. The handler skips updates in the frame it
// was added: scheduled in frame 120, it acts at the first update of 121 or later.
void AvatarCustomizerWindowController::ExitWithError(const std::string& message) {
    Platform::Debug::LogError(std::string(LogPrefix) + message);
    if (_exitScheduled) return;
    _exitScheduled = true;
    _bundleTimeout.Kill();
    auto& proxy = PermanentServices().GetService<Corvane::Services::EngineEventProxy>();
    const int frame = Platform::Time::frameCount();
    // The handler has to remove itself, but its token exists only after Add returns, so both share
    // it through a pointer.
    auto token = std::make_shared<Platform::EventToken>();
    *token = proxy.Updated.Add([this, alive = std::weak_ptr<bool>(_alive), &proxy, frame, token] {
        if (Platform::Time::frameCount() == frame) return;
        proxy.Updated.Remove(*token);
        if (alive.expired() || IsDisposed()) return;
        HandleBackButtonClicked();
    });
    const std::weak_ptr<bool> alive = _alive;
    // If _alive is already gone, removal is left to the handler, which unsubscribes before it
    // checks _alive.
    AddDisposable([&proxy, token, alive] {
        if (!alive.expired()) proxy.Updated.Remove(*token);
    });
}

void AvatarCustomizerWindowController::OnDispose() {
    // The object may outlive its disposal while someone still holds it, so pending callbacks are
    // cut off here and not left to the destructor.
    _bundleTimeout.Kill();
    _alive.reset();
}

}  // namespace Parlorama
