#pragma once
// The network-aware loading steps of the app's loading queue. None ends without marking itself
// completed: a step that cannot go on keeps retrying, showing the connection error of the
// queue's trouble reporter meanwhile. The steps of one queue share one NetworkTaskContext, so
// that the last command error passes from step to step.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/engine/tasks/ProgressTaskBase.h"
#include "framework/services/backend/RemoteService.h"
#include "framework/ui/loading/NetworkTaskContext.h"
#include "platform/engine/Routine.h"
#include "platform/runtime/Type.h"

namespace Corvane::Playforge::Account {
class AccountBase;
}

namespace Corvane::UI {

class LocalizationsService;

// Runs a remote-data body with a LoadingRemoteDataContext bound to this step, then hands the
// body's command error on to the next step.
class LoadingRemoteDataTask : public Kestrel::Engine::Tasks::ProgressTaskBase {
    PLATFORM_CLASS(LoadingRemoteDataTask, "Corvane.UI", PLATFORM_BASE(Kestrel::Engine::Tasks::ProgressTaskBase))

public:
    using RemoteDataContext = std::shared_ptr<Services::LoadingRemoteDataContext>;
    using BodyFunction = std::function<Platform::Routine(RemoteDataContext)>;

    struct LoadingRemoteDataTaskContext {
        LoadingRemoteDataTaskContext(BodyFunction body, std::shared_ptr<UI::NetworkTaskContext> networkTaskContext,
                                     std::function<bool()> allowStartOffline)
            : Body(std::move(body)), NetworkTaskContext(std::move(networkTaskContext)), AllowStartOffline(std::move(allowStartOffline)) {}

        const BodyFunction Body;
        const std::shared_ptr<UI::NetworkTaskContext> NetworkTaskContext;
        // True: the step may end although its remote work failed.
        const std::function<bool()> AllowStartOffline;
    };

    // ArgumentNullException naming "loadingRemoteDataTaskContext" without a context.
    LoadingRemoteDataTask(std::string name, std::shared_ptr<const LoadingRemoteDataTaskContext> loadingRemoteDataTaskContext,
                          float weight);

    const std::shared_ptr<const LoadingRemoteDataTaskContext>& Context() const noexcept { return _context; }

protected:
    // For steps that set the context themselves.
    LoadingRemoteDataTask(std::string name, float weight) : ProgressTaskBase(std::move(name), weight) {}
    void SetContext(std::shared_ptr<const LoadingRemoteDataTaskContext> context) { _context = std::move(context); }

    Platform::Routine Body() override;

    static constexpr float RetrySeconds = 5.0f;

private:
    std::shared_ptr<const LoadingRemoteDataTaskContext> _context;
};

// Brings the texts files up to date. With an offline start allowed it never waits for downloads
// and never shows an error; without, it ends only once every download succeeded, trying the whole
// update again 5 s after a failure.
class LoadLocalizationTask final : public LoadingRemoteDataTask {
    PLATFORM_CLASS(LoadLocalizationTask, "Corvane.UI", PLATFORM_BASE(LoadingRemoteDataTask))

public:
    static constexpr std::string_view TaskName = "LoadLocalization";
    static constexpr float TaskWeight = 10.0f;

    // Takes the "Permanent" layer's LocalizationsService.
    LoadLocalizationTask(std::shared_ptr<NetworkTaskContext> networkTaskContext, std::function<bool()> allowStartOffline);

private:
    Platform::Routine UpdateLocalizations(RemoteDataContext c);

    LocalizationsService& localizationService;
};

// Tells the backend the campaign of the stored dynamic link by a user update, unless it already
// knows it.
class SendCampaignIdFromDynamicLinkTask final : public LoadingRemoteDataTask {
    PLATFORM_CLASS(SendCampaignIdFromDynamicLinkTask, "Corvane.UI", PLATFORM_BASE(LoadingRemoteDataTask))

public:
    static constexpr float TaskWeight = 5.0f;

    // Takes the "Permanent" layer's account and backend client.
    SendCampaignIdFromDynamicLinkTask(std::shared_ptr<NetworkTaskContext> networkTaskContext, std::string name);

    // No stored link, or the account's campaign is the link's.
    bool CampaignIdSent() const;

private:
    std::string StoredLink() const;
    Platform::Routine SendCampaignId(RemoteDataContext c);

    Playforge::Account::AccountBase& account;
    Services::RemoteService& remoteService;
};

}  // namespace Corvane::UI
