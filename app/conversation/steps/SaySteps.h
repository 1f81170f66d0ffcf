#pragma once
// The avatar speaks: one phrase, a fixed sequence, one phrase drawn at random, or an advanced
// sequence whose phrases hold alternatives ("a|b"), a random number ("{R:1-3}", one number per
// run) and the expected answer ("{AnswerTid}"). The successor begins when the last clip has
// played; a stopped step kills its sequence and begins nothing. Authoring errors (an empty
// list, a broken number token) are one error line each and the conversation goes on.

#include <optional>
#include <string>
#include <vector>

#include "app/conversation/runner/ConversationModel.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"

namespace Parlorama {

// Kills the run's sequence of any say step.
class ConversationSayStepBase : public Platform::DataAssetT<ConversationSayStepBase, ConversationStepBase> {
    PLATFORM_CLASS(ConversationSayStepBase, "Parlorama", PLATFORM_FIELD(_nativeLanguage, PLATFORM_PROTECTED),
                   PLATFORM_FIELD(_nextStep, PLATFORM_PROTECTED), PLATFORM_ABSTRACT)

public:
    void OnStop(IConversationController& conversation) override;
    void SetNextStepForContent(ConversationStepBase* step) { _nextStep = step; }
    void SetNativeLanguage(bool native) noexcept { _nativeLanguage = native; }

protected:
    ConversationSayStepBase() = default;
    ConversationSayStepBase(const ConversationSayStepBase&) = default;
    // Says the ids and begins the successor once they are said.
    void SayAndGoOn(IConversationController& conversation, const std::vector<std::string>& tids);

    bool _nativeLanguage = false;
    Platform::Ref<ConversationStepBase> _nextStep;
};

class ConversationSayStep : public Platform::DataAssetT<ConversationSayStep, ConversationSayStepBase> {
    PLATFORM_CLASS(ConversationSayStep, "Parlorama", PLATFORM_FIELD(_phraseTid, PLATFORM_PROTECTED))

public:
    ConversationSayStep() = default;
    ConversationSayStep(const ConversationSayStep&) = default;

    void OnBegin(IConversationController& conversation) override;
    std::vector<CheckPhrase> CheckPhrases() const override;
    void SetPhraseTid(std::string tid) { _phraseTid = std::move(tid); }

protected:
    std::string _phraseTid;
};

class ConversationSaySequenceStep : public Platform::DataAssetT<ConversationSaySequenceStep, ConversationSayStepBase> {
    PLATFORM_CLASS(ConversationSaySequenceStep, "Parlorama", PLATFORM_FIELD(_phraseTids, PLATFORM_PROTECTED))

public:
    ConversationSaySequenceStep() = default;
    ConversationSaySequenceStep(const ConversationSaySequenceStep&) = default;

    void OnBegin(IConversationController& conversation) override;
    std::vector<CheckPhrase> CheckPhrases() const override;
    void SetPhraseTids(std::vector<std::string> tids) { _phraseTids = std::move(tids); }

protected:
    std::vector<std::string> _phraseTids;
};

class ConversationSayRandomStep : public Platform::DataAssetT<ConversationSayRandomStep, ConversationSayStepBase> {
    PLATFORM_CLASS(ConversationSayRandomStep, "Parlorama", PLATFORM_FIELD(_phraseTids, PLATFORM_PROTECTED))

public:
    ConversationSayRandomStep() = default;
    ConversationSayRandomStep(const ConversationSayRandomStep&) = default;

    void OnBegin(IConversationController& conversation) override;
    std::vector<CheckPhrase> CheckPhrases() const override;
    void SetPhraseTids(std::vector<std::string> tids) { _phraseTids = std::move(tids); }

protected:
    std::vector<std::string> _phraseTids;
};

struct ConversationPhrase {
    PLATFORM_STRUCT(ConversationPhrase, "Parlorama", PLATFORM_FIELD(IsNative), PLATFORM_FIELD(Tid))

    bool IsNative = false;
    std::string Tid;
};

class ConversationSaySequenceAdvancedStep : public Platform::DataAssetT<ConversationSaySequenceAdvancedStep, ConversationLinearStepBase> {
    PLATFORM_CLASS(ConversationSaySequenceAdvancedStep, "Parlorama", PLATFORM_FIELD(_phrases, PLATFORM_PROTECTED))

public:
    static constexpr std::string_view AssetMenuName = "Descriptions/ConversationSaySequenceAdvancedStep";
    static constexpr std::string_view AnswerTidToken = "{AnswerTid}";

    ConversationSaySequenceAdvancedStep() = default;
    ConversationSaySequenceAdvancedStep(const ConversationSaySequenceAdvancedStep&) = default;

    void OnBegin(IConversationController& conversation) override;
    void OnStop(IConversationController& conversation) override;
    std::vector<CheckPhrase> CheckPhrases() const override;
    void SetPhrases(std::vector<ConversationPhrase> phrases) { _phrases = std::move(phrases); }

    // The bounds of the first "{R:a-b}" token of an alternative and where it stands; nothing
    // without one. A token that cannot be read gives bad set.
    struct NumberToken {
        std::size_t Start = 0;  // of "{R:"
        std::size_t End = 0;    // past "}"
        int Low = 0;
        int High = 0;
        bool Bad = false;
        std::string Parameters;  // the text between "{R:" and "}"
    };
    static std::optional<NumberToken> FindNumberToken(const std::string& alternative);

protected:
    std::vector<ConversationPhrase> _phrases;
};

}  // namespace Parlorama
