/*
 * Checks the animator calls that parameter sets and their callback assets make, by exact text and
 * order. Each test applies sets to an Animator on a new scene node and compares the lines gathered
 * by the fixture's recording. Scripted draws make the random callback predictable. The last test
 * loads its callback from a content file written on the spot instead of building it in code.
 */
#include "foundation/engine/animations/AnimatorParameterSets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/engine/FoundationEngineModule.h"
#include "foundation/engine/animations/AnimatorEventLists.h"
#include "platform/animation/Animator.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneNode.h"
#include "platform/runtime/TypeRegistry.h"
#include "platform/storage/Files.h"
#include "platform/storage/tests/TempFolder.h"

namespace Kestrel::Engine::Animations::Testing {

using Platform::Animator;
using ::testing::ElementsAre;

// The engine is reset before and after each test, so no test sees another's actor node, and the
// animator pointer is meant for use between SetUp and TearDown.
class ParameterSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Engine::Reset();
        animator = &Platform::SceneNode::Create("actor").AddComponent<Animator>();
    }
    void TearDown() override { Platform::Engine::Reset(); }

    // The flag is always true, the integer always 2 and the float always named Speed, so applying
    // a set built here records at least a SetFloat line; the other four calls depend on the names
    // passed.
    static AnimatorParameterSet Set(std::string trigger, std::string reset, std::string flag, std::string index, float speed) {
        return AnimatorParameterSet(AnimatorTrigger(std::move(trigger)), AnimatorTrigger(std::move(reset)),
                                    AnimatorParameterBool(std::move(flag), true), AnimatorParameterInt(std::move(index), 2),
                                    AnimatorParameterFloat("Speed", speed));
    }

    Animator* animator = nullptr;
    Platform::AnimatorRecording recording;
};

TEST_F(ParameterSetTest, TheSingleValueSetsSkipEmptyNamesAndComputeTheirIdsAtTheFirstApply) {
    AnimatorParameterSet set = Set("", "Stop", "Open", "", 0.5f);
    // No Hash has run yet, so the id still has its initial 0.
    EXPECT_EQ(set.Trigger().Hash(), 0);
    set.Apply(*animator);
    EXPECT_THAT(recording.Lines(), ElementsAre("ResetTrigger Stop", "SetBool Open True", "SetFloat Speed 0.5"));
    // The empty trigger name made no call, yet its id was computed.
    EXPECT_EQ(set.Trigger().Hash(), Animator::NameHash(""));
    EXPECT_EQ(set.ParameterBool().Hash(), Animator::NameHash("Open"));

    recording.Clear();
    AnimatorParameterTriggerIntSet withInt(AnimatorTrigger("Go"), AnimatorTrigger(), AnimatorParameterInt("Index", 3));
    withInt.Apply(*animator);
    // The same name in both slots shows the order: the fire is recorded before the reset.
    AnimatorParameterTriggerSet triggers(AnimatorTrigger("Go"), AnimatorTrigger("Go"));
    triggers.Apply(*animator);
    EXPECT_THAT(recording.Lines(), ElementsAre("SetTrigger Go", "SetInt Index 3", "SetTrigger Go", "ResetTrigger Go"));
    EXPECT_EQ(withInt.ParameterInt().Hash(), Animator::NameHash("Index"));
}

TEST_F(ParameterSetTest, TheListSetFiresEveryTriggerBeforeItResetsAndSetsInKindOrder) {
    // Two entries in the trigger and integer lists show that a list keeps its own order and is
    // finished before the next begins.
    AnimatorParametersSet set({AnimatorTrigger("A"), AnimatorTrigger("B")}, {AnimatorTrigger("R")},
                              {AnimatorParameterBool("Open", false)}, {AnimatorParameterInt("Index", 1), AnimatorParameterInt("Mood", 4)},
                              {AnimatorParameterFloat("Speed", 2.0f)});
    set.Apply(*animator);
    EXPECT_THAT(recording.Lines(), ElementsAre("SetTrigger A", "SetTrigger B", "ResetTrigger R", "SetBool Open False",
                                               "SetInt Index 1", "SetInt Mood 4", "SetFloat Speed 2"));
    EXPECT_EQ(set.Triggers()[1].Hash(), Animator::NameHash("B"));

    recording.Clear();
    // Unlike the single-value sets, the list set passes an empty name on, so the line has nothing
    // after its space.
    AnimatorParametersSet unnamed({AnimatorTrigger()}, {}, {}, {}, {});
    unnamed.Apply(*animator);
    EXPECT_THAT(recording.Lines(), ElementsAre("SetTrigger ")) << "names are used as they are";
}

