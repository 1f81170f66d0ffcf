/*
 * Checks the small helper services against a simulated phone bridge, registered resources and a
 * recorded log. The store and external-app tests walk through tables of cases, resetting the
 * shared global state before each one so that counts belong to a single case. The audio test runs
 * a real service layer from initialization through focus changes to disposal.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/core/services/ServiceContainer.h"
#include "framework/services/engine/EngineEventProxy.h"
#include "framework/services/misc/ExternalAppsOperations.h"
#include "framework/services/misc/SetAudioSessionService.h"
#include "framework/services/misc/ShopUtil.h"
#include "framework/services/tests/ServicesTestSupport.h"
#include "platform/device/PhoneBridge.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TextAsset.h"

namespace Corvane::Testing {
namespace {

using Lib::Util::ExternalAppConfig;
using Lib::Util::ExternalAppOperationResult;
using Lib::Util::ExternalAppsOperations;
using Lib::Util::ShopUtil;
using Platform::PhoneBridge;

class ShopUtilTest : public ServicesTest {};

TEST_F(ShopUtilTest, TheBillingModeResourceNamesTheStore) {
    struct Case {
        std::optional<std::string> billingMode;
        ShopUtil::Stores store;
        bool error;
    };
    // Only the exact Amazon value changes the store. A wrong type or letter case inside an object
    // falls back silently, while text that is no JSON object, even a valid array, must also log an
    // error.
    const Case cases[] = {
        {std::nullopt, ShopUtil::Stores::GooglePlay, false},
        {R"({"androidStore":"AmazonAppStore"})", ShopUtil::Stores::AmazonApps, false},
        {R"({"androidStore":"GooglePlay"})", ShopUtil::Stores::GooglePlay, false},
        {R"({"iosStore":"AppleAppStore"})", ShopUtil::Stores::GooglePlay, false},
        {R"({"androidStore":"amazonappstore"})", ShopUtil::Stores::GooglePlay, false},
        {R"({"androidStore":3})", ShopUtil::Stores::GooglePlay, false},
        {R"(["AmazonAppStore"])", ShopUtil::Stores::GooglePlay, true},
        {"not json", ShopUtil::Stores::GooglePlay, true},
    };
    for (const Case& c : cases) {
        // Resources outlive a loop pass, so the previous case's text is removed first; otherwise
        // the absent case could see a leftover.
        Platform::Resources::Unregister(ShopUtil::BillingModeResource);
        if (c.billingMode) Platform::Resources::Register(ShopUtil::BillingModeResource, Platform::TextAsset::Create("BillingMode", *c.billingMode));
        log->Clear();
        const std::string label = c.billingMode.value_or("<absent>");
        EXPECT_EQ(ShopUtil::Store(), c.store) << label;
        EXPECT_EQ(ShopUtil::StoreName(), c.store == ShopUtil::Stores::AmazonApps ? "AmazonApps" : "GooglePlay") << label;
        // Store and StoreName each read the resource once, so a bad text gives two error lines per
        // case, not one.
        EXPECT_EQ(Lines("[ShopUtil] BillingMode is not a JSON object"), c.error ? 2 : 0) << label;
    }
}

// Registering the resource between two calls changes the answer, which a cached first result would
// prevent.
TEST_F(ShopUtilTest, TheResourceIsReadAnewAtEveryQuestion) {
    EXPECT_FALSE(ShopUtil::IsAmazon());
    Platform::Resources::Register(ShopUtil::BillingModeResource, Platform::TextAsset::Create("BillingMode", R"({"androidStore":"AmazonAppStore"})"));
    EXPECT_TRUE(ShopUtil::IsAmazon());
}

class ExternalAppsTest : public ServicesTest {};

TEST_F(ExternalAppsTest, RunningAnAppAsksThenStartsItOnce) {
    struct Case {
        const char* name;
        std::vector<std::string> installed;
        std::optional<PhoneBridge::Step> failing;
        ExternalAppOperationResult installedResult;
        ExternalAppOperationResult runResult;
        std::size_t starts;
    };
    // Each failing step lands on a different result. A failed query is Error for both calls. A
    // failed start leaves the check at Ok, because checking never gets as far as starting, but
    // makes the run NotSupported. Without an activity both are NotSupported.
    const Case cases[] = {
        {"absent", {}, std::nullopt, ExternalAppOperationResult::Error, ExternalAppOperationResult::Error, 0},
        {"installed", {"com.example.other"}, std::nullopt, ExternalAppOperationResult::Ok, ExternalAppOperationResult::Ok, 1},
        {"no activity", {"com.example.other"}, PhoneBridge::Step::Activity, ExternalAppOperationResult::NotSupported,
         ExternalAppOperationResult::NotSupported, 0},
        {"query fails", {"com.example.other"}, PhoneBridge::Step::Query, ExternalAppOperationResult::Error,
         ExternalAppOperationResult::Error, 0},
        {"start fails", {"com.example.other"}, PhoneBridge::Step::Start, ExternalAppOperationResult::Ok,
         ExternalAppOperationResult::NotSupported, 0},
    };
    const ExternalAppConfig other{.BundleId = "com.example.other", .CustomQueryScheme = "other://"};
    for (const Case& c : cases) {
        // Also forgets the activities started by the case before; without it, the one start of
        // "installed" would break the emptiness check that follows.
        PhoneBridge::Reset();
        PhoneBridge::SetInstalledPackages(c.installed);
        if (c.failing) PhoneBridge::SetFailure(*c.failing, std::make_exception_ptr(std::runtime_error("bridge")));
        EXPECT_EQ(ExternalAppsOperations::IsExternalAppInstalled(other), c.installedResult) << c.name;
        // Has to be checked between the two calls, as it shows that asking alone starts nothing.
        EXPECT_TRUE(PhoneBridge::StartedActivities().empty()) << c.name;
        EXPECT_EQ(ExternalAppsOperations::RunExternalApp(other), c.runResult) << c.name;
        EXPECT_EQ(PhoneBridge::StartedActivities().size(), c.starts) << c.name;
    }
    EXPECT_TRUE(ExternalAppsOperations::IsPushNotificationsEnabled());
}

class SmallServicesTest : public ServicesTest {};

TEST_F(SmallServicesTest, ThePlaybackModeIsSetAtStartAndOnEveryRegainedFocus) {
    using Kestrel::Service::ServiceContainer;
    // The layer must hold the event proxy and the account before it is initialized, because the
    // two services fetch them from there in Initialize.
    auto& layer = ServiceContainer::PermanentServices();
    layer.Add<Services::EngineEventProxy>(std::make_shared<Services::EngineEventProxy>());
    layer.Add<Services::SetAudioSessionService>(std::make_shared<Services::SetAudioSessionService>());
    // Registered under the base type, since that is the type FacebookServices asks for.
    layer.Add<Playforge::Account::AccountBase>(std::make_shared<TestAccount>());
    layer.Add<Services::FacebookServices>(std::make_shared<Services::FacebookServices>());
    ServiceContainer::InitializeLayer(ServiceContainer::PermanentLayerId);
    EXPECT_EQ(PhoneBridge::AudioSessionSetups(), 1);
    EXPECT_EQ(Lines("FACEBOOK not defined"), 1);

    Platform::Engine::RunFrame(0.02f);
    // Focus is lost and regained in separate steps, so the count can be checked after each: 1
    // after the loss, 2 after the return.
    Platform::Application::SetFocus(false);
    Platform::Engine::RunFrame(0.02f);
    EXPECT_EQ(PhoneBridge::AudioSessionSetups(), 1) << "losing focus changes nothing";
    Platform::Application::SetFocus(true);
    Platform::Engine::RunFrame(0.02f);
    EXPECT_EQ(PhoneBridge::AudioSessionSetups(), 2);

    // Disposing the layer must end the focus subscription: one more loss and return leaves the
    // count at 2.
    ServiceContainer::Dispose(ServiceContainer::PermanentLayerId);
    Platform::Application::SetFocus(false);
    Platform::Application::SetFocus(true);
    EXPECT_EQ(PhoneBridge::AudioSessionSetups(), 2);
}

}  // namespace
}  // namespace Corvane::Testing
