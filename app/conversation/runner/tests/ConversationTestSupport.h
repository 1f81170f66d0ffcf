/*
 * Puts a conversation under test with its outside partners replaced by recorders. SetUp starts the
 * app, registers and initializes the services, and makes one recognizer and one avatar that each
 * runner built by Runner() shares. A test builds steps with Step, joins them with Conversation and
 * passes the result to Runner. It then moves things on with Run and with the recognizer's Answer
 * or Fail. What happened is read back from the recognizer's requests, the avatar's calls, the
 * collected results and the app's analytics events.
 */
#pragma once
// What the conversation tests run on: the started test app ("Permanent" layer), the "Data"
// services a runner uses, a scripted recognizer raising the events of one recording in the
// recognizer contract's order, a recording avatar, and tiny conversations built in code.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/conversation/avatar/IConversationTargetAvatar.h"
#include "app/conversation/progress/GameCounters.h"
#include "app/conversation/progress/WordStatisticProvider.h"
#include "app/conversation/recognition/RecognitionManagerBase.h"
#include "app/conversation/runner/ConversationController.h"
#include "app/conversation/sound/LocalizedAudio.h"
#include "app/conversation/sound/PhraseProvider.h"
#include "app/minigames/frame/GeneralDescriptionAccessor.h"
#include "app/testing/TestApp.h"
#include "foundation/core/services/ServiceContainer.h"
#include "foundation/engine/localization/Localizator.h"
#include "platform/engine/DataAsset.h"

namespace Parlorama::Testing {

// Starting a recording only notes the request and reports the start. No result comes by itself:
// the recording stays open until StopRecording, Answer or Fail is called.
class ScriptedRecognizer final : public RecognitionManagerBase {
    PLATFORM_CLASS(ScriptedRecognizer, "Parlorama.Testing")

public:
    void StartRecording(StartRecordingArgsPtr args) override {
        // Stored before the event goes out, so a listener that reads Last() during the start event
        // already sees this request.
        requests.push_back(args);
        RaiseRecordingStarted();
    }
    void StopRecording() override {
        // A stop ends the recording without a result or an error; a test that wants one calls
        // Answer or Fail itself.
        ++stops;
        RaiseRecordingFinished();
    }
    // A recognized text: the recording ends, the audio goes out, the result comes back.
    void Answer(const std::string& text, float duration = 1.5f) {
        RaiseRecordingFinished();
        // The tag comes from the latest request, or is empty when Answer is called before any
        // recording was asked for.
        RaiseRecognitionStarted(duration, requests.empty() ? std::string() : requests.back()->Tag);
        // A success travels in the same record type as a failure: the type is None, the message is
        // empty and the text sits in AllResults.
        auto record = std::make_shared<RecognitionError>(RecognitionErrorType::None, "", duration, Last());
        record->AllResults = text;
        // Kept before the event is raised, so lastRecord is already the delivered object while
        // handlers run, and a test can compare pointers afterwards.
        lastRecord = record;
        RaiseFinalResultReceived(record);
    }
    void Fail(RecognitionErrorType type) {
        // The order depends on the type. A timeout ends the recording first and then reports the
        // error with an empty message; other types report the error "failed" first and end the
        // recording after it.
        if (type == RecognitionErrorType::RecordingTimeout) RaiseRecordingFinished();
        auto record = std::make_shared<RecognitionError>(type, type == RecognitionErrorType::RecordingTimeout ? "" : "failed", 0.0f, Last());
        lastRecord = record;
        RaiseError(record);
        if (type != RecognitionErrorType::RecordingTimeout) RaiseRecordingFinished();
    }
    StartRecordingArgsPtr Last() const { return requests.empty() ? nullptr : requests.back(); }
    // Sums the handlers of three events; the recording start, recording end and other events are
    // not counted. It is 0 once the handlers on these three are all removed.
    int Listeners() { return FinalResultReceived().Count() + Error().Count() + RecognitionStarted().Count(); }

    std::vector<StartRecordingArgsPtr> requests;
    RecognitionErrorPtr lastRecord;
    int stops = 0;
};

// Turns avatar calls into plain strings in call order, so a test can compare the whole list or
// count single entries. The three flags hold the latest state next to that history.
class RecordingAvatar final : public Platform::Object, public virtual IConversationTargetAvatar {
    PLATFORM_CLASS(RecordingAvatar, "Parlorama.Testing", PLATFORM_INTERFACES(IConversationTargetAvatar))

public:
    Platform::Event<>& SwipeOnAvatar() override { return swipe; }
    void Hello() override { calls.push_back("Hello"); }
    void SetTalk(bool talk) override {
        talking = talk;
        calls.push_back(std::string("Talk ") + (talk ? "on" : "off"));
    }
    void SetListening(bool listening) override {
        this->listening = listening;
        calls.push_back(std::string("Listen ") + (listening ? "on" : "off"));
    }
    void SetThinking(bool thinking) override {
        this->thinking = thinking;
        calls.push_back(std::string("Think ") + (thinking ? "on" : "off"));
    }
    void Shake() override { calls.push_back("Shake"); }
    void Swipe() override { calls.push_back("Swipe"); }
    void Answered(AnswerAnimationVariant variant) override {
        // Logged by the enum's number: the variant with value 2 gives "Answered 2", so reordering
        // the enum changes the expected strings.
        calls.push_back("Answered " + std::to_string(static_cast<int>(variant)));
    }
    void Sad() override { calls.push_back("Sad"); }
    void PlayAnimation(const std::string& name, float duration) override {
        // to_string writes six decimals and the first four characters are kept, cut and not
        // rounded: 1.5 becomes "1.50", 12.25 becomes "12.2".
        calls.push_back("Play " + name + " " + std::to_string(duration).substr(0, 4));
    }
    void Dispose() override {}

