/*
 * Registers the types of the speech and conversation engine with the platform's type registry
 * under one module name. Control runs straight through one function: it asks the registry whether
 * the module is already there, collects a type descriptor for each listed enum, record, interface
 * and class, turns these into plain pointers and hands them over with the name. No state is kept
 * here. What has been registered is known to the registry alone, so the function can be called
 * again at any time and does its work only when the registry has no such module.
 */
#include "app/conversation/ConversationModule.h"

#include <functional>
#include <string>
#include <vector>

#include "app/conversation/analytics/ParloramaAnalyticTracker.h"
#include "app/conversation/awards/AwardView.h"
#include "app/conversation/awards/NewItemFxController.h"
#include "app/conversation/awards/UfoController.h"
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
#include "app/conversation/recognition/IRecognitionManager.h"
#include "app/conversation/recognition/RecognitionManagerBase.h"
#include "app/conversation/recognition/RecognitionRecords.h"
#include "app/conversation/recognition/GoogleRecognitionManager.h"
#include "app/conversation/recognition/RecognitionAbTest.h"
#include "app/conversation/recognition/RecognitionAvailabilityService.h"
#include "app/conversation/recognition/RecognitionEmulatorScript.h"
#include "app/conversation/recognition/RecognitionManagerEmulator.h"
#include "app/conversation/recognition/RecognitionResultUploader.h"
#include "app/conversation/recognition/RemoteCommandRecognitionResultUpload.h"
#include "app/conversation/runner/ConversationController.h"
#include "app/conversation/runner/ConversationModel.h"
#include "app/conversation/sound/LocalizedAudio.h"
#include "app/conversation/steps/FlowSteps.h"
#include "app/conversation/steps/ListeningSteps.h"
#include "app/conversation/steps/SaySteps.h"
#include "app/conversation/steps/TriggerSteps.h"
#include "app/conversation/conditions/Conditions.h"
#include "app/conversation/sound/PhraseProvider.h"
#include "app/conversation/sound/SoundsManager.h"
#include "app/conversation/views/ConversationServices.h"
#include "app/conversation/views/RecordingView.h"
#include "platform/runtime/Type.h"
#include "platform/runtime/TypeRegistry.h"

