#include <gtest/gtest.h>

#include "platform/engine/Quaternion.h"
#include "platform/engine/tests/EngineTestSupport.h"

using namespace Platform;
using Platform::Testing::Near;

TEST(QuaternionTests, EulerAppliesZThenXThenY) {
    // Euler(x, y, z) == Ry * Rx * Rz: z rotates first.
    const Quaternion q = Quaternion::Euler(90, 90, 0);
    EXPECT_TRUE(Near(q * Vector3::forward, Vector3::down, 1e-5f));
    const Quaternion composed = Quaternion::AngleAxis(30, Vector3::up) * Quaternion::AngleAxis(20, Vector3::right) *
                                Quaternion::AngleAxis(10, Vector3::forward);
    EXPECT_TRUE(Quaternion::Euler(20, 30, 10) == composed);
    // Left-handed: a positive turn about up takes forward to right.
    EXPECT_TRUE(Near(Quaternion::Euler(0, 90, 0) * Vector3::forward, Vector3::right, 1e-5f));
    EXPECT_TRUE(Near(Quaternion::Euler(0, 0, 90) * Vector3::right, Vector3::up, 1e-5f));
}

TEST(QuaternionTests, EulerAnglesRoundTrip) {
    const Vector3 cases[] = {
        {0, 0, 0}, {10, 20, 30}, {45, 0, 0}, {0, 270, 0}, {300, 100, 5},
        {89, 10, 20}, {271, 45, 0}, {0, 0, 359}, {89.9f, 0, 0},
    };
    for (const auto& e : cases) {
        const Vector3 back = Quaternion::Euler(e).eulerAngles();
        EXPECT_TRUE(Near(back, e, 2e-3f)) << e.ToString();
        EXPECT_TRUE(Quaternion::Euler(back) == Quaternion::Euler(e)) << e.ToString();
    }
    // Negative and over-full angles come back in [0, 360).
    EXPECT_TRUE(Near(Quaternion::Euler(-10, 370, -90).eulerAngles(), Vector3(350, 10, 270), 2e-3f));
    // Straight down: gimbal lock folds z into y; the rotation itself survives.
    const Quaternion down = Quaternion::Euler(90, 30, 20);
    EXPECT_TRUE(Quaternion::Euler(down.eulerAngles()) == down);
    EXPECT_NEAR(down.eulerAngles().x, 90.0f, 1e-2f);
}

TEST(QuaternionTests, LookRotationPointsForwardAndKeepsUp) {
    const Vector3 directions[] = {{1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {-3, 2, 0.5f}, {0, -1, 0.001f}};
    for (const auto& d : directions) {
        const Quaternion q = Quaternion::LookRotation(d);
        EXPECT_TRUE(Near(q * Vector3::forward, d.normalized(), 1e-5f)) << d.ToString();
        // Up stays in the plane of forward and world up, on its side.
        const Vector3 up = q * Vector3::up;
        EXPECT_NEAR(Vector3::Dot(Vector3::Cross(d, Vector3::up), up), 0.0f, 1e-4f) << d.ToString();
        EXPECT_GE(up.y, 0.0f) << d.ToString();
    }
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::zero) == Quaternion::identity);
    // Up parallel to forward still yields a rotation that looks there.
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::up) * Vector3::forward, Vector3::up, 1e-5f));
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::forward) == Quaternion::identity);
}

TEST(QuaternionTests, FromToInverseAndInterpolation) {
    const Quaternion q = Quaternion::FromToRotation(Vector3::right, Vector3::up);
    EXPECT_TRUE(Near(q * Vector3::right, Vector3::up, 1e-6f));
    EXPECT_TRUE(Near(Quaternion::FromToRotation(Vector3::up, Vector3::down) * Vector3::up, Vector3::down, 1e-6f));
    EXPECT_TRUE(Quaternion::Inverse(q) * q == Quaternion::identity);

    const Quaternion a = Quaternion::identity, b = Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, b, 0.5f)), 45.0f, 1e-3f);
    EXPECT_TRUE(Quaternion::Slerp(a, b, 2.0f) == b);
    EXPECT_TRUE(Quaternion::Lerp(a, b, -1.0f) == a);
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::RotateTowards(a, b, 30.0f)), 30.0f, 1e-3f);
    EXPECT_TRUE(Quaternion::RotateTowards(a, b, 200.0f) == b);
    // q and -q are the same rotation: the short way is taken.
    const Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, negB, 0.5f)), 45.0f, 1e-3f);
}

TEST(QuaternionTests, ApproximateEqualityThreshold) {
    const Quaternion q = Quaternion::AngleAxis(0.1f, Vector3::up);   // dot ~ 1 - 3.8e-7
    const Quaternion r = Quaternion::AngleAxis(0.2f, Vector3::up);   // dot ~ 1 - 1.5e-6
    EXPECT_TRUE(q == Quaternion::identity);
    EXPECT_FALSE(r == Quaternion::identity);
    EXPECT_FALSE(q.Equals(Quaternion::identity));
    EXPECT_EQ(Quaternion::identity.ToString(), "(0.00000, 0.00000, 0.00000, 1.00000)");
    EXPECT_THROW(Quaternion()[4], IndexOutOfRangeException);
}
