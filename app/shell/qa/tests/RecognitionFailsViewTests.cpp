// The recognition-log viewer against a fake service: the day's users page by page, a user's
// results followed to the last page, filters, details and audio, and every bad answer.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/qa/RecognitionFailsView.h"
#include "framework/services/backend/FrameworkSecrets.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Time.h"
#include "platform/net/Http.h"
#include "platform/speech/SpeechAudio.h"
#include "platform/storage/Json.h"
#include "platform/testing/InProcessHttpTransport.h"

namespace Parlorama {
namespace {

using Platform::HttpMethod;
using Platform::Testing::FakeFault;
using Platform::Testing::FakeHttpService;
using Platform::Testing::FakeRequest;
using Platform::Testing::FakeResponse;
using Status = OperationListController::StatusFilter;

// Has no trailing slash, while the production address below has one. Both have to lead to the same
// request paths.
constexpr const char* Staging = "https://logs-staging.test";
constexpr const char* StagingToken = "qwertyuiop";
constexpr const char* ProductionToken = "A1b2C3d4E5f6G7h8I9j0K1l2M3n4O5p6Q7r8?+xy";

// Two alternatives in one result, so the details must list both transcripts, each on its own line.
constexpr const char* ResponseBody = R"({"results":[{"alternatives":[{"transcript":"a cat"},{"transcript":"the cat"}]}]})";

// A row of the operations answer.
Platform::Json::Value Operation(const std::string& key, RecognitionErrorType status, CheckAnswerResult check,
                                std::optional<std::string> tid, const std::string& audio = {}) {
    // The rate of 8000 differs from the reader's default of 16000, so a test can tell a rate that
    // was read from one that was assumed.
    Platform::Json::Value request = Platform::Json::Parse(
        R"({"config": {"languageCode": "en-GB", "alternativeLanguageCodes": ["ru-RU", "uk-UA"], "sampleRate": 8000,
             "channels": 1}, "audio": {"content": ""}})");
    request["audio"]["content"] = audio;
    const Platform::Json::Value response = Platform::Json::Parse(ResponseBody);
    // Without a tid the member is null, not an empty array.
    Platform::Json::Value tids = tid ? Platform::Json::Value::array({*tid}) : Platform::Json::Value();
    // The two times differ on purpose of the checks: clientDate is 09:00 UTC and shows in the row,
    // the request's time is 10:00 and shows in the details. Both bodies are dumped to text, since
    // the service delivers them as strings inside the record.
    return {{"key", key},
            {"operation",
             {{"client", {{"platform", "Android"}, {"language", "Russian"}}},
              {"properties", {{"clientDate", 1714640400000}, {"answerTids", tids}, {"status", static_cast<int>(status)},
                              {"checkAnswer", static_cast<int>(check)}}},
              {"request", {{"time", 1714644000000}, {"body", request.dump()}}},
              {"response", {{"time", 1714644001000}, {"body", response.dump()}}}}}};
}

