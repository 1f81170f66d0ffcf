/*
 * Sets up what the child may answer and judges what was heard. A first step stores the answers in
 * the conversation; the listening step's OnBegin passes their texts to the recorder, and the
 * outcome comes back through ProcessAnswerResult or ProcessAnswerError. Counters, answers and the
 * last answered id live in the conversation, while the step's own fields are only read here. Each
 * outcome ends in a single BeginStep, and that call comes last because the next step may end the
 * conversation.
 */
#include "app/conversation/steps/ListeningSteps.h"

#include <memory>
#include <optional>
#include <unordered_set>

#include "app/conversation/analytics/ParloramaAnalyticTracker.h"
#include "app/conversation/avatar/IConversationTargetAvatar.h"
#include "app/conversation/recognition/RecognitionResultUploader.h"
#include "foundation/core/services/ServiceContainer.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Culture.h"
#include "platform/runtime/Format.h"

namespace Parlorama {

namespace {

constexpr std::string_view WordSeparators = " \r\n.,?!";

// The words of a lower-cased text, split on the separators, empty pieces dropped.
std::unordered_set<std::string_view> WordsOf(std::string_view loweredText) {
    // The set holds views into loweredText, not copies, so the caller's string must outlive it.
    // Apostrophes and hyphens do not split: "don't stop!" gives "don't" and "stop".
    std::unordered_set<std::string_view> words;
    std::size_t pos = 0;
    while (pos < loweredText.size()) {
        const std::size_t start = loweredText.find_first_not_of(WordSeparators, pos);
        if (start == std::string_view::npos) break;
        std::size_t end = loweredText.find_first_of(WordSeparators, start);
        // The last word may have no separator behind it; it then runs to the end of the text, and
        // pos = end finishes the loop.
        if (end == std::string_view::npos) end = loweredText.size();
        words.insert(loweredText.substr(start, end - start));
        pos = end;
    }
    return words;
}

// Does nothing without a record or without a registered uploader. Callers write CheckAnswerResult
// into the record first, so that the verdict is already there when it is reported.
void Upload(const RecognitionErrorPtr& record) {
    if (!record) return;
    auto* uploader = Kestrel::Service::ServiceContainer::PermanentServices().TryGetService<RecognitionResultUploader>();
    if (uploader != nullptr) uploader->ReportRecognitionResult(record);
}

std::string Joined(const std::vector<std::string>& texts, std::string_view separator) {
    std::string joined;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) joined += separator;
        joined += texts[i];
    }
    return joined;
}

// Gives callers a reference even when the conversation has no answers, through one shared empty
// object. The reference owns nothing: it is good only as long as the conversation keeps its
// current answers.
const ConversationAnswers& AnswersOf(const IConversationController& conversation) {
    static const ConversationAnswers none;
    const ConversationAnswersPtr& answers = conversation.Answers();
    return answers ? *answers : none;
}

}  // namespace

// ---- Answers step -------------------------------------------------------------------------------

void ConversationInitAnswersStep::OnBegin(IConversationController& conversation) {
    // A new object replaces earlier answers instead of adding to them. It must be in place before
    // the next step begins, since a listening step reads it at once in its OnBegin.
    conversation.SetAnswers(std::make_shared<ConversationAnswers>(_answerTids, _allowNativeAnswers, _exactEntryOnly, _wrongAnswerTids));
    conversation.BeginStep(_nextStep.Get(), false);
}

// ---- Matching -----------------------------------------------------------------------------------

int ConversationListeningStep::CheckResult(std::string_view text, const std::vector<std::optional<std::string>>& answers,
                                           bool exactEntryOnly) {
    // Must stay alive as long as words below, whose entries point into this string.
    const std::string lowered = ToLowerInvariant(text);
    std::optional<std::unordered_set<std::string_view>> words;  // split once, when first needed
    for (std::size_t i = 0; i < answers.size(); ++i) {
        if (!answers[i]) {
            Platform::Debug::LogError(Platform::Format(Platform::Culture::Invariant(),
                                                       "Found answer == null in allowed answers list at position {0}", static_cast<int>(i)));
            // Skipping keeps the positions of the later answers, which the caller uses as indexes
            // into Tids.
            continue;
        }
        const std::string answer = ToLowerInvariant(*answers[i]);
        bool matches = false;
        // A word from WordsOf never contains a space, so an answer of several words could not be
        // found in the set and is searched as a part of the text. In exact mode "cat" does not
        // match "concatenate"; without it, it does.
        if (exactEntryOnly && answer.find(' ') == std::string::npos) {
            if (!words) words = WordsOf(lowered);
            matches = words->contains(answer);
        } else {
            matches = lowered.find(answer) != std::string::npos;
        }
        if (matches) return static_cast<int>(i);
    }
    return -1;
}

