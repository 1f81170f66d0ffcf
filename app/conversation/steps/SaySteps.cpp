/*
 * Turns phrase ids into speech and moves the conversation on when the speech completes. Each
 * OnBegin picks its ids, hands them to the conversation and hooks the successor to the returned
 * sequence. That sequence is kept in the conversation's run state for the step, where OnStop finds
 * it and kills it. CheckPhrases walks the same content without speaking and lists what a run could
 * say, so a change to how phrases are expanded must be made in both places.
 */
#include "app/conversation/steps/SaySteps.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "platform/engine/Random.h"
#include "platform/runtime/Culture.h"
#include "platform/runtime/Format.h"

namespace Parlorama {

namespace {

std::string AddLine(bool native, const std::string& tid) {
    return Platform::Format(Platform::Culture::Invariant(), "Phrases. Add {0} {1}", native, tid);
}

// The result is never empty, which the random pick in OnBegin relies on: "" gives one empty piece.
// Empty pieces are kept, so "a||b" gives "a", "" and "b".
std::vector<std::string> SplitAlternatives(const std::string& tid) {
    std::vector<std::string> alternatives;
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = tid.find('|', start);
        alternatives.push_back(tid.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) return alternatives;
        start = bar + 1;
    }
}

// Accepts only text that is a number from end to end: "3x" and " 3" fail. For "3x" out has been
// written all the same, so it means nothing unless the result is true.
bool ParseInt(std::string_view text, int& out) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, out);
    return error == std::errc() && end == last && !text.empty();
}

// An empty search text would be found at every position and the loop would not end. The search
// resumes behind the inserted text, so a replacement containing the search text is not replaced
// again.
void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    if (what.empty()) return;
    for (std::size_t pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + with.size()))
        text.replace(pos, what.size(), with);
}

}  // namespace

// ---- Shared -------------------------------------------------------------------------------------

void ConversationSayStepBase::OnStop(IConversationController& conversation) {
    // The sequence belongs to the run and not to the step, so it is looked up through the
    // conversation.
    StepRunState& state = conversation.RunState(*this);
    state.Sequence.Kill();
    state.Sequence = nullptr;
}

void ConversationSayStepBase::SayAndGoOn(IConversationController& conversation, const std::vector<std::string>& tids) {
    Platform::TweenSequence sequence = conversation.Say(_nativeLanguage, tids);
    // Without an active sequence there is no completion to wait for: no successor is hooked up and
    // nothing is stored.
    if (!sequence.IsActive()) return;
    // The successor is fixed now and copied into the callback, which therefore does not need the
    // step when it fires.
    const Platform::Ref<ConversationStepBase> next = _nextStep;
    IConversationController* runner = &conversation;
    // The callback holds a bare pointer to the conversation, which keeps nothing alive, so it is
    // passed through the conversation's own Guarded first.
    sequence.OnComplete(conversation.Guarded([runner, next] { runner->BeginStep(next.Get(), false); }));
    conversation.RunState(*this).Sequence = sequence;
}

// ---- One phrase, a sequence, one at random ------------------------------------------------------

void ConversationSayStep::OnBegin(IConversationController& conversation) {
    conversation.Log(AddLine(_nativeLanguage, _phraseTid));
    SayAndGoOn(conversation, {_phraseTid});
}

std::vector<CheckPhrase> ConversationSayStep::CheckPhrases() const { return {CheckPhrase{false, _nativeLanguage, _phraseTid}}; }

void ConversationSaySequenceStep::OnBegin(IConversationController& conversation) {
    for (const std::string& tid : _phraseTids) conversation.Log(AddLine(_nativeLanguage, tid));
    SayAndGoOn(conversation, _phraseTids);
}

std::vector<CheckPhrase> ConversationSaySequenceStep::CheckPhrases() const {
    std::vector<CheckPhrase> phrases;
    for (const std::string& tid : _phraseTids) phrases.push_back({false, _nativeLanguage, tid});
    return phrases;
}

