/*
 * Ties the viewer's scene objects to the controllers that fill them. Control runs one way: a new
 * date restarts the user list, a pressed user goes with its day to the operation list, and a
 * pressed row goes on to the details pane. The Hierarchy components hold references set up in the
 * scene, while paging keys, rows and the record cache live in the controllers. Requests last for
 * several frames, so a controller keeps what it asked for last and the details pane can leave an
 * overtaken answer unshown. The controllers exist only once the view's Start has run.
 */
#pragma once
// A QA screen for browsing the recognitions the app uploaded to the recognition-log service: the
// users of a day, one user's results (filtered by outcome or answer id), one result's details
// and its recorded audio. The screen's component makes its controller when it starts; the
// controllers run their requests as routines on it. The service's addresses and tokens are
// settings (FrameworkSecrets), never in the repository: without them nothing is sent.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/qa/RecognitionLogRecords.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/net/WebRequest.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Members.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Toggle.h"

namespace Parlorama {

class RecognitionFailsUserHierarchy : public Platform::ComponentT<RecognitionFailsUserHierarchy> {
    PLATFORM_CLASS(RecognitionFailsUserHierarchy, "Parlorama", PLATFORM_BASE(Platform::Behaviour), PLATFORM_FIELD(Button),
                   PLATFORM_FIELD(Text), PLATFORM_FIELD(Background))

public:
    RecognitionFailsUserHierarchy() = default;
    RecognitionFailsUserHierarchy(const RecognitionFailsUserHierarchy&) = default;

    Platform::Ref<Platform::Button> Button;
    Platform::Ref<Platform::RichTextLabel> Text;
    Platform::Ref<Platform::Image> Background;
};

// Extends the user row, so that ListWithUpdateButtonHierarchy, whose Blueprint is a user row
// reference, can hold either kind of template. The operation list's template has to be this
// derived type, because its rows are kept as references to it. Text then shows the record's time,
// TypeText its outcome and TidText its first answer id, empty without one.
class RecognitionFailsRequestHierarchy : public Platform::ComponentT<RecognitionFailsRequestHierarchy, RecognitionFailsUserHierarchy> {
    PLATFORM_CLASS(RecognitionFailsRequestHierarchy, "Parlorama", PLATFORM_BASE(RecognitionFailsUserHierarchy),
                   PLATFORM_FIELD(PlayRequestButton), PLATFORM_FIELD(TypeText), PLATFORM_FIELD(TidText))

public:
    RecognitionFailsRequestHierarchy() = default;
    RecognitionFailsRequestHierarchy(const RecognitionFailsRequestHierarchy&) = default;

    Platform::Ref<Platform::Button> PlayRequestButton;
    Platform::Ref<Platform::RichTextLabel> TypeText;
    Platform::Ref<Platform::RichTextLabel> TidText;
};

class ListWithUpdateButtonHierarchy : public Platform::ComponentT<ListWithUpdateButtonHierarchy> {
    PLATFORM_CLASS(ListWithUpdateButtonHierarchy, "Parlorama", PLATFORM_BASE(Platform::Behaviour), PLATFORM_FIELD(LoadButton),
                   PLATFORM_FIELD(Blueprint), PLATFORM_FIELD(ItemPanel))

public:
    ListWithUpdateButtonHierarchy() = default;
    ListWithUpdateButtonHierarchy(const ListWithUpdateButtonHierarchy&) = default;

    // Offers the next page. In the user list it shows while the last answer gave a paging key and
    // goes away when the key is null or the load failed.
    Platform::Ref<Platform::Button> LoadButton;
    // The row template, kept hidden.
    Platform::Ref<RecognitionFailsUserHierarchy> Blueprint;
    Platform::Ref<Platform::RectTransform> ItemPanel;
};

class OperationListHierarchy : public Platform::ComponentT<OperationListHierarchy> {
    PLATFORM_CLASS(OperationListHierarchy, "Parlorama", PLATFORM_BASE(Platform::Behaviour), PLATFORM_FIELD(StatusFilter),
                   PLATFORM_FIELD(TidFilter), PLATFORM_FIELD(ListView))

public:
    OperationListHierarchy() = default;
    OperationListHierarchy(const OperationListHierarchy&) = default;

    Platform::Ref<Platform::Dropdown> StatusFilter;
    Platform::Ref<Platform::InputField> TidFilter;
    Platform::Ref<ListWithUpdateButtonHierarchy> ListView;
};

class RecognitionFailsOperationViewHierarchy : public Platform::ComponentT<RecognitionFailsOperationViewHierarchy> {
    PLATFORM_CLASS(RecognitionFailsOperationViewHierarchy, "Parlorama", PLATFORM_BASE(Platform::Behaviour),
                   PLATFORM_FIELD(Details), PLATFORM_FIELD(AudioSource))

public:
    RecognitionFailsOperationViewHierarchy() = default;
    RecognitionFailsOperationViewHierarchy(const RecognitionFailsOperationViewHierarchy&) = default;

