// The "Data" service that loads the general description once both of its bundles are ready.
#include <gtest/gtest.h>

#include <string>

#include "app/minigames/frame/GeneralDescription.h"
#include "app/minigames/frame/GeneralDescriptionAccessor.h"
#include "app/minigames/frame/tests/support/MiniGameTestbed.h"
#include "foundation/core/services/ServiceContainer.h"
#include "framework/ui/bundles/AssetsManager.h"
#include "platform/testing/Frames.h"

namespace Parlorama {
namespace {

using Kestrel::Service::ServiceContainer;
using Testing::MiniGameTestbed;

class GeneralContent : public ::testing::Test {
protected:
    void SetUp() override { bed.Start(false); }

    // Makes the named bundle ready before the accessor asks for it.
    void Ready(const std::string& name) {
        // The handler comes from the "Permanent" layer, which is there before InitializeData() is
        // called, so a bundle can be made ready ahead of the accessor.
        auto handler = ServiceContainer::GetService<Corvane::UI::AssetsManager>("Permanent").GetAssetBundleHandler(name);
        handler->Start(nullptr);
        // A timeout after 300 frames fails the test but returns only from this helper; the calling
        // test goes on.
        ASSERT_TRUE(Platform::Testing::RunFramesUntil([&] { return handler->IsReady(); }, 300)) << name;
    }
    GeneralDescriptionAccessor& Accessor() const { return ServiceContainer::GetService<GeneralDescriptionAccessor>("Data"); }

    MiniGameTestbed bed;
};

// Only "general" is ready at the start, so the load has to wait for the frames in which
// "loc-general" arrives.
TEST_F(GeneralContent, NothingLoadsUntilTheTextsAreReadyToo) {
    Ready("general");
    int events = 0;
    // Subscribed before InitializeData(), because the event can be raised inside that call.
    Accessor().GeneralDescriptionLoaded.Add([&] { ++events; });
    bed.InitializeData();
    EXPECT_FALSE(Accessor().Loaded());
    EXPECT_EQ(events, 0);
    ASSERT_TRUE(Platform::Testing::RunFramesUntil([&] { return events > 0; }, 300));
    // Another 30 frames would reveal a second event from a late report.
    bed.RunFrames(30);
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(Accessor().Loaded());
    ASSERT_NE(Accessor().GetGeneralDescription(), nullptr);
    EXPECT_EQ(Accessor().GetGeneralDescription()->TidBestResult, "Say_General_BestResult");
}

// No frame runs between InitializeData() and the check, so both reports arrive inside the call.
// Both bundles are ready at each report, which makes two events.
TEST_F(GeneralContent, BothBundlesReadyAtStartRaiseTheEventForEachReport) {
    Ready("general");
    Ready("loc-general");
    int events = 0;
    Accessor().GeneralDescriptionLoaded.Add([&] { ++events; });
    bed.InitializeData();
    EXPECT_EQ(events, 2);
    EXPECT_TRUE(Accessor().Loaded());
}

}  // namespace
}  // namespace Parlorama
