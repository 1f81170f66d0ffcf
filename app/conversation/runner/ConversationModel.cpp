/*
 * Turns the expected answer ids of a listening turn into lower-cased texts, speech hints and
 * sound-alike words, and resolves which step a linear step leads to in a given run. The answer
 * record is filled in its constructor from the languages current at that moment, so a later
 * language change does not reach it. A redirected successor is written to and read from the
 * runner's StepRunState, which keeps the shared step asset unchanged.
 */
#include "app/conversation/runner/ConversationModel.h"

#include "app/conversation/sound/LocalizedAudio.h"
#include "app/minigames/frame/GeneralDescription.h"
#include "app/minigames/frame/GeneralDescriptionAccessor.h"
#include "app/minigames/frame/WordDescription.h"
#include "foundation/core/services/ServiceContainer.h"
#include "foundation/engine/localization/Localizator.h"
#include "platform/runtime/Utf16.h"

namespace Parlorama {

namespace {

using Kestrel::Engine::Localization::LanguageInfo;
using Kestrel::Engine::Localization::Localizator;

char32_t ToLowerChar(char32_t c) noexcept {
    if (c < 0x80) return c >= U'A' && c <= U'Z' ? c + 0x20 : c;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;  // Latin-1 letters, not the multiplication sign
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 0x20;  // Greek Α–Ω
    if (c >= 0x410 && c <= 0x42F) return c + 0x20;                // Cyrillic А–Я
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;                // Ѐ–Џ
    return c;
}

// A null language and an id without text both come back empty, so callers need one check for the
// two.
std::string TextOf(const std::shared_ptr<LanguageInfo>& language, const std::string& tid) {
    return language ? language->GetString(tid) : std::string();
}

// A KeyNotFoundException from the lookup becomes null, like an absent accessor, so answers can
// still be built without word descriptions.
GeneralDescription* General() {
    try {
        auto* accessor = Kestrel::Service::ServiceContainer::GetLayer(Kestrel::Service::ServiceContainer::DataLayerId)
                             .TryGetService<GeneralDescriptionAccessor>();
        return accessor != nullptr ? accessor->GetGeneralDescription() : nullptr;
    } catch (const Platform::KeyNotFoundException&) {
        return nullptr;
    }
}

}  // namespace

std::string ToLowerInvariant(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Without the unsigned cast, a UTF-8 lead byte could be negative where char is signed and
        // would pass the ASCII test below.
        const auto b = static_cast<unsigned char>(text[pos]);
        if (b < 0x80) {
            out.push_back(static_cast<char>(ToLowerChar(b)));
            ++pos;
            continue;
        }
        // DecodeUtf8 moves pos past the whole sequence, which is what advances the loop here. "É"
        // (C3 89) decodes to U+00C9, becomes U+00E9 and is written as C3 A9.
        Platform::AppendUtf8(out, ToLowerChar(Platform::DecodeUtf8(text, pos)));
    }
    return out;
}

void ConversationStepBase::ProcessAnswerError(IConversationController&, const RecognitionErrorPtr&) {
    throw Platform::NotImplementedException("The step " + name() + " takes no recognition errors");
}

void ConversationStepBase::ProcessAnswerResult(IConversationController&, const RecognitionErrorPtr&) {
    throw Platform::NotImplementedException("The step " + name() + " takes no recognition results");
}

ConversationStepBase* ConversationLinearStepBase::NextStep(IConversationController& conversation) const {
    const StepRunState& state = conversation.RunState(*this);
    // The flag decides, not the reference: while it is set, an override whose reference yields
    // null is returned as null, with no fall back to _nextStep.
    if (state.HasNextStepOverride) return state.NextStepOverride.Get();
    return _nextStep.Get();
}

void ConversationLinearStepBase::SetNextStep(IConversationController& conversation, ConversationStepBase* step) const {
    StepRunState& state = conversation.RunState(*this);
    state.HasNextStepOverride = step != nullptr;
    state.NextStepOverride = step;
}

