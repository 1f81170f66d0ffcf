#pragma once
// A recognizer for desk tests and headless runs: instead of recording and asking the speech
// service it shows the expected answers as buttons on the debug recording canvas. A tap on an
// answer, on the wrong-answer button or on one of the error buttons gives the events the cloud
// recognizer gives for that outcome, with fixed delays (unscaled): an answer is recognized 3 s
// after its tap, and 10 s without a tap are a recording time-out. When nobody taps, the
// emulator's script presses the buttons (RecognitionEmulatorScript).

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "app/conversation/recognition/RecognitionEmulatorScript.h"
#include "app/conversation/recognition/RecognitionManagerBase.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Color.h"
#include "platform/engine/Tween.h"
#include "platform/runtime/Type.h"

namespace Platform {
class SceneNode;
}

namespace Parlorama {

class RecordingCanvas;

class RecognitionManagerEmulator : public RecognitionManagerBase {
    PLATFORM_CLASS(RecognitionManagerEmulator, "Parlorama", PLATFORM_BASE(RecognitionManagerBase))

public:
    static constexpr std::string_view CanvasPath = "Blueprints/Common/DebugRecordingCanvas";
    static constexpr float TimeoutSeconds = 10.0f;
    static constexpr float AnswerDelaySeconds = 3.0f;
    // The length reported for an answer's audio.
    static constexpr float AnswerAudioSeconds = 5.0f;
    static constexpr std::string_view WrongAnswerText = "Something";
    static constexpr std::string_view ErrorMessage = "ServiceError";

    RecognitionManagerEmulator() = default;

    void Initialize() override;

    void StartRecording(StartRecordingArgsPtr args) override;
    void StopRecording() override;

    // The script the emulator follows (by default the content's); null: every recording waits
    // for a tap.
    void SetScript(RecognitionEmulatorScript* script) {
        _script = script;
        _scriptSet = true;
    }

    // The buttons' click handlers.
    void HandleAnswer(const std::string& text);
    void HandleWrongAnswer();
    void HandleNetworkError();
    void HandleServiceError();

    bool Started() const noexcept { return _started; }
    // The request of the recording going on or last made; null before the first.
    const StartRecordingArgsPtr& CurrentArgs() const noexcept { return _args; }
    // The answer buttons of the current recording, in order.
    const std::vector<Platform::Ref<Platform::SceneNode>>& Buttons() const noexcept { return _buttons; }
    RecordingCanvas* Canvas() const noexcept;

protected:
    void OnDispose() override;

private:
    void Answered(std::string text, float reportedSeconds);
    void HandleTimeout();
    void HideAnswerButtons();
    void ShowErrorButtons(bool show);
    void KillDelay();
    void PlayTurn();
    // Presses a button through its click handlers (directly without a canvas).
    void PressAnswer(const std::string& answer);
    void PressWrongAnswer();
    void PressNetworkError();
    void PressServiceError();
    RecognitionErrorPtr Record(RecognitionErrorType type, std::string message, float duration) const;
    // The canvas; every call does nothing without one.
    void InitializeCanvas();
    void DisposeCanvas();
    void ShowWrongAnswerButton(bool show);
    void MoveWrongAnswerButtonFirst();
    void AddAnswerButton(const std::string& text);
    void ClickAnswerButton(std::size_t index);
    void SetMicrophoneColor(Platform::Color color);
    void SetResultText(const std::string& text);

    bool _started = false;
    // An answer was tapped and its result is due (the error buttons' time).
    bool _answerPending = false;
    float _startedTime = 0.0f;
    Platform::Tween _delayTween;
    Platform::Ref<RecordingCanvas> _hierarchy;
    std::vector<Platform::Ref<Platform::SceneNode>> _buttons;
    std::vector<std::string> _buttonTitles;
    StartRecordingArgsPtr _args;

    Platform::Ref<RecognitionEmulatorScript> _script;
    bool _scriptSet = false;
    std::size_t _recordings = 0;
    Platform::Tween _scriptTween;
};

}  // namespace Parlorama
