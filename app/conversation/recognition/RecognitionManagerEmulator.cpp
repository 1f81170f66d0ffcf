/*
 * Plays a recording without recording anything: a start lays out one button per expected answer
 * and sets a time-out, a press replaces that time-out with the wait for the result, and the end of
 * the wait raises the final result. One handle, _delayTween, serves both waits, so at most one of
 * them is running, while _scriptTween times the scripted press. Scripted presses go through the
 * canvas buttons where these exist and call the handlers directly where they don't, so both ways
 * meet the same state checks: _started gates answers, _answerPending gates the two errors.
 */
#include "app/conversation/recognition/RecognitionManagerEmulator.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <utility>

#include "app/conversation/views/ConversationServices.h"
#include "app/shell/ui/UiManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Time.h"
#include "platform/runtime/Exceptions.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichTextLabel.h"

namespace Parlorama {

namespace {

// An answer named by its index ("0", "1"...), else by its title.
std::optional<std::size_t> IndexOf(const std::string& answer, const std::vector<std::string>& titles) {
    // Without titles there is no first answer either, and PressAnswer then falls back to the wrong
    // answer.
    if (answer.empty()) return titles.empty() ? std::nullopt : std::optional<std::size_t>(0);
    std::size_t index = 0;
    const auto [end, error] = std::from_chars(answer.data(), answer.data() + answer.size(), index);
    // The whole text has to be a number: "2 cats" stops at the space and is looked up as a title,
    // and so is "-1", since an unsigned parse takes no minus sign. With three titles "2" is the
    // third, while "3" gives nothing and is not tried as a title.
    if (error == std::errc() && end == answer.data() + answer.size())
        return index < titles.size() ? std::optional<std::size_t>(index) : std::nullopt;
    const auto found = std::find(titles.begin(), titles.end(), answer);
    return found != titles.end() ? std::optional<std::size_t>(static_cast<std::size_t>(found - titles.begin())) : std::nullopt;
}

}  // namespace

void RecognitionManagerEmulator::Initialize() {
    // SetScript sets _scriptSet even for null, so a null script chosen before this call is kept.
    if (!_scriptSet) _script = RecognitionEmulatorScript::Instance();
    InitializeCanvas();
    HideAnswerButtons();
}

void RecognitionManagerEmulator::OnDispose() {
    // Comes first because it still uses the canvas and kills the tweens, whose callbacks hold a
    // bare pointer to this object; the click listeners removed next hold one too.
    StopRecording();
    DisposeCanvas();
}

RecognitionErrorPtr RecognitionManagerEmulator::Record(RecognitionErrorType type, std::string message, float duration) const {
    return std::make_shared<RecognitionError>(type, std::move(message), duration, _args);
}

void RecognitionManagerEmulator::KillDelay() {
    _delayTween.Kill();
    _delayTween = {};
}

void RecognitionManagerEmulator::StartRecording(StartRecordingArgsPtr args) {
    if (!args) throw Platform::ArgumentNullException("args");
    _started = true;
    _startedTime = Platform::Time::time();
    _args = std::move(args);
    // _buttonTitles may hold only this request's answers, or a scripted index would pick a title
    // of the previous recording.
    HideAnswerButtons();
    ShowErrorButtons(false);
    ShowWrongAnswerButton(true);
    SetMicrophoneColor(Platform::Color::yellow);
    SetResultText("Start:");
    for (const std::string& answer : _args->Answers) AddAnswerButton(answer);
    MoveWrongAnswerButtonFirst();
    RaiseRecordingStarted();
    // A time-out or answer left from an earlier recording would end this one early.
    KillDelay();
    _answerPending = false;
    _delayTween = Platform::Tweens::DelayedCall(TimeoutSeconds, [this] { HandleTimeout(); }, true);
    // With a turn's default delay of 1 s the press comes well inside the 10 s time-out, and the
    // result follows 4 s after the start.
    PlayTurn();
}

// Runs only when no answer was pressed, since Answered kills this tween.
void RecognitionManagerEmulator::HandleTimeout() {
    _delayTween = {};
    RaiseRecordingFinished();
    RaiseError(Record(RecognitionErrorType::RecordingTimeout, std::string(), 0.0f));
    HideAnswerButtons();
}

void RecognitionManagerEmulator::HandleAnswer(const std::string& text) {
    // Drops a press made before the first start, after a stop or after the result.
    if (!_started) return;
    Answered(text, AnswerAudioSeconds);
}

void RecognitionManagerEmulator::HandleWrongAnswer() {
    if (!_started) return;
    // The zero length is both what RecognitionStarted reports and how Answered tells the wrong
    // answer from an expected one.
    Answered(std::string(WrongAnswerText), 0.0f);
}

// Takes the text by value because ClickAnswerButton can pass a string that lives in _buttonTitles,
// which HideAnswerButtons clears right away.
void RecognitionManagerEmulator::Answered(std::string text, float reportedSeconds) {
    HideAnswerButtons();
    RaiseRecordingFinished();
    RaiseRecognitionStarted(reportedSeconds, _args ? _args->Tag : std::string());
    SetMicrophoneColor(Platform::Color::red);
    ShowErrorButtons(true);
    // Ends the recording time-out: after a press at 8 s it would otherwise fire at 10 s, ahead of
    // the result due at 11 s.
    KillDelay();
    _answerPending = true;
    const bool wrong = reportedSeconds == 0.0f;
    _delayTween = Platform::Tweens::DelayedCall(AnswerDelaySeconds, [this, text = std::move(text), wrong] {
        // All state is settled before the result goes out: a listener may start the next recording
        // from inside the event, and clearing _started or the handle afterwards would undo that
        // start.
        _delayTween = {};
        _answerPending = false;
        ShowErrorButtons(false);
        _started = false;
        if (wrong) SetResultText(std::string(WrongAnswerText));
        // The duration runs up to this moment and so includes the wait: at normal time scale a tap
        // 2 s after the start gives about 5 s.
        RecognitionErrorPtr record = Record(RecognitionErrorType::None, std::string(), Platform::Time::time() - _startedTime);
        record->AllResults = text;
        RaiseFinalResultReceived(record);
    }, true);
}

void RecognitionManagerEmulator::HandleNetworkError() {
    // An error counts only between an answer and its result. A pending answer also means that a
    // request was given, so _args is not null below.
    if (!_answerPending) return;
    if (!_args->RetryOnNetworkConnections) {
        // Without retries the error takes the place of the result, so the tween that would still
        // raise FinalResultReceived has to go.
        KillDelay();
        _answerPending = false;
        RaiseError(Record(RecognitionErrorType::Network, std::string(ErrorMessage), Platform::Time::time() - _startedTime));
        ShowErrorButtons(false);
        return;
    }
    // The same answer stays due with its 3 s counted anew: an error pressed 2 s after the tap
    // moves the result to 5 s after it. _answerPending stays true, so the error can be pressed
    // again.
    _delayTween.Restart();
    RaiseRetryOnNetworkErrorStarted();
}

// Unlike a network error, this ends the wait even when the request allows retries.
void RecognitionManagerEmulator::HandleServiceError() {
    if (!_answerPending) return;
    KillDelay();
    _answerPending = false;
    RaiseError(Record(RecognitionErrorType::Service, std::string(ErrorMessage), Platform::Time::time() - _startedTime));
    ShowErrorButtons(false);
}

// Kills both tweens, so neither a result nor a scripted press follows a stop. With nothing started
// it raises no event.
void RecognitionManagerEmulator::StopRecording() {
    HideAnswerButtons();
    ShowErrorButtons(false);
    KillDelay();
    _answerPending = false;
    _scriptTween.Kill();
    _scriptTween = {};
    if (_started) RaiseRecordingFinished();
    _started = false;
    Platform::Debug::Log("Stop");
    SetResultText("Stop:");
}

// ---- The script.

void RecognitionManagerEmulator::PlayTurn() {
    // A press still due from the previous recording would answer this one.
    _scriptTween.Kill();
    _scriptTween = {};
    // Counted before the script check, so recordings made without a script use up turns too: a
    // script set after two of them begins at Turns[2].
    const std::size_t recording = _recordings++;
    if (!_script) return;
    const RecognitionEmulatorTurn turn = _script->TurnAt(recording);
    // Timeout needs no press, as the tween set by StartRecording simply runs out; a Manual turn
    // nobody taps ends the same way.
    if (turn.Action == RecognitionEmulatorAction::Manual || turn.Action == RecognitionEmulatorAction::Timeout) return;
    // The turn is captured by copy, so a script changed meanwhile doesn't affect it. A negative
    // delay counts as 0.
    _scriptTween = Platform::Tweens::DelayedCall(std::max(turn.DelaySeconds, 0.0f), [this, turn] {
        _scriptTween = {};
        switch (turn.Action) {
            case RecognitionEmulatorAction::Answer:
                PressAnswer(turn.Answer);
                break;
            case RecognitionEmulatorAction::Wrong:
                PressWrongAnswer();
                break;
            case RecognitionEmulatorAction::NetworkError:
                // The error handlers ignore a press while no answer is pending, so an answer goes
                // first; the empty name picks the first one.
                PressAnswer({});
                PressNetworkError();
                break;
            case RecognitionEmulatorAction::ServiceError:
                PressAnswer({});
                PressServiceError();
                break;
            case RecognitionEmulatorAction::Timeout:
            case RecognitionEmulatorAction::Manual:
                break;
        }
    }, true);
}

void RecognitionManagerEmulator::PressAnswer(const std::string& answer) {
    const std::optional<std::size_t> index = IndexOf(answer, _buttonTitles);
    if (!index) {
        Platform::Debug::LogWarning("RecognitionManagerEmulator: no answer button '" + answer + "'; the wrong answer is pressed");
        PressWrongAnswer();
        return;
    }
    ClickAnswerButton(*index);
}

}  // namespace Parlorama

