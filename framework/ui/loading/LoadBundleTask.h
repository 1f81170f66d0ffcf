#pragma once
// The loading step that loads one bundle of the current manifest, once onboarding has passed.
// Network errors show the connection error until the bundle is loaded; a name the manifest lacks
// is reported every 5 s, the step never completing, rather than ending it silently. The bundle
// stays loaded for its later users.

#include <memory>
#include <string>

#include "foundation/engine/tasks/ProgressTaskBase.h"
#include "framework/ui/loading/NetworkTaskContext.h"
#include "platform/engine/Routine.h"
#include "platform/runtime/Type.h"

namespace Corvane::Services {
class IAssetBundleFileHandler;
}

namespace Corvane::UI {

class AssetsManager;
class OnBoardingService;

class LoadBundleTask final : public Kestrel::Engine::Tasks::ProgressTaskBase {
    PLATFORM_CLASS(LoadBundleTask, "Corvane.UI", PLATFORM_BASE(Kestrel::Engine::Tasks::ProgressTaskBase))

public:
    static constexpr float TaskWeight = 2.0f;
    static constexpr float RetrySeconds = 5.0f;

    // Takes the "Permanent" layer's onboarding service and asset manager.
    LoadBundleTask(std::shared_ptr<NetworkTaskContext> networkTaskContext, std::string bundleName, std::string taskName);

    const std::string& BundleName() const noexcept { return bundleName; }
    // The handler the step started, once it has.
    const std::shared_ptr<Services::IAssetBundleFileHandler>& Handler() const noexcept { return assetBundleFileHandler; }

protected:
    Platform::Routine Body() override;

private:
    void ShowConnectionError() const;
    void HideConnectionError() const;

    OnBoardingService& onBoardingService;
    AssetsManager& assetsManager;
    std::shared_ptr<NetworkTaskContext> networkTaskContext;
    std::string bundleName;
    std::shared_ptr<Services::IAssetBundleFileHandler> assetBundleFileHandler;
    bool bundleReady = false;
};

}  // namespace Corvane::UI