// Sound-alikes match as any part of the text; exactEntryOnly plays no role. The returned index is
// the map's own value and is not checked here, so the caller tests it against the number of ids.
int ConversationListeningStep::CheckSoundLike(std::string_view text, const Platform::Dictionary<std::string, int>& wordsSoundsLike) {
    const std::string lowered = ToLowerInvariant(text);
    for (const auto& [word, index] : wordsSoundsLike)
        if (lowered.find(ToLowerInvariant(word)) != std::string::npos) return index;
    return -1;
}

// Applies the same matching rule as for right answers, including the exact mode.
bool ConversationListeningStep::HasWrongAnswer(std::string_view text, const ConversationAnswers& answers) {
    return !answers.WrongAnswers.empty() && CheckResult(text, answers.WrongAnswers, answers.ExactEntryOnly) >= 0;
}

// ---- The turn -----------------------------------------------------------------------------------

void ConversationListeningStep::OnBegin(IConversationController& conversation) {
    // An empty set of answers stands in for a missing one, since the call below dereferences the
    // pointer. The turn still records, but there are no expected texts.
    if (!conversation.Answers()) {
        conversation.LogError("Listening without answers in " + name());
        conversation.SetAnswers(std::make_shared<ConversationAnswers>());
    }
    conversation.StartRecording(conversation.Answers()->AllTexts);
}

void ConversationListeningStep::OnStop(IConversationController& conversation) {
    // The avatar may be absent; the recording is stopped either way.
    if (auto avatar = conversation.Avatar()) {
        avatar->SetListening(false);
        avatar->SetThinking(false);
    }
    conversation.StopRecording();
}

// A _maxErrors of 0 or less means no limit, and without an OnMaxErrorsReached branch the limit is
// ignored. Callers raise the counter first, so with _maxErrors 3 the third error already takes the
// branch.
bool ConversationListeningStep::LimitReached(const IConversationController& conversation) const {
    return _maxErrors > 0 && conversation.ErrorCounter() >= _maxErrors && OnMaxErrorsReached;
}

// Callers make sure that OnSilence is set. The counters rise before the choice, so a
// SilenceCounter of 1 means the first silence. The error limit goes first: with _maxErrors 1 even
// a first silence leads to OnMaxErrorsReached, if that is set.
void ConversationListeningStep::SilencePath(IConversationController& conversation) {
    conversation.SetSilenceCounter(conversation.SilenceCounter() + 1);
    conversation.SetSilenceOrNoVoiceCounter(conversation.SilenceOrNoVoiceCounter() + 1);
    conversation.SetErrorCounter(conversation.ErrorCounter() + 1);
    if (LimitReached(conversation)) conversation.BeginStep(OnMaxErrorsReached.Get(), false);
    else if (conversation.SilenceCounter() == 1 && OnFirstSilence) conversation.BeginStep(OnFirstSilence.Get(), false);
    else conversation.BeginStep(OnSilence.Get(), false);
}

// Leaves both silence counters alone. The increment has to precede LimitReached, which compares
// the count including this error.
void ConversationListeningStep::ErrorPath(IConversationController& conversation) {
    conversation.SetErrorCounter(conversation.ErrorCounter() + 1);
    conversation.BeginStep(LimitReached(conversation) ? OnMaxErrorsReached.Get() : OnError.Get(), false);
}

