/*
 * Tests the mixer from two sides. The AudioMixers tests build a tree by hand with AddGroup and the
 * Expose calls, then follow volumes and pitches through to an AudioSource and through copying and
 * destruction. The AudioMixerSettings tests describe the tree as content does, read it back and
 * feed in bad descriptions. Trees are compared by their paths, which shows both structure and
 * order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/tests/EngineTestSupport.h"

namespace Platform {
namespace {

using ::testing::ElementsAreArray;

// Turns groups into text, so that trees of different mixers can be compared and a failure prints
// readable paths.
std::vector<std::string> Paths(const std::vector<AudioMixerGroup*>& groups) {
    std::vector<std::string> paths;
    for (const AudioMixerGroup* g : groups) paths.push_back(g->path());
    return paths;
}

// Master / FX / Hits, Master / Music, Master / Slow; each exposed as the system's mixer is.
class AudioMixers : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        mixer = &DataAsset::Create<AudioMixer>();
        fx = &mixer->AddGroup("FX", mixer->master());
        music = &mixer->AddGroup("Music", mixer->master());
        // Added after Music on purpose: groups() must still list it right behind its parent FX,
        // which tells tree order from the order of adding.
        hits = &mixer->AddGroup("Hits", *fx);
        slow = &mixer->AddGroup("Slow", mixer->master());
        mixer->ExposeVolume("masterVolume", mixer->master());
        mixer->ExposeVolume("fxVolume", *fx);
        mixer->ExposeVolume("musicVolume", *music);
        mixer->ExposePitch("slowPitch", *slow);
    }

    // Plain pointers into the mixer, good only as long as it lives; the test that destroys it
    // watches a group through a Ref instead.
    AudioMixer* mixer = nullptr;
    AudioMixerGroup* fx = nullptr;
    AudioMixerGroup* music = nullptr;
    AudioMixerGroup* hits = nullptr;
    AudioMixerGroup* slow = nullptr;
};

TEST_F(AudioMixers, GroupsAreFoundByTheEndOfTheirPathWithEverythingUnder) {
    EXPECT_THAT(Paths(mixer->groups()),
                ElementsAreArray({"Master", "Master/FX", "Master/FX/Hits", "Master/Music", "Master/Slow"}));
    EXPECT_EQ(hits->parent(), fx);
    EXPECT_EQ(hits->audioMixer(), mixer);

    struct Case {
        const char* path;
        std::vector<std::string> found;
    };
    // "X" is the end of the text "Master/FX" but not a whole name, and "Music/FX" joins two names
    // that exist but are not parent and child, so both find nothing.
    const Case cases[] = {
        {"Master", {"Master", "Master/FX", "Master/FX/Hits", "Master/Music", "Master/Slow"}},
        {"", {"Master", "Master/FX", "Master/FX/Hits", "Master/Music", "Master/Slow"}},
        {"FX", {"Master/FX", "Master/FX/Hits"}},
        {"Master/FX", {"Master/FX", "Master/FX/Hits"}},
        {"FX/Hits", {"Master/FX/Hits"}},
        {"Slow", {"Master/Slow"}},
        {"X", {}},  // part of a name is no name
        {"Music/FX", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_THAT(Paths(mixer->FindGroups(c.path)), ElementsAreArray(c.found));
    }
}

TEST_F(AudioMixers, ExposedParametersSetTheirGroupsAndUnknownNamesStoreNothing) {
    EXPECT_TRUE(mixer->SetFloat("fxVolume", -80.0f));
    EXPECT_FLOAT_EQ(fx->volume(), -80.0f);
    EXPECT_TRUE(mixer->SetFloat("slowPitch", 0.5f));
    EXPECT_FLOAT_EQ(slow->pitch(), 0.5f);
    float value = 0.0f;
    EXPECT_TRUE(mixer->GetFloat("slowPitch", value));
    EXPECT_FLOAT_EQ(value, 0.5f);
    // Set on the group and read through the parameter: a bound parameter has no value of its own
    // that could fall behind.
    fx->SetVolume(-6.0f);
    EXPECT_TRUE(mixer->GetFloat("fxVolume", value));
    EXPECT_FLOAT_EQ(value, -6.0f);

    mixer->ExposeParameter("free", 3.0f);
    EXPECT_TRUE(mixer->GetFloat("free", value));
    EXPECT_FLOAT_EQ(value, 3.0f);
    EXPECT_TRUE(mixer->SetFloat("free", 4.0f));
    EXPECT_TRUE(mixer->GetFloat("free", value));
    EXPECT_FLOAT_EQ(value, 4.0f);

    // Holds each value that an exposed parameter is bound to, so a write under an unknown name
    // that landed on one of them would show.
    const std::vector<float> before{fx->volume(), music->volume(), mixer->master().volume(), slow->pitch()};
    EXPECT_FALSE(mixer->SetFloat("nope", 0.0f));
    // A marker value, which a failed GetFloat must leave in place.
    value = 12.0f;
    EXPECT_FALSE(mixer->GetFloat("nope", value));
    EXPECT_FLOAT_EQ(value, 12.0f);
    EXPECT_THAT((std::vector<float>{fx->volume(), music->volume(), mixer->master().volume(), slow->pitch()}),
                ElementsAreArray(before));

    EXPECT_THROW(mixer->ExposeParameter("fxVolume", 0.0f), ArgumentException);
    AudioMixer& other = DataAsset::Create<AudioMixer>();
    EXPECT_THROW(mixer->ExposeVolume("foreign", other.master()), ArgumentException);
    EXPECT_THROW(mixer->AddGroup("foreign", other.master()), ArgumentException);
    // The refusals come from the group's setters, hence the two types: a negative pitch is out of
    // range, while a NaN volume is a plain ArgumentException.
    EXPECT_THROW(mixer->SetFloat("slowPitch", -1.0f), ArgumentOutOfRangeException);
    EXPECT_THROW(mixer->SetFloat("fxVolume", std::numeric_limits<float>::quiet_NaN()), ArgumentException);
}

TEST_F(AudioMixers, AudibleVolumeMultipliesTheGainsUpTheTree) {
    SceneNode& node = SceneNode::Create("speaker");
    AudioSource& source = node.AddComponent<AudioSource>();
    source.SetVolume(0.8f);
    EXPECT_FLOAT_EQ(source.audibleVolume(), 0.8f);  // no group

    source.SetOutputGroup(*hits);
    // The gains are 0.5 for FX, 2 for Hits and 0.25 for Master, which multiply to 0.25; with the
    // source's 0.8 that makes 0.2. The decibels are rounded, so the check allows a tolerance.
    fx->SetVolume(-6.0206f);   // one half
    hits->SetVolume(6.0206f);  // twice
    mixer->master().SetVolume(-12.0412f);
    EXPECT_NEAR(source.audibleVolume(), 0.8f * 0.25f, 1e-4f);

    // The comparison needs a true zero: 10^(-80 / 20) would be 0.0001, so gain() must treat -80 as
    // silence. Silence at the root silences everything below it.
    mixer->SetFloat("masterVolume", -80.0f);
    EXPECT_FLOAT_EQ(source.audibleVolume(), 0.0f);
    // Master goes back to full volume first, so that only the mute can account for the next zero.
    mixer->SetFloat("masterVolume", 0.0f);
    source.SetMute(true);
    EXPECT_FLOAT_EQ(source.audibleVolume(), 0.0f);
}

TEST_F(AudioMixers, GroupPitchesScaleThePlaybackRate) {
    SceneNode& node = SceneNode::Create("slow speaker");
    AudioSource& source = node.AddComponent<AudioSource>();
    source.SetOutputGroup(*slow);
    mixer->SetFloat("slowPitch", 0.5f);
    source.SetClip(AudioClip::Create("clip", 1.0f));
    source.Play();
    // Each frame adds 0.5 s times the group's pitch of 0.5, so three frames reach 0.75 s. The
    // fourth reaches 1.0, the clip's length, which already counts as the end.
    Engine::RunFrames(3, 0.5f);
    EXPECT_TRUE(source.playing());
    EXPECT_NEAR(source.time(), 0.75f, 1e-6f);
    Engine::RunFrame(0.5f);
    EXPECT_FALSE(source.playing());
}

TEST_F(AudioMixers, CopiesHaveTheirOwnGroupsAndDestroyingTakesTheGroupsAlong) {
    fx->SetVolume(-3.0f);
    mixer->SetName("main");
    AudioMixer& copy = EngineObject::Instantiate(*mixer);
    EXPECT_THAT(Paths(copy.groups()), ElementsAreArray(Paths(mixer->groups())));
    AudioMixerGroup& copyFx = *copy.FindGroups("FX").front();
    EXPECT_NE(&copyFx, fx);
    EXPECT_EQ(copyFx.audioMixer(), &copy);
    EXPECT_FLOAT_EQ(copyFx.volume(), -3.0f);
    // Parameters refer to their group by index, so the copy's parameter must reach the copy's FX
    // and leave the original at -3.
    EXPECT_TRUE(copy.SetFloat("fxVolume", -10.0f));
    EXPECT_FLOAT_EQ(copyFx.volume(), -10.0f);
    EXPECT_FLOAT_EQ(fx->volume(), -3.0f);

    SceneNode& node = SceneNode::Create("speaker");
    AudioSource& source = node.AddComponent<AudioSource>();
    source.SetVolume(0.5f);
    source.SetOutputGroup(*fx);
    const Ref<AudioMixerGroup> group(fx);
    EngineObject::DestroyImmediate(*mixer);
    EXPECT_FALSE(group);
    EXPECT_EQ(source.outputGroup(), nullptr);
    // With the group gone, the walk up the tree has nothing to multiply, and the source falls back
    // to its own 0.5 rather than to silence.
    EXPECT_FLOAT_EQ(source.audibleVolume(), 0.5f);
}

using Target = AudioMixerParameterTarget;

// Starts without a mixer, as these tests build theirs from settings.
class AudioMixerSettings : public Testing::EngineTest {};

TEST_F(AudioMixerSettings, TheRegisteredSettingsBuildTheTreeAndReadItBack) {
    AudioMixer& mixer = DataAsset::Create<AudioMixer>();
    // An empty parent and "Master" both mean the root. Hits comes last here but is read back right
    // after FX, because reading follows the tree.
    mixer.SetGroupSettings({{"FX", "", -6.0f, 1.0f}, {"Music", "Master", 0.0f, 1.0f}, {"Hits", "FX", 0.0f, 0.5f}});
    // The value given for a bound parameter is not applied: hitsPitch says 0, yet the group's
    // pitch is still 0.5 below.
    mixer.SetParameterSettings({{"fxVolume", "FX", Target::Volume, 0.0f},
                                {"masterVolume", "Master", Target::Volume, 0.0f},
                                {"hitsPitch", "Hits", Target::Pitch, 0.0f},
                                {"free", "", Target::Volume, 3.0f}});
    EXPECT_THAT(Paths(mixer.groups()), ElementsAreArray({"Master", "Master/FX", "Master/FX/Hits", "Master/Music"}));
    AudioMixerGroup& hits = *mixer.FindGroup("Hits");
    EXPECT_FLOAT_EQ(hits.pitch(), 0.5f);
    EXPECT_TRUE(mixer.SetFloat("hitsPitch", 2.0f));
    EXPECT_FLOAT_EQ(hits.pitch(), 2.0f);
    EXPECT_TRUE(mixer.SetFloat("masterVolume", -3.0f));
    EXPECT_FLOAT_EQ(mixer.master().volume(), -3.0f);

    // Read back with whole parent paths and the bound values; setting them again changes nothing.
    const std::vector<AudioMixerGroupSettings> groups{
        {"FX", "Master", -6.0f, 1.0f}, {"Hits", "Master/FX", 0.0f, 2.0f}, {"Music", "Master", 0.0f, 1.0f}};
    // Parameters keep the order in which they were given, even though the groups were reordered.
    const std::vector<AudioMixerParameterSettings> parameters{{"fxVolume", "Master/FX", Target::Volume, -6.0f},
                                                              {"masterVolume", "Master", Target::Volume, -3.0f},
                                                              {"hitsPitch", "Master/FX/Hits", Target::Pitch, 2.0f},
                                                              {"free", "", Target::Volume, 3.0f}};
    EXPECT_EQ(mixer.GroupSettings(), groups);
    EXPECT_EQ(mixer.ParameterSettings(), parameters);

    // New groups replace the old ones; bound parameters follow their paths.
    const Ref<AudioMixerGroup> oldHits(&hits);
    // Destroys every group under Master, so the reference hits must not be used from here on; the
    // last check looks the group up anew.
    mixer.SetGroupSettings(groups);
    EXPECT_FALSE(oldHits);
    EXPECT_EQ(mixer.GroupSettings(), groups);
    EXPECT_EQ(mixer.ParameterSettings(), parameters);
    // Hits was the fourth group added and is now the third, with Music in its old place. A
    // parameter that kept its old index would set Music's pitch instead.
    EXPECT_TRUE(mixer.SetFloat("hitsPitch", 0.25f));
    EXPECT_FLOAT_EQ(mixer.FindGroup("FX/Hits")->pitch(), 0.25f);
}

TEST_F(AudioMixerSettings, ABadDescriptionIsRefusedAndChangesNothing) {
    struct Case {
        const char* what;
        std::vector<AudioMixerGroupSettings> groups;
        std::vector<AudioMixerParameterSettings> parameters;
        // A part of the expected message; it tells that the case was refused for its own reason
        // and not for some other flaw.
        const char* message;
    };
    // Some cases turn on how paths resolve. An empty parent and "Master" put both FX groups at the
    // same path, and with an X under A and another under B, the parent "X" ends two paths. For the
    // bad pitch, the setter's message follows the path of the group it concerns.
    const Case cases[] = {
        {"unknown parent", {{"Hits", "Drums", 0, 1}}, {}, "the parent \"Drums\" of the group \"Hits\" names no group"},
        {"parent after its child", {{"Hits", "Drums", 0, 1}, {"Drums", "", 0, 1}}, {}, "names no group described before"},
        {"duplicate group", {{"FX", "", 0, 1}, {"FX", "Master", 0, 1}}, {}, "\"Master/FX\" is described twice"},
        {"ambiguous parent", {{"A", "", 0, 1}, {"X", "A", 0, 1}, {"B", "", 0, 1}, {"X", "B", 0, 1}, {"Y", "X", 0, 1}}, {},
         "\"X\" names several groups"},
        {"empty name", {{"", "", 0, 1}}, {}, "is empty or holds"},
        {"name with a slash", {{"A/B", "", 0, 1}}, {}, "is empty or holds"},
        {"bad pitch", {{"A", "", 0, -1}}, {}, "the group \"Master/A\": AudioMixerGroup: the pitch"},
        {"bound group left out", {{"Other", "", 0, 1}}, {}, "\"fxVolume\" is bound to the group \"Master/FX\""},
        {"parameter on an unknown group", {}, {{"dropVolume", "Drop", Target::Volume, 0}}, "\"dropVolume\" names no group \"Drop\""},
        {"parameter named twice", {}, {{"a", "", Target::Volume, 0}, {"a", "FX", Target::Volume, 0}}, "\"a\" is exposed already"},
        {"parameter without a name", {}, {{"", "", Target::Volume, 0}}, "has no name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh mixer for each case, holding one group and a parameter bound to it, so there is
        // something that a refused call could damage.
        AudioMixer& mixer = DataAsset::Create<AudioMixer>();
        mixer.SetGroupSettings({{"FX", "", -6.0f, 1.0f}});
        mixer.SetParameterSettings({{"fxVolume", "FX", Target::Volume, 0.0f}});
        const auto groups = mixer.GroupSettings();
        const auto parameters = mixer.ParameterSettings();
        // Kept to compare identity: equal settings alone would not reveal that the group had been
        // destroyed and built again.
        AudioMixerGroup* fx = mixer.FindGroup("FX");
        try {
            // Empty lists are skipped because an empty group list is itself refused here: it would
            // leave out FX, to which fxVolume is bound.
            if (!c.groups.empty()) mixer.SetGroupSettings(c.groups);
            if (!c.parameters.empty()) mixer.SetParameterSettings(c.parameters);
            // Records the failure without leaving the test, so the checks below still run for this
            // case.
            ADD_FAILURE() << "accepted";
        } catch (const Exception& error) {
            EXPECT_THAT(error.Message(), ::testing::HasSubstr(c.message));
        }
        EXPECT_EQ(mixer.GroupSettings(), groups);
        EXPECT_EQ(mixer.ParameterSettings(), parameters);
        EXPECT_EQ(mixer.FindGroup("FX"), fx);
        // The old binding must still work too, and reach the same group object as before.
        EXPECT_TRUE(mixer.SetFloat("fxVolume", -1.0f));
        EXPECT_FLOAT_EQ(fx->volume(), -1.0f);
    }
}

}  // namespace
}  // namespace Platform
