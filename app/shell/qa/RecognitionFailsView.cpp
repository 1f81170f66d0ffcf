#include "app/shell/qa/RecognitionFailsView.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "framework/services/backend/FrameworkSecrets.h"
#include "platform/device/DeviceLocale.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Time.h"
#include "platform/net/Url.h"

namespace Parlorama {

namespace {

constexpr const char* Prefix = "[RecognitionFails] ";
const Platform::Color White(1, 1, 1, 1);
const Platform::Color Highlighted(0.9f, 0.9f, 0.9f, 1);

void LogFailure(const Platform::WebRequest& request) {
    Platform::Debug::LogWarning(std::string("isNetworkError=") + (request.responseCode() == 0 ? "True" : "False") + " " +
                                request.error());
}

void LogUnreadable(const RecognitionLogFormatError& error) {
    Platform::Debug::LogWarning("isNetworkError=False " + error.Message());
}

void SetActive(Platform::Button* button, bool active) {
    if (button != nullptr) button->sceneNode().SetActive(active);
}

void SetText(const Platform::Ref<Platform::RichTextLabel>& label, std::string text) {
    if (label) label->SetTextValue(std::move(text));
}

std::string Today() {
    using namespace std::chrono;
    const Platform::LocalTime local = Platform::DeviceLocale::ToLocalTime(Platform::Clock::UtcNow());
    const year_month_day date{floor<days>(local)};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()));
    return text;
}

// A copy of the row template under the list's panel, shown.
template <class T>
T* NewRow(const ListWithUpdateButtonHierarchy& list) {
    RecognitionFailsUserHierarchy* blueprint = list.Blueprint.Get();
    if (blueprint == nullptr) return nullptr;
    auto* typed = dynamic_cast<T*>(blueprint);
    if (typed == nullptr) {
        Platform::Debug::LogError(std::string(Prefix) + "the row template is no " + Platform::TypeOf<T>().Name());
        return nullptr;
    }
    T& row = Platform::EngineObject::Instantiate(*typed, list.ItemPanel.Get(), false);
    row.sceneNode().SetActive(true);
    return &row;
}

void Forget(Platform::Button* button) {
    if (button != nullptr) button->onClick.RemoveAllListeners();
}

}  // namespace

// ---- Context -------------------------------------------------------------------------------------

std::string RecognitionFailsViewContext::GetServerUrl() const {
    const auto& secrets = Corvane::Services::FrameworkSecrets::Get();
    return (UseProductionServer ? secrets.recognitionLogProductionUrl : secrets.recognitionLogStagingUrl).value_or(std::string());
}

std::string RecognitionFailsViewContext::GetApiToken() const {
    const auto& secrets = Corvane::Services::FrameworkSecrets::Get();
    return (UseProductionServer ? secrets.recognitionLogProductionToken : secrets.recognitionLogStagingToken).value_or(std::string());
}

std::shared_ptr<Platform::WebRequest> RecognitionFailsViewContext::Get(const std::string& path,
                                                                       const std::vector<std::pair<std::string, std::string>>& query,
                                                                       std::string* address) const {
    const char* environment = UseProductionServer ? "production" : "staging";
    std::string base = GetServerUrl();
    const std::string token = GetApiToken();
    if (base.empty() || token.empty()) {
        Platform::Debug::LogError(std::string(Prefix) + "the " + environment +
                                  " recognition-log service's address or token is not set: nothing is sent");
        return nullptr;
    }
    while (!base.empty() && base.back() == '/') base.pop_back();
    std::optional<Platform::Url> url = Platform::Url::Parse(base + path);
    // The token goes only to a service reached over TLS (or to this machine).
    if (!url || !(url->Scheme() == "https" || (url->Scheme() == "http" && url->IsLoopback()))) {
        Platform::Debug::LogError(std::string(Prefix) + "refused " + environment + " address " +
                                  std::string(Platform::WithoutQuery(base)) + ": only https is allowed");
        return nullptr;
    }
    for (const auto& [name, value] : query) url->AddQuery(name, value);
    std::string text = url->ToString();
    if (address != nullptr) *address = text;
    Platform::WebRequestOptions options;
    options.headers = {{TokenHeader, token}, {"Content-Type", "application/json"}};
    return Platform::WebRequest::Get(std::move(text), std::move(options));
}

// ---- User list -----------------------------------------------------------------------------------

