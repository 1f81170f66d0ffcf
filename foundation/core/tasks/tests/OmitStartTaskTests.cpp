#include "foundation/core/tasks/OmitStartTask.h"

#include <gtest/gtest.h>

#include "foundation/core/tasks/DurationTask.h"
#include "platform/engine/Engine.h"

namespace Vask::Testing {

class SkippableTask : public TaskT<SkippableTask, OmitStartTask> {
    PLATFORM_CLASS(SkippableTask, "Vask.Testing")

public:
    void Update() override {}
};

class OmitStartTaskTest : public ::testing::Test {
protected:
    void SetUp() override { Platform::Engine::Reset(); }
    void TearDown() override { Platform::Engine::Reset(); }
};

TEST_F(OmitStartTaskTest, CopiesTheFlagAndClearsItOnEachTake) {
    SkippableTask& used = Task::New<SkippableTask>();
    used.WithOmitStart(true);
    auto& copy = static_cast<SkippableTask&>(used.GetPooledClone(false));
    EXPECT_TRUE(copy.OmitStart());

    used.Dispose();
    EXPECT_EQ(&Task::New<SkippableTask>(), &used);
    EXPECT_FALSE(used.OmitStart());

    WaitTask& other = Task::New<WaitTask>();
    EXPECT_THROW(used.CopyTo(other), Platform::InvalidCastException);
}

}  // namespace Vask::Testing