void ConversationSayRandomStep::OnBegin(IConversationController& conversation) {
    // With nothing to say there is no sequence to wait for, so the successor begins directly.
    if (_phraseTids.empty()) {
        conversation.LogError("Phrases. No phrases in " + name());
        conversation.BeginStep(_nextStep.Get(), false);
        return;
    }
    const int count = static_cast<int>(_phraseTids.size());
    // The upper bound is exclusive: three phrases give 0, 1 or 2. The check below keeps any other
    // value from indexing the list.
    const int index = Platform::Random::Range(0, count);
    if (index < 0 || index >= count) {
        conversation.LogError("Phrases. No phrase " + std::to_string(index) + " in " + name());
        conversation.BeginStep(_nextStep.Get(), false);
        return;
    }
    const std::string& tid = _phraseTids[static_cast<std::size_t>(index)];
    std::string all;
    for (std::size_t i = 0; i < _phraseTids.size(); ++i) all += (i > 0 ? ";" : "") + _phraseTids[i];
    conversation.Log(Platform::Format(Platform::Culture::Invariant(), "Phrases. Add {0} {1} from {2}", _nativeLanguage, tid, all));
    SayAndGoOn(conversation, {tid});
}

// Lists the whole set, since any of the phrases may be drawn.
std::vector<CheckPhrase> ConversationSayRandomStep::CheckPhrases() const {
    std::vector<CheckPhrase> phrases;
    for (const std::string& tid : _phraseTids) phrases.push_back({false, _nativeLanguage, tid});
    return phrases;
}

// ---- Advanced sequence --------------------------------------------------------------------------

std::optional<ConversationSaySequenceAdvancedStep::NumberToken> ConversationSaySequenceAdvancedStep::FindNumberToken(
    const std::string& alternative) {
    // In "Say {R:1-3} times" the token starts at 4 and "}" stands at 10, so End is 11 and
    // Parameters is "1-3".
    const std::size_t start = alternative.find("{R:");
    if (start == std::string::npos) return std::nullopt;
    NumberToken token;
    token.Start = start;
    // The first "}" of the alternative: one before "{R:" makes the token unreadable.
    const std::size_t close = alternative.find('}');
    if (close == std::string::npos || close < start) {
        token.Bad = true;
        return token;
    }
    token.End = close + 1;
    token.Parameters = alternative.substr(start + 3, close - start - 3);
    // A leading minus belongs to the low bound, so the search for the separator then starts at 1:
    // "-3--1" splits at 2 into -3 and -1.
    const std::size_t dash = token.Parameters.find('-', token.Parameters.empty() || token.Parameters[0] != '-' ? 0 : 1);
    // The missing dash is tested first because the substrings below depend on it. Equal bounds are
    // allowed, so "{R:2-2}" gives 2. The largest int is refused as a high bound because OnBegin
    // draws up to High + 1, which would overflow.
    token.Bad = dash == std::string::npos || !ParseInt(std::string_view(token.Parameters).substr(0, dash), token.Low) ||
                !ParseInt(std::string_view(token.Parameters).substr(dash + 1), token.High) || token.High < token.Low ||
                token.High == std::numeric_limits<int>::max();
    return token;
}