UserListController::UserListController(Platform::Behaviour& host, ListWithUpdateButtonHierarchy& hierarchy,
                                       std::shared_ptr<RecognitionFailsViewContext> context)
    : _host(&host), _hierarchy(&hierarchy), _context(std::move(context)) {
    if (RecognitionFailsUserHierarchy* blueprint = hierarchy.Blueprint.Get()) blueprint->sceneNode().SetActive(false);
    if (Platform::Button* load = hierarchy.LoadButton.Get()) load->onClick.AddListener([this] { HandleOnLoadClick(); });
}

UserListController::~UserListController() {
    if (_host && _download) _host->StopRoutine(_download);
    if (_hierarchy) Forget(_hierarchy->LoadButton.Get());
    for (const auto& row : _users)
        if (row) Forget(row->Button.Get());
}

RecognitionFailsUserHierarchy* UserListController::Row(std::size_t index) const {
    return index < _users.size() ? _users[index].Get() : nullptr;
}

void UserListController::ChangeDate(const std::string& selectedDate) {
    _selectedDate = selectedDate;
    HandleOnLoadClick();
}

void UserListController::HandleOnLoadClick() {
    if (!_host) return;
    if (_download) _host->StopRoutine(_download);
    _download = _host->StartRoutine(Download());
}

void UserListController::DestroyRows() {
    for (const auto& row : _users)
        if (row) {
            Forget(row->Button.Get());
            Platform::EngineObject::Destroy(row->sceneNode());
        }
    _users.clear();
}

Platform::Routine UserListController::Download() {
    if (!_hierarchy) co_return;
    SetActive(_hierarchy->LoadButton.Get(), false);
    if (_lastLoadDate != _selectedDate) {
        DestroyRows();
        _lastUserToken.reset();
        _lastLoadDate = _selectedDate;
    }
    std::vector<std::pair<std::string, std::string>> query{{"date", _selectedDate}};
    if (_lastUserToken) query.emplace_back("last_key", *_lastUserToken);
    std::string address;
    const std::shared_ptr<Platform::WebRequest> request = _context->Get("/operations/users", query, &address);
    if (!request) co_return;
    Platform::Debug::Log(std::string(Prefix) + address);
    co_yield std::static_pointer_cast<Platform::AsyncOperation>(request);
    if (!_hierarchy) co_return;
    if (!request->succeeded()) {
        LogFailure(*request);
        SetActive(_hierarchy->LoadButton.Get(), false);
        co_return;
    }
    GetUsersResponse response;
    try {
        response = RecognitionLog::ParseUsers(request->data());
    } catch (const RecognitionLogFormatError& error) {
        LogUnreadable(error);
        SetActive(_hierarchy->LoadButton.Get(), false);
        co_return;
    }
    Platform::Debug::LogWarning(RecognitionLog::ForLog(request->data()));
    Platform::Debug::LogWarning(std::to_string(response.Users.size()));
    for (const auto& [id, count] : response.Users) {
        RecognitionFailsUserHierarchy* row = NewRow<RecognitionFailsUserHierarchy>(*_hierarchy);
        if (row == nullptr) break;
        _users.emplace_back(row);
        SetText(row->Text, "User#" + id + " [" + std::to_string(count) + "]");
        if (Platform::Button* button = row->Button.Get())
            button->onClick.AddListener([this, user = id] { UserSelected.Invoke(user, _selectedDate); });
    }
    _lastUserToken = response.LastKey;
    if (_lastUserToken)
        if (Platform::Button* load = _hierarchy->LoadButton.Get()) {
            load->sceneNode().SetActive(true);
            load->transform().SetAsLastSibling();
        }
}

// ---- Result list ---------------------------------------------------------------------------------

OperationListController::OperationListController(Platform::Behaviour& host, OperationListHierarchy& hierarchy,
                                                 std::shared_ptr<RecognitionFailsViewContext> context)
    : _host(&host), _hierarchy(&hierarchy), _context(std::move(context)) {
    if (ListWithUpdateButtonHierarchy* list = hierarchy.ListView.Get()) {
        if (RecognitionFailsUserHierarchy* blueprint = list->Blueprint.Get()) blueprint->sceneNode().SetActive(false);
        if (Platform::Button* load = list->LoadButton.Get()) {
            load->sceneNode().SetActive(false);
            load->onClick.AddListener([this] { HandleOnLoadClick(); });
        }
    }
    if (Platform::Dropdown* status = hierarchy.StatusFilter.Get()) {
        std::vector<Platform::DropdownOption> options;
        for (StatusFilter filter : {StatusFilter::All, StatusFilter::NoVoiceByGoogle, StatusFilter::SuccessNative, StatusFilter::WordNotRecognized})
            options.push_back({ToString(filter), nullptr});
        status->SetOptions(std::move(options));
        status->SetValueWithoutNotify(static_cast<int>(StatusFilter::All));
        status->onValueChanged.AddListener([this](int value) {
            _currentFilterStatus = value >= 0 && value <= 3 ? static_cast<StatusFilter>(value) : StatusFilter::All;
            ApplyFilter();
        });
    }
    if (Platform::InputField* tid = hierarchy.TidFilter.Get())
        tid->onValueChanged.AddListener([this](const std::string& text) {
            _currentFilterTid = text;
            ApplyFilter();
        });
}

