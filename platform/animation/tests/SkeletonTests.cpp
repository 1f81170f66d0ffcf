/*
 * Drives SkeletalRenderer components through playback, queueing, skins, warnings and copying, and
 * checks the state they report. The fixture builds one SkeletonData that the tests share in shape,
 * and MakeRenderer puts a renderer for it on a node named box. Tests then move time on either with
 * whole engine frames or by calling Advance with exact steps. Watch links an entry's Completed
 * event to the completed list, from which tests read the order and number of completions.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/SkeletalRenderer.h"
#include "platform/animation/SkeletonData.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Material.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Time.h"
#include "platform/engine/tests/EngineTestSupport.h"
#include "platform/runtime/Exceptions.h"

namespace Platform {
namespace {

using ::testing::ElementsAre;

class Skeletons : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        data = &DataAsset::Create<SkeletonData>();
        // The durations fix the sums in the tests: idle loops every 1 s, jump ends at 0.5 s, and
        // blink has no length at all, the edge case for completion.
        data->animations = {{"idle", 1.0f}, {"jump", 0.5f}, {"add_Loading", 0.25f}, {"blink", 0.0f}};
        data->slots = {{"body", "body"}, {"hat", "hat_red"}, {"eyes", "eyes"}};
        // The default skin replaces nothing, blue only the hat, gold the hat and the body, so a
        // change from gold to blue shows what happens to a slot the new skin doesn't mention.
        data->skins = {{"default", {}}, {"blue", {{"hat", "hat_blue"}}}, {"gold", {{"hat", "hat_gold"}, {"body", "body_gold"}}}};
        atlasMain = &Material::Create("Skeleton/Default");
        SkeletonAtlas& atlas = DataAsset::Create<SkeletonAtlas>();
        // Both materials are made from the same name, so the later comparison with atlasMain is by
        // address and shows that the first of the list is used.
        atlas.materials = {atlasMain, &Material::Create("Skeleton/Default")};
        data->atlases = {atlas};
    }

    SkeletalRenderer& MakeRenderer(const std::string& skin = {}) {
        SceneNode& node = SceneNode::Create("box");
        // Adding the component to an active node would awaken it before it has data or a skin, so
        // the node stays inactive until both are set.
        node.SetActive(false);
        auto& renderer = node.AddComponent<SkeletalRenderer>();
        renderer.SetSkeletonData(*data);
        renderer.SetInitialSkinName(skin);
        node.SetActive(true);  // awoken with its data
        return renderer;
    }

    // Names of the entries completed, in order.
    void Watch(const SkeletalAnimated::EntryPtr& entry) {
        // ASSERT_NE returns from the enclosing function on failure, so Watch must return void.
        ASSERT_NE(entry, nullptr);
        entry->Completed.Add([this](SkeletonTrackEntry& e) { completed.push_back(e.animationName()); });
    }

    SkeletonData* data = nullptr;
    Material* atlasMain = nullptr;
    std::vector<std::string> completed;
};

TEST_F(Skeletons, TheAnimationPhaseStepsTracksByTheScaledTimeAndAnEntryCompletesAtItsDuration) {
    SkeletalRenderer& renderer = MakeRenderer();
    ASSERT_TRUE(renderer.isInitialized());
    EXPECT_EQ(renderer.sharedMaterial(), atlasMain);
    renderer.SetTimeScale(2.0f);
    Time::SetTimeScale(0.5f);
    const auto jump = renderer.SetAnimation(0, "jump", false);
    Watch(jump);
    // Both time scales apply: a frame of 0.1 s moves the track by 0.1 * 0.5 * 2 = 0.1 s, so four
    // frames reach 0.4, still short of jump's 0.5.
    Engine::RunFrames(4, 0.1f);
    EXPECT_FLOAT_EQ(jump->trackTime(), 0.4f);
    EXPECT_FALSE(jump->IsComplete());
    EXPECT_THAT(renderer.skeleton().pose(), ElementsAre(SkeletonPose{0, "jump", jump->trackTime()}));
    // At 0.7 the track is past the duration: trackTime runs on, while animationTime stops at 0.5
    // and Completed has fired once.
    Engine::RunFrames(3, 0.1f);
    EXPECT_TRUE(jump->IsComplete());
    EXPECT_THAT(completed, ElementsAre("jump"));
    EXPECT_EQ(renderer.Current(0), jump);  // it holds its last frame
    EXPECT_FLOAT_EQ(jump->animationTime(), 0.5f);

    // An inactive node gets no animation phase, so three more frames leave the track time at 0.7.
    renderer.sceneNode().SetActive(false);
    Engine::RunFrames(3, 0.1f);
    EXPECT_FLOAT_EQ(jump->trackTime(), 0.7f);
}

TEST_F(Skeletons, ALoopCompletesAtTheEndOfEveryLoopOncePerAdvance) {
    SkeletalRenderer& renderer = MakeRenderer();
    const auto jump = renderer.SetAnimation(1, "jump", true);
    Watch(jump);
    // Sixteen steps make 1.6 s. The loop ends at 0.5, 1.0 and 1.5 are passed in separate advances,
    // giving three completions and leaving 0.1 s of the fourth loop.
    for (int i = 0; i < 16; ++i) renderer.Advance(0.1f);
    EXPECT_THAT(completed, ElementsAre("jump", "jump", "jump"));
    EXPECT_NEAR(jump->animationTime(), 0.1f, 1e-5f);
    // The track goes from 1.6 to 3.6, past the ends at 2.0, 2.5, 3.0 and 3.5, yet the count rises
    // only from three to four.
    renderer.Advance(2.0f);  // four ends passed in one advance
    EXPECT_EQ(completed.size(), 4u);
    EXPECT_EQ(renderer.Current(0), nullptr);

    const auto blink = renderer.SetAnimation(2, "blink", false);  // no duration: complete at once
    Watch(blink);
    renderer.Advance(0.0f);
    // This step takes the looping jump from 3.6 to 3.7, short of its end at 4.0, so the fifth
    // completion is blink's and blink completes just once over both advances.
    renderer.Advance(0.1f);
    EXPECT_EQ(completed.back(), "blink");
    EXPECT_EQ(completed.size(), 5u);
}

TEST_F(Skeletons, QueuedEntriesFollowTheEndOfTheCurrentOneOrTheirDelay) {
    SkeletalRenderer& renderer = MakeRenderer();
    renderer.SetAnimation(0, "idle", true);
    renderer.Advance(1.25f);  // in the second loop
    // A delay of zero asks for the end of the running loop. Idle is at 1.25 in loops of 1 s, so
    // the delay becomes 2.0, measured on idle's track time.
    const auto jump = renderer.QueueAnimation(0, "jump", false, 0.0f);
    ASSERT_NE(jump, nullptr);
    EXPECT_FLOAT_EQ(jump->delay(), 2.0f);
    // Idle reaches 1.75, before the 2.0 at which jump takes over.
    renderer.Advance(0.5f);
    EXPECT_EQ(renderer.Current(0)->animationName(), "idle");
    renderer.Advance(0.5f);  // idle at 2.25: jump began 0.25 s ago
    ASSERT_EQ(renderer.Current(0), jump);
    EXPECT_FLOAT_EQ(jump->trackTime(), 0.25f);

    // A positive delay is kept as given and compared with the current entry's track time. Jump is
    // already at 0.25, past 0.1, so even an advance of zero makes the switch.
    const auto after = renderer.QueueAnimation(0, "add_Loading", false, 0.1f);
    EXPECT_FLOAT_EQ(after->delay(), 0.1f);
    renderer.Advance(0.0f);
    EXPECT_EQ(renderer.Current(0), after);

    // On an empty track a queued entry waits out its delay first.
    const auto late = renderer.QueueAnimation(3, "jump", false, 0.3f);
    // The first 0.2 s is spent inside the 0.3 s delay and the track time stays 0. The second
    // brings the total to 0.4, of which 0.1 is left to play.
    renderer.Advance(0.2f);
    EXPECT_EQ(late->trackTime(), 0.0f);
    renderer.Advance(0.2f);
    EXPECT_FLOAT_EQ(late->trackTime(), 0.1f);
}

TEST_F(Skeletons, ACompletionHandlerMayClearAndSetItsTrack) {
    SkeletalRenderer& renderer = MakeRenderer();
    int plays = 0;
    // The handler calls play again by name, which a lambda held in an auto variable could not do
    // in its own initializer, hence std::function.
    std::function<void()> play = [&] {
        ++plays;
        const auto entry = renderer.SetAnimation(0, "add_Loading", false);
        entry->Completed.Add([&](SkeletonTrackEntry&) {
            // The third entry is left alone, so it stays on the track as complete; the first two
            // clear the track from inside their own event and start a new entry there.
            if (plays == 3) return;
            renderer.ClearTrack(0);
            play();
        });
    };
    play();
    // Each play lasts 0.25 s, about three steps, so twenty steps are ample for all three and would
    // reveal a fourth.
    for (int i = 0; i < 20; ++i) renderer.Advance(0.1f);
    EXPECT_EQ(plays, 3);
    ASSERT_NE(renderer.Current(0), nullptr);
    EXPECT_TRUE(renderer.Current(0)->IsComplete());
    renderer.ClearTracks();
    EXPECT_EQ(renderer.Current(0), nullptr);
    EXPECT_THROW(renderer.SetAnimation(-1, "idle", false), ArgumentOutOfRangeException);
}

TEST_F(Skeletons, SkinsReplaceTheAttachmentsOfTheirSlotsAndUnknownNamesWarnOnce) {
    SkeletalRenderer& renderer = MakeRenderer("gold");
    EXPECT_EQ(renderer.skeleton().skin(), "gold");
    EXPECT_EQ(renderer.FindSlot("body")->attachment(), "body_gold");
    EXPECT_EQ(renderer.FindSlot("hat")->attachment(), "hat_gold");
    // SetSkin lays the new skin over what is shown: blue has no body, so gold's body stays until a
    // full rebuild.
    EXPECT_TRUE(renderer.SetSkin("blue"));
    EXPECT_EQ(renderer.FindSlot("hat")->attachment(), "hat_blue");
    EXPECT_EQ(renderer.FindSlot("body")->attachment(), "body_gold");

    // Emptying the slot marks the current skeleton, so the two Initialize calls can be told apart
    // by whether the mark survives.
    renderer.FindSlot("eyes")->SetAttachment("");
    renderer.SetInitialSkinName(data->skins[1].name);
    renderer.Initialize(false);  // done already: nothing changes
    EXPECT_EQ(renderer.FindSlot("eyes")->attachment(), "");
    // Forcing builds the skeleton anew from the data and the initial skin, now blue: the eyes
    // return and gold's body gives way to the plain one.
    renderer.Initialize(true);
    EXPECT_EQ(renderer.FindSlot("eyes")->attachment(), "eyes");
    EXPECT_EQ(renderer.FindSlot("body")->attachment(), "body");
    EXPECT_EQ(renderer.FindSlot("hat")->attachment(), "hat_blue");

    RecordingLogSink log;
    renderer.SetAnimation(0, "idle", true);
    EXPECT_TRUE(renderer.HasAnimation("idle"));
    EXPECT_FALSE(renderer.HasAnimation("Idle"));
    // Names are matched by case. Eight failing calls give three warnings, because setting and
    // queueing "Idle" share one and the second round adds none.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(renderer.SetAnimation(0, "Idle", true), nullptr);
        EXPECT_EQ(renderer.QueueAnimation(0, "Idle", true, 0.0f), nullptr);
        EXPECT_FALSE(renderer.SetSkin("silver"));
        EXPECT_EQ(renderer.FindSlot("tail"), nullptr);
    }
    // Failed calls leave the running animation and the current skin as they were.
    EXPECT_EQ(renderer.Current(0)->animationName(), "idle");
    EXPECT_EQ(renderer.skeleton().skin(), "blue");
    ASSERT_EQ(log.Count(LogType::Warning), 3u);
    EXPECT_EQ(log.entries()[0].message, "Skeleton box: no animation \"Idle\"");
    EXPECT_EQ(log.entries()[1].message, "Skeleton box: no skin \"silver\"");
    EXPECT_EQ(log.entries()[2].message, "Skeleton box: no slot \"tail\"");
}

TEST_F(Skeletons, ACopyHasTheSettingsAndMakesItsOwnSkeletonWhenItWakes) {
    SkeletalRenderer& renderer = MakeRenderer("blue");
    renderer.SetTimeScale(0.5f);
    renderer.SetAnimation(0, "idle", true);
    // Data, skin and time scale come over to the copy, but the idle entry playing on the source
    // does not.
    SkeletalRenderer& copy = EngineObject::Instantiate(renderer);
    EXPECT_TRUE(copy.isInitialized());
    EXPECT_EQ(copy.skeletonData(), data);
    EXPECT_EQ(copy.timeScale(), 0.5f);
    EXPECT_EQ(copy.skeleton().skin(), "blue");
    EXPECT_EQ(copy.Current(0), nullptr);

    RecordingLogSink log;
    SkeletalRenderer& bare = SceneNode::Create("bare").AddComponent<SkeletalRenderer>();  // awoken without data
    EXPECT_TRUE(bare.skeleton().slots().empty());
    EXPECT_EQ(bare.SetAnimation(0, "idle", false), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Warning, "Skeleton bare: no animation \"idle\""));
    // Data given after awakening takes effect at once, without a call to Initialize.
    bare.SetSkeletonData(*data);
    EXPECT_EQ(bare.skeleton().slots().size(), 3u);
    EXPECT_EQ(bare.sharedMaterial(), atlasMain);
    EXPECT_NE(bare.SetAnimation(0, "idle", false), nullptr);
}

}  // namespace
}  // namespace Platform
