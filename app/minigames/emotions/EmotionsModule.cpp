/*
 * Registers the game's reflected types, from content structs to the controller, as one named
 * module in the type registry.
 */
#include "app/minigames/emotions/EmotionsModule.h"

#include <string>
#include <vector>

#include "app/minigames/emotions/EmotionsController.h"
#include "app/minigames/emotions/EmotionsDescription.h"
#include "platform/runtime/TypeRegistry.h"

namespace Parlorama {

void RegisterEmotionsModule() {
    using Platform::TypeOf;
    // The registry itself is asked, with no flag kept here, so the answer stays right after the
    // registry has been emptied.
    if (Platform::FindModule(EmotionsModuleName) != nullptr) return;
    const std::vector<const Platform::Type*> types = {
        &TypeOf<AvatarEmotionAnimation>(),
        &TypeOf<EmotionsLevelItemDescription>(),
        &TypeOf<EmotionsLevelDescription>(),
        &TypeOf<EmotionsConversations>(),
        &TypeOf<EmotionsDescription>(),
        &TypeOf<EmotionsLocationItemHierarchy>(),
        &TypeOf<EmotionsLocationHierarchy>(),
        &TypeOf<EmotionsController>(),
    };
    Platform::RegisterModule(std::string(EmotionsModuleName), types);
}

}  // namespace Parlorama
