/*
 * Runs the permission checkers with scripted system answers and checks windows, cover, requests
 * and completion after given numbers of frames. Start hooks up the recorders and runs the
 * checker's routine on a host component; the tests then press Confirm through the window's
 * controller and let frames pass for fades and polls. PermissionTest registers a gate that the
 * test solves or fails by hand, so the moment before the answer can be checked. The last test goes
 * through the real gate window instead, with its own fixture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/services/parental/tests/ParentalGateTestSupport.h"
#include "framework/ui/permissions/AndroidPermissionChecker.h"
#include "framework/ui/tests/HeldParentalGate.h"
#include "framework/ui/tests/UiRootFixture.h"
#include "platform/device/RuntimePermissions.h"

namespace Corvane::UI::Testing {
namespace {

using Corvane::Testing::HeldGate;
using Platform::PermissionAnswer;
using Platform::RuntimePermissions;

const std::string Write = "android.permission.WRITE_EXTERNAL_STORAGE";
const std::string Read = "android.permission.READ_EXTERNAL_STORAGE";

// Carries no behaviour; a routine needs a component to run on.
struct Host : Platform::ComponentT<Host> {};

class PermissionTest : public UiRootTest {
protected:
    void SetUp() override {
        UiRootTest::SetUp();
        ConfirmTemplate("Blueprints/UI/Views/ConfirmView");
        // The checkers name no blueprint when they open a window, so the confirm view has to be
        // registered as the default source.
        ui->RegisterDefaultInformerSource<ConfirmWindowInformer>("Blueprints/UI/Views/ConfirmView");
        gate = std::make_shared<HeldGate>();
        // Must use the name "Permanent", under which the checker looks the gate service up.
        ServiceContainer::Add<Services::CallParentsService>("Permanent", gate);
        InitializeLayer();
        host = &Platform::SceneNode::Create("host").AddComponent<Host>();
    }

    // The recorders are added before the routine starts, so no event can be missed. Keeping the
    // task in checker matters as well: its callbacks hold it weakly and would do nothing once it
    // was gone.
    void Start(const std::shared_ptr<AndroidPermissionChecker>& task) {
        checker = task;
        checker->PermissionRequested.Add([this](bool granted) { answers.push_back(granted); });
        checker->Finished().Add([this](const auto&) { ++finished; });
        host->StartRoutine(checker->Process());
    }
    // At 0.02 s a frame, 30 frames are 0.6 s, enough for a fade, and 60 are 1.2 s, enough for one
    // settings poll.
    static void Frames(int count, float dt = 0.02f) {
        for (int i = 0; i < count; ++i) Platform::Engine::RunFrame(dt);
    }
    // The tests take nullptr as proof that no confirm window is open.
    static ConfirmWindowInformer* Window() { return Platform::EngineObject::FindFirst<ConfirmWindowInformer>(); }
    static bool Shown(ConfirmWindowInformer& window, ConfirmWindowButton button) {
        return window.GetButton(button)->sceneNode().activeSelf();
    }
    float CoverAlpha() const { return cover->color().a; }
    int LogLines(const std::string& text) const {
        int count = 0;
        for (const auto& entry : log.entries())
            if (entry.message.find(text) != std::string::npos) ++count;
        return count;
    }

    Host* host = nullptr;
    std::shared_ptr<HeldGate> gate;
    std::shared_ptr<AndroidPermissionChecker> checker;
    std::vector<bool> answers;
    int finished = 0;
};

// The checkers can be plain temporaries here because Body never runs; it needs an owner of type
// shared_ptr for shared_from_this.
TEST_F(PermissionTest, TheStorageCheckerIsNamedByItsFirstPermission) {
    EXPECT_EQ(AndroidReadWritePermissionChecker().Name, "AndroidPermissionCheckerandroid.permission.WRITE_EXTERNAL_STORAGE");
    EXPECT_EQ(AndroidMicrophonePermissionChecker().Permissions(), std::vector<std::string>{"android.permission.RECORD_AUDIO"});
    EXPECT_EQ(BrindlewickIOSPlugin::GetAppleAttributionToken(), "Error:NotSupported");
    EXPECT_EQ(BrindlewickIOSPlugin::InvokeUpdateConversionValue(3), InvokeUpdateConversionValueResult::NotSupported);
}

TEST_F(PermissionTest, AGrantedPermissionShowsNothingAndCompletesInTheNextFrame) {
    // Read stays ungranted on purpose: the first permission alone lets the step finish without
    // asking.
    RuntimePermissions::SetGranted(Write, true);
    // Puts the cover up beforehand, so that alpha 0 at the end proves the step lifted it.
    ui->FadeInAll(nullptr, true);
    Frames(30);
    Start(std::make_shared<AndroidReadWritePermissionChecker>());
    EXPECT_FALSE(checker->IsCompleted());
    Frames(1);
    EXPECT_TRUE(checker->IsCompleted());
    EXPECT_EQ(Window(), nullptr);
    EXPECT_TRUE(answers.empty());
    Frames(30);
    EXPECT_FLOAT_EQ(CoverAlpha(), 0.0f);
    EXPECT_TRUE(RuntimePermissions::Requests().empty());
}

TEST_F(PermissionTest, GrantedAfterTheExplanationAsksOnceForBothNames) {
    RuntimePermissions::ScriptNextRequest({{Write, PermissionAnswer::Grant}, {Read, PermissionAnswer::Grant}});
    Start(std::make_shared<AndroidReadWritePermissionChecker>());
    // One frame takes the routine past its first yield, after which the window is open.
    Frames(1);
    ConfirmWindowInformer* window = Window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(Shown(*window, ConfirmWindowButton::Confirm));
    EXPECT_FALSE(Shown(*window, ConfirmWindowButton::Cancel));
    window->Controller()->CommandConfirm();
    EXPECT_EQ(Window(), nullptr);
    // 0.04 s is in the middle of the fade: the cover has started to show, but the request must
    // still be waiting.
    Frames(2);
    EXPECT_GT(CoverAlpha(), 0.0f);
    EXPECT_TRUE(RuntimePermissions::Requests().empty()) << "the system's question waits for the black cover";
    Frames(30);
    ASSERT_EQ(RuntimePermissions::Requests().size(), 1u);
    EXPECT_EQ(RuntimePermissions::Requests()[0].names, (std::vector<std::string>{Write, Read}));
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_TRUE(checker->IsCompleted());
    // Two names are granted; the second finds permissionReceived already set and logs this line
    // once.
    EXPECT_EQ(LogLines("Permission already received"), 1);
    Frames(30);
    EXPECT_FLOAT_EQ(CoverAlpha(), 0.0f);
}

TEST_F(PermissionTest, ARefusalWaitsBehindTheGateUntilTheSettingsGrantIt) {
    RuntimePermissions::ScriptNextRequest({{Write, PermissionAnswer::DenyForGood}});
    Start(std::make_shared<AndroidReadWritePermissionChecker>());
    Frames(1);
    Window()->Controller()->CommandConfirm();
    // 0.8 s covers the fade, the scripted refusal and the opening of the second window.
    Frames(40);
    EXPECT_EQ(answers, std::vector<bool>{false});
    ConfirmWindowInformer* refusal = Window();
    ASSERT_NE(refusal, nullptr);
    EXPECT_EQ(refusal->GetButton(ConfirmWindowButton::Confirm)->GetComponentInChildren<LocalizedRichTextLabel>(true)->Key(),
              "CheckPermissions_GoToSettings");
    EXPECT_FALSE(checker->IsCompleted());
    // 4 s without a grant span several polls, and none of them may complete the step.
    Frames(200);
    EXPECT_FALSE(checker->IsCompleted());
    EXPECT_EQ(finished, 0);

    RuntimePermissions::GrantInSettings({Write});
    refusal->Controller()->CommandConfirm();
    EXPECT_EQ(gate->references, std::vector<std::string>{"None"});
    EXPECT_EQ(RuntimePermissions::SettingsOpenCount(), 0u) << "the settings open only behind the gate";
    // Confirm alone only opened the gate; the settings count moves from 0 to 1 with this call.
    gate->Solve();
    EXPECT_EQ(RuntimePermissions::SettingsOpenCount(), 1u);
    // 1.2 s is longer than the 1 s poll, so the grant is noticed within it.
    Frames(60);
    EXPECT_TRUE(checker->IsCompleted());
    EXPECT_EQ(Window(), nullptr);
    // Still a single false: the grant in the settings completes the step without raising
    // PermissionRequested again.
    EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(PermissionTest, TheMicrophoneRefusalOpensItsOwnGateAndAnUnrequestedGrantChangesNothing) {
    RuntimePermissions::ScriptNextRequest({{"android.permission.RECORD_AUDIO", PermissionAnswer::Deny}});
    Start(std::make_shared<AndroidMicrophonePermissionChecker>());
    Frames(1);
    Window()->Controller()->CommandConfirm();
    Frames(40);
    ASSERT_NE(Window(), nullptr);
    Window()->Controller()->CommandConfirm();
    EXPECT_EQ(gate->references, std::vector<std::string>{"MicrophoneCheck"});
    // The refusal passes no callback for a wrong answer, so failing must leave the settings closed
    // and the step waiting.
    gate->FailAndClose();
    EXPECT_EQ(RuntimePermissions::SettingsOpenCount(), 0u);
    // The poll asks for the recording permission only, so a camera grant must not complete the
    // step even after 1.2 s.
    RuntimePermissions::SetGranted("android.permission.CAMERA", true);
    Frames(60);
    EXPECT_FALSE(checker->IsCompleted());
}

}  // namespace
}  // namespace Corvane::UI::Testing

namespace Corvane::Testing {
namespace {

using Platform::PermissionAnswer;
using Platform::RuntimePermissions;

struct GateHost : Platform::ComponentT<GateHost> {};

// The refusal's button through the real gate window: the settings open once it is solved.
class PermissionGateTest : public GateTest {};

// Covers what the held gate leaves out: a real gate window has to open, take a click on the right
// answer and report its start and stop, with the checker completing afterwards.
TEST_F(PermissionGateTest, TheMicrophoneRefusalOpensTheSettingsThroughTheRealGate) {
    RuntimePermissions::ScriptNextRequest({{"android.permission.RECORD_AUDIO", PermissionAnswer::Deny}});
    auto checker = std::make_shared<UI::AndroidMicrophonePermissionChecker>();
    Platform::SceneNode::Create("host").AddComponent<GateHost>().StartRoutine(checker->Process());
    Platform::Engine::RunFrame(0.02f);
    auto* explanation = Platform::EngineObject::FindFirst<UI::ConfirmWindowInformer>();
    ASSERT_NE(explanation, nullptr);
    explanation->Controller()->CommandConfirm();
    Platform::Engine::RunFrames(40, 0.02f);
    auto* refusal = Platform::EngineObject::FindFirst<UI::ConfirmWindowInformer>();
    ASSERT_NE(refusal, nullptr);
    RuntimePermissions::GrantInSettings({"android.permission.RECORD_AUDIO"});
    refusal->Controller()->CommandConfirm();
    ASSERT_NE(Gate(), nullptr);
    EXPECT_EQ(gates->calls, std::vector<std::string>{"start MicrophoneCheck"});
    EXPECT_EQ(RuntimePermissions::SettingsOpenCount(), 0u);

    const auto& controller = Gate()->Controller();
    // Looks up the position of the right answer, as the variant buttons are addressed by index.
    // The loop relies on the answer being among the variants.
    int right = 0;
    while (controller->Variants()[static_cast<std::size_t>(right)] != controller->Answer()) ++right;
    Click(Gate()->VariantButton(right));
    // 3 s leave room for the gate to close, the settings to open and at least one poll to see the
    // grant.
    Platform::Engine::RunFrames(60, 0.05f);
    EXPECT_EQ(RuntimePermissions::SettingsOpenCount(), 1u);
    EXPECT_EQ(gates->calls, (std::vector<std::string>{"start MicrophoneCheck", "stop"}));
    EXPECT_TRUE(checker->IsCompleted());
}

}  // namespace
}  // namespace Corvane::Testing