OperationListController::~OperationListController() {
    if (_host && _download) _host->StopRoutine(_download);
    for (const OperationView& view : _requests)
        if (view.Hierarchy) {
            Forget(view.Hierarchy->Button.Get());
            Forget(view.Hierarchy->PlayRequestButton.Get());
        }
    if (!_hierarchy) return;
    if (_hierarchy->ListView) Forget(_hierarchy->ListView->LoadButton.Get());
    if (_hierarchy->StatusFilter) _hierarchy->StatusFilter->onValueChanged.RemoveAllListeners();
    if (_hierarchy->TidFilter) _hierarchy->TidFilter->onValueChanged.RemoveAllListeners();
}

void OperationListController::ChangeUser(const std::string& selectedUser, const std::string& selectedDate) {
    if (_selectedUser == selectedUser && _selectedDate == selectedDate) {
        Platform::Debug::Log("Same user and date");
        return;
    }
    _selectedUser = selectedUser;
    _selectedDate = selectedDate;
    _lastRequestToken.reset();
    HandleOnLoadClick();
}

void OperationListController::HandleOnLoadClick() {
    if (!_host) return;
    if (_download) _host->StopRoutine(_download);
    _download = _host->StartRoutine(Download());
}

void OperationListController::DestroyRows() {
    for (const OperationView& view : _requests)
        if (view.Hierarchy) {
            Forget(view.Hierarchy->Button.Get());
            Forget(view.Hierarchy->PlayRequestButton.Get());
            Platform::EngineObject::Destroy(view.Hierarchy->sceneNode());
        }
    _requests.clear();
    _lastSelected = nullptr;
}

void OperationListController::AddRow(const OperationRecord& record) {
    if (!_hierarchy || !_hierarchy->ListView) return;
    RecognitionFailsRequestHierarchy* row = NewRow<RecognitionFailsRequestHierarchy>(*_hierarchy->ListView);
    if (row == nullptr) return;
    SetText(row->Text, RecognitionLog::FormatGeneral(record.Operation.ResultProperties.ClientDate));
    SetText(row->TypeText, RecognitionLog::OutcomeName(record.Operation));
    SetText(row->TidText, RecognitionLog::FirstAnswerTid(record.Operation));
    const Platform::Ref<RecognitionFailsRequestHierarchy> ref(row);
    // The rows are looked up when pressed: the records stay in one place.
    const auto press = [this, ref](bool play) {
        const auto found = std::find_if(_requests.begin(), _requests.end(), [&](const OperationView& v) { return v.Hierarchy == ref; });
        if (found == _requests.end() || !ref) return;
        const OperationRecord record = found->Record;
        if (play) Play(*ref, record);
        else Show(*ref, record);
    };
    if (Platform::Button* button = row->Button.Get()) button->onClick.AddListener([press] { press(false); });
    if (Platform::Button* button = row->PlayRequestButton.Get()) button->onClick.AddListener([press] { press(true); });
    _requests.push_back({ref, record});
}

