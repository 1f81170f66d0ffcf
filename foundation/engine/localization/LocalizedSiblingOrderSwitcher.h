#pragma once
// LocalizedSiblingOrderSwitcher: puts the second of two sibling nodes first under their parent
// while the current language is one of _languages, and the first one otherwise. It acts on
// creation, on enabling and each frame when the current language object changed; without both
// siblings it does nothing.

#include <memory>
#include <string>
#include <vector>

#include "foundation/engine/localization/LanguageInfo.h"
#include "foundation/engine/localization/LocalizedBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneNode.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Engine::Localization {

class LocalizedSiblingOrderSwitcher final : public Platform::ComponentT<LocalizedSiblingOrderSwitcher, LocalizedBehaviour> {
    PLATFORM_CLASS(LocalizedSiblingOrderSwitcher, "Kestrel.Engine.Localization", PLATFORM_BASE(LocalizedBehaviour),
                   PLATFORM_FIELD(_sibling1, PLATFORM_PRIVATE), PLATFORM_FIELD(_sibling2, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_languages, PLATFORM_PRIVATE))

public:
    LocalizedSiblingOrderSwitcher() = default;
    LocalizedSiblingOrderSwitcher(const LocalizedSiblingOrderSwitcher&) = default;

    void Awake() override { Apply(); }
    void OnEnable() override { Apply(); }
    void Update() override { Apply(); }

    // Editor-set.
    Platform::Ref<Platform::SceneNode> _sibling1;
    Platform::Ref<Platform::SceneNode> _sibling2;
    std::vector<std::string> _languages;

private:
    void Apply();

    std::shared_ptr<LanguageInfo> _currentLanguage;
};

}  // namespace Kestrel::Engine::Localization