    Platform::Ref<Platform::RichTextLabel> Details;
    Platform::Ref<Platform::AudioSource> AudioSource;
};

// Which service the screen talks to; one shared by all its controllers.
class RecognitionFailsViewContext {
public:
    static constexpr const char* TokenHeader = "x-brindlewick-service-api-token";

    // Read when a request is made, so a change reaches the next request of every controller
    // sharing this context and reloads nothing by itself.
    bool UseProductionServer = false;

    // The chosen service's base address and token (FrameworkSecrets; "" when not set).
    std::string GetServerUrl() const;
    // Goes out under TokenHeader. Address and token have to belong to the same service, so both
    // follow UseProductionServer.
    std::string GetApiToken() const;

    // A GET of base + path with the query, carrying the token; null, with an error line, when the
    // address or the token is missing, or the address is neither https nor a loopback http one.
    std::shared_ptr<Platform::WebRequest> Get(const std::string& path,
                                              const std::vector<std::pair<std::string, std::string>>& query,
                                              std::string* address = nullptr) const;
};

class RecognitionFailsView;

// The users of the selected day, page by page.
class UserListController {
public:
    UserListController(Platform::Behaviour& host, ListWithUpdateButtonHierarchy& hierarchy,
                       std::shared_ptr<RecognitionFailsViewContext> context);
    ~UserListController();
    // Not copyable: a copy would refer to the same rows and the same running download.
    UserListController(const UserListController&) = delete;
    UserListController& operator=(const UserListController&) = delete;

    // User id, the list's day when pressed.
    Platform::Event<const std::string&, const std::string&> UserSelected;

    // Stores the day and restarts the download.
    void ChangeDate(const std::string& selectedDate);
    // Asks for the page after the last one and appends it. With "k1" as the last key the query is
    // date=2024-05-02&last_key=k1, and the rows already there stay.
    void HandleOnLoadClick();

    std::size_t RowCount() const noexcept { return _users.size(); }
    RecognitionFailsUserHierarchy* Row(std::size_t index) const;

private:
    // Loads a single page per run, unlike the operation list's Download, which follows the keys to
    // the end.
    Platform::Routine Download();
    void DestroyRows();

    Platform::Ref<Platform::Behaviour> _host;
    std::vector<Platform::Ref<RecognitionFailsUserHierarchy>> _users;
    Platform::Ref<ListWithUpdateButtonHierarchy> _hierarchy;
    std::shared_ptr<RecognitionFailsViewContext> _context;
    // The paging key of the last answer; empty when there is no further page to ask for.
    std::optional<std::string> _lastUserToken;
    std::optional<std::string> _lastLoadDate;
    std::string _selectedDate;
    Platform::RoutineHandle _download;
};

// One user's results of one day: every page, filtered by outcome and answer id.
class OperationListController {
public:
    // The values are the dropdown's option indexes, so 1 picks NoVoiceByGoogle. SuccessNative
    // means that check result alone: a plain Success passes under All but not here.
    enum class StatusFilter { All = 0, NoVoiceByGoogle = 1, SuccessNative = 2, WordNotRecognized = 3 };

    struct OperationView {
        Platform::Ref<RecognitionFailsRequestHierarchy> Hierarchy;
        OperationRecord Record;
    };

    OperationListController(Platform::Behaviour& host, OperationListHierarchy& hierarchy,
                            std::shared_ptr<RecognitionFailsViewContext> context);
    ~OperationListController();
    OperationListController(const OperationListController&) = delete;
    OperationListController& operator=(const OperationListController&) = delete;

    // Both events hand over the record as the list answered it. Its Key is what the details pane
    // uses to load the full record, since the list's copy may come without audio.
    Platform::Event<const OperationRecord&> OperationSelected;
    Platform::Event<const OperationRecord&> OperationPlayPressed;

    // The same user and day as before is logged and sends nothing, unless the last load failed:
    // then the same choice loads again. That makes pressing the user once more the way to retry.
    void ChangeUser(const std::string& selectedUser, const std::string& selectedDate);
    void HandleOnLoadClick();
    void Play(RecognitionFailsRequestHierarchy& row, const OperationRecord& record);
    void Show(RecognitionFailsRequestHierarchy& row, const OperationRecord& record);
    // Runs over the loaded rows without a new request. An answer id text replaces the status
    // choice instead of narrowing it: NoVoiceByGoogle with "Cat" shows the records whose id
    // contains "Cat", whatever their outcome. The match is case-sensitive.
    void ApplyFilter();

    // Whether a record passes the filters.
    static bool Passes(const RecognitionResultOperation& operation, StatusFilter status, const std::string& tid);

    const std::vector<OperationView>& Rows() const noexcept { return _requests; }

private:
    // Asks for pages of 20 until an answer has no key, an empty key or a key already in
    // _askedTokens. Without the last check a service repeating its key would keep the routine
    // running for ever.
    Platform::Routine Download();
    void DestroyRows();
    // Tints the row light grey and sets the one in _lastSelected back to white, so one row at a
    // time looks chosen.
    void Highlight(RecognitionFailsRequestHierarchy& row);
    void AddRow(const OperationRecord& record);

