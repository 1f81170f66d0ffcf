/*
 * Checks that a version set at run time replaces the build's own until Engine::Reset, after which
 * the value from the test macro is reported again.
 */
#include "platform/engine/Application.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"

namespace Platform {
namespace {

TEST(ApplicationVersion, IsTheBuildsUntilSetAndReturnsToItOnReset) {
    Engine::Reset();
    const std::string build = Application::version();
    EXPECT_EQ(build, PARLORAMA_TEST_VERSION);

    Application::SetVersion("1.2.3");
    EXPECT_EQ(Application::version(), "1.2.3");
    Engine::Reset();
    EXPECT_EQ(Application::version(), build);
}

}  // namespace
}  // namespace Platform
