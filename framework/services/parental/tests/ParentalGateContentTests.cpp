// The two packed templates of the parental gate, as the content describes them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "foundation/core/services/ServiceContainer.h"
#include "framework/services/parental/CallParentsService.h"
#include "framework/services/parental/ParentalGateView.h"
#include "framework/ui/FrameworkUiModule.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/Resources.h"
#include "platform/runtime/TypeRegistry.h"
#include "platform/storage/AppPaths.h"
#include "platform/storage/tests/TempFolder.h"

namespace Corvane::Services {
namespace {

// Loads each packed gate and checks an instantiated copy of it, not the loaded asset itself. The
// path is streamed into most checks so that a failure tells which of the two templates it came
// from.
TEST(ParentalGateContent, BothTemplatesHaveEveryPartWired) {
    Platform::Engine::Reset();
    Kestrel::Service::ServiceContainer::Reset();
    Platform::ResetModules();
    RegisterFrameworkModules();
    // The labels' localizer reads its texts provider's downloaded copy from the persistent folder.
    Platform::Testing::TempFolder folder;
    Platform::AppPaths::SetPersistentDataPath(folder.path());
    // Created before the content is registered and loaded, so that the entries checked at the end
    // cover loading and instantiating too.
    Platform::RecordingLogSink log;
    Platform::Resources::RegisterContentFolder(std::filesystem::path(PARLORAMA_SOURCE_DIR) / "content");
    for (std::string_view path : {CallParentsService::LandscapePath, CallParentsService::PortraitPath}) {
        const auto* gate = Platform::Resources::Load<ParentalGateViewInformer>(path);
        ASSERT_NE(gate, nullptr) << path;
        ParentalGateViewInformer& copy = Platform::EngineObject::Instantiate(*gate);
        EXPECT_EQ(copy.VariantCount(), 4) << path;
        // Strict on purpose: a range of 5 to 20 passes because 10 < 20, while 10 to 20 would fail.
        EXPECT_LT(copy.MinAnswer() * 2, copy.MaxAnswer()) << path;
        ASSERT_NE(copy.QuestText(), nullptr) << path;
        // No question has been asked of this copy, so the label still holds the raw format that
        // Init fills with the two addends.
        EXPECT_EQ(copy.QuestText()->textOrEmpty(), "{0} + {1} = ?");
        EXPECT_NE(copy.UserIdText(), nullptr);
        EXPECT_NE(copy.AnswerTextHiden(), nullptr);
        EXPECT_NE(copy.AnswerTextShown(), nullptr);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NE(copy.VariantButton(i), nullptr) << path << " " << i;
            ASSERT_NE(copy.VariantText(i), nullptr) << path << " " << i;
            // Labels and buttons sit in two separate lists matched only by index. A label under
            // another button would show one number and submit a different one.
            EXPECT_TRUE(copy.VariantText(i)->transform().IsChildOf(copy.VariantButton(i)->transform()));
        }
    }
    // Errors are compared entry by entry so that a failure prints the logged message; warnings are
    // only counted.
    for (const auto& entry : log.entries()) EXPECT_NE(entry.type, Platform::LogType::Error) << entry.message;
    EXPECT_EQ(log.Count(Platform::LogType::Warning), 0u);
    Platform::Engine::Reset();
}

}  // namespace
}  // namespace Corvane::Services
