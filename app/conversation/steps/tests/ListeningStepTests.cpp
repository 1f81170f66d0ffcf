/*
 * Feeds scripted recognition results to the listening step and checks how they are judged,
 * counted, recorded and routed. A turn first sets the accepted answers, then listens, and the test
 * plays the recognizer by answering or failing. The branch taken shows up as a message, while
 * attempts, log lines and the recognizer's last record show what was kept about the answer.
 * Counters belong to the runner, so tests of repeated errors keep one runner and listen again on
 * it. The last test calls the matching functions directly, without a conversation.
 */
#include <gtest/gtest.h>

#include "app/conversation/runner/tests/ConversationTestSupport.h"
#include "app/conversation/steps/FlowSteps.h"
#include "app/conversation/steps/ListeningSteps.h"
#include "app/minigames/frame/GeneralDescription.h"
#include "app/minigames/frame/WordDescription.h"

namespace Parlorama {
namespace {

using Testing::ConversationTest;

// Every branch is a message step naming itself, then a pause, so the branch taken is the last
// message and the runner stays on it.
class ListeningStepTest : public ConversationTest {
protected:
    ConversationStepBase* Branch(const std::string& name) {
        auto& hold = Step<ConversationPauseStep>(name + "Hold");
        // Longer than a test needs, so the run rests on the branch until the test disposes it or
        // begins another step.
        hold.DelaySec = 100;
        auto& message = Step<ConversationSendMessageStep>(name);
        message.SetMessage(name);
        message.SetNextStepForContent(&hold);
        return &message;
    }

    // The native branch is optional because its absence is itself a case: a native answer then
    // counts as an error.
    ConversationListeningStep& Listen(bool withNative = false) {
        auto& listen = Step<ConversationListeningStep>("Listen");
        listen.AnsweredStep = Branch("Answered");
        listen.OnError = Branch("Error");
        if (withNative) listen.NativeAnsweredStep = Branch("Native");
        return listen;
    }

    // Runs the turn: the answers, the listening step, the outcome; the messages sent.
    std::vector<std::string> Turn(ConversationListeningStep& listen, std::vector<std::string> tids, bool allowNative, bool exact,
                                  std::vector<std::string> wrong, const std::function<void()>& outcome) {
        auto& answers = Step<ConversationInitAnswersStep>("Answers");
        // The answers step leads straight into the listening step, so Start returns with the
        // recognizer already waiting.
        answers.Set(std::move(tids), allowNative, exact, std::move(wrong), &listen);
        runner = Runner(Conversation("Turn", {&answers, &listen}));
        runner->MessageSent.Add([this](const std::string& message) { messages.push_back(message); });
        messages.clear();
        runner->Start();
        // Called after Start because the recognizer can only be answered once a request is open.
        // The callback may also use the new runner.
        outcome();
        return messages;
    }

    void TearDown() override {
        if (runner) runner->Dispose();
    }

