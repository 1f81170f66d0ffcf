/*
 * Fetches the news list as a chain of requests, one page at a time. Start builds the parameters
 * and launches a command; the command turns them into a query and parses the answer;
 * OnCommandCompleted hands the items to NewsLoaded and calls Start again with the key the server
 * named. _command holds the one request in progress, and a completion from any other command is
 * ignored.
 */
#include "framework/services/news/NewsLoader.h"

#include <utility>

#include "foundation/core/services/LogUtil.h"
#include "foundation/core/services/ServiceContainer.h"
#include "foundation/engine/EngineUtil.h"
#include "framework/services/backend/RemoteService.h"
#include "platform/runtime/Exceptions.h"

namespace Corvane::Services {

void GetNewsListRemoteCommand::CreateRequest() {
    auto uri = EndpointWithPath(Path);
    if (!uri) return;
    const std::optional<std::string> lastNewsId = TextParameter(std::string(LastNewsIdParameterName));
    // The missing key is what marks a first page. The flag travels with the command to NewsLoaded,
    // where the listener uses it to tell a fresh list from a continuation.
    FirstRequest = !lastNewsId.has_value();
    uri->AddQuery("platform", Kestrel::Engine::EngineUtil::PlatformName());
    uri->AddQuery("game", TextParameter(std::string(AppIdParameterName)).value_or(""));
    // Left out entirely on the first page, whereas "game" is sent even when the app id is empty.
    if (lastNewsId) uri->AddQuery("last_key", *lastNewsId);
    SetRequest(CreateHttpRequest(*uri, Platform::HttpMethod::Get, true, true));
}

void GetNewsListRemoteCommand::ProcessCommand() {
    Result = DeserializeJson<GetNewsListRemoteCommandResponse>(GetJsonResult());
}

NewsLoader::NewsLoader(std::string newsServerUrl, std::string appId)
    : _logPrefix(Kestrel::LogUtil::CreateLogPrefix("NewsLoader")),
      _newsServerUrl(std::move(newsServerUrl)),
      _appId(std::move(appId)),
      _alive(std::make_shared<NewsLoader*>(this)) {
    Kestrel::LogUtil::LogPrefix(_logPrefix, "Created " + _newsServerUrl);
    auto* service = Kestrel::Service::ServiceContainer::PermanentServices().TryGetService<RemoteService>();
    if (service == nullptr) throw Platform::InvalidOperationException("NewsLoader needs the backend client of the Permanent layer");
    // Held weakly, so the loader does not prolong the client's life; once the client is gone,
    // Start returns without a request.
    _remoteService = service->WeakSelf();
    Start({});
}

NewsLoader::~NewsLoader() { Dispose(); }

void NewsLoader::Start(const std::string& lastNewsId) {
    Kestrel::LogUtil::LogWarningPrefix(_logPrefix, "Start LastId = " + lastNewsId);
    const auto service = _remoteService.lock();
    if (!service) return;
    IRemoteCommand::ParameterMap parameters;
    parameters.Set(std::string(GetNewsListRemoteCommand::AppIdParameterName), Platform::Any(_appId));
    if (!lastNewsId.empty()) {
        parameters.Set(std::string(GetNewsListRemoteCommand::LastNewsIdParameterName), Platform::Any(lastNewsId));
        // Recorded when the page is requested, which lets OnCommandCompleted recognise a key that
        // comes round again.
        _requestedKeys.insert(lastNewsId);
    }
    std::weak_ptr<NewsLoader*> alive = _alive;
    std::optional<std::string> address;
    // An empty server address is passed on as no address, not as an empty string.
    if (!_newsServerUrl.empty()) address = _newsServerUrl;
    _command = service->CreateAndStartRemoteCommand<GetNewsListRemoteCommand>(
        std::move(parameters),
        [alive](IRemoteCommand& command) {
            if (const auto self = alive.lock()) (*self)->OnCommandCompleted(command);
        },
        std::move(address));
}

void NewsLoader::Dispose() {
    _alive.reset();
    // _command is emptied before Stop, so a completion raised from within Stop no longer matches
    // it and is dropped. A second Dispose finds nothing to stop.
    if (auto command = std::exchange(_command, nullptr)) command->Stop();
}

void NewsLoader::OnCommandCompleted(IRemoteCommand& completed) {
    if (_command.get() != &completed) return;
    // Takes the command out of the member, leaving room for the next page's request, while this
    // local keeps Result alive through the event below.
    const std::shared_ptr<GetNewsListRemoteCommand> command = std::exchange(_command, nullptr);
    if (command->Status() == CommandStatus::Canceled) return;
    // A failed page ends the paging without a retry; NewsLoaded is not raised, and pages delivered
    // earlier stand.
    if (command->Status() != CommandStatus::Done) {
        Kestrel::LogUtil::LogWarningPrefix(_logPrefix, "Has error " + command->Error());
        return;
    }
    const std::vector<NewsData> none;
    const std::weak_ptr<NewsLoader*> alive = _alive;  // a handler may dispose or destroy the loader
    // A page without a list is still reported, as an empty one, so the listener learns of an empty
    // first page too.
    NewsLoaded.Invoke(command->Result.News ? *command->Result.News : none, command->FirstRequest);
    if (alive.expired()) return;
    const std::string next = command->Result.LastNewsId.value_or("");
    if (next.empty()) return;
    // If the pages name the keys a, b and then a again, a is already in the set and the third
    // answer starts no request.
    if (_requestedKeys.contains(next)) {
        Kestrel::LogUtil::LogWarningPrefix(_logPrefix, "Paging stopped: the key " + next + " was requested already");
        return;
    }
    Start(next);
}

}  // namespace Corvane::Services
