/*
 * Drives the onboarding service through start, user load, forced update, reset and disposal, and
 * checks the status, chosen pages, stored type and recorded analytics calls that result. Most
 * tests put the option and any user property in place, call Start, then UpdateStatusAfterUserLoad,
 * because that update is where the service decides between Show and Pass. Calls and Lines look up
 * the recorded analytics calls and log lines by part of their text. The stored type lives in the
 * preferences and outlives a service object, so a later run of the app is played by building
 * another service in the same test.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/ui/onboarding/tests/OnBoardingFixture.h"

namespace Corvane::Testing {
namespace {

using Strings = std::vector<std::string>;

class OnBoardingServiceTest : public OnBoardingTest {};

TEST_F(OnBoardingServiceTest, OptionDecidesStatusPagesSoundAndLayout) {
    struct Case {
        std::optional<std::string> option;
        Status status;
        Strings pages;
        std::string sound;  // "" for none
        bool portrait;
        std::string badItem;  // the item of the error line, "" for none
    };
    // Items are split at semicolons, with or without braces, and may carry a value after a dash.
    // In "B_{0-hello;1;2;3;6}" item 0 names the sound and adds no page, while 1, 2, 3 and 6 become
    // Welcome, Age, Email and Ending. Pages keep the order and the repeats of the option, so 5;5
    // gives Apps twice. The empty item in 1;;2 is dropped silently, but 9, x, 1x and a 0 without a
    // name each log an error line and the remaining items still count.
    const std::vector<Case> cases = {
        {"B_{0-hello;1;2;3;6}", Status::Show, {"Welcome", "Age", "Email", "Ending"}, "hello", false, ""},
        {"BPortrait_{1;6}", Status::Show, {"Welcome", "Ending"}, "", true, ""},
        {"A_{1;3}", Status::Show, {"Welcome", "Email"}, "", false, ""},
        {"Portrait_{1;3}", Status::Show, {"Welcome", "Email"}, "", true, ""},
        {"A_{5;5}", Status::Show, {"Apps", "Apps"}, "", false, ""},
        {"A_1;8-ignored;10", Status::Show, {"Welcome", "Level", "Language"}, "", false, ""},
        {"A_{9;1}", Status::Show, {"Welcome"}, "", false, "9"},
        {"A_{x;1}", Status::Show, {"Welcome"}, "", false, "x"},
        {"A_{1;;2}", Status::Show, {"Welcome", "Age"}, "", false, ""},
        {"A_{0;1}", Status::Show, {"Welcome"}, "", false, "0"},
        {"A_{1x;2}", Status::Show, {"Age"}, "", false, "1x"},
        {"Pass", Status::Pass, {}, "", false, ""},
        {"B", Status::Show, {}, "", false, ""},
        {std::nullopt, Status::Show, {}, "", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option.value_or("<absent>"));
        // Each row needs empty records, since the checks below count exact numbers of calls and
        // lines. gtest also runs SetUp before the body and TearDown after it, so both must bear
        // being called twice in a row.
        SetUp();
        SetOption(c.option);
        Start();
        service->UpdateStatusAfterUserLoad(false);
        EXPECT_EQ(service->Status(), c.status);
        EXPECT_EQ(service->Pages(), c.pages);
        EXPECT_EQ(service->PlayWelcomeSound(), !c.sound.empty());
        EXPECT_EQ(service->WelcomeSoundName(), c.sound);
        EXPECT_EQ(service->UsePortrait(), c.portrait);
        // The cached type already names the outcome while the stored one is still Installation;
        // the two must not be mixed up.
        EXPECT_EQ(service->CachedOnBoardingType(), c.status == Status::Show ? Type::OnBoardingShown : Type::NoOnBoarding);
        // Nothing is stored by the decision itself.
        EXPECT_EQ(service->OnboardingType()->Value(), Type::Installation);
        // Comparing with a one-element list also proves that the property is sent exactly once. An
        // absent option is sent as an empty value.
        EXPECT_EQ(Calls("set OnBoardingVariant="), Strings{"set OnBoardingVariant=" + c.option.value_or("")});
        EXPECT_EQ(Calls("set OnBoardingWelcomeVoiceOver="),
                  Strings{std::string("set OnBoardingWelcomeVoiceOver=") + (c.sound.empty() ? "Disable" : "Enable")});
        EXPECT_EQ(Lines("OnBoarding. Not supported PageId - "), c.badItem.empty() ? 0 : 1);
        if (!c.badItem.empty()) {
            // The space after the item ends the match, so a search for 1 cannot be met by a line
            // about 1x.
            EXPECT_EQ(Lines("OnBoarding. Not supported PageId - " + c.badItem + " "), 1);
        }
        TearDown();
    }
}

TEST_F(OnBoardingServiceTest, VideoPageTakesItsFileNameAndNeedsOne) {
    auto pageIds = AppPageIds();
    pageIds[11] = "Video";
    pageIds[12] = "VideoSkip";
    EXPECT_EQ(UI::OnBoardingService::GetVideoPageId(pageIds), (std::vector<std::int32_t>{11, 12}));
    // Item 11 comes twice. With first.mp4 it is accepted, bare it is refused with an error line,
    // so four items give three pages. The later accepted file wins, which leaves intro.mp4 as the
    // file name.
    SetOption("V_{11-first.mp4;1;12-intro.mp4;11}");
    Start(true, pageIds);
    service->UpdateStatusAfterUserLoad(false);
    EXPECT_EQ(service->Pages(), (Strings{"Video", "Welcome", "VideoSkip"}));
    EXPECT_EQ(service->VideoFileName(), "intro.mp4");
    EXPECT_EQ(Lines("OnBoarding. Not supported PageId - 11 "), 1);
    EXPECT_EQ(Lines("OnBoarding. Add supported page - 12-intro.mp4 = VideoSkip"), 1);
}

TEST_F(OnBoardingServiceTest, KnownStoredTypePassesAtOnceAndIsReportedOnceAnalyticsStarts) {
    Platform::Preferences::SetString("OnBoardingType", "1");  // NoOnBoarding as the setting stores it
    // With false, Start returns before analytics has started, so the report has to wait for the
    // first frame below.
    Start(false);
    EXPECT_EQ(service->OnboardingType()->Value(), Type::NoOnBoarding);
    EXPECT_EQ(service->Status(), Status::Pass);
    EXPECT_TRUE(Calls("set OnBoardingType").empty());
    Platform::Engine::RunFrame(0.02f);
    EXPECT_EQ(Calls("set OnBoardingType"), Strings{"set OnBoardingType=NoOnBoarding"});
    // A second frame shows that the waiting report is sent once and not repeated per frame.
    Platform::Engine::RunFrame(0.02f);
    EXPECT_EQ(Calls("set OnBoardingType").size(), 1u);
    // Setting a status logs a line even when nothing changes, hence Wait -> Wait before the step
    // to Pass.
    EXPECT_EQ(Lines("[OnBoardingService] OnBoardingStatus Wait -> Wait"), 1);
    EXPECT_EQ(Lines("[OnBoardingService] OnBoardingStatus Wait -> Pass"), 1);
}

TEST_F(OnBoardingServiceTest, FirstInstallWaitsAndReportsNothing) {
    SetOption("B_{1;2}");
    Start();
    EXPECT_EQ(service->Status(), Status::Wait);
    // This shorter text covers the type, variant and voice-over properties at once.
    EXPECT_TRUE(Calls("set OnBoarding").empty());
    service->SetOnBoardingType(Type::OnBoardingShown);
    EXPECT_EQ(Calls("set OnBoardingType"), Strings{"set OnBoardingType=OnBoardingShown"});
    EXPECT_EQ(Lines("[OnBoardingService] OnBoardingType Installation -> OnBoardingShown"), 1);
    EXPECT_EQ(Lines("SetOnBoardingType OnBoardingShown"), 1);
}

TEST_F(OnBoardingServiceTest, UserPropertyParsesNamesAndZeroToTwoOnly) {
    struct Case {
        std::string text;
        bool parses;
        Type type;
    };
    // Exact names and the numbers 0 to 2 parse, with spaces around a number ignored. Wrong case, a
    // list of names, a fraction and empty text do not. The {} type of a row that does not parse is
    // not compared with anything.
    const std::vector<Case> cases = {
        {"NoOnBoarding", true, Type::NoOnBoarding}, {"OnBoardingShown", true, Type::OnBoardingShown},
        {"2", true, Type::OnBoardingShown},         {" 1 ", true, Type::NoOnBoarding},
        {"Installation", true, Type::Installation}, {"0", true, Type::Installation},
        {"3", false, {}},                           {"-1", false, {}},
        {"noonboarding", false, {}},                {"NoOnBoarding, OnBoardingShown", false, {}},
        {"", false, {}},                            {"1.0", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SetUp();
        SetOption("B_{1;2}");
        SetUserPropertyType(c.text);
        Start();
        // Clears whatever Start left in the setting, so the value checked below can only come from
        // the user property read by the update.
        service->OnboardingType()->SetValue(Type::Installation);
        service->UpdateStatusAfterUserLoad(false);
        // Installation parses but settles nothing: for the text "0" the decision goes on to the
        // option and ends at Show with two pages.
        const bool known = c.parses && c.type != Type::Installation;
        EXPECT_EQ(service->OnboardingType()->Value(), c.parses ? c.type : Type::Installation);
        EXPECT_EQ(service->Status(), known ? Status::Pass : Status::Show);
        // A known type ends the decision before the option is read.
        EXPECT_EQ(service->Pages(), known ? Strings() : (Strings{"Welcome", "Age"}));
        EXPECT_EQ(Calls("set OnBoardingVariant=").size(), known ? 0u : 1u);
        TearDown();
    }
}

TEST_F(OnBoardingServiceTest, SecondUnforcedUpdateChangesNothingForcedOneReadsAgain) {
    SetOption("B_{1;2}");
    Start();
    service->UpdateStatusAfterUserLoad(false);
    ASSERT_EQ(service->Status(), Status::Show);
    SetOption("Pass");
    // An unforced update leaves an existing decision alone, so the pages stay although the option
    // now says Pass. Only the forced call below reads the option again and empties the page list.
    service->UpdateStatusAfterUserLoad(false);
    EXPECT_EQ(service->Status(), Status::Show);
    EXPECT_EQ(service->Pages(), (Strings{"Welcome", "Age"}));
    service->UpdateStatusAfterUserLoad(true);
    EXPECT_EQ(service->Status(), Status::Pass);
    EXPECT_TRUE(service->Pages().empty());

    // The window stored the type meanwhile and it reached the user properties: a forced update passes.
    SetOption("B_{1;2}");
    service->UpdateStatusAfterUserLoad(true);
    ASSERT_EQ(service->Status(), Status::Show);
    service->UpdateOnBoardingType();
    SetUserPropertyType("OnBoardingShown");
    // The option still asks for two pages here, so Pass can only come from the known type.
    service->UpdateStatusAfterUserLoad(true);
    EXPECT_EQ(service->Status(), Status::Pass);
}

// A first run left on its first page stored nothing; the next run starts offline, where no user
// load ends, so the loading state makes the unforced update itself.
TEST_F(OnBoardingServiceTest, OfflineStartAfterARunLeftOnPageOneGoesOn) {
    SetOption("B_{1;2;6}");
    Start();
    service->UpdateStatusAfterUserLoad(false);
    ASSERT_EQ(service->Status(), Status::Show);
    ASSERT_EQ(service->OnboardingType()->Value(), Type::Installation);

    // A second service over the same preferences stands for the next run. It is initialized and
    // disposed by hand, as Start sets up only the fixture's own service.
    UI::OnBoardingService nextRun(AppPageIds());
    nextRun.Initialize();
    EXPECT_EQ(nextRun.Status(), Status::Wait);
    nextRun.UpdateStatusAfterUserLoad(false);
    EXPECT_EQ(nextRun.Status(), Status::Show);
    EXPECT_EQ(nextRun.Pages(), (Strings{"Welcome", "Age", "Ending"}));
    // The online user load ending later changes nothing; the window's last page still forces.
    SetOption("Pass");
    nextRun.UpdateStatusAfterUserLoad(false);
    EXPECT_EQ(nextRun.Status(), Status::Show);
    nextRun.Dispose();

    // Without any stored option the run goes on too, with every page of the view.
    SetOption(std::nullopt);
    UI::OnBoardingService noOption(AppPageIds());
    noOption.Initialize();
    noOption.UpdateStatusAfterUserLoad(false);
    EXPECT_EQ(noOption.Status(), Status::Show);
    EXPECT_TRUE(noOption.Pages().empty());
    noOption.Dispose();

    // Once the second page was shown, the run after starts at Pass without waiting.
    service->UpdateOnBoardingType();
    // The type was stored by the first run's service, not by the two disposed ones. This run finds
    // it during Initialize, so its status is settled without an update call.
    UI::OnBoardingService thirdRun(AppPageIds());
    thirdRun.Initialize();
    EXPECT_EQ(thirdRun.Status(), Status::Pass);
    thirdRun.Dispose();
}

TEST_F(OnBoardingServiceTest, ResetForgetsTypeAndOptionAndAsksForAUserUpdate) {
    SetOption("B_{1;2}");
    Start();
    service->SetOnBoardingType(Type::OnBoardingShown);
    service->Reset();
    EXPECT_EQ(service->OnboardingType()->Value(), Type::Installation);
    EXPECT_EQ(account->GetAbTestSelectedOptionBySetName("Onboarding"), std::nullopt);
    // The request is still pending at this point: the type and the option are cleared without
    // waiting for the user update to finish.
    EXPECT_EQ(updater->pending.size(), 1u);
    EXPECT_EQ(Calls("set OnBoardingType"), (Strings{"set OnBoardingType=OnBoardingShown", "set OnBoardingType=Installation"}));
}

TEST_F(OnBoardingServiceTest, ReportCompletedPassesAndDisposeDropsThePendingReport) {
    Platform::Preferences::SetString("OnBoardingType", "2");
    Start(false);
    // Dispose has to come before the first frame, while the report of the stored type is still
    // waiting for analytics.
    service->Dispose();
    Platform::Engine::RunFrame(0.02f);
    EXPECT_TRUE(Calls("set OnBoardingType").empty());
    // The stored type already gave Pass at Start, so the status is moved away first; otherwise the
    // check of ReportCompleted would prove nothing.
    service->SetStatus(Status::Show);
    service->ReportCompleted();
    EXPECT_EQ(service->Status(), Status::Pass);
}

}  // namespace
}  // namespace Corvane::Testing
