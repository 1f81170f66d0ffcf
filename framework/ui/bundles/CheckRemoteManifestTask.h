#pragma once
// The loading step that fetches the bundle server's current manifest for this run. A manifest
// already cached for the same version key is read without the network; network errors show the
// connection error until it arrives, and an unreadable one is deleted and fetched again 5 s later.

#include <string_view>

#include "foundation/engine/tasks/ProgressTaskBase.h"
#include "framework/ui/loading/NetworkTaskContext.h"
#include "platform/runtime/Type.h"

namespace Corvane::UI {

class AssetsManager;

class CheckRemoteManifestTask final : public Kestrel::Engine::Tasks::ProgressTaskBase {
    PLATFORM_CLASS(CheckRemoteManifestTask, "Corvane.UI", PLATFORM_BASE(Kestrel::Engine::Tasks::ProgressTaskBase))

public:
    static constexpr std::string_view TaskName = "CheckRemoteManifestTask";
    static constexpr float TaskWeight = 2.0f;
    static constexpr float RetrySeconds = 5.0f;

    // The manager must outlive the run (it is a permanent service).
    CheckRemoteManifestTask(AssetsManager& manager, NetworkTaskContext loadingContext);

protected:
    Platform::Routine Body() override;

private:
    void ShowConnectionError() const;
    void HideConnectionError() const;

    AssetsManager& _manager;
    NetworkTaskContext _loadingContext;
};

}  // namespace Corvane::UI