class Viewer : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Engine::Reset();
        Platform::Debug::SetSink(&log);  // the reset put the default sink back
        // Fixes "today" at 2024-05-02, 09:00 UTC, the day the screen asks for when it opens.
        clock.emplace(std::chrono::sys_days{std::chrono::year{2024} / 5 / 2} + std::chrono::hours(9));
        scoped.emplace(*clock);
        Platform::Http::SetTransport(std::make_shared<Platform::Testing::InProcessHttpTransport>(service));
        Corvane::Services::FrameworkSecrets::Set({.recognitionLogProductionUrl = "https://logs.test/",
                                                  .recognitionLogProductionToken = ProductionToken,
                                                  .recognitionLogStagingUrl = Staging,
                                                  .recognitionLogStagingToken = StagingToken});
        // The route calls through the users member, not a fixed answer, so a test can replace the
        // handler before or after Open. The operations route works the same way.
        service.Route(HttpMethod::Get, "/operations/users", [this](const FakeRequest& r) { return users(r); });
        service.Route(HttpMethod::Get, "/operations/ops", [this](const FakeRequest& r) { return operations(r); });
        service.Route(HttpMethod::Get, "/operations/operation", [this](const FakeRequest& r) {
            const std::string key = r.QueryValue("operation_key").value_or("");
            // Full records come from the map a test fills; a key nobody put there is answered with
            // 404.
            const auto found = full.find(key);
            return found == full.end() ? FakeResponse::Text(404) : FakeResponse::Json(found->second);
        });
        // Two pages by default: without last_key users 7 and 9 and the key "k1", with any last_key
        // user 11 and a null key, which ends the list.
        users = [](const FakeRequest& r) {
            return FakeResponse::Json(r.QueryValue("last_key") ? R"({"users": {"11": 2}, "last_key": null})"
                                                               : R"({"users": {"7": 3, "9": 1}, "last_key": "k1"})");
        };
        operations = [](const FakeRequest&) { return FakeResponse::Json(R"({"operations": []})"); };
    }
    void TearDown() override {
        // The screen goes first, while transport and engine still work. The guard covers a test
        // that opened no screen or has already destroyed it.
        if (root) Platform::EngineObject::DestroyImmediate(root->sceneNode());
        // The transport refers to this fixture's service, so it must not stay installed after the
        // test.
        Platform::Http::SetTransport(nullptr);
        // Also takes the log sink off the engine again, which points at a member of this fixture.
        Platform::Engine::Reset();
        scoped.reset();
    }

    static Platform::SceneNode& Node(const std::string& name, Platform::SceneNode* parent = nullptr) {
        Platform::SceneNode& node = Platform::SceneNode::Create(name);
        node.AddComponent<Platform::RectTransform>();
        if (parent != nullptr) node.transform().SetParent(&parent->transform(), false);
        return node;
    }
    static Platform::RichTextLabel& Label(const std::string& name, Platform::SceneNode& parent) {
        return Node(name, &parent).AddComponent<Platform::RichTextLabel>();
    }
    static Platform::Button& NewButton(const std::string& name, Platform::SceneNode& parent) {
        Platform::SceneNode& node = Node(name, &parent);
        node.AddComponent<Platform::Image>();
        return node.AddComponent<Platform::Button>();
    }
    template <class Row>
    static ListWithUpdateButtonHierarchy& List(const std::string& name, Platform::SceneNode& parent) {
        Platform::SceneNode& node = Node(name, &parent);
        ListWithUpdateButtonHierarchy& list = node.AddComponent<ListWithUpdateButtonHierarchy>();
        Platform::SceneNode& panel = Node("Items", &node);
        list.ItemPanel = Platform::AsRectTransform(panel.transform());
        // Made before the row template, so it is not last among the siblings. Its last place in
        // UserRows is therefore the list controller's doing, not the setup's.
        list.LoadButton = &NewButton("Load", panel);
        Platform::SceneNode& rowNode = Node("Row", &panel);
        Row& row = rowNode.AddComponent<Row>();
        row.Button = &rowNode.AddComponent<Platform::Button>();
        row.Background = &rowNode.AddComponent<Platform::Image>();
        row.Text = &Label("Text", rowNode);
        // Has to be decided at compile time: the plain user row lacks these three members, so an
        // ordinary if would not compile for it.
        if constexpr (std::is_same_v<Row, RecognitionFailsRequestHierarchy>) {
            row.PlayRequestButton = &NewButton("Play", rowNode);
            row.TypeText = &Label("Type", rowNode);
            row.TidText = &Label("Tid", rowNode);
        }
        list.Blueprint = &row;
        return list;
    }

    // The screen as the editor would set it up; it starts in the next frame.
    RecognitionFailsView& Open() {
        Platform::SceneNode& node = Node("Viewer");
        Platform::SceneNode& top = Node("Top", &node);
        date = &Node("Date", &top).AddComponent<Platform::InputField>();
        production = &Node("Production", &top).AddComponent<Platform::Toggle>();
        userList = &List<RecognitionFailsUserHierarchy>("Users", node);
        Platform::SceneNode& opsNode = Node("Operations", &node);
        OperationListHierarchy& ops = opsNode.AddComponent<OperationListHierarchy>();
        ops.StatusFilter = &Node("Status", &opsNode).AddComponent<Platform::Dropdown>();
        ops.TidFilter = &Node("Tid", &opsNode).AddComponent<Platform::InputField>();
        ops.ListView = &List<RecognitionFailsRequestHierarchy>("List", opsNode);
        opList = &ops;
        Platform::SceneNode& detailsNode = Node("Details", &node);
        RecognitionFailsOperationViewHierarchy& details = detailsNode.AddComponent<RecognitionFailsOperationViewHierarchy>();
        details.Details = &Label("Text", detailsNode);
        details.AudioSource = &detailsNode.AddComponent<Platform::AudioSource>();
        detailsView = &details;

        // No frame runs between adding the view and setting its references, so Start finds them
        // all filled in.
        RecognitionFailsView& view = node.AddComponent<RecognitionFailsView>();
        view.Date = date;
        view.UseProductionServer = production;
        view.UserList = userList;
        view.operationList = opList;
        view.OperationView = detailsView;
        root = &view;
        // Leaves time for Start, the first request and its answer, so a test can look at the
        // loaded list right away.
        Frames(3);
        return view;
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Platform::Engine::RunFrame(1.0f / 60);
    }
    // Usable after Open only, since the controller is made in Start.
    RecognitionFailsViewController& Controller() const { return *root->Controller(); }
    // The shown rows' texts in sibling order, the load button as "[load]" when shown.
    std::vector<std::string> UserRows() const {
        std::vector<std::string> rows;
        Platform::Transform& panel = *userList->ItemPanel;
        for (int i = 0; i < panel.childCount(); ++i) {
            Platform::SceneNode& child = panel.GetChild(i).sceneNode();
            // Skips the hidden row template, which would otherwise appear as an empty caption, and
            // rows destroyed but still attached.
            if (!child.activeSelf() || child.IsDestroyed()) continue;
            if (&child == &userList->LoadButton->sceneNode()) rows.push_back("[load]");
            else if (auto* row = child.GetComponent<RecognitionFailsUserHierarchy>()) rows.push_back(row->Text->textOrEmpty());
        }
        return rows;
    }
    // Gives the record keys, not the answer ids, of the rows that are active; this is how the
    // tests see the effect of a filter.
    std::vector<std::string> ShownTids() const {
        std::vector<std::string> tids;
        for (const auto& view : Controller().Operations().Rows())
            if (view.Hierarchy && view.Hierarchy->sceneNode().activeSelf()) tids.push_back(view.Record.Key);
        return tids;
    }
    // Counts log entries, not occurrences: a text found twice in one entry counts once.
    int Lines(const std::string& text) const {
        int count = 0;
        for (const auto& entry : log.entries()) count += entry.message.find(text) != std::string::npos ? 1 : 0;
        return count;
    }
    void Click(const Platform::Ref<Platform::Button>& button) const { button->onClick.Invoke(); }
    // Presses the button of the row with exactly this caption, count included. When no caption
    // matches, nothing is pressed and the frames still run.
    void SelectUser(const std::string& caption) {
        for (std::size_t i = 0; i < Controller().Users().RowCount(); ++i)
            if (Controller().Users().Row(i)->Text->textOrEmpty() == caption) Click(Controller().Users().Row(i)->Button);
        Frames(3);
    }
    // Keeps the raw query, so the order of parameters and the percent encoding are part of what a
    // test compares.
    std::vector<std::string> Targets(const std::string& path) const {
        std::vector<std::string> targets;
        for (const FakeRequest& r : service.RequestsTo(HttpMethod::Get, path)) targets.push_back(r.path + "?" + r.rawQuery);
        return targets;
    }

    Platform::RecordingLogSink log;
    FakeHttpService service;
    std::optional<Platform::ManualClock> clock;
    std::optional<Platform::ScopedClock> scoped;
    // Read at each request, so assigning a new function changes the answers from then on.
    std::function<FakeResponse(const FakeRequest&)> users, operations;
    // Record key to the JSON text of the full record, for the details route.
    std::map<std::string, std::string> full;
    Platform::Ref<RecognitionFailsView> root;
    // These pointers belong to scene objects made by Open and are valid until the screen is
    // destroyed; another Open sets them anew.
    Platform::InputField* date = nullptr;
    Platform::Toggle* production = nullptr;
    ListWithUpdateButtonHierarchy* userList = nullptr;
    OperationListHierarchy* opList = nullptr;
    RecognitionFailsOperationViewHierarchy* detailsView = nullptr;
};

