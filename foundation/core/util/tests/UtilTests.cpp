/*
 * Exercises Util's flag latches, element swaps, reflective member copies and text helpers. The
 * reflective cases depend on the member tables that Settings and Other register through
 * PLATFORM_CLASS, because those tables, not C++ access, decide what Util can reach. The latch
 * cases carry the flag from one line to the next, so their order matters.
 */
#include "foundation/core/util/Util.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Members.h"

namespace Kestrel {
namespace {

class Settings : public Platform::Object {
    // secret_ is a public C++ member, which lets the test set it directly, but its entry marks it
    // private for reflection. Name is registered as a property and is reached through its getter
    // and setter.
    PLATFORM_CLASS(Settings, "Kestrel.Tests", PLATFORM_FIELD(Volume), PLATFORM_FIELD(secret_, PLATFORM_PRIVATE),
                   PLATFORM_PROPERTY(Name, GetName, SetName))
public:
    float Volume = 1.0f;
    std::string GetName() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int secret_ = 0;

private:
    std::string name_;
};

class Other : public Platform::Object {
    PLATFORM_CLASS(Other, "Kestrel.Tests")
};

TEST(Util, Latches) {
    bool flag = true;
    EXPECT_TRUE(Util::Check(flag));
    EXPECT_FALSE(flag);
    EXPECT_FALSE(Util::Check(flag));

    flag = false;
    EXPECT_TRUE(Util::CheckFalse(flag));
    EXPECT_FALSE(Util::CheckFalse(flag));
    EXPECT_FALSE(Util::CheckFalse(flag));

    // The flag holds the last value seen: true against false gives On, an unchanged value gives
    // Pass, and false against true gives Off.
    flag = false;
    EXPECT_EQ(Util::CheckSwitch(true, flag), Util::Switch::On);
    EXPECT_EQ(Util::CheckSwitch(true, flag), Util::Switch::Pass);
    EXPECT_EQ(Util::CheckSwitch(false, flag), Util::Switch::Off);
    EXPECT_EQ(Util::CheckSwitch(false, flag), Util::Switch::Pass);
    EXPECT_FALSE(flag);
}

TEST(Util, Swaps) {
    struct Point {
        int x, y;
    };
    Point a{1, 2}, b{3, 4};
    Util::Swap(a, b);
    EXPECT_EQ(a.x, 3);
    EXPECT_EQ(b.y, 2);

    std::vector<int> items{1, 2, 3};
    Util::Swap(items, 0, 2);
    EXPECT_EQ(items, (std::vector<int>{3, 2, 1}));
    // vector<bool> hands out proxy objects instead of bool&, so the index form has to work without
    // plain element references.
    std::vector<bool> bits{true, false};
    Util::Swap(bits, 0, 1);
    EXPECT_EQ(bits, (std::vector<bool>{false, true}));
    std::array<int, 2> fixed{5, 6};
    // Index 2 is one past the end of two elements. The valid index beside it must not be written
    // first, hence the check that fixed[0] is still 5.
    EXPECT_THROW(Util::Swap(fixed, 0, 2), Platform::IndexOutOfRangeException);
    EXPECT_THROW(Util::Swap(fixed, -1, 0), Platform::IndexOutOfRangeException);
    EXPECT_EQ(fixed[0], 5);
}

TEST(Util, ReflectiveFieldAndPropertyCopies) {
    Settings target, source;
    source.Volume = 0.25f;
    source.SetName("night");
    source.secret_ = 7;

    // 0.25 is exact in binary, so comparing the floats for equality is reliable.
    EXPECT_EQ(Util::GetField(&source, "Volume").As<float>(), 0.25f);
    EXPECT_THROW(Util::GetField(&source, "secret_"), Platform::ArgumentException);
    EXPECT_THROW(Util::GetField(&source, "Name"), Platform::ArgumentException);

    Util::CopyFieldOrProperty(&target, &source, "Volume");
    Util::CopyFieldOrProperty(&target, &source, "Name");
    Util::CopyFieldOrProperty(&target, &source, "secret_");  // not public: nothing
    Util::CopyFieldOrProperty(&target, &source, "Missing");
    EXPECT_EQ(target.Volume, 0.25f);
    EXPECT_EQ(target.GetName(), "night");
    EXPECT_EQ(target.secret_, 0);

    Other other;
    // A name missing from two Settings objects is ignored above, whereas this pair of different
    // types throws.
    EXPECT_THROW(Util::CopyFieldOrProperty(&target, &other, "Volume"), Platform::ArgumentException);
    EXPECT_THROW(Util::GetField(nullptr, "Volume"), Platform::ArgumentNullException);
}

TEST(Util, TextCopiesBehaveAsTextUtil) {
    EXPECT_EQ(Util::StripHTML("<b>x</b>"), "x");
    EXPECT_EQ(Util::NormalizeLineEndings("a\nb"), "a\r\nb");
}

}  // namespace
}  // namespace Kestrel
