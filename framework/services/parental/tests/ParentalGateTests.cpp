/*
 * Opens the gate through the service and works it by its buttons, as a user would. Results come
 * from separate records: the callbacks in calls, the prompt in gates->calls, and the analytics
 * events. Where exact numbers matter the random draws are scripted; elsewhere the tests ask the
 * controller for the answer or check only what holds for any question.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/services/parental/tests/ParentalGateTestSupport.h"
#include "platform/device/Clipboard.h"
#include "platform/engine/Random.h"

namespace Corvane::Testing {
namespace {

using Services::CallParentsReference;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ParentalGate : public GateTest {
protected:
    // Each callback appends one word to calls, so tests can check both which callbacks ran and in
    // what order. The lambdas hold the fixture by this.
    void Open(CallParentsReference reference) {
        gates->ShowParentalGate([this] { calls.push_back("solved"); }, [this] { calls.push_back("wrong"); },
                                [this] { calls.push_back("closed"); }, std::nullopt, reference);
    }
    // Needs an open gate, since Gate is used without a null check; the same goes for RightButton.
    std::vector<std::string> Buttons() const {
        std::vector<std::string> shown;
        for (int i = 0; i < Gate()->VariantCount(); ++i) shown.push_back(Gate()->VariantText(i)->textOrEmpty());
        return shown;
    }
    // Finds the first variant equal to the answer. Its position is also the button's index; -1
    // means that no variant matches.
    int RightButton() const {
        const auto& controller = Gate()->Controller();
        for (std::size_t i = 0; i < controller->Variants().size(); ++i)
            if (controller->Variants()[i] == controller->Answer()) return static_cast<int>(i);
        return -1;
    }

    std::vector<std::string> calls;
};

TEST_F(ParentalGate, AsksAScriptedSumAndAnswersAWrongTapWithANewQuestion) {
    account->userId = 12345;
    {
        // The first draws give the answer 12 and the addend 5, which leaves 7. The draw of 0 ends
        // with the answer on button 1, as button 0 is the initial last-tapped index. The others
        // get 7, then 12 moved by 5 to 17, then 9. The script is confined to this block, so the
        // next question is drawn without it.
        const auto draws = Platform::Random::Script({12, 5, 0, 7, 12, 5, 9});
        Open(CallParentsReference::Settings);
    }
    ASSERT_NE(Gate(), nullptr);
    EXPECT_EQ(Gate()->QuestText()->textOrEmpty(), "5 + 7 = ?");
    EXPECT_THAT(Buttons(), ElementsAre("7", "12", "17", "9"));
    EXPECT_EQ(Gate()->UserIdText()->textOrEmpty(), "UserID: 12345");
    EXPECT_EQ(Gate()->AnswerTextShown()->textOrEmpty(), "12");
    EXPECT_THAT(gates->calls, ElementsAre("start Settings"));

    // Button 2 shows 17 while the answer is 12, so this is the wrong tap, and it locks the view at
    // once.
    Click(Gate()->VariantButton(2));
    EXPECT_TRUE(Gate()->IsLocked());
    Click(Gate()->VariantButton(1));  // ignored while the placeholder shakes
    // 25 frames of 0.05 s make 1.25 s, long enough for the shake to end and the new question to
    // appear. Had the second tap counted, calls would also hold "solved".
    Platform::Engine::RunFrames(25, 0.05f);
    EXPECT_THAT(calls, ElementsAre("wrong"));
    EXPECT_THAT(Events("ParentalGateError"), ElementsAre("event ParentalGateError {Where=text:Settings}"));
    EXPECT_FALSE(Gate()->IsLocked());
    const auto& controller = Gate()->Controller();
    EXPECT_NE(controller->Variants()[2], controller->Answer()) << "never on the button tapped last";
    // By now the label holds finished text without placeholders. Taking that as the format would
    // show the old sum again.
    EXPECT_NE(Gate()->QuestText()->textOrEmpty(), "5 + 7 = ?");
    EXPECT_THAT(Gate()->QuestText()->textOrEmpty(), ::testing::EndsWith(" = ?")) << "the format is read once";

    Click(Gate()->VariantButton(RightButton()));
    // 0.75 s covers the solved animation, after which "solved" must come before "closed".
    Platform::Engine::RunFrames(15, 0.05f);
    EXPECT_THAT(calls, ElementsAre("wrong", "solved", "closed"));
    EXPECT_THAT(gates->calls, ElementsAre("start Settings", "stop"));
    Platform::Engine::RunFrame(0.02f);
    EXPECT_EQ(Gate(), nullptr);
}

TEST_F(ParentalGate, AWrongNumberEqualToTheAnswerIsMovedAboveIt) {
    // answer 12, addends 5 + 7, right answer on button 1; the others draw 12 (moved by 11), 6, 8.
    const auto draws = Platform::Random::Script({12, 5, 1, 12, 11, 6, 8});
    Open(CallParentsReference::None);
    EXPECT_THAT(Buttons(), ElementsAre("23", "12", "6", "8"));
}

TEST_F(ParentalGate, TheCloseButtonClosesWithoutSolvingAndNoneCallsNoPrompt) {
    Open(CallParentsReference::None);
    // GateTemplate creates Close last, hence back().
    Click(Gate()->GetComponentsInChildren<Platform::Button>().back());
    EXPECT_THAT(calls, ElementsAre("closed"));
    // With no start for None, there must be no stop on closing either.
    EXPECT_THAT(gates->calls, IsEmpty());
}

TEST_F(ParentalGate, TheStyleOfTheReferenceGivesTitleAndDescription) {
    Open(CallParentsReference::News);
    auto labels = Gate()->GetComponentsInChildren<LocalizedRichTextLabel>();
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0]->Key(), "title");
    EXPECT_EQ(labels[1]->Key(), "message");
}

TEST_F(ParentalGate, CopiesAreAtMostOnePerButtonWithinOneAndAHalfSeconds) {
    account->userId = 12345;
    Open(CallParentsReference::Settings);
    Platform::Button* userId = nullptr;
    Platform::Button* email = nullptr;
    for (Platform::Button* button : Gate()->GetComponentsInChildren<Platform::Button>()) {
        if (button->sceneNode().name() == "UserIdButton") userId = button;
        if (button->sceneNode().name() == "Email") email = button;
    }
    while (Platform::Time::time() < 10.0f) Platform::Engine::RunFrame(0.05f);
    // The last copy times start at 0, so a click in the first 1.5 s of game time would be refused.
    // Waiting until 10 s rules that out.
    Click(userId);
    while (Platform::Time::time() < 11.0f) Platform::Engine::RunFrame(0.05f);
    // Only about 1 s after the first copy, so this one is refused. The address copies right away
    // because it keeps a time of its own.
    Click(userId);
    Click(email);
    EXPECT_THAT(Platform::Clipboard::History(), ElementsAre("12345", "help@maker.test"));
    ASSERT_NE(notices->CurrentToast(), nullptr);
    EXPECT_EQ(notices->CurrentToast()->Data().Text, "User id copied");
    EXPECT_EQ(notices->QueuedToasts(), 1u) << "the address's toast waits its turn";
}

}  // namespace
}  // namespace Corvane::Testing
