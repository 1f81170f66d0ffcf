#pragma once
// The "Data" service that loads the general description once the "general" and "loc-general"
// bundles are ready, and tells the services that wait for it.

#include <memory>

#include "app/minigames/frame/GeneralDescription.h"
#include "foundation/core/services/ServiceBase.h"
#include "framework/services/files/AssetBundleFileHandler.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Type.h"

namespace Corvane::UI {
class AssetsManager;
}

namespace Parlorama {

class GeneralDescriptionAccessor : public Kestrel::Service::ServiceBase {
    PLATFORM_CLASS(GeneralDescriptionAccessor, "Parlorama", PLATFORM_BASE(Kestrel::Service::ServiceBase))

public:
    static constexpr const char* GeneralBundleName = "general";
    static constexpr const char* GeneralLocalizationsBundleName = "loc-general";

    GeneralDescriptionAccessor() = default;

    // Raised by every ready report that finds both bundles ready (twice when both are ready at
    // start).
    Platform::Event<> GeneralDescriptionLoaded;

    // Null until loaded (and when the bundles hold no description).
    GeneralDescription* GetGeneralDescription() const noexcept { return _generalDescription.Get(); }
    bool Loaded() const noexcept { return _loaded; }

    // Asks the assets manager of the "Permanent" layer for both bundles; disposal lets them go.
    void Initialize() override;

    // Takes a description built by code as loaded and raises the event (tests, tools).
    void SetLoadedForTests(Platform::Ref<GeneralDescription> description);

private:
    void OnBundleReady();

    Corvane::UI::AssetsManager* _assetsManager = nullptr;
    Platform::Ref<GeneralDescription> _generalDescription;
    bool _loaded = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    std::shared_ptr<Corvane::Services::IAssetBundleFileHandler> _generalBundleContainer;
    std::shared_ptr<Corvane::Services::IAssetBundleFileHandler> _generalLocalizations;
};

}  // namespace Parlorama
