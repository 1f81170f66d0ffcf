#pragma once
// The news pages of the backend. GetNewsListRemoteCommand is one page: a V3 GET of the news
// server's "/news/get" with the platform, the app id and, past the first page, the key of the
// previous page. NewsLoader asks for the first page at once and for each following one while
// the server names a next key; a key it already asked for ends the paging with a warning, so a
// server repeating itself cannot keep it paging.

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "framework/services/backend/RemoteCommandV3Base.h"
#include "framework/services/news/NewsData.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/IDisposable.h"

namespace Corvane::Services {

class RemoteService;

class GetNewsListRemoteCommand : public RemoteCommandV3Base {
    PLATFORM_CLASS(GetNewsListRemoteCommand, "Corvane.Services")

public:
    static constexpr std::string_view AppIdParameterName = "appId";
    static constexpr std::string_view LastNewsIdParameterName = "lastNewsId";
    static constexpr std::string_view Path = "/news/get";

    GetNewsListRemoteCommand() = default;

    GetNewsListRemoteCommandResponse Result;
    // No "lastNewsId" was given: the request asked for the first page.
    bool FirstRequest = true;

protected:
    void CreateRequest() override;
    void ProcessCommand() override;
};

class NewsLoader : public virtual Platform::IDisposable {
public:
    // Logs "Created " + the address, takes the backend client of the "Permanent" layer
    // (InvalidOperationException without one) and requests the first page.
    NewsLoader(std::string newsServerUrl, std::string appId);
    ~NewsLoader() override;
    NewsLoader(const NewsLoader&) = delete;
    NewsLoader& operator=(const NewsLoader&) = delete;

    // A page's items and whether it was the first page.
    Platform::Event<const std::vector<NewsData>&, bool> NewsLoaded;

    // Requests the page after lastNewsId (the first page for an empty id).
    void Start(const std::string& lastNewsId);
    // Stops the running request.
    void Dispose() override;

    const std::shared_ptr<GetNewsListRemoteCommand>& Command() const noexcept { return _command; }

private:
    void OnCommandCompleted(IRemoteCommand& command);

    std::string _logPrefix;
    std::string _newsServerUrl;
    std::string _appId;
    std::weak_ptr<RemoteService> _remoteService;
    std::shared_ptr<GetNewsListRemoteCommand> _command;
    std::set<std::string> _requestedKeys;
    // Tells late callbacks whether the loader still lives.
    std::shared_ptr<NewsLoader*> _alive;
};

}  // namespace Corvane::Services