void ConversationListeningStep::ProcessAnswerResult(IConversationController& conversation, const RecognitionErrorPtr& record) {
    // A missing record or missing results count as empty text, the same as hearing nothing.
    const std::string text = record && record->AllResults ? *record->AllResults : std::string();
    conversation.Log("ConversationListeningStep.ProcessAnswerResult '" + text + "'");
    const ConversationAnswers& answers = AnswersOf(conversation);
    const std::string word = answers.FirstEnglishText();
    const float duration = record ? record->RecordDuration : 0.0f;

    // The silence route returns without a verdict in the record and without an upload. When
    // OnSilence is not set, empty text goes on through the matching below.
    if (text.empty()) {
        ParloramaAnalyticTracker::TrackAttemptToSayWord(word, AttemptToSayWordResult::FailedNoVoiceDetectedByService, duration);
        if (OnSilence) {
            SilencePath(conversation);
            return;
        }
    }

    int index = -1;
    ConversationStepBase* answered = nullptr;
    bool native = false;
    // Wrong answers are tested first and veto the rest. With "cat" right and "cats" wrong, "cats"
    // contains both, yet index stays -1 and the turn counts as an error.
    if (!HasWrongAnswer(text, answers)) {
        // English texts come before sound-alikes, and native texts are tried last, only if they
        // are allowed and have a branch. Whichever list matches, the index selects from the same
        // Tids.
        index = CheckResult(text, answers.EnglishTexts, answers.ExactEntryOnly);
        if (index < 0) index = CheckSoundLike(text, answers.NativeWordsSoundLike);
        if (index >= 0) {
            answered = AnsweredStep.Get();
        } else if (answers.AllowNative && NativeAnsweredStep) {
            index = CheckResult(text, answers.NativeTexts, answers.ExactEntryOnly);
            answered = NativeAnsweredStep.Get();
            native = true;
        }
    }
    // An index beyond the answer ids (a sound-alike map filled by hand) matches nothing.
    if (index < 0 || static_cast<std::size_t>(index) >= answers.Tids.size()) {
        conversation.Log(Platform::Format(Platform::Culture::Invariant(), "Final result wrong '{0}' != {1}", text,
                                          Joined(answers.AllTexts, ", ")));
        // Empty text was already reported above; the test keeps it to one analytics report per
        // attempt.
        if (!text.empty())
            ParloramaAnalyticTracker::TrackAttemptToSayWord(word, AttemptToSayWordResult::FailedWordNotRecognized, duration);
        if (record) record->CheckAnswerResult = CheckAnswerResult::FailedWordNotRecognized;
        Upload(record);
        ErrorPath(conversation);
        return;
    }

    // Everything about this answer is recorded before the conversation goes on, since the next
    // step may end it (and its owner dispose the runner).
    conversation.SetLastAnsweredTid(answers.Tids[static_cast<std::size_t>(index)]);
    ParloramaAnalyticTracker::TrackAttemptToSayWord(
        word, native ? AttemptToSayWordResult::SuccessNative : AttemptToSayWordResult::Success, duration);
    if (record) record->CheckAnswerResult = native ? CheckAnswerResult::SuccessNative : CheckAnswerResult::Success;
    Upload(record);
    conversation.BeginStep(answered, false);
}

void ConversationListeningStep::ProcessAnswerError(IConversationController& conversation, const RecognitionErrorPtr& record) {
    // Without a record the failure counts as a service error and ends up in ErrorPath.
    const RecognitionErrorType type = record ? record->ErrorType() : RecognitionErrorType::Service;
    conversation.Log(Platform::Format(Platform::Culture::Invariant(), "ConversationListeningStep.ProcessAnswerError recognitionError='{0}'",
                                      Platform::EnumTraits<RecognitionErrorType>::ToString(type)));
    // SilenceCounter is not raised here, so a later real silence can still be the first one and
    // take OnFirstSilence.
    if (type == RecognitionErrorType::ServiceNoVoiceDetected && OnNoVoiceByService) {
        conversation.SetSilenceOrNoVoiceCounter(conversation.SilenceOrNoVoiceCounter() + 1);
        conversation.SetErrorCounter(conversation.ErrorCounter() + 1);
        conversation.BeginStep(LimitReached(conversation) ? OnMaxErrorsReached.Get() : OnNoVoiceByService.Get(), false);
        return;
    }
    // A recording that timed out is treated like silence. Without the matching branch, both
    // special cases fall through to ErrorPath, so the error counter rises once on every route.
    if (type == RecognitionErrorType::RecordingTimeout && OnSilence) {
        SilencePath(conversation);
        return;
    }
    ErrorPath(conversation);
}

}  // namespace Parlorama
