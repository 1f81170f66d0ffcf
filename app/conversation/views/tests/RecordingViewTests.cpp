/*
 * Drives the microphone panel and the volume control with a scripted recognizer and checks them
 * between frames. SetUp initializes both views while the general description is not yet reported;
 * a test then calls Loaded to bring in the bundle and have the panel made. From there
 * StartRecording and StopRecording raise their events during the call, and Run advances the
 * tweens. Panel, Alpha and Ratio dereference the panel, so they need it to exist.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/conversation/recognition/RecognitionManagerBase.h"
#include "app/conversation/tests/BundleSupport.h"
#include "app/conversation/views/RecordingView.h"
#include "app/minigames/frame/GeneralDescriptionAccessor.h"
#include "app/shell/ui/UIController.h"
#include "app/shell/ui/UiManager.h"
#include "app/testing/TestApp.h"
#include "foundation/core/services/ServiceContainer.h"
#include "foundation/engine/sound/SoundPlayer.h"
#include "foundation/engine/sound/tests/SoundPlayerTemplate.h"
#include "framework/ui/bundles/AssetsManager.h"
#include "framework/ui/bundles/IUpdateBundlesUrlProvider.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneNode.h"

namespace Parlorama {
namespace {

using Kestrel::Service::ServiceContainer;

// Raises the recognizer events on demand and keeps no state of its own, so a test decides their
// order, including two starts or two finishes in a row. Fail raises the error alone and does not
// end the recording.
class ScriptedRecognizer final : public RecognitionManagerBase {
    PLATFORM_CLASS(ScriptedRecognizer, "Parlorama.Testing")

public:
    void StartRecording(StartRecordingArgsPtr) override { RaiseRecordingStarted(); }
    void StopRecording() override { RaiseRecordingFinished(); }
    void Fail(RecognitionErrorType type) { RaiseError(std::make_shared<RecognitionError>(type, "", 1.0f, nullptr)); }
    void Processing(float amplitude) { RaiseRecordingProcessing(amplitude); }
};

class NoBundlesUrl final : public Kestrel::Service::ServiceBase, public virtual Corvane::UI::IUpdateBundlesUrlProvider {
    PLATFORM_CLASS(NoBundlesUrl, "Parlorama.Testing", PLATFORM_BASE(Kestrel::Service::ServiceBase),
                   PLATFORM_INTERFACES(Corvane::UI::IUpdateBundlesUrlProvider))

public:
    std::string BundlesUpdateUrl() const override { return {}; }
};

// A "Permanent" layer of what the two views use (the UI root, the asset manager with the shipped
// "general" bundle loaded, the window manager and a scripted recognizer), the sound player, and
// the views in the "Data" layer beside the general description's accessor. Frames of 0.05 s.
class RecordingViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        Testing::CopyShippedBundle("general");
        auto& layer = ServiceContainer::PermanentServices();
        layer.Add<Corvane::UI::IUpdateBundlesUrlProvider>(std::make_shared<NoBundlesUrl>());
        Platform::SceneNode& root = Platform::SceneNode::Create("Root");
        layer.Add<UIController>(UiControllerCreator::FindOrCreate(&Testing::MakeUiRootTemplate(), root.transform()));
        layer.Add<Corvane::UI::AssetsManager>(std::make_shared<Corvane::UI::AssetsManager>("Qzr_RemoteBundles"));
        layer.Add<UiManager>(std::make_shared<UiManager>());
        recognizer = std::make_shared<ScriptedRecognizer>();
        layer.Add<IRecognitionManager>(recognizer);
        ServiceContainer::InitializeLayer(ServiceContainer::PermanentLayerId);
        Kestrel::Sound::Testing::CreateSoundPlayer();

        accessor = std::make_shared<GeneralDescriptionAccessor>();
        theme = std::make_shared<ThemePlaybackController>();
        view = std::make_shared<RecordingView>();
        // All three are in the Data layer before either view is initialized, because RecordingView
        // looks up the accessor there.
        ServiceContainer::DataServices().Add<GeneralDescriptionAccessor>(accessor);
        ServiceContainer::DataServices().Add<ThemePlaybackController>(theme);
        ServiceContainer::DataServices().Add<RecordingView>(view);
        // The accessor stays uninitialized: tests say when the description is there.
        theme->Initialize();
        // With the accessor not loaded this only subscribes to its loaded event; no panel exists
        // until a test reports the description.
        view->Initialize();
    }
    void Loaded() {
        // The bundle comes first because the report below makes RecordingView create its panel at
        // once, and the template is in that bundle.
        Testing::LoadShippedBundle(app, "general");
        accessor->SetLoadedForTests(nullptr);
    }
    static void Run(float seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame: 0.3 s gives 6.5 and so 6 frames
        // of 0.05 s, where plain truncation could lose a frame to float error.
        for (int i = 0; i < static_cast<int>(seconds * 20 + 0.5f); ++i) Platform::Engine::RunFrame(0.05f);
    }
    RecordingViewHierarchy& Panel() const { return *view->Hierarchy(); }
    float Alpha() const { return Panel().CanvasGroup->alpha(); }
    float Ratio() const { return Panel().PreferedSizeAnimator->Ratio(); }
    static float MasterDecibels() {
        float value = 0;
        // Read from the mixer and not from the controller, so it shows that the volume got through
        // the sound player. Volume 0 is expected as -80 dB, volume 1 as 0 dB.
        Kestrel::Sound::SoundPlayer::Instance().AudioMixer()->GetFloat("masterVolume", value);
        return value;
    }

    // First among the members, so the app is constructed before these pointers and destroyed after
    // them.
    Testing::TestApp app;
    std::shared_ptr<ScriptedRecognizer> recognizer;
    std::shared_ptr<GeneralDescriptionAccessor> accessor;
    std::shared_ptr<ThemePlaybackController> theme;
    std::shared_ptr<RecordingView> view;
};

TEST_F(RecordingViewTest, ThePanelIsMadeHiddenOnceTheGeneralDescriptionIsLoaded) {
    EXPECT_EQ(view->Hierarchy(), nullptr);
    Loaded();
    accessor->SetLoadedForTests(nullptr);  // a second report makes no second panel
    ASSERT_NE(view->Hierarchy(), nullptr);
    EXPECT_EQ(Platform::EngineObject::FindObjectsByType<RecordingViewHierarchy>().size(), 1u);
    EXPECT_FALSE(Panel().Panel->activeSelf());
    EXPECT_EQ(Alpha(), 0.0f);
    EXPECT_EQ(Ratio(), 0.0f);
    const UIController& ui = ServiceContainer::PermanentServices().GetService<UIController>();
    EXPECT_EQ(Panel().transform().parent(), &ui.Informer()->ForegroundPanel());
    // Index 0 comes from SetAsFirstSibling in CreatePanel.
    EXPECT_EQ(Panel().transform().GetSiblingIndex(), 0);
    EXPECT_EQ(app.Lines("Content:"), 0) << "the shipped template loads whole";
    EXPECT_TRUE(Panel().LocalizedMessage && Panel().StandardIcon && Panel().SpeakLouderIcon && Panel().Message);
}

TEST_F(RecordingViewTest, WithoutItsTemplateThereIsAnErrorLineAndNoPanel) {
    accessor->SetLoadedForTests(nullptr);  // the bundle is not loaded
    EXPECT_EQ(view->Hierarchy(), nullptr);
    EXPECT_EQ(app.Lines("[RecordingView] No microphone panel"), 1);
    // CreatePanel gave up before it subscribed, so of the two views only the volume control hears
    // these events.
    EXPECT_NO_THROW(recognizer->StartRecording(std::make_shared<StartRecordingArgs>()));
    EXPECT_NO_THROW(recognizer->StopRecording());
}

TEST_F(RecordingViewTest, ThePanelFadesInWhileRecordingAndBackFromWhereItGot) {
    Loaded();
    recognizer->StartRecording(std::make_shared<StartRecordingArgs>());
    EXPECT_EQ(app.Lines("RecordingStarted"), 1);
    EXPECT_TRUE(Panel().Panel->activeSelf());
    Run(0.3f);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(Ratio(), 1.0f);

    // Finished at 0.1 s into the next show: back from the alpha reached, in 0.3 s, then inactive.
    recognizer->StopRecording();
    Run(0.3f);
    recognizer->StartRecording(std::make_shared<StartRecordingArgs>());
    Run(0.1f);
    // Two of the six frames of a fade have run. The asserts make sure the value lies strictly
    // between the ends, since the comparison below would mean little at 0 or 1.
    const float reached = Alpha();
    ASSERT_GT(reached, 0.0f);
    ASSERT_LT(reached, 1.0f);
    recognizer->StopRecording();
    EXPECT_EQ(app.Lines("RecordingFinished"), 2);
    Run(0.05f);
    EXPECT_LT(Alpha(), reached);
    EXPECT_NEAR(Ratio(), Alpha(), 1e-3f) << "the width follows the fade";
    EXPECT_TRUE(Panel().Panel->activeSelf());
    // Together with the frame above this makes 0.3 s, the full fade time even though the hide
    // began below alpha 1. The deactivation closes the sequence, so the panel is off by now.
    Run(0.25f);
    EXPECT_EQ(Alpha(), 0.0f);
    EXPECT_EQ(Ratio(), 0.0f);
    EXPECT_FALSE(Panel().Panel->activeSelf());
}

TEST_F(RecordingViewTest, AfterTheServiceHeardNoVoiceTheNextShowAsksToSpeakLouderUntilANewConversation) {
    Loaded();
    struct Look {
        bool standard, louder;
        const char* tid;
    };
    auto expectLook = [this](const Look& look) {
        EXPECT_EQ(Panel().StandardIcon->activeSelf(), look.standard);
        EXPECT_EQ(Panel().SpeakLouderIcon->activeSelf(), look.louder);
        // The expected keys are written out in this test, so changing a constant in the view shows
        // up here.
        EXPECT_EQ(Panel().Message->Key(), look.tid);
    };
    const Look standard{true, false, "MicrophoneViewMessage"};
    const Look louder{false, true, "MicrophoneViewMessage_SpeakLoudly"};

    recognizer->StartRecording(std::make_shared<StartRecordingArgs>());
    expectLook(standard);
    // Other failures change nothing.
    for (RecognitionErrorType type : {RecognitionErrorType::RecordingTimeout, RecognitionErrorType::Network, RecognitionErrorType::Service})
        recognizer->Fail(type);
    recognizer->Processing(0.5f);
    // A start without a stop before it runs SetVisible again and picks the look anew, which is
    // what shows that the failures above left the flag alone.
    recognizer->StartRecording(std::make_shared<StartRecordingArgs>());
    expectLook(standard);

    recognizer->Fail(RecognitionErrorType::ServiceNoVoiceDetected);
    recognizer->StopRecording();
    recognizer->StartRecording(std::make_shared<StartRecordingArgs>());
    expectLook(louder);
    recognizer->StartRecording(std::make_shared<StartRecordingArgs>());
    expectLook(louder);  // every later recording of the same conversation

    // Clears only the flag; the icons change with the next start.
    view->ReportNewConversationStarted();
    recognizer->StartRecording(std::make_shared<StartRecordingArgs>());
    expectLook(standard);
}

TEST_F(RecordingViewTest, TheMasterVolumeIsMutedWhileRecordingAndRisesBackFromWhereItIs) {
    Loaded();
    recognizer->StartRecording(std::make_shared<StartRecordingArgs>());
    // No frame has run since the start: the handler sets the mixer itself and uses no tween.
    EXPECT_EQ(MasterDecibels(), -80.0f) << "at once";
    recognizer->StopRecording();
    Run(0.15f);
    EXPECT_GT(theme->Volume(), 0.0f);
    EXPECT_LT(theme->Volume(), 1.0f);
    Run(0.15f);
    EXPECT_FLOAT_EQ(theme->Volume(), 1.0f);
    EXPECT_FLOAT_EQ(MasterDecibels(), 0.0f);

    // A second finish while rising (a failed request finishes twice): from the value reached, over
    // the shorter remaining time.
    recognizer->StartRecording(std::make_shared<StartRecordingArgs>());
    recognizer->StopRecording();
    float volume = theme->Volume();
    // Stops at the first frame that reaches 0.5, so that the second finish below falls within a
    // rise.
    while (volume < 0.5f) {
        Run(0.05f);
        volume = theme->Volume();
    }
    recognizer->StopRecording();
    Run(0.05f);
    EXPECT_LT(theme->Volume(), 1.0f);
    // Rounds the remaining time up to whole frames: from 0.6 it is 0.4 x 0.3 = 0.12 s, or 2.4
    // frames, so 3 are run. The frame already run above adds some margin.
    Run(std::ceil((1.0f - volume) * 0.3f / 0.05f) * 0.05f);
    EXPECT_FLOAT_EQ(theme->Volume(), 1.0f);
}

}  // namespace
}  // namespace Parlorama