TEST_F(Viewer, OpeningLoadsTodaysUsersFromStagingAndTheLoadButtonAppendsTheNextPage) {
    Open();
    EXPECT_EQ(date->text(), "2024-05-02");
    // One request for opening the screen: writing today's date into the input must not start a
    // second download.
    ASSERT_EQ(Targets("/operations/users"), std::vector<std::string>{"/operations/users?date=2024-05-02"});
    const FakeRequest first = service.Requests().front();
    EXPECT_EQ(first.Header(RecognitionFailsViewContext::TokenHeader), StagingToken);
    EXPECT_EQ(first.Header("Content-Type"), "application/json");
    EXPECT_EQ(UserRows(), (std::vector<std::string>{"User#7 [3]", "User#9 [1]", "[load]"}));

    Click(userList->LoadButton);
    Frames(3);
    EXPECT_EQ(Targets("/operations/users").back(), "/operations/users?date=2024-05-02&last_key=k1");
    EXPECT_EQ(UserRows(), (std::vector<std::string>{"User#7 [3]", "User#9 [1]", "User#11 [2]"})) << "appended; no key: no button";

    // The toggle chooses the service for what follows and reloads nothing.
    production->SetIsOn(true);
    Frames(3);
    EXPECT_EQ(service.RequestCount(), 2u);
    // Not a real date, chosen for its space and slash: the text is passed on as typed and encoded
    // as %20 and %2F. The new request also goes to production, as the toggle was switched before.
    date->SetText("2024 05/02");
    Frames(3);
    EXPECT_EQ(Targets("/operations/users").back(), "/operations/users?date=2024%2005%2F02");
    EXPECT_EQ(service.Requests().back().Header(RecognitionFailsViewContext::TokenHeader), ProductionToken);
    EXPECT_EQ(Lines("Date changed to 2024 05/02"), 1);
    EXPECT_EQ(UserRows(), (std::vector<std::string>{"User#7 [3]", "User#9 [1]", "[load]"})) << "a new day starts a new list";
}

