/*
 * Checks the user property and device property operations of AppContext against a test account and
 * a stubbed backend client. Each test places property texts in the account, calls the static
 * operation, which finds both objects through the permanent service layer, and then reads back the
 * text and whether an upload was scheduled. The fixture has to register the account and the client
 * first, because the getters throw for a missing service.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/shell/startup/AppContext.h"
#include "framework/services/backend/RemoteService.h"
#include "framework/services/tests/ServicesTestSupport.h"
#include "platform/storage/Preferences.h"

namespace Parlorama {
namespace {

using Corvane::Playforge::Account::UserProperties;
using Kestrel::Service::ServiceContainer;

// The backend client as far as the user properties need it.
class StubRemoteService : public Corvane::Services::RemoteService {
public:
    // The overrides send nothing and don't call the callbacks. Scheduling is left to the base
    // class, whose flag the tests read.
    void ForceUpdateUser(Corvane::Services::IRemoteCommand::Callback) override {}
    // The co_return makes this a coroutine that finishes without waiting.
    Platform::Routine ForceUpdateUserAndWait(Corvane::Services::IRemoteCommand::Callback) override { co_return; }
    void ProcessUserPropertiesUpdate() override {}
    void SendCustomProperty(const std::string&, const std::string&) override {}
    void SendUserProperty(const std::string&, const std::string&) override {}
};

class AppContextTest : public Corvane::Testing::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // Preferences are opened in the test's own folder before the account is made.
        Platform::Preferences::Open(folder.path());
        account = std::make_shared<Corvane::Testing::TestAccount>();
        ServiceContainer::PermanentServices().Add<Corvane::Playforge::Account::AccountBase>(account);
        // The app's account is found by this interface too.
        ServiceContainer::PermanentServices().Add<Corvane::Playforge::Account::IAccountWithUserProperties>(account);
        remote = std::make_shared<StubRemoteService>();
        // Registered under the base type, since the key is the type it is looked up by, not the
        // stub's own.
        ServiceContainer::PermanentServices().Add<Corvane::Services::RemoteService>(remote);
    }

    // User properties holding the given texts.
    void Hold(std::initializer_list<std::pair<const std::string, std::string>> data) {
        // A fresh object replaces the former one, so nothing is left over from the previous case
        // of a loop.
        auto properties = std::make_shared<UserProperties>();
        // Done for an empty list too: Hold({}) means that properties are held but "P" is absent,
        // unlike an account with no properties at all.
        properties->Data.emplace();
        for (const auto& [name, text] : data) properties->SetString(name, text);
        account->UserProperties()->SetValue(properties);
    }
    // Needs a Hold() before it, as the held pointer is followed without a check.
    std::string Text(const std::string& name) const { return account->UserProperties()->Value()->GetString(name); }

    std::shared_ptr<Corvane::Testing::TestAccount> account;
    std::shared_ptr<StubRemoteService> remote;
};

// Absent and empty texts count as 0. The last case shows the float format: 9999999 + 1 is
// 10000000, which has eight digits and so is written "1E+07".
TEST_F(AppContextTest, IncrementsReadAndWriteInvariantTextAndScheduleTheUpload) {
    struct Case {
        const char* stored;  // nullptr: absent
        bool isFloat;
        float by;
        const char* expected;
    };
    const Case cases[] = {
        {nullptr, false, 1, "1"},  {"", false, 1, "1"},         {"41", false, 1, "42"},     {"-3", false, 5, "2"},
        {nullptr, true, 2.5f, "2.5"}, {"2.25", true, 1.5f, "3.75"}, {"9999999", true, 1, "1E+07"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored != nullptr ? c.stored : "absent");
        if (c.stored != nullptr)
            Hold({{"P", c.stored}});
        else
            Hold({});
        if (c.isFloat)
            AppContext::IncrementFloatUserProperty("P", c.by);
        else
            AppContext::IncrementIntegerUserProperty("P", static_cast<std::int32_t>(c.by));
        EXPECT_EQ(Text("P"), c.expected);
    }
    EXPECT_TRUE(remote->IsUserPropertiesUpdateScheduled());
}

// Covers both ways to fail. "abc", "1.5" as an integer and " 4" with its leading space don't
// parse, while 2147483647 + 1 passes the 32-bit limit and 1e99 is beyond what a float holds.
TEST_F(AppContextTest, ATextThatIsNotAWholeNumberStaysWithAWarningNamingTheProperty) {
    struct Case {
        const char* stored;
        bool isFloat;
    };
    // "2,5" would read 25 with the comma as a group separator: no separators are taken.
    const Case cases[] = {{"2,5", true}, {"abc", true}, {"1.5", false}, {"2147483647", false}, {"1e99", true}, {" 4", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Hold({{"Total.Count", c.stored}});
        // Earlier cases have logged the same property name, so the count is taken anew and exactly
        // one more line is expected.
        const int warnings = Lines("user property Total.Count");
        EXPECT_NO_THROW(c.isFloat ? AppContext::IncrementFloatUserProperty("Total.Count", 1.0f)
                                  : AppContext::IncrementIntegerUserProperty("Total.Count", 1));
        EXPECT_EQ(Text("Total.Count"), c.stored);
        EXPECT_EQ(Lines("user property Total.Count"), warnings + 1);
    }
    // Hold() writes to the properties directly and schedules nothing, so a set flag could only
    // come from a refused increment.
    EXPECT_FALSE(remote->IsUserPropertiesUpdateScheduled());
}

// Hold() is left out on purpose here: the account's value is null, and the calls must neither
// create properties nor schedule an upload.
TEST_F(AppContextTest, WithoutUserPropertiesNothingIsWrittenOrScheduled) {
    AppContext::IncrementIntegerUserProperty("P", 1);
    AppContext::IncrementFloatUserProperty("Q", 2.5f);
    AppContext::UserPropertyUpdate("R", "x");
    EXPECT_EQ(account->UserProperties()->Value(), nullptr);
    EXPECT_FALSE(remote->IsUserPropertiesUpdateScheduled());
}

TEST_F(AppContextTest, DevicePropertiesAreANewMapEachCall) {
    auto first = AppContext::DeviceProperties();
    ASSERT_EQ(first.Count(), 3);
    std::vector<std::string> keys;
    for (const auto& [key, value] : first) keys.push_back(key);
    // Compares the order as well as the names, so the map has to keep the order of insertion.
    EXPECT_EQ(keys, (std::vector<std::string>{"osFamily", "osVersion", "model"}));
    EXPECT_EQ(first["osFamily"], "Android");
    // Overwrites a value in the first map; the next call must still report the original one, which
    // a shared map would not.
    first.Set("osFamily", "Other");
    EXPECT_EQ(AppContext::DeviceProperties()["osFamily"], "Android");
}

}  // namespace
}  // namespace Parlorama
