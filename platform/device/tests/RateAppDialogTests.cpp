/*
 * Plays the user's side of the rating dialog by pressing its buttons from code and watches the
 * results in RateAppDialog and UrlOpener. A press needs a shown dialog and closes it. Only the
 * rate button leads to an opened address, and only when one was configured.
 */
#include "platform/device/RateAppDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/device/UrlOpener.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/runtime/Exceptions.h"

namespace Platform {
namespace {

class RateAppDialogTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
};

TEST_F(RateAppDialogTest, ConfigurationsAndShowsAreRecordedAndRateOpensTheAddress) {
    EXPECT_FALSE(RateAppDialog::IsConfigured());
    RateAppDialogSettings settings;
    settings.title = "Rate us";
    settings.useSystemReviewPrompt = true;
    RateAppDialog::Configure(settings, "https://store.test/app");
    ASSERT_EQ(RateAppDialog::Configurations().size(), 1u);
    EXPECT_EQ(RateAppDialog::Configurations()[0].settings.title, "Rate us");
    EXPECT_EQ(RateAppDialog::Configurations()[0].rateUrl, "https://store.test/app");

    RateAppDialog::Show();
    RateAppDialog::Show();  // already shown
    // The second call counts although the dialog was already up, yet one press is enough to close
    // it.
    EXPECT_EQ(RateAppDialog::ShowCount(), 2);
    EXPECT_TRUE(RateAppDialog::IsShown());
    // The refused press leaves the dialog shown, which the PressRate after it relies on.
    EXPECT_THROW(RateAppDialog::PressReject(), InvalidOperationException);  // no reject button
    RateAppDialog::PressRate();
    EXPECT_FALSE(RateAppDialog::IsShown());
    EXPECT_EQ(UrlOpener::Opened(), (std::vector<std::string>{"https://store.test/app"}));
    // The rate press closed the dialog, so there is no button left to press.
    EXPECT_THROW(RateAppDialog::PressLater(), InvalidOperationException);

    RateAppDialog::Show();
    RateAppDialog::PressLater();
    // Still the single address from the earlier rate press: later closes the dialog without
    // opening anything.
    EXPECT_EQ(UrlOpener::Opened().size(), 1u);
    Engine::Reset();
    EXPECT_FALSE(RateAppDialog::IsConfigured());
    EXPECT_EQ(RateAppDialog::ShowCount(), 0);
}

TEST_F(RateAppDialogTest, RateWithoutAnAddressOpensNothing) {
    // SetUp has reset the engine, so this shows a dialog that was never configured.
    RateAppDialog::Show();
    RecordingLogSink log;
    RateAppDialog::PressRate();
    EXPECT_TRUE(UrlOpener::Opened().empty());
    EXPECT_TRUE(log.Contains(LogType::Warning, "no address"));

    RateAppDialogSettings withReject;
    withReject.showRejectButton = true;
    // The empty address plays no part in rejecting; the reject button only has to be switched on
    // in the settings.
    RateAppDialog::Configure(withReject, "");
    RateAppDialog::Show();
    RateAppDialog::PressReject();
    EXPECT_FALSE(RateAppDialog::IsShown());
}

}  // namespace
}  // namespace Platform
