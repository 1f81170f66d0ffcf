#pragma once
// Small pieces around conversations:
// - ConversationPlayerLocator: who plays conversations on screen now (the main-menu window, the
//   video call's conversation stage); they put themselves there and clear it when they go.
// - WindowServiceBase: the base of services that run a full-screen window; its back button
//   raises Exit.
// - RecordingCanvas, AnswerButtonHierarchy: the recognizer's debug recording panel
//   ("Blueprints/Common/DebugRecordingCanvas") and its answer buttons.

#include <string_view>

#include "foundation/core/services/ServiceBase.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneNode.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichTextLabel.h"

namespace Parlorama {

class ConversationDescription;

class IConversationPlayer {
public:
    PLATFORM_INTERFACE(IConversationPlayer, "Parlorama")
    virtual ~IConversationPlayer() = default;
    virtual void StartConversation(ConversationDescription& conversationDescription) = 0;
};

class ConversationPlayerLocator : public Kestrel::Service::ServiceBase {
    PLATFORM_CLASS(ConversationPlayerLocator, "Parlorama", PLATFORM_BASE(Kestrel::Service::ServiceBase))

public:
    // Not owned: its holder clears it before it goes.
    IConversationPlayer* ConversationPlayer = nullptr;
};

class WindowServiceBase : public Kestrel::Service::ServiceBase {
    PLATFORM_CLASS(WindowServiceBase, "Parlorama", PLATFORM_BASE(Kestrel::Service::ServiceBase), PLATFORM_ABSTRACT)

public:
    Platform::Event<> Exit;
    void HandleBackButtonClicked() { Exit.Invoke(); }

protected:
    WindowServiceBase() = default;
};

class AnswerButtonHierarchy : public Platform::ComponentT<AnswerButtonHierarchy> {
    PLATFORM_CLASS(AnswerButtonHierarchy, "Parlorama", PLATFORM_BASE(Platform::Behaviour), PLATFORM_FIELD(Button),
                   PLATFORM_FIELD(TitleText))

public:
    Platform::Ref<Platform::Button> Button;
    Platform::Ref<Platform::RichTextLabel> TitleText;
};

class RecordingCanvas : public Platform::ComponentT<RecordingCanvas> {
    PLATFORM_CLASS(RecordingCanvas, "Parlorama", PLATFORM_BASE(Platform::Behaviour), PLATFORM_FIELD(ResultText),
                   PLATFORM_FIELD(EmulatorPanel), PLATFORM_FIELD(CorrectAnswer), PLATFORM_FIELD(NotCorrectAnswer),
                   PLATFORM_FIELD(NetworkErrorButton), PLATFORM_FIELD(ServiceErrorButton), PLATFORM_FIELD(MicrophoneImage),
                   PLATFORM_FIELD(MicrophoneLevel))

public:
    static constexpr std::string_view TemplatePath = "Blueprints/Common/DebugRecordingCanvas";

    Platform::Ref<Platform::RichTextLabel> ResultText;
    Platform::Ref<Platform::SceneNode> EmulatorPanel;
    Platform::Ref<AnswerButtonHierarchy> CorrectAnswer;
    Platform::Ref<AnswerButtonHierarchy> NotCorrectAnswer;
    Platform::Ref<AnswerButtonHierarchy> NetworkErrorButton;
    Platform::Ref<AnswerButtonHierarchy> ServiceErrorButton;
    Platform::Ref<Platform::Image> MicrophoneImage;
    Platform::Ref<Platform::RichTextLabel> MicrophoneLevel;
};

}  // namespace Parlorama
