#pragma once
// What the app shows and does around a recording:
// - RecordingView: the microphone panel, shown while the microphone is open (fading in and
//   widening in 0.3 s, back from wherever it had got to); after the service heard no voice it
//   shows the speak-louder look until the next conversation starts.
// - ThemePlaybackController: mutes the mixer's master volume while the microphone is open and
//   brings it back in (1 - volume) x 0.3 s afterwards.
// Both are "Data" services listening to the recognizer of the "Permanent" layer.

#include <optional>
#include <string_view>

#include "foundation/components/ui/LayoutFitters.h"
#include "foundation/core/services/ServiceBase.h"
#include "foundation/engine/localization/LocalizedRichTextLabel.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Tween.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"
#include "platform/ui/CanvasGroup.h"

namespace Parlorama {

class GeneralDescriptionAccessor;
class IRecognitionManager;
class UiManager;

// References of the microphone panel's template, set in the editor.
class RecordingViewHierarchy : public Platform::ComponentT<RecordingViewHierarchy> {
    PLATFORM_CLASS(RecordingViewHierarchy, "Parlorama", PLATFORM_BASE(Platform::Behaviour), PLATFORM_FIELD(Panel),
                   PLATFORM_FIELD(LocalizedMessage), PLATFORM_FIELD(CanvasGroup), PLATFORM_FIELD(StandardIcon),
                   PLATFORM_FIELD(SpeakLouderIcon), PLATFORM_FIELD(PreferedSizeAnimator), PLATFORM_FIELD(Message))

public:
    Platform::Ref<Platform::SceneNode> Panel;
    Platform::Ref<Kestrel::Engine::Localization::LocalizedRichTextLabel> LocalizedMessage;
    Platform::Ref<Platform::CanvasGroup> CanvasGroup;
    Platform::Ref<Platform::SceneNode> StandardIcon;
    Platform::Ref<Platform::SceneNode> SpeakLouderIcon;
    Platform::Ref<Kestrel::Components::LayoutElementPreferedSizeAnimator> PreferedSizeAnimator;
    Platform::Ref<Kestrel::Engine::Localization::LocalizedRichTextLabel> Message;
};

class RecordingView : public Kestrel::Service::ServiceBase {
    PLATFORM_CLASS(RecordingView, "Parlorama", PLATFORM_BASE(Kestrel::Service::ServiceBase))

public:
    static constexpr std::string_view TemplatePath = "Assets/Bundle/General/General.Blueprint/RecordingView.blueprint";
    static constexpr std::string_view MessageTid = "MicrophoneViewMessage";
    static constexpr std::string_view SpeakLoudlyTid = "MicrophoneViewMessage_SpeakLoudly";
    static constexpr float FadeDuration = 0.3f;

    // Needs UiManager and IRecognitionManager ("Permanent") and GeneralDescriptionAccessor
    // ("Data"); the panel is made once the general description is loaded. A missing template is
    // an error line and no panel.
    void Initialize() override;
    // A new conversation: the standard look again.
    void ReportNewConversationStarted() noexcept { _lastRecognitionResultHasError = false; }

    RecordingViewHierarchy* Hierarchy() const { return _hierarchy.Get(); }
    bool LastRecognitionResultHasError() const noexcept { return _lastRecognitionResultHasError; }

private:
    void CreatePanel();
    void SetVisible(bool visible);

    UiManager* _uiManager = nullptr;
    Platform::Ref<RecordingViewHierarchy> _hierarchy;
    Platform::TweenSequence _changeVisibleSequence;
    IRecognitionManager* _recognitionManager = nullptr;
    GeneralDescriptionAccessor* _general = nullptr;
    bool _lastRecognitionResultHasError = false;
};

class ThemePlaybackController : public Kestrel::Service::ServiceBase {
    PLATFORM_CLASS(ThemePlaybackController, "Parlorama", PLATFORM_BASE(Kestrel::Service::ServiceBase))

public:
    static constexpr float RiseDuration = 0.3f;

    void Initialize() override;
    float Volume() const noexcept { return _volume; }

private:
    void Apply() const;

    IRecognitionManager* _recognitionManager = nullptr;
    float _volume = 1.0f;
    Platform::Tween _volumeTween;
};

}  // namespace Parlorama
