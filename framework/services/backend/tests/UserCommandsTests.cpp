/*
 * Runs the login, user update and user property commands through the real queue against a fake
 * backend, and checks both the bodies sent and the records kept in the account. Property values
 * travel two ways: a source's own setting change is announced and sent, and an update collects the
 * sources into the stored record before sending it, while a load writes the server's values into
 * the sources without announcing them. The fixture gives client and backend the same pass phrase
 * before any command runs, because the login encrypts the device id with it.
 */
#include "framework/services/backend/UserCommands.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/services/backend/CustomPropertySource.h"
#include "framework/services/backend/FrameworkSecrets.h"
#include "framework/services/backend/tests/BackendTestSupport.h"
#include "platform/device/PhoneBridge.h"
#include "platform/engine/Application.h"
#include "platform/testing/Frames.h"

namespace Corvane::Services::Tests {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::SizeIs;
using Corvane::Testing::TestUserData;
using Platform::HttpMethod;
using Platform::LogType;
using Platform::Testing::FakeFault;
using Playforge::Account::UserProperties;

// Sixteen ASCII characters, so also sixteen bytes, the key size of AES-128. Shorter phrases and
// ones with other characters are refused, as the first test checks.
constexpr const char* PassPhrase = "abcdef0123456789";

class UserCommandsTest : public BackendTest {
protected:
    // The base set-up comes first because it provides the backend and service used here. With all
    // three loops running, a guest sign-up supplies the tokens that queued commands wait for.
    void SetUp() override {
        BackendTest::SetUp();
        FrameworkSecrets::Set({PassPhrase});
        backend.SetLoginPassPhrase(PassPhrase);
        service->ProcessAccessTokenAsync();
        service->ProcessCommandQueueV3Async();
        service->ProcessDelayedCommandsAsync();
    }
    // Returns the command however it ended, so callers check the status they expect. The wait uses
    // EXPECT because gtest's ASSERT macros work only in functions that return void.
    template <class T>
    std::shared_ptr<T> Run(IRemoteCommand::ParameterMap parameters = {}) {
        auto command = service->CreateAndStartRemoteCommand<T>(std::move(parameters), {});
        EXPECT_TRUE(Platform::Testing::RunFramesUntil([&] { return IsEnded(command->Status()); }, 2000, 0.1f));
        return command;
    }
    // Hands out the shared pointer itself, so comparing two results tells whether the record was
    // replaced, not merely whether its contents are equal.
    std::shared_ptr<UserProperties> Held() const { return account->UserProperties()->Value(); }
    std::shared_ptr<CustomPropertySource<bool>> SoundSource() {
        auto source = std::make_shared<CustomPropertySource<bool>>("sound", "Prefs.Sound", false, nullptr);
        // This counts announcements made by the source itself; what the service sends as a result
        // is recorded separately in sentCustomProperties.
        source->ValueChanged.Add([this](ICustomPropertySource&) { ++valueChanges; });
        service->CustomPropertySourcesContainer().Add(source);
        return source;
    }
    void Login() { ASSERT_TRUE(Run<RemoteCommandUserLogin<TestUserData>>()->IsDone()); }
    int valueChanges = 0;
};

TEST(RemoteCommandUtilsTest, EncryptMatchesTheBackendsCipherAndAbsentTextStaysAbsent) {
    Platform::Engine::Reset();
    FrameworkSecrets::Set({PassPhrase});
    EXPECT_EQ(RemoteCommandUtils::Encrypt(std::string("device-42")), "xb6eqzLtv8mbmD5cRpyZBQ==");  // openssl enc -aes-128-cbc
    const auto empty = RemoteCommandUtils::Encrypt(std::string());
    ASSERT_TRUE(empty.has_value());
    // Padding turns empty text into one full 16-byte block, and Base64 writes 16 bytes as 24
    // characters. Empty text is thus encrypted, and only an absent value stays absent.
    EXPECT_EQ(empty->size(), 24u);
    EXPECT_EQ(RemoteCommandUtils::Encrypt(std::nullopt), std::nullopt);
    // A character outside ASCII is sent as "?".
    EXPECT_EQ(RemoteCommandUtils::Encrypt(std::string("d\xC3\xA9")), RemoteCommandUtils::Encrypt(std::string("d?")));

    // The three phrases are absent, too short, and sixteen characters long but seventeen bytes in
    // UTF-8. The last shows that length in characters is not enough.
    for (const std::optional<std::string>& phrase : {std::optional<std::string>(), std::optional<std::string>("short"),
                                                     std::optional<std::string>("abcdef012345678\xC3\xA9")}) {
        FrameworkSecrets::Set({phrase});
        EXPECT_FALSE(RemoteCommandUtils::LoginPassPhrase().has_value());
        EXPECT_THROW(RemoteCommandUtils::Encrypt(std::string("x")), Platform::InvalidOperationException);
    }
    Platform::Engine::Reset();
}

TEST_F(UserCommandsTest, TheCampaignIdComesFromTheLinksQueryElseFromAPortraitOnboardingOption) {
    struct Case {
        std::optional<std::string> link;
        std::optional<std::string> option;
        std::optional<std::string> expected;
    };
    // A campaign in the link wins over the option. A link without one falls through to the option,
    // which counts only in its portrait form, so "B_{1;2}" gives nothing.
    const std::vector<Case> cases = {
        {"https://x.test/l?campaign=spring", std::nullopt, "spring"},
        {"https://x.test/l?campaign=spring", "BPortrait_{1;6}", "spring"},
        {std::nullopt, "BPortrait_{1;6}", "BPortrait_{1;6}"},
        {"https://x.test/l?other=1", "BPortrait_{1;6}", "BPortrait_{1;6}"},
        {std::nullopt, "B_{1;2}", std::nullopt},
        {"not a uri", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        account->DynamicLink()->SetValue(c.link);
        account->SetAbTestSelectedOptionBySetName("Onboarding", c.option);
        RequestDataV2 data;
        // The request data is filled directly from the account, so no command or frame is needed
        // for each case.
        UserLoginRequest::Fill(data, account.get(), *auth);
        EXPECT_EQ(data.ActualInternalCampaignId, c.expected) << c.link.value_or("none") << " " << c.option.value_or("none");
    }
    EXPECT_EQ(RemoteCommandUtils::GetActualInternalCampaignIdFromDynamicLink(std::string("not a uri")), std::nullopt);
}

TEST_F(UserCommandsTest, TheLoginSendsTheGoldenBodyStoresTheRecordAndAnUnreadableOneLeavesItAsItWas) {
    Platform::Application::SetVersion("1.2.3");
    Platform::PhoneBridge::SetStoreCurrencyCode(std::optional<std::string>("EUR"));
    // The record holds both "a.b" and "a_b" with different values, so the lookups below prove that
    // an exact key is preferred where the two spellings could be confused.
    backend.SetUserRecord(R"({"country":"DE","tags":["internal_tester"],"abTests":[{"TestSetName":"Onboarding","SelectedOption":"A"}],
        "userProperties":{"a.b":"1","a_b":"2"},"analytics":{"installDetails":{"internalCampaignId":"c1","n":5},
        "extraMetaData":{"actualInternalCampaignId":{"id":7}}},"nickname":"Kit"})");
    auto login = Run<RemoteCommandUserLogin<TestUserData>>();
    ASSERT_TRUE(login->IsDone());

    const auto sent = backend.RequestsTo(HttpMethod::Post, backend.UserPath());
    ASSERT_THAT(sent, SizeIs(1));
    const std::string deviceId = *RemoteCommandUtils::Encrypt(auth->DeviceId());
    std::string properties;
    // Device properties depend on the machine, so the expected text is built from the same source
    // as the request, in its order and with its four-space indent.
    for (const auto& [key, value] : Kestrel::Engine::DeviceUtil::GetDeviceProperties(false))
        properties += (properties.empty() ? "" : ",\n") + std::string("    \"") + key + "\": \"" + value + "\"";
    const std::string golden = "{\n  \"deviceId\": \"" + deviceId +
                               "\",\n  \"isClientGeneratedId\": false,\n  \"appVersion\": \"1.2.3\",\n  \"currency\": \"EUR\",\n"
                               "  \"language\": null,\n  \"store\": \"GooglePlay\",\n  \"actualInternalCampaignId\": null,\n"
                               "  \"deviceProperties\": {\n" +
                               properties + "\n  },\n  \"iadProperties\": null\n}";
    // The body is compared as text, so key order, spacing and nulls all count. Unset fields such
    // as language are sent as null, but af_id is left out until it has a value.
    EXPECT_EQ(sent[0].body, golden);
    // The backend decrypts the id with its own copy of the phrase, which proves that the two sides
    // agree.
    EXPECT_EQ(backend.LastDeviceId(), auth->DeviceId());
    EXPECT_THAT(sent[0].body, Not(HasSubstr("af_id")));

    const auto record = account->UserServerData()->Value();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Country, "DE");
    EXPECT_EQ(record->Nickname, "Kit");
    EXPECT_EQ(record->GetInstallDetailsProperty("internalCampaignId"), "c1");
    EXPECT_EQ(record->GetInstallDetailsProperty("n"), "5");
    EXPECT_EQ(record->GetInstallDetailsProperty("none"), "");
    // An id that is an object comes back as its JSON text, just as the number 5 above comes back
    // as the string "5".
    EXPECT_EQ(record->ActualCampaignId(), R"({"id":7})");
    std::optional<std::string> value;
    ASSERT_TRUE(record->TryGetUserProperty("a.b", value));
    EXPECT_EQ(value, "1");
    ASSERT_TRUE(record->TryGetUserProperty("a_b", value));
    EXPECT_EQ(value, "2");
    EXPECT_FALSE(auth->JwtAccessToken.empty());
    EXPECT_THAT(AllLines(), Not(HasSubstr(PassPhrase)));