TEST_F(Viewer, AUsersResultsArePagedToTheEndAndAFailedLoadCanBeRetried) {
    operations = [](const FakeRequest& r) {
        // The first request carries no key and gets "p2"; the second carries it and gets an empty
        // key, which has to end the paging like a missing one.
        if (!r.QueryValue("last_key"))
            return FakeResponse::Json(Platform::Json::Value{{"operations", {Operation("a", RecognitionErrorType::None, CheckAnswerResult::SuccessNative, "Word_Cat")}},
                                                            {"last_key", "p2"}}
                                          .dump());
        return FakeResponse::Json(Platform::Json::Value{{"operations", {Operation("b", RecognitionErrorType::ServiceNoVoiceDetected, CheckAnswerResult::Unknown, "Word_Dog")}},
                                                        {"last_key", ""}}
                                      .dump());
    };
    Open();
    // A single press fetches both pages, without a load button in between.
    SelectUser("User#7 [3]");
    EXPECT_EQ(Targets("/operations/ops"), (std::vector<std::string>{"/operations/ops?user_id=7&date=2024-05-02&limit=20",
                                                                    "/operations/ops?user_id=7&date=2024-05-02&limit=20&last_key=p2"}));
    EXPECT_EQ(ShownTids(), (std::vector<std::string>{"a", "b"}));
    const RecognitionFailsRequestHierarchy& row = *Controller().Operations().Rows()[0].Hierarchy;
    // This is clientDate; the request's own time would read 10:00.
    EXPECT_EQ(row.Text->textOrEmpty(), "05/02/2024 09:00");
    EXPECT_EQ(row.TypeText->textOrEmpty(), "SuccessNative");
    EXPECT_EQ(row.TidText->textOrEmpty(), "Word_Cat");
    EXPECT_EQ(Controller().Operations().Rows()[1].Hierarchy->TypeText->textOrEmpty(), "ServiceNoVoiceDetected");

    // The list for this user and day is complete, so the press is only logged and the request
    // count stays at 2.
    SelectUser("User#7 [3]");
    EXPECT_EQ(Lines("Same user and date"), 1);
    EXPECT_EQ(Targets("/operations/ops").size(), 2u);

    // Moves to another user first, because choosing user 7 again would be skipped as the same
    // choice.
    SelectUser("User#9 [1]");
    // The fault hits the next request on this path, so the first page for user 7 fails.
    service.QueueFault(HttpMethod::Get, "/operations/ops", FakeFault::ConnectionFailed());
    SelectUser("User#7 [3]");
    EXPECT_EQ(Lines("isNetworkError=True"), 1);
    const std::size_t before = Targets("/operations/ops").size();
    // After the failure the same user is no longer taken as loaded. The count grows by 2, one
    // request for each page.
    SelectUser("User#7 [3]");
    EXPECT_EQ(Targets("/operations/ops").size(), before + 2) << "the same user loads again";
    // A status of 500 is an answer, so the log says isNetworkError=False; the lost connection
    // above says True.
    service.QueueFault(HttpMethod::Get, "/operations/ops", FakeFault::Status(500));
    SelectUser("User#9 [1]");
    EXPECT_EQ(Lines("isNetworkError=False HTTP 500"), 1);
}

