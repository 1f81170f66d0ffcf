#include "app/conversation/ConversationModule.h"

#include <functional>
#include <string>
#include <vector>

#include "app/conversation/analytics/ParloramaAnalyticTracker.h"
#include "app/conversation/recognition/IRecognitionManager.h"
#include "app/conversation/recognition/RecognitionManagerBase.h"
#include "app/conversation/recognition/RecognitionRecords.h"
#include "app/conversation/sound/LocalizedAudio.h"
#include "app/conversation/sound/PhraseProvider.h"
#include "app/conversation/sound/SoundsManager.h"
#include "app/conversation/views/ConversationServices.h"
#include "platform/runtime/Type.h"
#include "platform/runtime/TypeRegistry.h"

namespace Parlorama {

void RegisterConversationModule() {
    using Platform::TypeOf;
    if (Platform::FindModule(ConversationModuleName) != nullptr) return;
    const std::vector<std::reference_wrapper<const Platform::Type>> types = {
        // recognition
        TypeOf<RecognitionErrorType>(),
        TypeOf<CheckAnswerResult>(),
        TypeOf<IRecognitionManager>(),
        TypeOf<RecognitionManagerBase>(),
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
    };
    std::vector<const Platform::Type*> listed;
    for (const Platform::Type& type : types) listed.push_back(&type);
    Platform::RegisterModule(std::string(ConversationModuleName), listed);
}

}  // namespace Parlorama