    account->AppsFlyerId()->SetValue(std::string("af-1"));
    backend.QueueFault(HttpMethod::Post, backend.UserPath(), FakeFault::NotJson("<html>"));
    auto update = Run<RemoteCommandUserUpdate<TestUserData>>();
    EXPECT_EQ(update->Status(), CommandStatus::ParsingError);
    // The pointer is compared, so the failed update must leave the very same record in place, not
    // an equal copy.
    EXPECT_EQ(account->UserServerData()->Value(), record);
    // Index 1 is the update: it posts to the same path as the login, whose request is index 0.
    EXPECT_THAT(backend.RequestsTo(HttpMethod::Post, backend.UserPath())[1].body, HasSubstr(R"("af_id": "af-1")"));

    bool mailed = false;
    service->SendSubscribeEmail("kid@x.test", [&](bool done) { mailed = done; });
    ASSERT_TRUE(Platform::Testing::RunFramesUntil([&] { return mailed; }, 200, 0.1f));
    EXPECT_THAT(backend.Mails(), ElementsAre("kid@x.test"));
}

TEST_F(UserCommandsTest, WithoutAPassPhraseTheLoginBuildsNoRequestAndIsCanceled) {
    // Replaces the phrase that SetUp stored. The login then fails while building its request,
    // which ends it as Canceled with one logged error and nothing sent.
    FrameworkSecrets::Set({std::nullopt});
    auto login = Run<RemoteCommandUserLogin<TestUserData>>();
    EXPECT_EQ(login->Status(), CommandStatus::Canceled);
    EXPECT_EQ(RequestsTo(HttpMethod::Post, backend.UserPath()), 0u);
    EXPECT_THAT(Lines(LogType::Error, "RemoteCommandUserLogin Login pass phrase is not set"), SizeIs(1));
    EXPECT_FALSE(account->UserServerData()->Value());
}