TEST_F(ParameterSetTest, TheCallbacksApplyTheirSetOrExactlyOneRandomOne) {
    auto& fixed = Platform::DataAsset::Create<AnimatorParameterSetCallback>();
    fixed.SetParameterSet(Set("Go", "", "", "", 1.0f));
    auto& random = Platform::DataAsset::Create<AnimatorParameterRandomSetCallback>();
    random.Invoke(*animator);
    EXPECT_TRUE(recording.calls().empty()) << "no sets: nothing";

    random.SetParameterSets({Set("First", "", "", "", 1.0f), Set("Second", "", "", "", 2.0f), Set("Third", "", "", "", 3.0f)});
    // The draws are indexes: 1 picks Second for the first list and 2 picks Third for the other.
    // First is not drawn.
    const auto script = Platform::Random::Script({1, 2});
    // The empty middle child must be passed over without stopping the list.
    AnimatorEventCallback list({Platform::Ref<Platform::DataAsset>(fixed), {}, Platform::Ref<Platform::DataAsset>(random)});
    list.Invoke(*animator);
    AnimatorEventProperty other({Platform::Ref<Platform::DataAsset>(random)});
    other.Invoke(*animator);
    EXPECT_THAT(recording.Lines(), ElementsAre("SetTrigger Go", "SetFloat Speed 1", "SetTrigger Second", "SetFloat Speed 2",
                                               "SetTrigger Third", "SetFloat Speed 3"));
}

// Content: the sets are records inside their assets; a null set is refused where it stands.
TEST_F(ParameterSetTest, ContentSetsTheCallbacksSetsAndRefusesANullOne) {
    Platform::ResetModules();
    RegisterFoundationModules();
    Platform::RecordingLogSink log;
    Platform::Testing::TempFolder content;
    const auto file = content.path() / "Resources/Animations/Moods.asset.json";
    Platform::Files::CreateFolders(file.parent_path());
    Platform::Files::WriteText(file, R"({
        "type": "Kestrel.Engine.Animations.AnimatorParameterRandomSetCallback",
        "fields": {"_parameterSets": [
            {"_trigger": {"_name": "Smile"}, "_parameterInt": {"_name": "Mood", "_value": 3}},
            null
        ]}})");
    Platform::Resources::RegisterContentFolder(content.path());
    auto* moods = Platform::Resources::Load<AnimatorParameterRandomSetCallback>("Animations/Moods");
    ASSERT_NE(moods, nullptr);
    // The null entry keeps its place as a set with empty names, so the count is 2 and later
    // indexes would not shift.
    ASSERT_EQ(moods->ParameterSets().size(), 2u);
    EXPECT_TRUE(log.Contains(Platform::LogType::Warning, "/fields/_parameterSets/1"));
    EXPECT_TRUE(log.Contains(Platform::LogType::Warning, "Kestrel.Engine.Animations.AnimatorParameterSet"));

    // Draw 0 applies the Smile record, whose missing fields stay unnamed and are skipped. Draw 1
    // lands on the refused entry, so two invokes give only two lines.
    const auto script = Platform::Random::Script({0, 1});
    moods->Invoke(*animator);
    moods->Invoke(*animator);  // the refused one applies nothing
    EXPECT_THAT(recording.Lines(), ElementsAre("SetTrigger Smile", "SetInt Mood 3"));
    Platform::ResetModules();
}

}  // namespace Kestrel::Engine::Animations::Testing
