/*
 * Runs loading steps that need remote data and retries them until they succeed or may go on
 * without it. LoadingRemoteDataTask::Body wires a fresh context to the step's progress and to the
 * shared trouble reporter, runs the derived step's routine on it and then completes. The last
 * command error travels from step to step through the shared network context: it is copied in
 * before the routine and written back after it.
 */
#include "framework/ui/loading/LoadingTasks.h"

#include <utility>

#include "foundation/core/services/ServiceContainer.h"
#include "framework/services/account/AccountBase.h"
#include "framework/services/backend/RemoteCommandUtils.h"
#include "framework/ui/loading/TroubleReporter.h"
#include "framework/ui/localization/LocalizationsService.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Format.h"

namespace Corvane::UI {

using Kestrel::Service::ServiceContainer;
using Services::RemoteCommandErrorResult;

LoadingRemoteDataTask::LoadingRemoteDataTask(std::string name,
                                             std::shared_ptr<const LoadingRemoteDataTaskContext> loadingRemoteDataTaskContext,
                                             float weight)
    : ProgressTaskBase(std::move(name), weight), _context(std::move(loadingRemoteDataTaskContext)) {
    Platform::ThrowIfNull(_context, "loadingRemoteDataTaskContext");
}

Platform::Routine LoadingRemoteDataTask::Body() {
    const auto context = _context;
    const std::shared_ptr<NetworkTaskContext> shared = context->NetworkTaskContext;
    const std::weak_ptr<ProgressTaskBase> weak = weak_from_this();
    const std::string name = Name;
    // Looked up at each call, so a reporter that is set on the shared context later is still
    // found, and a missing one is simply skipped.
    auto reporter = [shared] { return shared ? shared->LoadingTroubleReporter : nullptr; };

    auto c = std::make_shared<Services::LoadingRemoteDataContext>();
    // Weak, because the context may be held by callbacks that outlast the task.
    c->Progress = [weak](float progress) {
        if (const auto self = weak.lock()) static_cast<LoadingRemoteDataTask&>(*self).InvokeProgressChanged(progress);
    };
    // Nothing to do here: the step completes at the end of this routine, after the error result
    // has been handed on.
    c->Completed = [] {};
    c->ConnectionError = [reporter, name](int code) {
        // A step named Data with code 500 is reported as "Data:500".
        if (const auto r = reporter()) r->ShowConnectionError(code, Platform::Format(Platform::Culture::Invariant(), "{0}:{1}", name, code));
    };
    c->HideConnectionError = [reporter] {
        if (const auto r = reporter()) r->HideConnectionError();
    };
    c->AllowContinueAfterError = context->AllowStartOffline;
    // Copied by value, so the routine can clear or replace its own result without changing the
    // shared one until it has ended.
    if (shared && shared->CommandErrorResult) c->CommandErrorResult = *shared->CommandErrorResult;

    Platform::Routine body = context->Body(c);
    co_yield body;

    // Also clears the shared result when the routine ended without one, so the next step does not
    // start with an old error.
    if (shared)
        shared->CommandErrorResult = c->CommandErrorResult ? std::make_shared<RemoteCommandErrorResult>(*c->CommandErrorResult) : nullptr;
    SetIsCompleted(true);
}

LoadLocalizationTask::LoadLocalizationTask(std::shared_ptr<NetworkTaskContext> networkTaskContext, std::function<bool()> allowStartOffline)
    : LoadingRemoteDataTask(std::string(TaskName), TaskWeight),
      localizationService(ServiceContainer::GetService<LocalizationsService>("Permanent")) {
    // Set in the constructor body because the lambda calls back into this object; Body runs it
    // later through the stored context.
    SetContext(std::make_shared<LoadingRemoteDataTaskContext>([this](RemoteDataContext c) { return UpdateLocalizations(std::move(c)); },
                                                              std::move(networkTaskContext), std::move(allowStartOffline)));
}

Platform::Routine LoadLocalizationTask::UpdateLocalizations(RemoteDataContext c) {
    // Asked once and kept for the whole run, while the error callback below asks again at the
    // moment of the error.
    const bool allow = c->AllowsContinue();
    co_yield nullptr;
    while (true) {
        // An error from an earlier step or from the last round is dropped so that the update is
        // tried again. When going on is allowed it stays, the update is skipped and the step ends
        // below.
        if (c->HasConnectionError() && !allow) c->CommandErrorResult.reset();
        if (!c->HasConnectionError()) {
            // Marks the round as failed only if the step may not go on without the update; the
            // result set here is what the checks after the update look at.
            auto onConnectionError = [c] {
                if (c->AllowsContinue()) return;
                c->CommandErrorResult = RemoteCommandErrorResult{true, 0, "UpdateLocalization:Unknown"};
                c->ConnectionError(0);
            };
            Platform::Routine update = localizationService.TryToUpdateLocalizations(std::move(onConnectionError), !allow);
            co_yield update;
        }
        if (!c->HasConnectionError() || allow) {
            c->HideConnectionError();
            co_return;
        }
        // Reached only with an error present and no leave to go on, so there is a result to read
        // the code from.
        c->ConnectionError(c->CommandErrorResult->ErrorCode);
        const Platform::WaitSeconds wait{RetrySeconds};
        co_yield wait;
        // A result cleared during the wait ends the step; otherwise the next round drops the error
        // and updates again.
        if (!c->HasConnectionError() || allow) co_return;
        co_yield nullptr;
    }
}

SendCampaignIdFromDynamicLinkTask::SendCampaignIdFromDynamicLinkTask(std::shared_ptr<NetworkTaskContext> networkTaskContext,
                                                                     std::string name)
    : LoadingRemoteDataTask(std::move(name), TaskWeight),
      account(ServiceContainer::GetService<Playforge::Account::AccountBase>("Permanent")),
      remoteService(ServiceContainer::GetService<Services::RemoteService>("Permanent")) {
    // The last argument makes an already matching campaign id the condition for going on after an
    // error.
    SetContext(std::make_shared<LoadingRemoteDataTaskContext>([this](RemoteDataContext c) { return SendCampaignId(std::move(c)); },
                                                              std::move(networkTaskContext), [this] { return CampaignIdSent(); }));
}

std::string SendCampaignIdFromDynamicLinkTask::StoredLink() const { return account.DynamicLink()->Value().value_or(std::string()); }

// No link means there is nothing to send. Otherwise the account's id must equal the one found in
// the link; a link without an id gives "", which matches only an empty account id.
bool SendCampaignIdFromDynamicLinkTask::CampaignIdSent() const {
    const std::optional<std::string> link = account.DynamicLink()->Value();
    if (!link) return true;
    return account.ActualCampaignId() ==
           Services::RemoteCommandUtils::GetActualInternalCampaignIdFromDynamicLink(link).value_or(std::string());
}

Platform::Routine SendCampaignIdFromDynamicLinkTask::SendCampaignId(RemoteDataContext c) {
    if (CampaignIdSent()) {
        Log("Skipped DynamicLink='" + StoredLink() + "'");
        co_return;
    }
    Log("Begin send for DynamicLink='" + StoredLink() + "'");
    co_yield nullptr;
    Services::RemoteService* remote = &remoteService;
    while (true) {
        // Each attempt starts clean, so an error left by an earlier step or attempt is not taken
        // for the outcome of this one.
        c->CommandErrorResult.reset();
        // The callback holds the context and the service but not the task, and copies the
        // service's last error as the result of this attempt.
        Platform::Routine update =
            remoteService.ForceUpdateUserAndWait([c, remote](Services::IRemoteCommand&) { c->CommandErrorResult = remote->LastCommandErrorResult(); });
        co_yield update;
        // A failed answer does not matter if the account carries the right id by now.
        if (!c->HasConnectionError() || CampaignIdSent()) {
            c->HideConnectionError();
            co_return;
        }
        c->ConnectionError(c->CommandErrorResult->ErrorCode);
        const Platform::WaitSeconds wait{RetrySeconds};
        co_yield wait;
        // The id may have arrived during the wait, in which case no further update is forced.
        if (!c->HasConnectionError() || CampaignIdSent()) co_return;
        co_yield nullptr;
    }
}

}  // namespace Corvane::UI
