#pragma once
// The child's turn: the answers step sets the conversation's expected answers, the listening
// step records, matches what was heard against them, keeps the conversation's counters, reports
// the attempt to analytics and the uploader, and goes on with the branch the outcome selects.
// A branch that is not set ends the conversation (the runner's "No step to begin").

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/conversation/runner/ConversationModel.h"
#include "platform/runtime/Dictionary.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"

namespace Parlorama {

class ConversationInitAnswersStep : public Platform::DataAssetT<ConversationInitAnswersStep, ConversationStepBase> {
    PLATFORM_CLASS(ConversationInitAnswersStep, "Parlorama", PLATFORM_FIELD(_allowNativeAnswers, PLATFORM_PROTECTED),
                   PLATFORM_FIELD(_exactEntryOnly, PLATFORM_PROTECTED), PLATFORM_FIELD(_answerTids, PLATFORM_PROTECTED),
                   PLATFORM_FIELD(_wrongAnswerTids, PLATFORM_PROTECTED), PLATFORM_FIELD(_nextStep, PLATFORM_PROTECTED))

public:
    ConversationInitAnswersStep() = default;
    ConversationInitAnswersStep(const ConversationInitAnswersStep&) = default;

    void OnBegin(IConversationController& conversation) override;
    // "" without answers.
    std::string FirstAnswerTid() const { return _answerTids.empty() ? std::string() : _answerTids.front(); }

    // For code-built content.
    void Set(std::vector<std::string> answerTids, bool allowNative, bool exactEntryOnly, std::vector<std::string> wrongAnswerTids,
             ConversationStepBase* nextStep) {
        _answerTids = std::move(answerTids);
        _allowNativeAnswers = allowNative;
        _exactEntryOnly = exactEntryOnly;
        _wrongAnswerTids = std::move(wrongAnswerTids);
        _nextStep = nextStep;
    }

protected:
    bool _allowNativeAnswers = false;
    bool _exactEntryOnly = false;
    std::vector<std::string> _answerTids;
    std::vector<std::string> _wrongAnswerTids;
    Platform::Ref<ConversationStepBase> _nextStep;
};

class ConversationListeningStep : public Platform::DataAssetT<ConversationListeningStep, ConversationStepBase> {
    PLATFORM_CLASS(ConversationListeningStep, "Parlorama", PLATFORM_FIELD(AnsweredStep), PLATFORM_FIELD(NativeAnsweredStep),
                   PLATFORM_FIELD(OnFirstSilence), PLATFORM_FIELD(OnSilence), PLATFORM_FIELD(OnNoVoiceByService),
                   PLATFORM_FIELD(OnError), PLATFORM_FIELD(_maxErrors, PLATFORM_PROTECTED), PLATFORM_FIELD(OnMaxErrorsReached))

public:
    ConversationListeningStep() = default;
    ConversationListeningStep(const ConversationListeningStep&) = default;

    Platform::Ref<ConversationStepBase> AnsweredStep;
    Platform::Ref<ConversationStepBase> NativeAnsweredStep;
    Platform::Ref<ConversationStepBase> OnFirstSilence;
    Platform::Ref<ConversationStepBase> OnSilence;
    Platform::Ref<ConversationStepBase> OnNoVoiceByService;
    Platform::Ref<ConversationStepBase> OnError;
    Platform::Ref<ConversationStepBase> OnMaxErrorsReached;

    int MaxErrors() const noexcept { return _maxErrors; }
    void SetMaxErrors(int maxErrors) noexcept { _maxErrors = maxErrors; }

    void OnBegin(IConversationController& conversation) override;
    void OnStop(IConversationController& conversation) override;
    void ProcessAnswerResult(IConversationController& conversation, const RecognitionErrorPtr& record) override;
    void ProcessAnswerError(IConversationController& conversation, const RecognitionErrorPtr& record) override;

    // The index of the first answer the text matches, or -1. Answers are lower-cased texts; an
    // absent one is logged and skipped. With exactEntryOnly an answer without a space must be a
    // whole word of the text; any other answer a part of it.
    static int CheckResult(std::string_view text, const std::vector<std::optional<std::string>>& answers, bool exactEntryOnly);
    // The answer index of the first sound-alike word the text contains, or -1.
    static int CheckSoundLike(std::string_view text, const Platform::Dictionary<std::string, int>& wordsSoundsLike);
    static bool HasWrongAnswer(std::string_view text, const ConversationAnswers& answers);

protected:
    int _maxErrors = 0;

private:
    bool LimitReached(const IConversationController& conversation) const;
    void SilencePath(IConversationController& conversation);
    void ErrorPath(IConversationController& conversation);
};

}  // namespace Parlorama