std::vector<CheckPhrase> ConversationLinearStepBase::CheckPhrases() const {
    // No runner is passed in, so this follows the editor's successor and sees no run's override. A
    // chain of linear steps hands the call on until a step answers for itself.
    const ConversationStepBase* next = _nextStep.Get();
    return next != nullptr ? next->CheckPhrases() : std::vector<CheckPhrase>{};
}

IConversationStep* ConversationDescription::EntryStep() const {
    const auto steps = _steps.Items();
    if (!steps || steps->empty()) return nullptr;
    return steps->front();
}

ConversationAnswers::ConversationAnswers(std::vector<std::string> answerTids, bool allowNative, bool exactEntryOnly,
                                         std::optional<std::vector<std::string>> wrongAnswerTids)
    : Tids(std::move(answerTids)), AllowNative(allowNative), ExactEntryOnly(exactEntryOnly), WrongAnswerTids(std::move(wrongAnswerTids)) {
    const std::shared_ptr<LanguageInfo> english = LocalizatorQzr::Gizmotalk();
    const std::shared_ptr<LanguageInfo> native = Localizator::CurrentLanguage();

    // Slots stay aligned with Tids: a missing text leaves its slot absent, while AllTexts just
    // skips it. With texts "Cat" and none, EnglishTexts is {"cat", absent} and AllTexts is
    // {"Cat"}.
    EnglishTexts.resize(Tids.size());
    for (std::size_t i = 0; i < Tids.size(); ++i) {
        std::string text = TextOf(english, Tids[i]);
        if (text.empty()) continue;
        EnglishTexts[i] = ToLowerInvariant(text);
        AllTexts.push_back(std::move(text));
    }
    if (AllowNative) {
        NativeTexts.resize(Tids.size());
        for (std::size_t i = 0; i < Tids.size(); ++i) {
            std::string text = TextOf(native, Tids[i]);
            if (text.empty()) continue;
            NativeTexts[i] = ToLowerInvariant(text);
            AllTexts.push_back(std::move(text));
        }
    }
    if (WrongAnswerTids)
        for (const std::string& tid : *WrongAnswerTids) {
            const std::string text = TextOf(english, tid);
            // A missing text still takes a slot, so index i here matches index i of
            // WrongAnswerTids.
            WrongAnswers.push_back(text.empty() ? std::nullopt : std::optional<std::string>(ToLowerInvariant(text)));
        }

    GeneralDescription* general = General();
    // Sound-alikes are gathered whatever AllowNative says; they need only the word descriptions
    // and an interface language.
    if (general == nullptr || !native) return;
    for (std::size_t i = 0; i < Tids.size(); ++i) {
        const WordDescription* word = nullptr;
        for (const auto& candidate : general->Words) {
            const WordDescription* w = candidate.Get();
            // A word belongs to an answer only through its first name id, and the first such word
            // wins.
            if (w != nullptr && !w->NameTextIds.empty() && w->NameTextIds.front() == Tids[i]) {
                word = w;
                break;
            }
        }
        if (word == nullptr) continue;
        for (const WordsSoundsLike& entry : word->NativeWordsSoundLike) {
            if (entry.Language != native->Name) continue;
            // A word listed twice keeps its first answer.
            for (const std::string& soundLike : entry.Words)
                if (!NativeWordsSoundLike.ContainsKey(soundLike)) NativeWordsSoundLike.Add(soundLike, static_cast<int>(i));
        }
    }
}

std::string ConversationAnswers::FirstEnglishText() const {
    // Looks at the first answer alone: if its text is missing the result is empty, even when a
    // later answer has one. The text is the lower-cased one.
    return !EnglishTexts.empty() && EnglishTexts.front() ? *EnglishTexts.front() : std::string();
}

}  // namespace Parlorama