    // Matches whole entries: Count("Talk on") finds them, Count("Talk") finds none.
    int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }

    Platform::Event<> swipe;
    std::vector<std::string> calls;
    bool talking = false;
    bool listening = false;
    bool thinking = false;
};

class ConversationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // "Gizmotalk" has to be in the list: LocalizatorQzr::Gizmotalk() looks it up by that name
        // and returns null without it.
        app.SetLanguages({"English", "Russian", "Gizmotalk"});
        app.Start();
        auto& data = Kestrel::Service::ServiceContainer::DataServices();
        phrases = std::make_shared<PhraseProvider>();
        statistics = std::make_shared<WordStatisticProvider>();
        counters = std::make_shared<GameCountersProvider>();
        balanced = std::make_shared<BalancedRandomProvider>();
        accessor = std::make_shared<GeneralDescriptionAccessor>();
        // Registration of all five comes before the first Initialize, so a service that looks up
        // another one while initializing finds it.
        data.Add<PhraseProvider>(phrases);
        data.Add<WordStatisticProvider>(statistics);
        data.Add<GameCountersProvider>(counters);
        data.Add<BalancedRandomProvider>(balanced);
        data.Add<GeneralDescriptionAccessor>(accessor);
        // The accessor stays uninitialized: tests hand it a description when they need one.
        phrases->Initialize();
        statistics->Initialize();
        counters->Initialize();
        recognizer = std::make_shared<ScriptedRecognizer>();
        avatar = std::make_shared<RecordingAvatar>();
        Kestrel::Engine::Localization::Localizator::SetCurrentLanguage("English");
    }

    // Sets a text in the first language of that name. FAIL marks the test as failed but returns
    // from this function only, so the test body runs on after an unknown language.
    static void Text(const std::string& language, const std::string& tid, const std::string& text) {
        for (const auto& info : *Kestrel::Engine::Localization::Localizator::Languages())
            if (info->Name == language) {
                info->GetString(tid);  // loaded first, so that a later load adds nothing over it
                info->AddString(tid, text);
                return;
            }
        FAIL() << "no language " << language;
    }

    ConversationRunnerServices Services() const {
        ConversationRunnerServices services = ConversationRunnerServices::FromLayers();
        // Only the recognizer is swapped; the rest comes from the service layers. The pointer does
        // not own it, the fixture's member does.
        services.Recognition = recognizer.get();
        return services;
    }

    std::shared_ptr<ConversationController> Runner(ConversationDescription& description, bool completeOnNetworkError = false,
                                                   const std::string& tag = "Test") {
        auto runner = std::make_shared<ConversationController>(description, avatar, tag, completeOnNetworkError, Services());
        // The handler writes into the fixture through this, so a runner must not complete after
        // the fixture is gone. Results of several runners land in the one list, in order of
        // completion.
        runner->Completed.Add([this](const ConversationCompleteResult& result) { results.push_back(result); });
        return runner;
    }

    // Returns the concrete step type, so a test can set that type's own fields before it passes
    // the address to Conversation.
    template <class T>
    static T& Step(const std::string& name) {
        T& step = Platform::DataAsset::Create<T>();
        step.SetName(name);
        return step;
    }

    static ConversationDescription& Conversation(const std::string& name, const std::vector<ConversationStepBase*>& steps) {
        auto& description = Platform::DataAsset::Create<ConversationDescription>();
        description.SetName(name);
        std::vector<Platform::Ref<Platform::DataAsset>> items;
        for (ConversationStepBase* step : steps) items.emplace_back(step);
        description.SetSteps(std::move(items));
        return description;
    }

    void Run(float seconds) { app.RunSeconds(seconds); }
    int Lines(std::string_view text) const { return app.Lines(text); }
    // The "AttemptToSayWord" events' results, in order.
    std::vector<std::string> Attempts() const {
        std::vector<std::string> attempts;
        for (const std::string& event : app.AnalyticsEvents())
            if (event.find("AttemptToSayWord") != std::string::npos) {
                // From "Result=text:Right, Word=..." the value starts after the key and ends
                // before the comma, giving "Right"; a closing brace ends it too.
                constexpr std::string_view key = "Result=text:";
                const std::size_t at = event.find(key);
                // An attempt without the key is skipped, so the list can be shorter than the
                // number of attempts.
                if (at == std::string::npos) continue;
                const std::size_t from = at + key.size();
                // With no comma or brace left, the length becomes huge and substr stops at the end
                // of the string.
                attempts.push_back(event.substr(from, event.find_first_of(",}", from) - from));
            }
        return attempts;
    }

    // Declared first and so destroyed last: the members below are released while the app still
    // exists.
    TestApp app;
    std::shared_ptr<PhraseProvider> phrases;
    std::shared_ptr<WordStatisticProvider> statistics;
    std::shared_ptr<GameCountersProvider> counters;
    std::shared_ptr<BalancedRandomProvider> balanced;
    std::shared_ptr<GeneralDescriptionAccessor> accessor;
    std::shared_ptr<ScriptedRecognizer> recognizer;
    std::shared_ptr<RecordingAvatar> avatar;
    std::vector<ConversationCompleteResult> results;
};

}  // namespace Parlorama::Testing