TEST_F(UserCommandsTest, ALoadWithAnotherDateReplacesTheRecordAndSetsSourcesSilentlyTheSameDateChangesNothing) {
    Login();
    auto sound = SoundSource();
    int loaded = 0;
    account->UserPropertiesLoaded().Add([&] { ++loaded; });
    backend.SetUserProperties(R"({"userLongId":7,"lastModifiedDate":"d1","data":{"sound":"true","a_b":"1","other":null}})");
    ASSERT_TRUE(Run<RemoteCommandUserPropertiesLoad>()->IsDone());
    ASSERT_TRUE(Held());
    EXPECT_EQ(Held()->LastModifiedDate, "d1");
    EXPECT_EQ(Held()->userLongId, 7);
    // The server's "a_b" is found under "a.b", so an underscore in a loaded key can stand for the
    // dot of the client's name.
    EXPECT_EQ(Held()->GetString("a.b"), "1");
    EXPECT_EQ(loaded, 1);
    EXPECT_THAT(Lines(LogType::Log, "UserPropertiesLoaded!"), SizeIs(1));
    EXPECT_TRUE(sound->StoredSetting()->Value());
    // The setting has changed but nothing was announced. Otherwise each load would send the values
    // it had just received straight back to the server.
    EXPECT_EQ(valueChanges, 0);
    EXPECT_THAT(service->sentCustomProperties, IsEmpty());

    const auto before = Held();
    // The data differs but the date does not, so the load is ignored as a whole: sound stays true
    // and the loaded event does not fire again.
    backend.SetUserProperties(R"({"userLongId":7,"lastModifiedDate":"d1","data":{"sound":"false"}})");
    ASSERT_TRUE(Run<RemoteCommandUserPropertiesLoad>()->IsDone());
    EXPECT_EQ(Held(), before);
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(sound->StoredSetting()->Value());
    EXPECT_THAT(Lines(LogType::Log, "User properties loaded d1 no update needed"), SizeIs(1));

    // An older stamp replaces the device's record as well.
    backend.SetUserProperties(R"({"userLongId":7,"lastModifiedDate":"d0","data":{"sound":"false"}})");
    ASSERT_TRUE(Run<RemoteCommandUserPropertiesLoad>()->IsDone());
    // Dates are tested for being different, not for being later: "d0" sorts before "d1" and still
    // wins.
    EXPECT_EQ(Held()->LastModifiedDate, "d0");
    EXPECT_FALSE(sound->StoredSetting()->Value());
    EXPECT_EQ(loaded, 2);

    // An unreadable record leaves the held one.
    const auto held = Held();
    backend.QueueFault(HttpMethod::Get, backend.PropertiesPath(), FakeFault::NotJson("<html>"));
    EXPECT_EQ(Run<RemoteCommandUserPropertiesLoad>()->Status(), CommandStatus::ParsingError);
    EXPECT_EQ(Held(), held);
}

