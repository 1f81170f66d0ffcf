/*
 * Checks how clips store samples: the length derived from frames and frequency, reads and writes
 * that go around the end, clips that have a length before they have samples, refused arguments,
 * and copies. Tests that need known contents write them with SetData and compare what GetData
 * gives back.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/tests/EngineTestSupport.h"

namespace Platform {
namespace {

using ::testing::ElementsAreArray;

class AudioClips : public Testing::EngineTest {
protected:
    // A mono clip of four frames 1..4.
    AudioClip& Ramp() {
        AudioClip& clip = AudioClip::Create("ramp", 4, 1, 4);
        const std::vector<float> values{1, 2, 3, 4};
        clip.SetData(values, 0);
        return clip;
    }
};

TEST_F(AudioClips, SampleClipsDeriveTheirLengthAndStartSilent) {
    // 22050 frames at 44100 Hz last 0.5 s; the channel count plays no part in the length.
    AudioClip& clip = AudioClip::Create("beep", 22050, 2, 44100);
    EXPECT_EQ(clip.name(), "beep");
    EXPECT_FLOAT_EQ(clip.length(), 0.5f);
    EXPECT_EQ(clip.samples(), 22050);
    EXPECT_EQ(clip.channels(), 2);
    EXPECT_EQ(clip.frequency(), 44100);
    ASSERT_TRUE(clip.hasData());
    // Filled with 7 so that the zeros found afterwards must have been written by GetData.
    std::vector<float> out(6, 7.0f);
    EXPECT_TRUE(clip.GetData(out, 100));
    EXPECT_THAT(out, ElementsAreArray(std::vector<float>(6, 0.0f)));
}

TEST_F(AudioClips, ReadsAndWritesWrapAroundTheEnd) {
    struct Case {
        int offset;
        std::size_t count;
        std::vector<float> expected;
    };
    const Case cases[] = {
        {0, 4, {1, 2, 3, 4}},
        {2, 4, {3, 4, 1, 2}},
        {6, 2, {3, 4}},           // the offset itself goes around
        {3, 9, {4, 1, 2, 3, 4, 1, 2, 3, 4}},  // more than the clip holds
    };
    // Offset 6 in four frames starts at frame 2, and nine values from frame 3 pass the end twice.
    AudioClip& clip = Ramp();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        std::vector<float> out(c.count);
        ASSERT_TRUE(clip.GetData(out, c.offset));
        EXPECT_THAT(out, ElementsAreArray(c.expected));
    }

    // Frame 3 takes the 8, then 9 and 10 go around to frames 0 and 1; frame 2 keeps its 3.
    const std::vector<float> tail{8, 9, 10};
    clip.SetData(tail, 3);
    std::vector<float> all(4);
    clip.GetData(all, 0);
    EXPECT_THAT(all, ElementsAreArray({9.0f, 10.0f, 3.0f, 8.0f}));
}

TEST_F(AudioClips, OffsetsCountFramesOfInterleavedChannels) {
    AudioClip& clip = AudioClip::Create("stereo", 3, 2, 3);
    const std::vector<float> values{1, -1, 2, -2, 3, -3};
    clip.SetData(values, 0);
    std::vector<float> out(4);
    // Offset 2 means frame 2, which is values[4] and values[5], not values[2]; the second frame
    // read is frame 0 again.
    ASSERT_TRUE(clip.GetData(out, 2));
    EXPECT_THAT(out, ElementsAreArray({3.0f, -3.0f, 1.0f, -1.0f}));
}

TEST_F(AudioClips, ClipsGivenByLengthHaveNoSamplesUntilSet) {
    AudioClip& clip = AudioClip::Create("music", 2.5f);
    EXPECT_FLOAT_EQ(clip.length(), 2.5f);
    EXPECT_EQ(clip.channels(), 1);
    EXPECT_EQ(clip.frequency(), AudioClip::kDefaultFrequency);
    // 2.5 s times the default 44100 Hz.
    EXPECT_EQ(clip.samples(), 110250);
    EXPECT_FALSE(clip.hasData());
    // The sevens must survive: a refused read leaves the buffer alone.
    std::vector<float> out(3, 7.0f);
    EXPECT_FALSE(clip.GetData(out, 0));
    EXPECT_THAT(out, ElementsAreArray({7.0f, 7.0f, 7.0f}));

    // The first write gives the whole clip samples, with silence wherever nothing was written.
    const std::vector<float> one{0.5f};
    clip.SetData(one, 1);
    ASSERT_TRUE(clip.GetData(out, 0));
    EXPECT_THAT(out, ElementsAreArray({0.0f, 0.5f, 0.0f}));
}

TEST_F(AudioClips, BadArgumentsAreRefused) {
    EXPECT_THROW(AudioClip::Create("a", -1, 1, 44100), ArgumentOutOfRangeException);
    EXPECT_THROW(AudioClip::Create("a", 10, 0, 44100), ArgumentOutOfRangeException);
    EXPECT_THROW(AudioClip::Create("a", 10, 1, 0), ArgumentOutOfRangeException);
    // Each number is acceptable alone, but 2^30 frames of 4 channels make 2^32 values, beyond a
    // 32-bit int.
    EXPECT_THROW(AudioClip::Create("a", 1 << 30, 4, 44100), ArgumentOutOfRangeException);
    EXPECT_THROW(AudioClip::Create("a", -0.5f), ArgumentOutOfRangeException);
    EXPECT_THROW(AudioClip::Create("a", std::numeric_limits<float>::infinity()), ArgumentOutOfRangeException);
    // A million seconds at 44100 Hz would be 4.41e10 frames, too many for an int.
    EXPECT_THROW(AudioClip::Create("a", 1.0e6f), ArgumentOutOfRangeException);

    AudioClip& clip = Ramp();
    std::vector<float> out(1);
    EXPECT_THROW(clip.GetData(out, -1), ArgumentOutOfRangeException);
    EXPECT_THROW(clip.SetData(out, -1), ArgumentOutOfRangeException);
    // An empty clip has nothing to read and takes nothing.
    AudioClip& empty = AudioClip::Create("empty", 0, 1, 44100);
    EXPECT_FLOAT_EQ(empty.length(), 0.0f);
    EXPECT_FALSE(empty.GetData(out, 0));
    empty.SetData(out, 0);
}

TEST_F(AudioClips, CopiesOwnTheirSamples) {
    AudioClip& clip = Ramp();
    AudioClip& copy = EngineObject::Instantiate(clip);
    EXPECT_EQ(copy.name(), "ramp(Clone)");
    // Writes through the copy and then reads the original, where a shared buffer would show the
    // zero.
    const std::vector<float> zero{0};
    copy.SetData(zero, 0);
    std::vector<float> a(1), b(1);
    clip.GetData(a, 0);
    copy.GetData(b, 0);
    EXPECT_EQ(a[0], 1.0f);
    EXPECT_EQ(b[0], 0.0f);
}

}  // namespace
}  // namespace Platform
