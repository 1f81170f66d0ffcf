// Mixers described by content, and sources routed to their groups by reference.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/tests/ContentTestSupport.h"

namespace ContentTests {
namespace {

using Platform::AudioMixer;
using Platform::AudioSource;
using Platform::LogType;
using Platform::RecordingLogSink;
using Platform::Resources;
using ::testing::HasSubstr;

// Adds the audio types and one shared mixer to the content folder before each test. Nothing is
// registered as content here: each test first writes its own files and then calls Register.
class AudioContent : public ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        Platform::RegisterAudioModule();
        // Two groups share the name "Hits", one under "FX" and one under "Master", so "FX/Hits"
        // finds one group while a bare "Hits" is ambiguous. "Master" is used as a parent without
        // being listed. The paths and refusals expected below depend on this shape.
        Put("Resources/Audio/Mixer.asset.json", R"({"type": "Platform.AudioMixer", "fields": {
            "groups": [{"name": "FX", "volume": -6}, {"name": "Hits", "parent": "FX"},
                       {"name": "Hits", "parent": "Master"}, {"name": "Music"}],
            "exposedParameters": [{"name": "musicVolume", "group": "Music"},
                                  {"name": "hitsPitch", "group": "FX/Hits", "target": "Pitch"}]}})");
    }
};

TEST_F(AudioContent, AMixerIsDescribedByItsGroupsAndParametersAndSourcesReferToItsGroups) {
    Put("Resources/Speaker.template.json",
        R"({"components": [{"type": "Platform.AudioSource", "fields": {"outputGroup": {"asset": "Audio/Mixer", "group": "FX/Hits"}}}]})");
    Register();
    RecordingLogSink log;
    // The speaker is loaded first, so its reference has to bring in the mixer by itself. The later
    // load of "Audio/Mixer" must give that same mixer, or the comparison of the two group pointers
    // below would fail.
    auto* speaker = Resources::Load<AudioSource>("Speaker");
    auto* mixer = Resources::Load<AudioMixer>("Audio/Mixer");
    ASSERT_NE(speaker, nullptr);
    ASSERT_NE(mixer, nullptr);
    EXPECT_TRUE(log.entries().empty());

    std::vector<std::string> paths;
    // "Master" heads the list though the content does not define it, and "FX" and "Music", which
    // give no parent, sit directly under it.
    for (const Platform::AudioMixerGroup* g : mixer->groups()) paths.push_back(g->path());
    EXPECT_THAT(paths, ::testing::ElementsAre("Master", "Master/FX", "Master/FX/Hits", "Master/Hits", "Master/Music"));
    EXPECT_FLOAT_EQ(mixer->FindGroup("Master/FX")->volume(), -6.0f);
    EXPECT_EQ(speaker->outputGroup(), mixer->FindGroup("FX/Hits"));
    // "hitsPitch" has the target "Pitch", so 0.5 is read back as the pitch of the speaker's group.
    // "musicVolume" gives no target and changes the volume.
    EXPECT_TRUE(mixer->SetFloat("hitsPitch", 0.5f));
    EXPECT_FLOAT_EQ(speaker->outputGroup()->pitch(), 0.5f);
    EXPECT_TRUE(mixer->SetFloat("musicVolume", -80.0f));
    EXPECT_FLOAT_EQ(mixer->FindGroup("Music")->volume(), -80.0f);
}

TEST_F(AudioContent, AGroupReferenceThatFindsNoOneGroupIsRefused) {
    // A loadable asset of another type, so the case that uses it is refused for its type and not
    // for a missing path.
    Put("Resources/Configs/Plain.asset.json", R"({"type": "Tests.Settings"})");
    struct Case {
        const char* reference;
        const char* reason;
    };
    const Case cases[] = {
        {R"({"asset": "Audio/Mixer", "group": "Drums"})", "no group \"Drums\" in Mixer"},
        {R"({"asset": "Audio/Mixer", "group": "Hits"})", "\"Hits\" names several groups"},
        {R"({"asset": "Audio/Mixer", "group": 3})", "expected a group path"},
        {R"({"asset": "Configs/Plain", "group": "FX"})", "a group belongs to a Platform.AudioMixer"},
        {R"({"asset": "Audio/Nowhere", "group": "FX"})", "no resource at \"Audio/Nowhere\""},
    };
    // The index ties a file to its case: "Bad1" holds the ambiguous "Hits".
    for (std::size_t i = 0; i < std::size(cases); ++i)
        Put("Resources/Bad" + std::to_string(i) + ".template.json",
            std::string(R"({"components": [{"type": "Platform.AudioSource", "fields": {"outputGroup": )") +
                cases[i].reference + "}}]}");
    Register();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].reference);
        ExpectRefused("Bad" + std::to_string(i), cases[i].reason);
    }
}

TEST_F(AudioContent, ABadMixerDescriptionIsReportedAndLeavesTheDefault) {
    // One unknown parent refuses the whole list, so the valid "FX" is lost too. That is why
    // "fxVolume" then finds no group and adds the second warning; the log order shows that groups
    // are applied before parameters.
    Put("Resources/Audio/Bad.asset.json", R"({"type": "Platform.AudioMixer", "fields": {
        "groups": [{"name": "FX"}, {"name": "Hits", "parent": "Drums"}],
        "exposedParameters": [{"name": "fxVolume", "group": "FX"}]}})");
    Register();
    RecordingLogSink log;
    auto* mixer = Resources::Load<AudioMixer>("Audio/Bad");
    ASSERT_NE(mixer, nullptr);
    EXPECT_EQ(mixer->groups().size(), 1u);  // "Master" alone
    ASSERT_EQ(log.entries().size(), 2u);
    EXPECT_EQ(log.entries()[0].type, LogType::Warning);
    EXPECT_THAT(log.entries()[0].message, HasSubstr("at /fields/groups: field \"groups\": the value was refused"));
    EXPECT_THAT(log.entries()[0].message, HasSubstr("the parent \"Drums\" of the group \"Hits\" names no group"));
    EXPECT_THAT(log.entries()[1].message, HasSubstr("the parameter \"fxVolume\" names no group \"FX\""));
    float value = 0.0f;
    EXPECT_FALSE(mixer->GetFloat("fxVolume", value));
}

}  // namespace
}  // namespace ContentTests