Platform::Routine OperationListController::Download() {
    if (!_hierarchy || !_hierarchy->ListView) co_return;
    SetActive(_hierarchy->ListView->LoadButton.Get(), false);
    if (!_lastRequestToken) {
        DestroyRows();
        _askedTokens.clear();
    }
    while (_selectedUser && _selectedDate) {
        const std::string user = *_selectedUser;
        std::vector<std::pair<std::string, std::string>> query{{"user_id", user}, {"date", *_selectedDate}, {"limit", "20"}};
        if (_lastRequestToken) query.emplace_back("last_key", *_lastRequestToken);
        std::string address;
        const std::shared_ptr<Platform::WebRequest> request = _context->Get("/operations/ops", query, &address);
        if (!request) co_return;
        Platform::Debug::Log("Download user#" + user + " requests " + address);
        co_yield std::static_pointer_cast<Platform::AsyncOperation>(request);
        if (!_hierarchy) co_return;
        GetOperationsResponse response;
        try {
            if (!request->succeeded()) {
                LogFailure(*request);
                _selectedUser.reset();
                _selectedDate.reset();
                co_return;
            }
            response = RecognitionLog::ParseOperations(request->data());
        } catch (const RecognitionLogFormatError& error) {
            LogUnreadable(error);
            _selectedUser.reset();
            _selectedDate.reset();
            co_return;
        }
        Platform::Debug::Log("Downloaded user#" + user + ": " + RecognitionLog::ForLog(request->data()));
        for (const OperationRecord& record : response.Items) AddRow(record);
        ApplyFilter();
        _lastRequestToken = response.LastKey && !response.LastKey->empty() ? response.LastKey : std::nullopt;
        if (!_lastRequestToken) co_return;
        // A service that hands out a key twice would have the list page for ever.
        if (std::find(_askedTokens.begin(), _askedTokens.end(), *_lastRequestToken) != _askedTokens.end()) {
            Platform::Debug::LogWarning(std::string(Prefix) + "user#" + user + " page key " + *_lastRequestToken +
                                        " came again: paging stops");
            _lastRequestToken.reset();
            co_return;
        }
        _askedTokens.push_back(*_lastRequestToken);
    }
}

void OperationListController::Highlight(RecognitionFailsRequestHierarchy& row) {
    if (_lastSelected && _lastSelected.Get() != &row && _lastSelected->Background) _lastSelected->Background->SetColor(White);
}

void OperationListController::Show(RecognitionFailsRequestHierarchy& row, const OperationRecord& record) {
    const Platform::Ref<RecognitionFailsRequestHierarchy> ref(&row);
    Highlight(row);
    Platform::Debug::Log("operation selected '" + record.Key + "'");
    OperationSelected.Invoke(record);
    if (ref && ref->Background) ref->Background->SetColor(Highlighted);
    _lastSelected = ref;
}

void OperationListController::Play(RecognitionFailsRequestHierarchy& row, const OperationRecord& record) {
    const Platform::Ref<RecognitionFailsRequestHierarchy> ref(&row);
    Highlight(row);
    Platform::Debug::Log("operation played '" + record.Key + "'");
    OperationPlayPressed.Invoke(record);
    if (ref && ref->Background) ref->Background->SetColor(Highlighted);
    _lastSelected = ref;
}

bool OperationListController::Passes(const RecognitionResultOperation& operation, StatusFilter status, const std::string& tid) {
    if (!tid.empty()) return RecognitionLog::FirstAnswerTid(operation).find(tid) != std::string::npos;
    const ResultProperties& p = operation.ResultProperties;
    const bool success = p.Status == static_cast<std::int32_t>(RecognitionErrorType::None);
    switch (status) {
        case StatusFilter::All:
            return true;
        case StatusFilter::NoVoiceByGoogle:
            return p.Status == static_cast<std::int32_t>(RecognitionErrorType::ServiceNoVoiceDetected);
        case StatusFilter::SuccessNative:
            return success && p.CheckAnswerResult == static_cast<std::int32_t>(CheckAnswerResult::SuccessNative);
        case StatusFilter::WordNotRecognized:
            return success && p.CheckAnswerResult == static_cast<std::int32_t>(CheckAnswerResult::FailedWordNotRecognized);
    }
    return true;
}

void OperationListController::ApplyFilter() {
    Platform::Debug::Log("ApplyFilter");
    for (const OperationView& view : _requests)
        if (view.Hierarchy) view.Hierarchy->sceneNode().SetActive(Passes(view.Record.Operation, _currentFilterStatus, _currentFilterTid));
}

// ---- Operation details ---------------------------------------------------------------------------

RecognitionFailsOperationViewController::RecognitionFailsOperationViewController(Platform::Behaviour& host,
                                                                                 RecognitionFailsOperationViewHierarchy& hierarchy,
                                                                                 std::shared_ptr<RecognitionFailsViewContext> context)
    : _host(&host), _hierarchy(&hierarchy), _context(std::move(context)) {}

void RecognitionFailsOperationViewController::PlayOperation(const OperationRecord& record) { Open(record, true); }

void RecognitionFailsOperationViewController::ShowOperationInfo(const OperationRecord& record) { Open(record, false); }

void RecognitionFailsOperationViewController::Open(const OperationRecord& record, bool play) {
    _lastSelected = record.Key;
    const auto cached = _cache.find(record.Key);
    if (cached != _cache.end() && cached->second) {
        ShowRecord(*cached->second);
        if (play) PlayRecord(*cached->second);
        return;
    }
    if (_hierarchy) SetText(_hierarchy->Details, "Loading...");
    if (cached != _cache.end()) return;
    _cache[record.Key] = std::nullopt;
    if (_host) _host->StartRoutine(Load(record.Key, play));
}

