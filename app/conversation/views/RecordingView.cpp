/*
 * Turns the recognizer's recording events into a fading microphone panel and a muted, then rising,
 * master volume. RecordingView builds its panel first and only then subscribes to the recognizer,
 * while ThemePlaybackController subscribes straight away in Initialize. Either one kills its
 * running tween before it sets or animates a value again, so two animations never compete.
 * Handlers and tweens are undone through the service's disposables.
 */
#include "app/conversation/views/RecordingView.h"

#include <exception>
#include <string>

#include "app/conversation/recognition/IRecognitionManager.h"
#include "app/minigames/frame/GeneralDescriptionAccessor.h"
#include "app/shell/ui/UiManager.h"
#include "foundation/engine/sound/SoundPlayer.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Ref.h"

namespace Parlorama {

// ---- RecordingView ------------------------------------------------------------------------------

void RecordingView::Initialize() {
    _uiManager = &PermanentServices().GetService<UiManager>();
    _recognitionManager = &PermanentServices().GetService<IRecognitionManager>();
    _general = &DataServices().GetService<GeneralDescriptionAccessor>();
    if (_general->Loaded()) {
        CreatePanel();
    } else {
        GeneralDescriptionAccessor* general = _general;
        const Platform::EventToken token = general->GeneralDescriptionLoaded.Add([this] { CreatePanel(); });
        // The handler stays subscribed after the first load, so a later report calls CreatePanel
        // again; the check at its top ends that call at once.
        AddDisposable([general, token] { general->GeneralDescriptionLoaded.Remove(token); });
    }
    AddDisposable([this] { _changeVisibleSequence.Kill(); });
}

void RecordingView::CreatePanel() {
    if (_hierarchy) return;
    RecordingViewHierarchy* hierarchy = nullptr;
    try {
        hierarchy = &_uiManager->CreateWindow<RecordingViewHierarchy>(TemplatePath, Corvane::UI::FormShowMode::Foreground);
    } catch (const std::exception& error) {
        Platform::Debug::LogError("[RecordingView] No microphone panel: " + std::string(error.what()));
        // Returns before any subscription, so without a panel no recording event reaches this
        // service. _hierarchy stays null, and a further loaded report tries again.
        return;
    }
    _hierarchy = hierarchy;
    AddDisposable(Platform::Ref<Platform::SceneNode>(&hierarchy->sceneNode()));

    IRecognitionManager* recognizer = _recognitionManager;
    const Platform::EventToken started = recognizer->RecordingStarted().Add([this] {
        Platform::Debug::Log("RecordingStarted");
        SetVisible(true);
    });
    const Platform::EventToken processing = recognizer->RecordingProcessing().Add([](float) {});
    const Platform::EventToken finished = recognizer->RecordingFinished().Add([this] {
        Platform::Debug::Log("RecordingFinished");
        SetVisible(false);
    });
    const Platform::EventToken error = recognizer->Error().Add([this](const RecognitionErrorPtr& result) {
        // Only remembers the failure. The look is chosen the next time SetVisible shows the panel,
        // so a panel already on screen does not change.
        if (result && result->ErrorType() == RecognitionErrorType::ServiceNoVoiceDetected) _lastRecognitionResultHasError = true;
    });
    AddDisposable([recognizer, started, processing, finished, error] {
        recognizer->RecordingStarted().Remove(started);
        recognizer->RecordingProcessing().Remove(processing);
        recognizer->RecordingFinished().Remove(finished);
        recognizer->Error().Remove(error);
    });

    // Hidden at once, below the other windows.
    if (Platform::SceneNode* panel = hierarchy->Panel.Get()) panel->SetActive(false);
    // Ratio and alpha must start out equal, because SetVisible uses the alpha as the starting
    // value for the width too.
    if (auto* animator = hierarchy->PreferedSizeAnimator.Get()) animator->SetRatio(0.0f);
    if (Platform::CanvasGroup* group = hierarchy->CanvasGroup.Get()) group->SetAlpha(0.0f);
    hierarchy->transform().SetAsFirstSibling();
}

// Fades from the current alpha to 1 or 0 over the full FadeDuration: a hide that begins at alpha
// 0.4 still takes 0.3 s. The old sequence is killed before the alpha is read, so the new one
// starts without a jump.
void RecordingView::SetVisible(bool visible) {
    RecordingViewHierarchy* hierarchy = _hierarchy.Get();
    if (hierarchy == nullptr) return;
    _changeVisibleSequence.Kill();
    const Platform::Ref<Platform::CanvasGroup> group(hierarchy->CanvasGroup.Get());
    const float alpha = group ? group->alpha() : 0.0f;

    if (visible) {
        if (Platform::SceneNode* panel = hierarchy->Panel.Get()) panel->SetActive(true);
        if (Platform::SceneNode* icon = hierarchy->StandardIcon.Get()) icon->SetActive(!_lastRecognitionResultHasError);
        if (Platform::SceneNode* icon = hierarchy->SpeakLouderIcon.Get()) icon->SetActive(_lastRecognitionResultHasError);
        if (auto* message = hierarchy->Message.Get())
            message->SetKey(std::string(_lastRecognitionResultHasError ? SpeakLoudlyTid : MessageTid));
    }

    const float target = visible ? 1.0f : 0.0f;
    _changeVisibleSequence = Platform::Tweens::Sequence();
    if (group)
        _changeVisibleSequence.Append(Platform::Tweens::To<float>([group] { return group ? group->alpha() : 0.0f; },
                                                                 [group](float value) {
                                                                     if (Platform::CanvasGroup* g = group.Get()) g->SetAlpha(value);
                                                                 },
                                                                 target, FadeDuration)
                                          .SetTarget(*group.Get()));
    const Platform::Ref<Kestrel::Components::LayoutElementPreferedSizeAnimator> animator(hierarchy->PreferedSizeAnimator.Get());
    // Joined, so it runs alongside the fade with the same target and duration, which keeps width
    // and alpha in step.
    _changeVisibleSequence.Join(Platform::Tweens::Value<float>(alpha, target, FadeDuration, [animator](float value) {
        if (auto* a = animator.Get()) a->SetRatio(value);
    }));
    if (!visible) {
        const Platform::Ref<Platform::SceneNode> panel(hierarchy->Panel.Get());
        // Deactivation waits for the end of the fade. It belongs to the sequence, so a show that
        // kills the sequence also cancels it; otherwise it would switch off a panel just brought
        // back.
        _changeVisibleSequence.AppendCallback([panel] {
            if (Platform::SceneNode* node = panel.Get()) node->SetActive(false);
        });
    }
}

// ---- ThemePlaybackController --------------------------------------------------------------------

void ThemePlaybackController::Initialize() {
    IRecognitionManager* recognizer = &PermanentServices().GetService<IRecognitionManager>();
    _recognitionManager = recognizer;
    const Platform::EventToken started = recognizer->RecordingStarted().Add([this] {
        // A rise still running would write over the zero on its next step.
        _volumeTween.Kill();
        _volume = 0.0f;
        Apply();
    });
    const Platform::EventToken finished = recognizer->RecordingFinished().Add([this] {
        _volumeTween.Kill();
        // The time shrinks with the distance left: from 0 it is 0.3 s, from 0.5 it is (1 - 0.5) x
        // 0.3 = 0.15 s, so a second finish midway does not slow the rise down.
        _volumeTween = Platform::Tweens::Value<float>(_volume, 1.0f, (1.0f - _volume) * RiseDuration, [this](float value) {
            _volume = value;
            Apply();
        });
    });
    AddDisposable([this, recognizer, started, finished] {
        // The tween's callback captures this, so it must not outlive the service.
        _volumeTween.Kill();
        recognizer->RecordingStarted().Remove(started);
        recognizer->RecordingFinished().Remove(finished);
    });
    _volume = 1.0f;
}

void ThemePlaybackController::Apply() const {
    // Without a sound player the value is still tracked in _volume but goes nowhere.
    if (Kestrel::Sound::SoundPlayer::IsInstantiated()) Kestrel::Sound::SoundPlayer::Instance().ApplyMasterVolume(_volume);
}

}  // namespace Parlorama