void ConversationSaySequenceAdvancedStep::OnBegin(IConversationController& conversation) {
    StepRunState& state = conversation.RunState(*this);
    // -1 stands for no number drawn yet. Resetting it here gives each run its own number.
    state.Random = -1;
    state.Sequence = nullptr;
    conversation.Log(Platform::Format(Platform::Culture::Invariant(), "Phrases {0}", static_cast<int>(_phrases.size())));
    if (_phrases.empty()) {
        conversation.LogError("Phrases. No phrases in " + name());
        conversation.BeginStep(NextStep(conversation), false);
        return;
    }
    Platform::TweenSequence sequence;
    for (std::size_t i = 0; i < _phrases.size(); ++i) {
        const ConversationPhrase& phrase = _phrases[i];
        conversation.Log(AddLine(phrase.IsNative, phrase.Tid));
        const std::vector<std::string> alternatives = SplitAlternatives(phrase.Tid);
        const int picked = Platform::Random::Range(0, static_cast<int>(alternatives.size()));
        // The clamp keeps the index inside the list whatever was drawn; there is at least one
        // alternative.
        std::string alternative = alternatives[static_cast<std::size_t>(std::clamp(picked, 0, static_cast<int>(alternatives.size()) - 1))];

        if (const std::optional<NumberToken> token = FindNumberToken(alternative)) {
            if (token->Bad) {
                conversation.LogError("Phrases. Bad random token in " + alternative);
            } else {
                // The first readable token of the run sets the number and later ones reuse it,
                // whatever their bounds: if "{R:1-3}" gave 2, a later "{R:5-9}" also becomes 2.
                if (state.Random == -1) {
                    conversation.Log("randomParams " + token->Parameters);
                    state.Random = Platform::Random::Range(token->Low, token->High + 1);
                }
                // The token text is passed as a separate copy because ReplaceAll changes
                // alternative itself. Identical tokens in the same alternative are replaced
                // together.
                ReplaceAll(alternative, alternative.substr(token->Start, token->End - token->Start), std::to_string(state.Random));
            }
        }
        // The token must be the entire alternative; inside a longer text it is left as it is. The
        // first answer id takes its place.
        if (alternative == AnswerTidToken) {
            const ConversationAnswersPtr& answers = conversation.Answers();
            if (answers && !answers->Tids.empty()) alternative = answers->Tids.front();
            else conversation.LogError("Phrases. No answer to say in " + name());
        }
        // The first phrase opens the sequence and the others are appended to it. The handle from
        // the last call is the one whose completion is awaited.
        sequence = i == 0 ? conversation.Say(phrase.IsNative, {alternative}) : conversation.AppendSay(phrase.IsNative, {alternative});
    }
    if (!sequence.IsActive()) return;
    IConversationController* runner = &conversation;
    // The callback holds a reference to the step because NextStep is asked only at completion,
    // unlike in SayAndGoOn, where the successor is fixed beforehand.
    const Platform::Ref<ConversationStepBase> self(this);
    sequence.OnComplete(conversation.Guarded([runner, self] {
        if (const auto* step = dynamic_cast<const ConversationSaySequenceAdvancedStep*>(self.Get()))
            runner->BeginStep(step->NextStep(*runner), false);
        else
            runner->BeginStep(nullptr, false);
    }));
    state.Sequence = sequence;
}

// Repeats the base say step's cleanup because this class derives from ConversationLinearStepBase
// and does not inherit it.
void ConversationSaySequenceAdvancedStep::OnStop(IConversationController& conversation) {
    StepRunState& state = conversation.RunState(*this);
    state.Sequence.Kill();
    state.Sequence = nullptr;
}

std::vector<CheckPhrase> ConversationSaySequenceAdvancedStep::CheckPhrases() const {
    std::vector<CheckPhrase> phrases;
    for (const ConversationPhrase& phrase : _phrases)
        for (const std::string& alternative : SplitAlternatives(phrase.Tid)) {
            const std::optional<NumberToken> token = FindNumberToken(alternative);
            if (!token || token->Bad) {
                // Unreadable tokens are listed as written, just as OnBegin would say them. The
                // first flag marks an alternative that is exactly the answer token, whose text
                // depends on the conversation.
                phrases.push_back({!token && alternative == AnswerTidToken, phrase.IsNative, alternative});
                continue;
            }
            const std::string text = alternative.substr(token->Start, token->End - token->Start);
            // Lists each number the token can produce: "hi|{R:1-3}" yields "hi", "1", "2" and "3".
            for (int n = token->Low; n <= token->High; ++n) {
                std::string checked = alternative;
                ReplaceAll(checked, text, std::to_string(n));
                phrases.push_back({false, phrase.IsNative, std::move(checked)});
                // Leaves before the last increment, so n never goes past High.
                if (n == token->High) break;
            }
        }
    return phrases;
}

}  // namespace Parlorama
