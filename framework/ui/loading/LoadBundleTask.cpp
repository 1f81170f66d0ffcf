/*
 * Waits for onboarding to pass, gets the handler of the named bundle from the asset manager,
 * starts it and completes once the handler reports the bundle ready. Body polls while the
 * handler's callbacks set bundleReady and show or hide the connection error through the shared
 * context.
 */
#include "framework/ui/loading/LoadBundleTask.h"

#include <utility>

#include "foundation/core/services/ServiceContainer.h"
#include "framework/services/files/IAssetBundleFileHandler.h"
#include "framework/ui/bundles/AssetsManager.h"
#include "framework/ui/loading/TroubleReporter.h"
#include "framework/ui/onboarding/OnBoardingService.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Exceptions.h"

namespace Corvane::UI {

using Kestrel::Service::ServiceContainer;

LoadBundleTask::LoadBundleTask(std::shared_ptr<NetworkTaskContext> networkTaskContext, std::string bundleName, std::string taskName)
    : ProgressTaskBase(std::move(taskName), TaskWeight),
      onBoardingService(ServiceContainer::GetService<OnBoardingService>("Permanent")),
      assetsManager(ServiceContainer::GetService<AssetsManager>("Permanent")),
      networkTaskContext(std::move(networkTaskContext)),
      bundleName(std::move(bundleName)) {}

// Code 0 stands in both the argument and the text, so a step named Maps reports "0:Maps". Without
// a context or reporter nothing is shown.
void LoadBundleTask::ShowConnectionError() const {
    if (networkTaskContext && networkTaskContext->LoadingTroubleReporter)
        networkTaskContext->LoadingTroubleReporter->ShowConnectionError(0, "0:" + Name);
}

void LoadBundleTask::HideConnectionError() const {
    if (networkTaskContext && networkTaskContext->LoadingTroubleReporter) networkTaskContext->LoadingTroubleReporter->HideConnectionError();
}

Platform::Routine LoadBundleTask::Body() {
    // Emulated loading completes at once and never asks for a handler, so Handler() stays null.
    if (assetsManager.EmulateBundleLoading()) {
        SetIsCompleted(true);
        co_return;
    }
    // No bundle is asked for while the child is still in the onboarding pages.
    while (onBoardingService.Status() != OnBoardingStatus::Pass) co_yield nullptr;

    // An ArgumentException and a null handler are treated alike: show the error, wait and ask
    // again. The error stays up after a later success until the ready callback hides it.
    while (!assetBundleFileHandler) {
        try {
            assetBundleFileHandler = assetsManager.GetAssetBundleHandler(bundleName);
        } catch (const Platform::ArgumentException& e) {
            Platform::Debug::LogError("[" + Name + "] " + e.Message());
        }
        if (assetBundleFileHandler) break;
        ShowConnectionError();
        const Platform::WaitSeconds wait{RetrySeconds};
        co_yield wait;
    }

    // The step owns a share of the handler, so strong pointers in the handler's callbacks could
    // keep both alive; with weak ones a late callback does nothing.
    const std::weak_ptr<ProgressTaskBase> weak = weak_from_this();
    // Subscribed before Start, so that an error raised while starting is not missed.
    const Platform::EventToken errors = assetBundleFileHandler->AddNetworkErrorOccured([weak](Services::IFileHandler&, const std::string&) {
        if (const auto self = weak.lock()) static_cast<const LoadBundleTask&>(*self).ShowConnectionError();
    });
    assetBundleFileHandler->Start([weak](Services::IFileHandler&) {
        const auto self = weak.lock();
        if (!self) return;
        auto& task = static_cast<LoadBundleTask&>(*self);
        // If Start calls back at once, the flag is already set and the wait below ends without
        // yielding.
        task.bundleReady = true;
        task.HideConnectionError();
    });
    while (!bundleReady) co_yield nullptr;
    assetBundleFileHandler->RemoveNetworkErrorOccured(errors);
    SetIsCompleted(true);
}

}  // namespace Corvane::UI