// ---- The canvas.

namespace Parlorama {

namespace {

void Show(const Platform::Ref<AnswerButtonHierarchy>& button, bool show) {
    if (AnswerButtonHierarchy* hierarchy = button.Get()) hierarchy->sceneNode().SetActive(show);
}

void Click(const Platform::Ref<AnswerButtonHierarchy>& button) {
    if (AnswerButtonHierarchy* hierarchy = button.Get())
        if (Platform::Button* control = hierarchy->Button.Get()) control->onClick.Invoke();
}

}  // namespace

RecordingCanvas* RecognitionManagerEmulator::Canvas() const noexcept { return _hierarchy.Get(); }

void RecognitionManagerEmulator::InitializeCanvas() {
    auto* uiManager = PermanentServices().TryGetService<UiManager>();
    const auto* blueprint = Platform::Resources::Load<Platform::SceneNode>(CanvasPath);
    // _hierarchy then stays empty: the canvas helpers do nothing, titles are still collected, and
    // presses go straight to the handlers.
    if (uiManager == nullptr || blueprint == nullptr) {
        Platform::Debug::LogWarning("RecognitionManagerEmulator: no debug recording canvas at " + std::string(CanvasPath) +
                                  "; only the script answers");
        return;
    }
    RecordingCanvas& canvas = uiManager->CreateWindow<RecordingCanvas>(*blueprint, Corvane::UI::FormShowMode::Front);
    _hierarchy = &canvas;
    AddDisposable(Platform::Ref<Platform::SceneNode>(&canvas.sceneNode()));
    if (AnswerButtonHierarchy* wrong = canvas.NotCorrectAnswer.Get())
        if (Platform::Button* button = wrong->Button.Get()) button->onClick.AddListener([this] { HandleWrongAnswer(); });
    if (AnswerButtonHierarchy* network = canvas.NetworkErrorButton.Get())
        if (Platform::Button* button = network->Button.Get()) button->onClick.AddListener([this] { HandleNetworkError(); });
    if (AnswerButtonHierarchy* service = canvas.ServiceErrorButton.Get())
        if (Platform::Button* button = service->Button.Get()) button->onClick.AddListener([this] { HandleServiceError(); });
    // This button is only the template AddAnswerButton copies for each answer.
    Show(canvas.CorrectAnswer, false);
    ShowErrorButtons(false);
}

void RecognitionManagerEmulator::DisposeCanvas() {
    RecordingCanvas* canvas = _hierarchy.Get();
    if (canvas == nullptr) return;
    // Only the fixed buttons are left to unhook, as StopRecording has already destroyed the answer
    // copies.
    for (const auto* button : {&canvas->NotCorrectAnswer, &canvas->NetworkErrorButton, &canvas->ServiceErrorButton})
        if (AnswerButtonHierarchy* hierarchy = button->Get())
            if (Platform::Button* control = hierarchy->Button.Get()) control->onClick.RemoveAllListeners();
}

void RecognitionManagerEmulator::ShowWrongAnswerButton(bool show) {
    if (RecordingCanvas* canvas = Canvas()) Show(canvas->NotCorrectAnswer, show);
}

void RecognitionManagerEmulator::MoveWrongAnswerButtonFirst() {
    if (RecordingCanvas* canvas = Canvas())
        if (AnswerButtonHierarchy* wrong = canvas->NotCorrectAnswer.Get()) wrong->transform().SetAsFirstSibling();
}

void RecognitionManagerEmulator::ShowErrorButtons(bool show) {
    if (RecordingCanvas* canvas = Canvas()) {
        Show(canvas->NetworkErrorButton, show);
        Show(canvas->ServiceErrorButton, show);
    }
}

void RecognitionManagerEmulator::AddAnswerButton(const std::string& text) {
    _buttonTitles.push_back(text);
    RecordingCanvas* canvas = Canvas();
    AnswerButtonHierarchy* source = canvas != nullptr ? canvas->CorrectAnswer.Get() : nullptr;
    if (source == nullptr) {
        // An empty entry keeps _buttons as long as _buttonTitles, because ClickAnswerButton uses
        // one index for both.
        _buttons.emplace_back();
        return;
    }
    AnswerButtonHierarchy& copy = Platform::EngineObject::Instantiate(*source, source->transform().parent(), false);
    if (Platform::RichTextLabel* title = copy.TitleText.Get()) title->SetText(text);
    if (Platform::Button* button = copy.Button.Get()) button->onClick.AddListener([this, text] { HandleAnswer(text); });
    // The template was hidden by InitializeCanvas, so the copy is shown explicitly.
    copy.sceneNode().SetActive(true);
    _buttons.emplace_back(&copy.sceneNode());
}

void RecognitionManagerEmulator::ClickAnswerButton(std::size_t index) {
    if (index >= _buttonTitles.size()) return;
    if (Platform::SceneNode* node = _buttons[index].Get()) {
        if (auto* hierarchy = node->GetComponent<AnswerButtonHierarchy>())
            if (Platform::Button* button = hierarchy->Button.Get()) {
                button->onClick.Invoke();
                return;
            }
    }
    // Reached when the entry has no node or no button; the title is handed over just as the click
    // listener would do it.
    HandleAnswer(_buttonTitles[index]);
}

void RecognitionManagerEmulator::PressWrongAnswer() {
    RecordingCanvas* canvas = Canvas();
    // The button is checked here because Click silently does nothing without one, and the scripted
    // turn would be lost.
    if (canvas != nullptr && canvas->NotCorrectAnswer && canvas->NotCorrectAnswer->Button)
        Click(canvas->NotCorrectAnswer);
    else
        HandleWrongAnswer();
}

void RecognitionManagerEmulator::PressNetworkError() {
    RecordingCanvas* canvas = Canvas();
    if (canvas != nullptr && canvas->NetworkErrorButton && canvas->NetworkErrorButton->Button)
        Click(canvas->NetworkErrorButton);
    else
        HandleNetworkError();
}

void RecognitionManagerEmulator::PressServiceError() {
    RecordingCanvas* canvas = Canvas();
    if (canvas != nullptr && canvas->ServiceErrorButton && canvas->ServiceErrorButton->Button)
        Click(canvas->ServiceErrorButton);
    else
        HandleServiceError();
}

// Titles go together with the buttons, so no answer can be picked by index until the next start
// adds new ones.
void RecognitionManagerEmulator::HideAnswerButtons() {
    ShowWrongAnswerButton(false);
    for (const auto& node : _buttons)
        if (Platform::SceneNode* button = node.Get()) Platform::EngineObject::Destroy(*button);
    _buttons.clear();
    _buttonTitles.clear();
}

void RecognitionManagerEmulator::SetMicrophoneColor(Platform::Color color) {
    if (RecordingCanvas* canvas = Canvas())
        if (Platform::Image* image = canvas->MicrophoneImage.Get()) image->SetColor(color);
}

void RecognitionManagerEmulator::SetResultText(const std::string& text) {
    if (RecordingCanvas* canvas = Canvas())
        if (Platform::RichTextLabel* label = canvas->ResultText.Get()) label->SetText(text);
}

}  // namespace Parlorama
