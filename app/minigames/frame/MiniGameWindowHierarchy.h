#pragma once
// The window holder several games' windows are made from (emotions, drawing, video call): the
// back button, to whose click the game adds its back handler.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/Members.h"
#include "platform/ui/Button.h"

namespace Parlorama {

class MiniGameWindowHierarchy final : public Platform::ComponentT<MiniGameWindowHierarchy> {
    PLATFORM_CLASS(MiniGameWindowHierarchy, "Parlorama", PLATFORM_BASE(Platform::Behaviour), PLATFORM_FIELD(BackButton))

public:
    Platform::Ref<Platform::Button> BackButton;
};

}  // namespace Parlorama