TEST_F(Viewer, FiltersByOutcomeOrByAnswerIdAlone) {
    operations = [](const FakeRequest&) {
        return FakeResponse::Json(
            Platform::Json::Value{{"operations",
                                   {Operation("A", RecognitionErrorType::None, CheckAnswerResult::SuccessNative, "Word_Cat"),
                                    Operation("B", RecognitionErrorType::ServiceNoVoiceDetected, CheckAnswerResult::Unknown, "Word_Dog"),
                                    Operation("C", RecognitionErrorType::None, CheckAnswerResult::FailedWordNotRecognized, "Word_Cat"),
                                    Operation("D", RecognitionErrorType::None, CheckAnswerResult::Success, std::nullopt)}}}
                .dump());
    };
    Open();
    EXPECT_EQ(opList->StatusFilter->options().size(), 4u);
    EXPECT_EQ(opList->StatusFilter->options()[1].text, "NoVoiceByGoogle");
    SelectUser("User#7 [3]");
    EXPECT_EQ(Controller().Operations().Rows()[3].Hierarchy->TidText->textOrEmpty(), "") << "no answer ids";
    struct Case {
        int status;
        const char* tid;
        std::vector<std::string> shown;
    };
    // Status 1 with "Cat" gives A and C, neither of which has that status: the id alone decides.
    // "cat" finds nothing because of its case. The last case repeats status 1 with the id cleared,
    // to see the status filter come back.
    const Case cases[] = {
        {0, "", {"A", "B", "C", "D"}}, {1, "", {"B"}},       {2, "", {"A"}},
        {3, "", {"C"}},                {1, "Cat", {"A", "C"}}, {0, "cat", {}},
        {1, "", {"B"}},
    };
    for (const Case& c : cases) {
        // No frame runs before the check, so the filters have to take effect within these calls.
        opList->StatusFilter->SetValue(c.status);
        opList->TidFilter->SetText(c.tid);
        EXPECT_EQ(ShownTids(), c.shown) << c.status << " '" << c.tid << "'";
    }
}