TEST_F(UserCommandsTest, AnUpdateStoresTheSourcesValuesFirstAndSendsExactlyTheData) {
    account->UserProperties()->SetValue(std::make_shared<UserProperties>());
    // Nested data is kept as a string of JSON text. The request must carry it as that string,
    // quotes escaped, and not as an object.
    Held()->SetString("GameCounters", R"({"wins": 3})");
    account->UserProperties()->Save();
    auto sound = SoundSource();
    sound->StoredSetting()->SetValue(true);
    EXPECT_EQ(valueChanges, 1);
    // Setting the value through StoredSetting is the user's way of changing it, so it is announced
    // and sent, unlike a value that arrives by a load.
    EXPECT_THAT(service->sentCustomProperties, ElementsAre("sound=true"));

    Login();
    ASSERT_TRUE(Run<RemoteCommandUserPropertiesUpdate>()->IsDone());
    const auto sent = backend.RequestsTo(HttpMethod::Post, backend.PropertiesPath());
    ASSERT_THAT(sent, SizeIs(1));
    // Both sides are parsed, so key order and spacing do not matter but an extra member would
    // fail. The sound value was never put in the record by this test; the update collected it from
    // the source.
    EXPECT_EQ(Platform::Json::Parse(sent[0].body), Platform::Json::Parse(R"({"GameCounters":"{\"wins\": 3}","sound":"true"})"));
    // Stored while the request was made: the answer's date is in the cached record only.
    const std::string stored = Platform::Preferences::GetString("Account.UserProperties");
    EXPECT_THAT(stored, HasSubstr(R"("sound":"true")"));
    EXPECT_THAT(stored, HasSubstr(R"("lastModifiedDate":null)"));
    // The record in memory has taken the answer's date, while the preferences text read above
    // still holds null.
    ASSERT_TRUE(Held()->LastModifiedDate.has_value());
    EXPECT_THAT(*Held()->LastModifiedDate, HasSubstr("2024-01-01T00:00:"));
}

TEST_F(UserCommandsTest, SourcesAnnounceOnlyTheSettingsOwnChangesAndARemovedOneIsNeitherSentNorCollected) {
    auto sound = SoundSource();
    EXPECT_EQ(sound->PropertyValue(), "false");
    sound->SetPropertyValue(std::string("true"));
    EXPECT_TRUE(sound->StoredSetting()->Value());
    EXPECT_EQ(sound->PropertyValue(), "true");
    EXPECT_EQ(valueChanges, 0);
    // An absent value puts the setting back to the source's default, which is false here.
    sound->SetPropertyValue(std::nullopt);
    EXPECT_FALSE(sound->StoredSetting()->Value());

    // The opening quote is never closed, so the text cannot be read as a bool. The warning names
    // the source but leaves out the value, as the log check below requires.
    sound->SetPropertyValue(std::string("\"secret-ish"));
    EXPECT_FALSE(sound->StoredSetting()->Value());
    EXPECT_THAT(Lines(LogType::Warning, "CustomPropertySource[sound] set: unreadable value"), SizeIs(1));
    EXPECT_THAT(AllLines(), Not(HasSubstr("secret-ish")));

    sound->StoredSetting()->SetValue(true);
    EXPECT_EQ(valueChanges, 1);
    EXPECT_THAT(service->sentCustomProperties, ElementsAre("sound=true"));
    // Sources are told apart by property name: a second "sound" is refused even though its
    // preferences key is different.
    EXPECT_THROW(service->CustomPropertySourcesContainer().Add(std::make_shared<CustomPropertySource<bool>>("sound", "Prefs.Other", false, nullptr)),
                 Platform::ArgumentException);

    Login();
    service->CustomPropertySourcesContainer().Remove(*sound);
    // The source still exists and its setting still changes, but the container no longer listens,
    // so the count of sent properties stays at 1.
    sound->StoredSetting()->SetValue(false);
    EXPECT_THAT(service->sentCustomProperties, SizeIs(1));
    EXPECT_THAT(service->CustomPropertySourcesContainer().Sources(), IsEmpty());
    ASSERT_TRUE(Run<RemoteCommandUserPropertiesUpdate>()->IsDone());
    EXPECT_THAT(backend.RequestsTo(HttpMethod::Post, backend.PropertiesPath())[0].body, Not(HasSubstr("sound")));
}

}  // namespace
}  // namespace Corvane::Services::Tests
