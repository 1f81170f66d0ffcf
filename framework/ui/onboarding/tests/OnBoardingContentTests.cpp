// The shipped "loader" bundle's onboarding config and view templates, run by the window.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/ui/onboarding/OnBoardingPages.h"
#include "framework/ui/onboarding/tests/OnBoardingWindowFixture.h"
#include "platform/bundles/ContentBundle.h"

namespace Corvane::Testing {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

// Built from this source file's own path, so it does not depend on the working directory: the four
// steps up lead from tests through onboarding, ui and framework to the root that holds content.
const fs::path kLoaderBundle =
    fs::path(__FILE__).parent_path() / ".." / ".." / ".." / ".." / "content" / "streaming-assets" / "loader.bundle";

// Lets the window fetch its view templates from the opened bundle. The bundle is held by reference
// only, and a load answers null once that reference is empty.
class BundleLoader : public UI::IAssetLoader {
public:
    explicit BundleLoader(Platform::ContentBundle& bundle) : bundle_(&bundle) {}
    Platform::EngineObject* LoadAsset(const Platform::Type& type, const std::string& path) override {
        return bundle_ ? bundle_->Load(path, type) : nullptr;
    }

private:
    Platform::Ref<Platform::ContentBundle> bundle_;
};

class OnBoardingContent : public OnBoardingWindowTest {};

TEST_F(OnBoardingContent, TheShippedViewsHoldEveryPageOfTheAppsTable) {
    Start();
    Platform::ContentBundle& bundle = Platform::ContentBundle::Open(kLoaderBundle);
    auto* shipped = dynamic_cast<UI::OnBoardingConfig*>(bundle.Load("Assets/Bundle/Loader/OnBoardingConfig.asset", Platform::TypeOf<UI::OnBoardingConfig>()));
    ASSERT_NE(shipped, nullptr);
    ASSERT_NE(shipped->OnBoardingSounds.Get(), nullptr);
    // Both orientations use the same loaded config, and the trace names the one that failed.
    for (bool portrait : {false, true}) {
        SCOPED_TRACE(portrait ? "portrait" : "landscape");
        UI::OnBoardingViewInitArgs args = Args();
        args.AssetLoader = std::make_shared<BundleLoader>(bundle);
        args.OnBoardingConfig = shipped;
        args.UsePortrait = portrait;
        Open(args);
        window->Show();
        // These are the nine named pages of the app's table without "Undefined", in the config's
        // order rather than by id: Level has id 8 but follows Skill, which has 4.
        EXPECT_EQ(SelectedTypes(), (Strings{"Welcome", "Age", "Email", "Skill", "Level", "Apps", "Language", "Push", "Ending"}));
        EXPECT_EQ(CounterText(Shown()), "<color=#ffffff>1</color>/9");
        window->HandleContinue();
        // The age toggles are bound: choosing one allows continuing.
        auto& age = dynamic_cast<UI::OnboardingPageInformerAges&>(*window->CurrentPage());
        EXPECT_FALSE(Shown().ContinueButton->interactable());
        // The third toggle stands for age 4.
        age.GetComponentsInChildren<Platform::Toggle>(true)[2]->SetIsOn(true);
        EXPECT_EQ(age.ChildAge(), 4);
        EXPECT_TRUE(Shown().ContinueButton->interactable());
        window->Dispose();
    }
    // Checked after both passes, so a "Content:" line logged in either one fails the test.
    EXPECT_EQ(Lines("Content:"), 0);
}

}  // namespace
}  // namespace Corvane::Testing