    std::shared_ptr<ConversationController> runner;
    std::vector<std::string> messages;
};

// The table covers case, punctuation and a line break as word borders. "cat" is inside
// "concatenate" but is not a whole word there, so it fails. "Ice cream" has a space and is
// searched for anywhere in the text, while "ice" alone does not contain the whole answer.
TEST_F(ListeningStepTest, AnExactEntryMatchesWholeWordsAndAnAnswerWithASpaceAnyPart) {
    Text("Gizmotalk", "Word_Cat", "Cat");
    Text("Gizmotalk", "Word_IceCream", "Ice cream");
    struct Case {
        const char* tid;
        const char* heard;
        bool matches;
    };
    const Case cases[] = {{"Word_Cat", "cat", true},          {"Word_Cat", "A cat.", true},
                          {"Word_Cat", "cat\ndog", true},     {"Word_Cat", "concatenate", false},
                          {"Word_Cat", "Is it a CAT?", true}, {"Word_IceCream", "i like ice cream", true},
                          {"Word_IceCream", "ice", false}};
    for (const Case& c : cases) {
        auto& listen = Listen();
        const auto sent = Turn(listen, {c.tid}, false, true, {}, [&] { recognizer->Answer(c.heard); });
        EXPECT_EQ(sent, std::vector<std::string>{c.matches ? "Answered" : "Error"}) << c.heard;
        // The answered id is stored for a match and left unset for a miss, which routing by answer
        // depends on.
        EXPECT_EQ(runner->LastAnsweredTid(), c.matches ? c.tid : "") << c.heard;
        runner->Dispose();
    }
    // Without the exact-entry rule a part of a word is enough.
    const auto sent = Turn(Listen(), {"Word_Cat"}, false, false, {}, [&] { recognizer->Answer("concatenate"); });
    EXPECT_EQ(sent, std::vector<std::string>{"Answered"});
}

TEST_F(ListeningStepTest, AWrongAnswerIsNoMatchEvenBesideTheRightOne) {
    Text("Gizmotalk", "Word_Cat", "cat");
    Text("Gizmotalk", "Word_Dog", "dog");
    // Both words are heard and "cat" alone would match, but the wrong list takes precedence over
    // the allowed answers.
    const auto sent = Turn(Listen(), {"Word_Cat"}, false, true, {"Word_Dog"}, [&] { recognizer->Answer("cat dog"); });
    EXPECT_EQ(sent, std::vector<std::string>{"Error"});
    EXPECT_EQ(Attempts(), std::vector<std::string>{"FailedWordNotRecognized"});
    EXPECT_EQ(recognizer->lastRecord->CheckAnswerResult, CheckAnswerResult::FailedWordNotRecognized);
    EXPECT_EQ(Lines("Final result wrong 'cat dog' != cat"), 1);
    // The refused answer counts as one error towards the error limit.
    EXPECT_EQ(runner->ErrorCounter(), 1);
}

TEST_F(ListeningStepTest, SoundAlikesCountAsEnglishAndNativeTextsOnlyWithBothSwitches) {
    Text("Gizmotalk", "Word_Cat", "cat");
    Text("Russian", "Word_Cat", "Кошка");
    auto& general = Platform::DataAsset::Create<GeneralDescription>();
    auto& word = Platform::DataAsset::Create<WordDescription>();
    // This id ties the word's description to the allowed answer, which is how the sound-alikes are
    // found for it.
    word.NameTextIds = {"Word_Cat"};
    word.NativeWordsSoundLike = {{"Russian", {"kot", "кэт"}}};
    general.Words = {&word};
    accessor->SetLoadedForTests(&general);
    // The current language selects which native texts and sound-alikes apply, here the Russian
    // ones.
    Kestrel::Engine::Localization::Localizator::SetCurrentLanguage("Russian");

    // "kot" is a sound-alike, so it takes the normal answered branch and is logged as a plain
    // success although native answers are not allowed.
    auto sent = Turn(Listen(), {"Word_Cat"}, false, false, {}, [&] { recognizer->Answer("kot"); });
    EXPECT_EQ(sent, std::vector<std::string>{"Answered"});
    EXPECT_EQ(Attempts().back(), "Success");
    runner->Dispose();

    struct Case {
        bool allowNative;
        bool nativeBranch;
        const char* expected;
    };
    // The first case has both switches on and takes the native branch. Turning off either the
    // permission or the branch makes the same answer an error.
    for (const Case& c : {Case{true, true, "Native"}, Case{false, true, "Error"}, Case{true, false, "Error"}}) {
        // The heard text is in capitals while the stored one is not, so the comparison has to
        // ignore case for Cyrillic letters too.
        sent = Turn(Listen(c.nativeBranch), {"Word_Cat"}, c.allowNative, false, {}, [&] { recognizer->Answer("это КОШКА"); });
        EXPECT_EQ(sent, std::vector<std::string>{c.expected}) << c.allowNative << c.nativeBranch;
        runner->Dispose();
    }
    // Entry 0 is the "kot" attempt, so entry 1 belongs to the first case of the table.
    EXPECT_EQ(Attempts()[1], "SuccessNative");
    // The last record comes from the third case, where native answers are allowed but have no
    // branch to go to.
    EXPECT_EQ(recognizer->lastRecord->CheckAnswerResult, CheckAnswerResult::FailedWordNotRecognized);
}

TEST_F(ListeningStepTest, BranchesFollowTheConversationsCountersUpToTheErrorLimit) {
    Text("Gizmotalk", "Word_Cat", "cat");
    using Outcome = std::function<void(Testing::ScriptedRecognizer&)>;
    const Outcome timeout = [](auto& r) { r.Fail(RecognitionErrorType::RecordingTimeout); };
    const Outcome noVoice = [](auto& r) { r.Fail(RecognitionErrorType::ServiceNoVoiceDetected); };
    const Outcome wrong = [](auto& r) { r.Answer("dog"); };
    const Outcome empty = [](auto& r) { r.Answer(""); };
    struct Case {
        const char* name;
        // Zero means no limit, even when a limit branch is set.
        int maxErrors;
        // These say which optional branches are set. Without one, the outcome falls back to a more
        // general branch.
        bool silence, firstSilence, noVoiceBranch, limit;
        std::vector<Outcome> outcomes;
        std::vector<std::string> branches;
    };
    // In the first case silences count as errors too: the first takes FirstSilence, the second
    // Silence, and the wrong answer is error three of three, so it takes Limit. In the no-voice
    // case the third failure likewise goes to Limit instead of NoVoice. An empty text is silence
    // if that branch is set and an error if not.
    const std::vector<Case> cases = {
        {"silences", 3, true, true, false, true, {timeout, timeout, wrong}, {"FirstSilence", "Silence", "Limit"}},
        {"no voice without its branch", 0, false, false, false, false, {noVoice}, {"Error"}},
        {"no voice", 3, false, false, true, true, {noVoice, noVoice, noVoice}, {"NoVoice", "NoVoice", "Limit"}},
        {"empty as silence", 0, true, false, false, false, {empty}, {"Silence"}},
        {"empty as error", 0, false, false, false, false, {empty}, {"Error"}},
        {"no limit", 0, true, false, false, true, {wrong, wrong, wrong, wrong}, {"Error", "Error", "Error", "Error"}},
    };
    for (const Case& c : cases) {
        // A new listening step for each case, so branches set for one do not carry over to the
        // next.
        auto& listen = Listen();
        listen.SetMaxErrors(c.maxErrors);
        if (c.silence) listen.OnSilence = Branch("Silence");
        if (c.firstSilence) listen.OnFirstSilence = Branch("FirstSilence");
        if (c.noVoiceBranch) listen.OnNoVoiceByService = Branch("NoVoice");
        if (c.limit) listen.OnMaxErrorsReached = Branch("Limit");
        // Each branch listens again: its pause is replaced by the listening step.
        std::vector<std::string> taken;
        auto& answers = Step<ConversationInitAnswersStep>("Answers");
        answers.Set({"Word_Cat"}, false, false, {}, &listen);
        // One runner serves all outcomes of a case, since a new one would start its counters
        // again.
        runner = Runner(Conversation("Turns", {&answers, &listen}));
        runner->MessageSent.Add([&taken](const std::string& message) { taken.push_back(message); });
        runner->Start();
        for (const Outcome& outcome : c.outcomes) {
            outcome(*recognizer);
            // Beginning the listening step as an interruption ends the branch's pause and opens a
            // new request for the next outcome.
            runner->BeginStep(&listen, true);
        }
        EXPECT_EQ(taken, c.branches) << c.name;
        runner->Dispose();
        runner.reset();
    }
}

TEST_F(ListeningStepTest, AnEmptyResultIsSilenceAndUploadsNothingOnlyWithASilenceBranch) {
    Text("Gizmotalk", "Word_Cat", "cat");
    auto& withSilence = Listen();
    withSilence.OnSilence = Branch("Silence");
    // With a silence branch the empty text is not judged as an answer, so the record keeps its
    // Unknown result and no upload line appears.
    Turn(withSilence, {"Word_Cat"}, false, false, {}, [&] { recognizer->Answer(""); });
    EXPECT_EQ(Lines("RemoteCommandRecognitionResultUpload Skipped"), 0);
    EXPECT_EQ(recognizer->lastRecord->CheckAnswerResult, CheckAnswerResult::Unknown);
    // The one silence raises both counters, so silences also bring the error limit closer.
    EXPECT_EQ(runner->SilenceCounter(), 1);
    EXPECT_EQ(runner->ErrorCounter(), 1);
    runner->Dispose();

    // Without the branch the same empty text is judged as a failed answer and reaches the upload,
    // while the attempt is logged the same way in both runs.
    Turn(Listen(), {"Word_Cat"}, false, false, {}, [&] { recognizer->Answer(""); });
    EXPECT_EQ(Lines("RemoteCommandRecognitionResultUpload Skipped"), 1);
    EXPECT_EQ(recognizer->lastRecord->CheckAnswerResult, CheckAnswerResult::FailedWordNotRecognized);
    EXPECT_EQ(Attempts(), (std::vector<std::string>{"FailedNoVoiceDetectedByService", "FailedNoVoiceDetectedByService"}));
}

// On a match everything about the answer is recorded before the answered step begins, which
// may end the conversation.
TEST_F(ListeningStepTest, AMatchIsRecordedBeforeTheAnsweredStepBegins) {
    Text("Gizmotalk", "Word_Cat", "cat");
    auto& listen = Step<ConversationListeningStep>("Listen");
    // This step stands in the place of the answered branch, and its message marks the moment at
    // which that branch begins.
    auto& probe = Step<ConversationSendMessageStep>("Probe");
    probe.SetMessage("probe");
    listen.AnsweredStep = &probe;
    // Filled inside the message callback, because values read after the turn could not show
    // whether they were there before the step began.
    std::string seen;
    Turn(listen, {"Word_Cat"}, false, false, {}, [&] {
        // Added in the outcome callback, when Turn has already created the new runner and the
        // answer has not yet been given.
        runner->MessageSent.Add([&](const std::string&) {
            seen = runner->LastAnsweredTid() + " " + std::to_string(static_cast<int>(recognizer->lastRecord->CheckAnswerResult)) + " " +
                   std::to_string(Attempts().size()) + " " + std::to_string(Lines("RemoteCommandRecognitionResultUpload Skipped"));
        });
        recognizer->Answer("cat");
    });
    // In order: the answered id, the check result as an integer, one logged attempt and one upload
    // line.
    EXPECT_EQ(seen, "Word_Cat 1 1 1");
}

TEST_F(ListeningStepTest, AListeningStepWithoutAnswersListensWithNoneAndAStopEndsTheRecording) {
    auto& listen = Listen();
    // Built without Turn, which would put an answers step in front of the listening step.
    runner = Runner(Conversation("Bare", {&listen}));
    runner->MessageSent.Add([this](const std::string& message) { messages.push_back(message); });
    runner->Start();
    EXPECT_EQ(Lines("[Conversation] Bare Listening without answers in Listen"), 1);
    ASSERT_EQ(recognizer->requests.size(), 1u);
    // A request is still sent, with an empty list of answers, so whatever is heard can only end in
    // the error branch.
    EXPECT_TRUE(recognizer->Last()->Answers.empty());
    recognizer->Answer("anything");
    EXPECT_EQ(messages, std::vector<std::string>{"Error"});

    runner->BeginStep(&listen, true);
    EXPECT_TRUE(avatar->listening);
    // Taken just before the interruption, so the comparison counts that one stop and none from the
    // earlier turn.
    const int stops = recognizer->stops;
    runner->BeginStep(Branch("Abort"), true);
    EXPECT_EQ(recognizer->stops, stops + 1);
    EXPECT_FALSE(avatar->listening);
    EXPECT_FALSE(avatar->thinking);
}

// Needs no runner, so it uses the plain test macro and its own log sink.
TEST(AnswerMatching, AbsentAnswersAreSkippedWithALine) {
    Platform::RecordingLogSink log;
    auto lines = [&log](std::string_view text) {
        return std::count_if(log.entries().begin(), log.entries().end(), [&](const auto& e) { return e.message.find(text) != std::string::npos; });
    };
    const std::vector<std::optional<std::string>> answers = {std::nullopt, "dog"};
    // The absent entry at position 0 is skipped but still counted, so "dog" is reported at its
    // position in the full list, which is 1.
    EXPECT_EQ(ConversationListeningStep::CheckResult("a dog", answers, true), 1);
    EXPECT_EQ(lines("Found answer == null in allowed answers list at position 0"), 1);
    Platform::Dictionary<std::string, int> soundsLike;
    soundsLike.Add("dok", 0);
    soundsLike.Add("do", 1);
    // Returns the value stored with the matching text, here 0 for "dok", or -1 if none is
    // contained. "Dokument" matches despite its capital letter and its longer ending.
    EXPECT_EQ(ConversationListeningStep::CheckSoundLike("Dokument", soundsLike), 0);
    EXPECT_EQ(ConversationListeningStep::CheckSoundLike("cat", soundsLike), -1);
}

}  // namespace
}  // namespace Parlorama