TEST_F(Viewer, DetailsLoadOnceShowTheLastAskedAndPlayTheRecordedAudio) {
    // 4000 samples at 8000 Hz, half a second in one channel, which agrees with the rate and
    // channels that Operation writes into the request.
    Platform::AudioClip& said = Platform::AudioClip::Create("said", 4000, 1, 8000);
    const std::string audio = Platform::ClipToPcm16Base64(said);
    // The list's records hold no audio, so playing can only work from the full record loaded by
    // key.
    operations = [audio](const FakeRequest&) {
        return FakeResponse::Json(Platform::Json::Value{{"operations",
                                                         {Operation("A", RecognitionErrorType::None, CheckAnswerResult::SuccessNative, "Word_Cat"),
                                                          Operation("B", RecognitionErrorType::None, CheckAnswerResult::Success, "Word_Dog")}}}
                                      .dump());
    };
    full["A"] = Operation("A", RecognitionErrorType::None, CheckAnswerResult::SuccessNative, "Word_Cat", audio).dump();
    // Audio that is not Base64, and a client language of its own, so the details text shows
    // whether it came from A or B.
    Platform::Json::Value b = Operation("B", RecognitionErrorType::None, CheckAnswerResult::Success, "Word_Dog", "not base64!");
    b["operation"]["client"]["language"] = "Ukrainian";
    full["B"] = b.dump();
    Open();
    SelectUser("User#7 [3]");
    const auto& rows = Controller().Operations().Rows();
    Click(rows[0].Hierarchy->Button);
    // Set by the press itself; no frame has run yet.
    EXPECT_EQ(detailsView->Details->textOrEmpty(), "Loading...");
    EXPECT_EQ(rows[0].Hierarchy->Background->color(), Platform::Color(0.9f, 0.9f, 0.9f, 1));
    Click(rows[0].Hierarchy->PlayRequestButton);  // still loading after a plain selection
    Click(rows[1].Hierarchy->Button);
    EXPECT_EQ(rows[0].Hierarchy->Background->color(), Platform::Color(1, 1, 1, 1));
    Frames(3);
    // Three presses but two keys: pressing play on A while A was loading did not ask for it again.
    EXPECT_EQ(service.RequestsTo(HttpMethod::Get, "/operations/operation").size(), 2u);
    EXPECT_EQ(detailsView->Details->textOrEmpty().rfind("Language: Ukrainian\r\nTime:05/02/2024 10:00\r\n", 0), 0u)
        << "only the last one asked";
    // A was asked to play, but B was chosen before A's answer came, so nothing plays.
    EXPECT_FALSE(detailsView->AudioSource->playing());

    // A's answer was kept although it was not shown, so text and audio are there without a frame
    // or a request.
    Click(rows[0].Hierarchy->PlayRequestButton);
    EXPECT_EQ(detailsView->Details->textOrEmpty(),
              "Language: Russian\r\nTime:05/02/2024 10:00\r\nRequest.Language: en-GB\r\nRequest.Alternative ru-RU,uk-UA\r\n"
              "Words: a cat\nthe cat\nResponse:" + std::string(ResponseBody))
        << "a cached record shows at once";
    ASSERT_NE(detailsView->AudioSource->clip(), nullptr);
    EXPECT_TRUE(detailsView->AudioSource->playing());
    EXPECT_EQ(detailsView->AudioSource->clip()->frequency(), 8000) << "the request's rate";
    EXPECT_EQ(detailsView->AudioSource->clip()->samples(), 4000);
    EXPECT_EQ(service.RequestsTo(HttpMethod::Get, "/operations/operation").size(), 2u);

    // B was only selected before, so this is the first attempt to decode its audio. It ends in one
    // warning.
    Click(rows[1].Hierarchy->PlayRequestButton);
    EXPECT_EQ(Lines("the audio of operation B does not decode"), 1);
}