Platform::Routine RecognitionFailsOperationViewController::Load(std::string key, bool playAfterLoad) {
    const std::shared_ptr<Platform::WebRequest> request = _context->Get("/operations/operation", {{"operation_key", key}});
    const auto forget = [this, &key] {
        _cache.erase(key);
        if (_lastSelected == key) _lastSelected.reset();
    };
    if (!request) {
        forget();
        co_return;
    }
    co_yield std::static_pointer_cast<Platform::AsyncOperation>(request);
    OperationRecord record;
    try {
        if (!request->succeeded()) {
            LogFailure(*request);
            forget();
            co_return;
        }
        record = RecognitionLog::ParseOperation(request->data());
    } catch (const RecognitionLogFormatError& error) {
        LogUnreadable(error);
        forget();
        co_return;
    }
    Platform::Debug::LogWarning(RecognitionLog::ForLog(request->data()));
    const OperationRecord& stored = *(_cache[key] = std::move(record));
    if (_lastSelected != key) co_return;
    ShowRecord(stored);
    if (playAfterLoad) PlayRecord(stored);
}

void RecognitionFailsOperationViewController::ShowRecord(const OperationRecord& record) {
    if (_hierarchy) SetText(_hierarchy->Details, RecognitionLog::Details(record.Operation));
}

void RecognitionFailsOperationViewController::PlayRecord(const OperationRecord& record) {
    if (!_hierarchy || !_hierarchy->AudioSource) return;
    Platform::AudioClip* clip = RecognitionLog::DecodeAudio(record.Operation, record.Key);
    if (clip == nullptr) return;
    Platform::AudioSource& source = *_hierarchy->AudioSource;
    source.Stop();
    source.SetClip(clip);
    source.Play();
}

// ---- Screen --------------------------------------------------------------------------------------

RecognitionFailsViewController::RecognitionFailsViewController(RecognitionFailsView& view)
    : _view(&view), _context(std::make_shared<RecognitionFailsViewContext>()) {
    _selectedDate = Today();
    if (Platform::InputField* date = view.Date.Get()) {
        date->SetTextWithoutNotify(_selectedDate);
        date->onValueChanged.AddListener([this](const std::string& value) { HandleDateChanged(value); });
    }
    if (Platform::Toggle* production = view.UseProductionServer.Get())
        production->onValueChanged.AddListener([context = _context](bool on) { context->UseProductionServer = on; });
    if (ListWithUpdateButtonHierarchy* users = view.UserList.Get()) {
        _userListController = std::make_unique<UserListController>(view, *users, _context);
        _userListController->ChangeDate(_selectedDate);
        _userListController->UserSelected.Add([this](const std::string& id, const std::string& date) { HandleUserSelected(id, date); });
    }
    if (OperationListHierarchy* operations = view.operationList.Get()) {
        _operationListController = std::make_unique<OperationListController>(view, *operations, _context);
        _operationListController->OperationSelected.Add([this](const OperationRecord& record) {
            if (_operationViewController) _operationViewController->ShowOperationInfo(record);
        });
        _operationListController->OperationPlayPressed.Add([this](const OperationRecord& record) {
            if (_operationViewController) _operationViewController->PlayOperation(record);
        });
    }
    if (RecognitionFailsOperationViewHierarchy* details = view.OperationView.Get())
        _operationViewController = std::make_unique<RecognitionFailsOperationViewController>(view, *details, _context);
}

RecognitionFailsViewController::~RecognitionFailsViewController() {
    if (!_view) return;
    if (_view->Date) _view->Date->onValueChanged.RemoveAllListeners();
    if (_view->UseProductionServer) _view->UseProductionServer->onValueChanged.RemoveAllListeners();
}

void RecognitionFailsViewController::HandleDateChanged(const std::string& newValue) {
    Platform::Debug::Log("Date changed to " + newValue);
    _selectedDate = newValue;
    if (_userListController) _userListController->ChangeDate(newValue);
}

void RecognitionFailsViewController::HandleUserSelected(const std::string& userId, const std::string& date) {
    Platform::Debug::Log("User selected " + userId);
    if (_operationListController) _operationListController->ChangeUser(userId, date);
}

void RecognitionFailsView::Start() { _controller = std::make_unique<RecognitionFailsViewController>(*this); }

void RecognitionFailsView::OnDestroy() {
    StopAllRoutines();
    _controller.reset();
}

}  // namespace Parlorama
