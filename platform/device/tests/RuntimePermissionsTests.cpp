/*
 * Scripts the user's answers to permission requests and checks when and in what order the
 * callbacks receive them. A script is set before the request it is meant for, and the answers are
 * delivered from Engine::RunFrame rather than from inside Request. Grants, permanent denials,
 * pending answers and the request log are static state, which the fixture clears around each test.
 * The fixture gathers the answers as text, so one comparison covers outcome, name and order.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/device/RuntimePermissions.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/runtime/Exceptions.h"

namespace Platform {
namespace {

using Strings = std::vector<std::string>;

const std::string kWrite = "android.permission.WRITE_EXTERNAL_STORAGE";
const std::string kRead = "android.permission.READ_EXTERNAL_STORAGE";
const std::string kAudio = "android.permission.RECORD_AUDIO";

class RuntimePermissionsTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    // The callbacks made by Ask hold this fixture's address. Resetting here drops answers still
    // pending, so that none can reach the fixture after it is destroyed.
    void TearDown() override { Engine::Reset(); }

    void Ask(Strings names) {
        RuntimePermissions::Request(
            std::move(names), [this](const std::string& n) { answers.push_back("granted " + n); },
            [this](const std::string& n) { answers.push_back("denied " + n); });
    }

    Strings answers;
};

TEST_F(RuntimePermissionsTest, AnswersComeOncePerNameInTheScriptedFrame) {
    // The 2 is the number of frames until the answers come: the first RunFrame below delivers
    // nothing, the second delivers both.
    RuntimePermissions::ScriptNextRequest({{kWrite, PermissionAnswer::Grant}, {kRead, PermissionAnswer::Deny}}, 2);
    Ask({kWrite, kRead});
    // Asking alone grants nothing; the state changes with the answer.
    EXPECT_FALSE(RuntimePermissions::IsGranted(kWrite));
    Engine::RunFrame(0.1f);
    EXPECT_TRUE(answers.empty());
    Engine::RunFrame(0.1f);
    EXPECT_EQ(answers, (Strings{"granted " + kWrite, "denied " + kRead}));
    EXPECT_TRUE(RuntimePermissions::IsGranted(kWrite));
    EXPECT_FALSE(RuntimePermissions::IsGranted(kRead));
    // Further frames must not deliver the same answers again.
    Engine::RunFrames(3, 0.1f);
    EXPECT_EQ(answers.size(), 2u);
}

TEST_F(RuntimePermissionsTest, GrantedAndDeniedForGoodNamesAreAnsweredWithoutAsking) {
    RuntimePermissions::SetGranted(kWrite, true);
    // No frame count is given here, and the single RunFrame below is enough to deliver the
    // answers.
    RuntimePermissions::ScriptNextRequest({{kAudio, PermissionAnswer::DenyForGood}});
    Ask({kWrite, kAudio});
    // This grant has no effect: the name was denied for good by the request before, so the user is
    // not asked and the answer stays a denial.
    RuntimePermissions::ScriptNextRequest({{kAudio, PermissionAnswer::Grant}});
    Ask({kAudio});
    Ask({kRead});  // no script: the user says no
    Engine::RunFrame(0.1f);
    // Three requests answered in the same frame keep the order of the requests and, within each,
    // the order of the names.
    EXPECT_EQ(answers, (Strings{"granted " + kWrite, "denied " + kAudio, "denied " + kAudio, "denied " + kRead}));
    const auto& requests = RuntimePermissions::Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].names, (Strings{kWrite, kAudio}));
    // names holds what the caller passed, asked only what was put to the user; kWrite is missing
    // because it was granted beforehand.
    EXPECT_EQ(requests[0].asked, (Strings{kAudio}));
    EXPECT_TRUE(requests[1].asked.empty());
    EXPECT_EQ(requests[2].asked, (Strings{kRead}));
}

TEST_F(RuntimePermissionsTest, TheSettingsPageGrantsWhatTheUserTurnsOnThere) {
    RuntimePermissions::ScriptNextRequest({{kAudio, PermissionAnswer::DenyForGood}});
    Ask({kAudio});
    Engine::RunFrame(0.1f);
    // Only prepares what the user will turn on; the grant takes effect when the settings page is
    // opened.
    RuntimePermissions::GrantInSettings({kAudio});
    EXPECT_FALSE(RuntimePermissions::IsGranted(kAudio));
    RuntimePermissions::OpenAppSettings();
    EXPECT_TRUE(RuntimePermissions::IsGranted(kAudio));
    EXPECT_EQ(RuntimePermissions::SettingsOpenCount(), 1u);
    RuntimePermissions::OpenAppSettings();  // the grant was made once
    RuntimePermissions::SetGranted(kAudio, false);
    // The prepared grant was used up by the first opening, so it does not undo the revocation made
    // just before.
    RuntimePermissions::OpenAppSettings();
    EXPECT_FALSE(RuntimePermissions::IsGranted(kAudio));
}

TEST_F(RuntimePermissionsTest, AThrowingCallbackIsLoggedAndTheOtherAnswersStillCome) {
    RecordingLogSink log;
    Strings denied;
    // The granted callback may be null here, since without a script both names are denied.
    RuntimePermissions::Request(
        {kWrite, kRead}, nullptr, [&](const std::string& n) {
            denied.push_back(n);
            // Throws on the first name, so the second one arrives only if the exception is caught
            // per answer.
            if (n == kWrite) throw std::runtime_error("window gone");
        });
    Engine::RunFrame(0.1f);
    EXPECT_EQ(denied, (Strings{kWrite, kRead}));
    EXPECT_TRUE(log.Contains(LogType::Error, "window gone"));
    // The answer delay must be at least one frame; 0 is refused.
    EXPECT_THROW(RuntimePermissions::ScriptNextRequest({}, 0), ArgumentOutOfRangeException);
}

TEST_F(RuntimePermissionsTest, ResetForgetsGrantsAndDropsAnswersNotGivenYet) {
    RuntimePermissions::SetGranted(kAudio, true);
    // The name is already granted, yet its answer still waits for a frame, so the reset finds it
    // pending.
    Ask({kAudio});
    Engine::Reset();
    Engine::RunFrames(2, 0.1f);
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(RuntimePermissions::IsGranted(kAudio));
    EXPECT_TRUE(RuntimePermissions::Requests().empty());
}

}  // namespace
}  // namespace Platform
