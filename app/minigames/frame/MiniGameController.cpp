/*
 * Carries a mini-game from service start to exit. Initialize fetches the shared services, adds the
 * debug buttons and calls LoadBundles, whose handlers report to HandleBundleReady until the last
 * one leads to OnBundlesLoaded. The ways out handled here, a debug click or a bundle error, both
 * end in InvokeExit. Callbacks held elsewhere test a weak copy of _alive before they touch the
 * controller, and _exitScheduled keeps late bundle reports from building a scene while an error
 * exit is pending.
 */
#include "app/minigames/frame/MiniGameController.h"

#include <utility>

#include "app/conversation/progress/GameCounters.h"
#include "app/conversation/progress/PlayerModel.h"
#include "app/conversation/recognition/RecognitionAvailabilityService.h"
#include "app/shell/debug/DebugMenuController.h"
#include "foundation/core/services/ServiceContainer.h"
#include "framework/services/engine/EngineEventProxy.h"
#include "framework/ui/bundles/AssetsManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"
#include "platform/runtime/Exceptions.h"

namespace Parlorama {

using Kestrel::Service::ServiceContainer;

MiniGameController::MiniGameController(Platform::Ref<MiniGameHeaderDescription> miniGameHeader)
    : _miniGameHeader(std::move(miniGameHeader)) {}

MiniGameController::~MiniGameController() = default;

std::string MiniGameController::LogPrefix() const { return "[" + GetType().Name() + "] "; }

void MiniGameController::Initialize() {
    ServiceBase::Initialize();
    AssetsManager = &ServiceContainer::GetService<Corvane::UI::AssetsManager>(ServiceContainer::PermanentLayerId);
    _gameCounters = &ServiceContainer::GetService<GameCountersProvider>(ServiceContainer::DataLayerId);
    WordStatisticProvider = &ServiceContainer::GetService<::Parlorama::WordStatisticProvider>(ServiceContainer::DataLayerId);
    PlayerModel = &ServiceContainer::GetService<::Parlorama::PlayerModel>(ServiceContainer::DataLayerId);
    RecognitionAvailabilityService =
        &ServiceContainer::GetService<::Parlorama::RecognitionAvailabilityService>(ServiceContainer::DataLayerId);
    // The services have to be in place before the buttons: the reset title below already reads a
    // counter through _gameCounters.
    _debugMenuController = &ServiceContainer::GetService<DebugMenuController>(ServiceContainer::PermanentLayerId);

    auto complete = _debugMenuController->AddButton(std::string(DebugGroup), std::string(CompleteButtonTitle),
                                                    [this](DebugButtonController&) { HandleCompleteClicked(); });
    // The button's callback holds a bare this, so the button has to leave the menu when the
    // controller is disposed.
    AddDisposable([menu = _debugMenuController, complete] { menu->RemoveButton(*complete); });
    // Built once, so the title keeps the count found at start: a stored 3 gives G:Reset[3] even if
    // the counter changes later.
    const std::string resetTitle = "G:Reset[" + std::to_string(StartCounter()) + "]";
    auto reset = _debugMenuController->AddButton(std::string(DebugGroup), resetTitle,
                                                 [this](DebugButtonController&) { HandleResetClicked(); });
    AddDisposable([menu = _debugMenuController, reset] { menu->RemoveButton(*reset); });

    // Must come before LoadBundles, which calls OnBundlesLoaded directly when there are no
    // bundles; the game's set-up has to be finished by then.
    OnInitialize();
    LoadBundles();
}

void MiniGameController::LoadBundles() {
    const MiniGameHeaderDescription* header = _miniGameHeader.Get();
    if (header == nullptr || !header->HasBundles()) {
        OnBundlesLoaded();
        return;
    }
    const std::vector<std::string> names = header->BundleNames;
    _bundleHandlers.reserve(names.size());
    // All handlers are collected before the first is started. The size of _bundleHandlers is then
    // final, so with three bundles a report from inside the first Start counts as 1 of 3 and
    // cannot pass for the last one.
    for (const std::string& name : names) {
        try {
            _bundleHandlers.push_back(AssetsManager->GetAssetBundleHandler(name));
        } catch (const Platform::ArgumentException& error) {
            // A bundle the manifest lacks: nothing can be built, the child goes back to the menu.
            // None of the handlers has been started, so none is released.
            _bundleHandlers.clear();
            ExitWithError(error.Message());
            return;
        }
    }
    // A copy: a report inside Start may already leave the game.
    const auto handlers = _bundleHandlers;
    for (const auto& handler : handlers) {
        // Registered before Start, so that a report from inside Start which leaves the game still
        // finds the release in place.
        AddDisposable([handler] { handler->MarkUnused(); });
        const Platform::EventToken token = handler->AddNetworkErrorOccured(
            [this, alive = std::weak_ptr<bool>(_alive)](Corvane::Services::IFileHandler&, const std::string& error) {
                // The weak pointer is tested first, because IsDisposed is itself a call on the
                // controller and needs it to exist.
                if (alive.expired() || IsDisposed()) return;
                // A failed download before the game is built: leave instead of an empty scene.
                if (_bundleLoadedCount < static_cast<int>(_bundleHandlers.size())) ExitWithError("Bundle loading failed: " + error);
            });
        AddDisposable([handler, token] { handler->RemoveNetworkErrorOccured(token); });
        handler->Start([this, alive = std::weak_ptr<bool>(_alive)](Corvane::Services::IFileHandler&) {
            if (!alive.expired()) HandleBundleReady();
        });
    }
}

void MiniGameController::HandleBundleReady() {
    // The handlers keep their callbacks after MarkUnused: a late report builds nothing.
    if (IsDisposed() || _exitScheduled) return;
    // The test for equality lets the build run once: with two bundles the count goes 1, 2 and the
    // second report builds; a repeated report makes it 3 and matches nothing.
    ++_bundleLoadedCount;
    if (_bundleLoadedCount == static_cast<int>(_bundleHandlers.size())) OnBundlesLoaded();
}

int MiniGameController::StartCounter() const {
    return _gameCounters->GetCounterValue(_miniGameHeader->MiniGameName, std::string(StartCounterName));
}

void MiniGameController::SetStartCounter(int value) {
    _gameCounters->SetCounterValue(_miniGameHeader->MiniGameName, std::string(StartCounterName), value);
}

int MiniGameController::NextItemIndex() const {
    return _gameCounters->GetCounterValue(_miniGameHeader->MiniGameName, std::string(NextItemIndexCounterName));
}

void MiniGameController::SetNextItemIndex(int value) {
    _gameCounters->SetCounterValue(_miniGameHeader->MiniGameName, std::string(NextItemIndexCounterName), value);
}

bool MiniGameController::OfflineMode() const {
    // Resting decides alone; the recognition service is asked only for a player who is not
    // resting.
    if (PlayerModel->IsResting()) return true;
    return !RecognitionAvailabilityService->Available();
}

void MiniGameController::InvokeExit() {
    if (_exitRaised) return;
    // Set before the event is raised, so a subscriber that calls InvokeExit again returns at once.
    // Nothing of the controller is used after Invoke, as a subscriber may dispose it.
    _exitRaised = true;
    Exit.Invoke();
}

void MiniGameController::ExitWithError(const std::string& message) {
    Platform::Debug::LogError(LogPrefix() + message);
    // Each call is logged, but only the first schedules an exit, and none does once Exit was
    // raised.
    if (_exitScheduled || _exitRaised) return;
    _exitScheduled = true;
    auto& proxy = ServiceContainer::GetService<Corvane::Services::EngineEventProxy>(ServiceContainer::PermanentLayerId);
    const int frame = Platform::Time::frameCount();
    // The callback has to remove its own subscription, but the token exists only after Add
    // returns. The shared holder is captured empty and filled by the assignment.
    auto token = std::make_shared<Platform::EventToken>();
    *token = proxy.Updated.Add([this, alive = std::weak_ptr<bool>(_alive), &proxy, frame, token] {
        // An update still raised in the frame of the error is passed over: an error in frame 120
        // raises Exit in frame 121 at the earliest.
        if (alive.expired() || Platform::Time::frameCount() == frame) return;
        proxy.Updated.Remove(*token);
        InvokeExit();
    });
    // Covers a controller disposed before the next frame, when the callback has not yet removed
    // itself.
    AddDisposable([&proxy, token] { proxy.Updated.Remove(*token); });
}

void MiniGameController::HandleCompleteClicked() {
    // The game's hook runs before the exit, while the layer and its services still exist.
    OnCompleteButtonClicked();
    InvokeExit();
}

void MiniGameController::HandleResetClicked() {
    // Both counters are cleared before the hook, so the game's own reset already reads 0 from
    // them.
    SetStartCounter(0);
    SetNextItemIndex(0);
    OnResetButtonClicked();
    InvokeExit();
}

void MiniGameController::ResetWordStatistic(const ::Parlorama::WordDescription& word) {
    WordStatisticProvider->ResetStatistic(word.FirstNameTid());
}

}  // namespace Parlorama
