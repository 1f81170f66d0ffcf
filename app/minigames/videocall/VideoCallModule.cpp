/*
 * Hands the runtime the type objects of the call's assets, components and controller as one
 * module.
 */
#include "app/minigames/videocall/VideoCallModule.h"

#include <string>
#include <vector>

#include "app/minigames/videocall/VideoCallController.h"
#include "app/minigames/videocall/VideoCallDescription.h"
#include "platform/runtime/TypeRegistry.h"

namespace Parlorama {

void RegisterVideoCallModule() {
    using Platform::TypeOf;
    // The registry itself is the guard; a flag kept here would still be set after a reset.
    if (Platform::FindModule(VideoCallModuleName) != nullptr) return;
    // A new reflected type of the call has to be added here by hand.
    const std::vector<const Platform::Type*> types = {
        &TypeOf<VideoCallConversations>(),
        &TypeOf<VideoCallEmojiDescription>(),
        &TypeOf<VideoCallDescription>(),
        &TypeOf<VideoCallEmojiHierarchy>(),
        &TypeOf<VideoCallUiHierarchy>(),
        &TypeOf<VideoCallLocationHierarchy>(),
        &TypeOf<MaterialColorChanger>(),
        &TypeOf<VideoCallController>(),
    };
    Platform::RegisterModule(std::string(VideoCallModuleName), types);
}

}  // namespace Parlorama