namespace Parlorama {

// The list in the body is written by hand, and nothing here compares it with the headers. A new
// type of the engine therefore needs its header included above and its own TypeOf entry below;
// leaving the entry out still compiles, and the type is then simply not part of what this function
// hands to the registry.
void RegisterConversationModule() {
    using Platform::TypeOf;
    // The registry itself is asked, not a static flag. A flag would stay set after the registry's
    // modules are reset and would block the registration that has to follow; this test lets the
    // next call through as soon as the name is no longer found. A second call with the module
    // still present ends here and builds no list.
    if (Platform::FindModule(ConversationModuleName) != nullptr) return;
    // A vector cannot hold references, so each descriptor is wrapped. A reference_wrapper refuses
    // temporaries, which means that TypeOf has to yield a lasting object, and the list copies no
    // descriptor. Enums and interfaces stand beside classes and are treated alike. The groups are
    // for the reader only: the loop below flattens them into one sequence in the written order, so
    // TypeOf<RecognitionErrorType>() becomes the first element and TypeOf<AwardView>() the last.
    const std::vector<std::reference_wrapper<const Platform::Type>> types = {
        // recognition
        TypeOf<RecognitionErrorType>(),
        TypeOf<CheckAnswerResult>(),
        TypeOf<IRecognitionManager>(),
        TypeOf<RecognitionManagerBase>(),
        TypeOf<GoogleRecognitionManager>(),
        TypeOf<RecognitionManagerEmulator>(),
        TypeOf<RecognitionEmulatorAction>(),
        TypeOf<RecognitionEmulatorTurn>(),
        TypeOf<RecognitionEmulatorScript>(),
        TypeOf<RecognitionAvailabilityService>(),
        TypeOf<RecognitionAbTest>(),
        TypeOf<RecognitionResultUploader>(),
        TypeOf<RemoteCommandRecognitionResultUpload>(),
        // analytics
        TypeOf<ParloramaAnalyticTracker>(),
        // sound
        TypeOf<PhraseProvider>(),
        TypeOf<SoundsManager>(),
        TypeOf<LocalizedAudio>(),
        TypeOf<LocalizedAudioSound>(),
        // views
        TypeOf<IConversationPlayer>(),
        TypeOf<ConversationPlayerLocator>(),
        TypeOf<WindowServiceBase>(),
        TypeOf<AnswerButtonHierarchy>(),
        TypeOf<RecordingCanvas>(),
        TypeOf<RecordingViewHierarchy>(),
        TypeOf<RecordingView>(),
        TypeOf<ThemePlaybackController>(),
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
        // conversations
        TypeOf<IConversationStep>(),
        TypeOf<IConversationTrigger>(),
        TypeOf<INamedConversationTrigger>(),
        TypeOf<IConversationController>(),
        TypeOf<ConversationStepBase>(),
        TypeOf<ConversationLinearStepBase>(),
        TypeOf<ConversationStepsProperty>(),
        TypeOf<ConversationDescription>(),
        TypeOf<ConversationController>(),
        TypeOf<ConversationInitAnswersStep>(),
        TypeOf<ConversationListeningStep>(),
        TypeOf<ConversationSayStepBase>(),
        TypeOf<ConversationSayStep>(),
        TypeOf<ConversationSaySequenceStep>(),
        TypeOf<ConversationSayRandomStep>(),
        TypeOf<ConversationPhrase>(),
        TypeOf<ConversationSaySequenceAdvancedStep>(),
        TypeOf<RoutingRule>(),
        TypeOf<ConversationRoutingByAnswerStep>(),
        TypeOf<ConversationRoutingByRandomStep>(),
        TypeOf<ConversationTimeOfDayRouterStep>(),
        TypeOf<ConversationJumpToOtherConversationStep>(),
        TypeOf<ConversationPlayLinearStep>(),
        TypeOf<ConversationPauseStep>(),
        TypeOf<AvatarAction>(),
        TypeOf<ConversationPlayAvatarAnimationStep>(),
        TypeOf<ConversationPlaySoundStep>(),
        TypeOf<ConversationInstantiateBlueprintStep>(),
        TypeOf<ConversationDestroyBlueprintStep>(),
        TypeOf<ConversationSwitchAvatarStep>(),
        TypeOf<ConversationSendMessageStep>(),
        TypeOf<ConversationScheduleNextConversationStep>(),
        TypeOf<IncrementGameCounterStep>(),
        TypeOf<SetIgnorePromptsStep>(),
        TypeOf<ConversationCompeteStep>(),
        TypeOf<NamedTrigger>(),
        TypeOf<WaitShakeTrigger>(),
        TypeOf<WaitSwipeTrigger>(),
        TypeOf<ConversationAddNamedTriggerStep>(),
        TypeOf<ConversationAddWaitShakeTriggerStep>(),
        TypeOf<ConversationAddWaitSwipeTriggerStep>(),
        // conditions
        TypeOf<ConditionDebugSymbols>(),
        TypeOf<ICondition>(),
        TypeOf<ConditionProperty>(),
        TypeOf<BaseWithConditionDescription>(),
        TypeOf<ConversationWithConditionDescription>(),
        TypeOf<ConversationWithConditionSet>(),
        TypeOf<CompareOperation>(),
        TypeOf<ConditionBase>(),
        TypeOf<GameCounterCondition>(),
        TypeOf<WordStatisticCondition>(),
        TypeOf<VariantOperations>(),
        TypeOf<LanguageCondition>(),
        TypeOf<TimeOfDay>(),
        TypeOf<TimeOfDayCondition>(),
        TypeOf<BalancedRandomCondition>(),
        // awards
        TypeOf<UfoHierarchy>(),
        TypeOf<NewItemFxHierarchy>(),
        TypeOf<AwardViewItemHierarchy>(),
        TypeOf<AwardViewHierarchy>(),
        TypeOf<AwardView>(),
    };
    // The registry takes plain pointers, so the wrappers are unpacked into a second vector of the
    // same length and order.
    std::vector<const Platform::Type*> listed;
    // The loop variable is declared as a Type reference on purpose: the wrapper converts to the
    // descriptor it refers to, so &type is the address of the descriptor itself. With auto& it
    // would be the address of a wrapper inside the local vector, which has another type and would
    // not compile. The pointers therefore do not depend on either local vector, and both may go
    // when the function returns.
    for (const Platform::Type& type : types) listed.push_back(&type);
    // The name is a string_view constant, and a view does not convert to std::string by itself,
    // hence the explicit construction. It is the same constant that the test at the top looks up;
    // a different name here would make that test miss the module on the next call.
    Platform::RegisterModule(std::string(ConversationModuleName), listed);
}

}  // namespace Parlorama
