#include "app/conversation/ConversationModule.h"

#include <string>

#include "app/conversation/avatar/AvatarController.h"
#include "app/conversation/avatar/AvatarCustomizer.h"
#include "app/conversation/avatar/AvatarHierarchy.h"
#include "app/conversation/avatar/IConversationTargetAvatar.h"
#include "app/conversation/avatar/SimpleAvatarController.h"
#include "app/conversation/progress/AvatarDescription.h"
#include "app/conversation/progress/CustomizationModel.h"
#include "app/conversation/progress/GameCounters.h"
#include "app/conversation/progress/PlayerModel.h"
#include "app/conversation/progress/WordStatisticProvider.h"
#include "platform/runtime/TypeRegistry.h"

namespace Parlorama {

void RegisterConversationModule() {
    using Platform::TypeOf;
    if (Platform::FindModule(ConversationModuleName) != nullptr) return;
    Platform::RegisterModule(std::string(ConversationModuleName),
                             {
                                 // avatar records
                                 TypeOf<IAvatarPartChanger>(),
                                 TypeOf<AvatarPartChangerProperty>(),
                                 TypeOf<AvatarPart>(),
                                 TypeOf<AvatarPartDescription>(),
                                 TypeOf<AvatarPartCategory>(),
                                 TypeOf<AvatarLevel>(),
                                 TypeOf<AvatarPartColors>(),
                                 TypeOf<AvatarDescription>(),
                                 // progress
                                 TypeOf<WordStatisticParameterName>(),
                                 TypeOf<WordStatisticProvider>(),
                                 TypeOf<PlayerModel>(),
                                 TypeOf<GameCountersProvider>(),
                                 TypeOf<BalancedRandomProvider>(),
                                 TypeOf<PartState>(),
                                 TypeOf<CustomizationModel>(),
                                 // avatar
                                 TypeOf<AnswerAnimationVariant>(),
                                 TypeOf<IConversationTargetAvatar>(),
                                 TypeOf<DirtyParts>(),
                                 TypeOf<EatAnimationState>(),
                                 TypeOf<AvatarPointerArea>(),
                                 TypeOf<AvatarHierarchy>(),
                                 TypeOf<AvatarCustomPartMeshBehaviour>(),
                                 TypeOf<AvatarCustomPartSlotBehaviour>(),
                                 TypeOf<SimpleAvatarHierarchy>(),
                                 TypeOf<IAvatarPartChangeInfo>(),
                                 TypeOf<AvatarPartMaterialChanger>(),
                                 TypeOf<AvatarPartBlueprintChanger>(),
                                 TypeOf<AvatarCustomizerController>(),
                                 TypeOf<AvatarPartController>(),
                                 TypeOf<AvatarController>(),
                                 TypeOf<SimpleAvatarController>(),
                             });
}

}  // namespace Parlorama
