#pragma once
// What a part description's changers do to an avatar: put one change on and take it back. The
// change records say which part and which changer made them.

#include <memory>

#include "platform/runtime/Type.h"

namespace Parlorama {

class AvatarCustomizerController;
class AvatarPartDescription;
class IAvatarPartChangeInfo;

class IAvatarPartChanger {
public:
    PLATFORM_INTERFACE(IAvatarPartChanger, "Parlorama")

    virtual ~IAvatarPartChanger() = default;
    // The record of the change made, or null when it could not be made (nothing changed then).
    virtual std::shared_ptr<IAvatarPartChangeInfo> Apply(AvatarCustomizerController& avatarController,
                                                         AvatarPartDescription& partDescription) = 0;
    // Takes back the change of a record this changer returned.
    virtual void Revert(IAvatarPartChangeInfo& changeInfo, AvatarCustomizerController& avatarController) = 0;
};

}  // namespace Parlorama