    Platform::Ref<Platform::Behaviour> _host;
    std::vector<OperationView> _requests;
    Platform::Ref<OperationListHierarchy> _hierarchy;
    std::shared_ptr<RecognitionFailsViewContext> _context;
    std::optional<std::string> _selectedUser;
    std::optional<std::string> _selectedDate;
    Platform::RoutineHandle _download;
    std::optional<std::string> _lastRequestToken;
    // The paging keys already asked for the current user and day.
    std::vector<std::string> _askedTokens;
    Platform::Ref<RecognitionFailsRequestHierarchy> _lastSelected;
    StatusFilter _currentFilterStatus = StatusFilter::All;
    std::string _currentFilterTid;
};
// The names become the dropdown's captions, so they have to stand in the order of the enum's
// values.
PLATFORM_ENUM(OperationListController::StatusFilter, "Parlorama", All, NoVoiceByGoogle, SuccessNative, WordNotRecognized)

// One result's details and its audio; full records are cached for the whole screen.
class RecognitionFailsOperationViewController {
public:
    RecognitionFailsOperationViewController(Platform::Behaviour& host, RecognitionFailsOperationViewHierarchy& hierarchy,
                                            std::shared_ptr<RecognitionFailsViewContext> context);

    // Shows the details as well as playing the audio. A record already in the cache does both at
    // once, without a request.
    void PlayOperation(const OperationRecord& record);
    void ShowOperationInfo(const OperationRecord& record);

private:
    void Open(const OperationRecord& record, bool play);
    // Takes the key by value because the routine runs on after the call that started it has
    // returned.
    Platform::Routine Load(std::string key, bool playAfterLoad);
    void ShowRecord(const OperationRecord& record);
    void PlayRecord(const OperationRecord& record);

    Platform::Ref<Platform::Behaviour> _host;
    Platform::Ref<RecognitionFailsOperationViewHierarchy> _hierarchy;
    std::shared_ptr<RecognitionFailsViewContext> _context;
    // Nothing under a key: loading.
    std::map<std::string, std::optional<OperationRecord>> _cache;
    // The key chosen last. An answer for another key still fills the cache but does not touch the
    // details text or start playing.
    std::optional<std::string> _lastSelected;
};

class RecognitionFailsViewController {
public:
    explicit RecognitionFailsViewController(RecognitionFailsView& view);
    ~RecognitionFailsViewController();
    RecognitionFailsViewController(const RecognitionFailsViewController&) = delete;
    RecognitionFailsViewController& operator=(const RecognitionFailsViewController&) = delete;

    // Takes the text as typed, without asking for a date format; the query encoding takes care of
    // spaces and slashes.
    void HandleDateChanged(const std::string& newValue);
    void HandleUserSelected(const std::string& userId, const std::string& date);

    RecognitionFailsViewContext& Context() const noexcept { return *_context; }
    UserListController& Users() const noexcept { return *_userListController; }
    OperationListController& Operations() const noexcept { return *_operationListController; }

private:
    Platform::Ref<RecognitionFailsView> _view;
    std::string _selectedDate;
    // Declared ahead of the controllers that share it. Members are destroyed in reverse order, so
    // the details controller goes first, then the operation list, then the user list.
    std::shared_ptr<RecognitionFailsViewContext> _context;
    std::unique_ptr<UserListController> _userListController;
    std::unique_ptr<OperationListController> _operationListController;
    std::unique_ptr<RecognitionFailsOperationViewController> _operationViewController;
};

class RecognitionFailsView : public Platform::ComponentT<RecognitionFailsView> {
    PLATFORM_CLASS(RecognitionFailsView, "Parlorama", PLATFORM_BASE(Platform::Behaviour), PLATFORM_FIELD(Date),
                   PLATFORM_FIELD(UseProductionServer), PLATFORM_FIELD(UserList), PLATFORM_FIELD(operationList),
                   PLATFORM_FIELD(OperationView))

public:
    RecognitionFailsView() = default;
    // Copies the scene references but not _controller, which has a single owner. A copied view has
    // no controller until its own Start makes one.
    RecognitionFailsView(const RecognitionFailsView& other)
        : ComponentT(other),
          Date(other.Date),
          UseProductionServer(other.UseProductionServer),
          UserList(other.UserList),
          operationList(other.operationList),
          OperationView(other.OperationView) {}

    Platform::Ref<Platform::InputField> Date;
    Platform::Ref<Platform::Toggle> UseProductionServer;
    Platform::Ref<ListWithUpdateButtonHierarchy> UserList;
    Platform::Ref<OperationListHierarchy> operationList;
    Platform::Ref<RecognitionFailsOperationViewHierarchy> OperationView;

    // Null before Start, so callers have to let a frame run after adding the component.
    RecognitionFailsViewController* Controller() const noexcept { return _controller.get(); }

    void Start() override;
    void OnDestroy() override;

private:
    std::unique_ptr<RecognitionFailsViewController> _controller;
};

}  // namespace Parlorama
