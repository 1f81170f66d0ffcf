#include "app/minigames/frame/GeneralDescriptionAccessor.h"

#include <string>

#include "framework/ui/bundles/AssetsManager.h"

namespace Parlorama {

void GeneralDescriptionAccessor::Initialize() {
    _assetsManager = &PermanentServices().GetService<Corvane::UI::AssetsManager>();
    _generalBundleContainer = _assetsManager->GetAssetBundleHandler(GeneralBundleName);
    _generalLocalizations = _assetsManager->GetAssetBundleHandler(GeneralLocalizationsBundleName);
    // The handlers may report at once; the disposal is registered first so that a throwing
    // report still lets both bundles go.
    AddDisposable([this, general = _generalBundleContainer, localizations = _generalLocalizations] {
        _alive.reset();
        general->MarkUnused();
        localizations->MarkUnused();
    });
    // A report after disposal (or after the service is gone) finds the token expired.
    auto ready = [this, alive = std::weak_ptr<bool>(_alive)](Corvane::Services::IFileHandler&) {
        if (!alive.expired()) OnBundleReady();
    };
    _generalBundleContainer->Start(ready);
    _generalLocalizations->Start(ready);
}

void GeneralDescriptionAccessor::OnBundleReady() {
    if (!_generalBundleContainer->IsReady() || !_generalLocalizations->IsReady()) return;
    _loaded = true;
    _generalDescription = _assetsManager->LoadAsset<GeneralDescription>(GeneralDescription::AssetPath);
    GeneralDescriptionLoaded.Invoke();
}

void GeneralDescriptionAccessor::SetLoadedForTests(Platform::Ref<GeneralDescription> description) {
    _generalDescription = std::move(description);
    _loaded = true;
    GeneralDescriptionLoaded.Invoke();
}

}  // namespace Parlorama