TEST_F(Viewer, BadAnswersFailTheirRequestAndPagingStopsOnARepeatedKey) {
    // Status 200 with a body that is not JSON: the request succeeds and the reading of it has to
    // fail.
    users = [](const FakeRequest&) { return FakeResponse::Text(200, "<html>"); };
    operations = [](const FakeRequest&) {
        return FakeResponse::Json(Platform::Json::Value{{"operations", {Operation("A", static_cast<RecognitionErrorType>(9), CheckAnswerResult::Unknown, "x")}},
                                                        {"last_key", "same"}}
                                      .dump());
    };
    Open();
    EXPECT_EQ(Lines("isNetworkError=False the answer is not JSON"), 1);
    EXPECT_FALSE(userList->LoadButton->sceneNode().activeSelf());
    // Called directly because the failed user list has no rows to press.
    Controller().HandleUserSelected("7", "2024-05-02");
    // Longer than the usual three frames, so endless paging would have time to show as extra
    // requests.
    Frames(6);
    // The first request has no key, the second asks with "same" and gets "same" back, and there it
    // stops.
    EXPECT_EQ(Targets("/operations/ops").size(), 2u) << "the key that came again was asked once";
    EXPECT_EQ(Lines("page key same came again: paging stops"), 1);
    // Status 9 has no name, so the row shows the number.
    EXPECT_EQ(Controller().Operations().Rows()[0].Hierarchy->TypeText->textOrEmpty(), "9");

    operations = [](const FakeRequest&) { return FakeResponse::Json(R"({"operations": [{"key": "k"}]})"); };
    // Another user than before, so the choice is not skipped as the same one.
    Controller().HandleUserSelected("8", "2024-05-02");
    Frames(3);
    EXPECT_EQ(Lines("isNetworkError=False operation 0 has no \"operation\""), 1);
}

TEST_F(Viewer, LoggedAnswersAreCut) {
    // Puts the answer well above the 512 characters that are logged.
    const std::string longTid(2000, 'x');
    operations = [&](const FakeRequest&) {
        return FakeResponse::Json(Platform::Json::Value{{"operations", {Operation("A", RecognitionErrorType::None, CheckAnswerResult::Success, longTid)}}}.dump());
    };
    Open();
    SelectUser("User#7 [3]");
    // A cut answer takes at most 515, which leaves 185 for the rest of the line. One entry holds
    // dots: the operations answer, as the users answer is short enough to be logged whole.
    for (const auto& entry : log.entries()) EXPECT_LE(entry.message.size(), 700u);
    EXPECT_EQ(Lines("..."), 1);
}

TEST_F(Viewer, WithoutSettingsOrOverPlainHttpNothingIsSent) {
    struct Case {
        Corvane::Services::FrameworkSecrets::Values secrets;
        const char* line;
        std::size_t requests;
    };
    // In turn: nothing set, an address without its token, plain http to a remote host, and plain
    // http to a loopback address. The last is allowed and sends the one request for the day's
    // users.
    const Case cases[] = {
        {{}, "the staging recognition-log service's address or token is not set", 0},
        {{.recognitionLogStagingUrl = Staging}, "address or token is not set", 0},
        {{.recognitionLogStagingUrl = "http://logs-staging.test", .recognitionLogStagingToken = StagingToken},
         "refused staging address http://logs-staging.test", 0},
        {{.recognitionLogStagingUrl = "http://127.0.0.1:8080", .recognitionLogStagingToken = StagingToken}, "", 1},
    };
    for (const Case& c : cases) {
        service.ClearRequests();
        // Set before Open, because the first request is made as soon as the screen starts.
        Corvane::Services::FrameworkSecrets::Set(c.secrets);
        RecognitionFailsView& view = Open();
        EXPECT_EQ(service.RequestCount(), c.requests) << c.line;
        if (*c.line != '\0') {
            EXPECT_GE(Lines(c.line), 1) << c.line;
        }
        // Each case needs a screen that starts afresh, so the old one goes before the next is
        // opened.
        Platform::EngineObject::DestroyImmediate(view.sceneNode());
        Frames(1);
    }
}

}  // namespace
}  // namespace Parlorama
