#pragma once
// The headless mobile backend kit: tests script how it reports readiness and record what the app
// tells it; they raise its events themselves (kit.TokenReceived.Invoke("t")).
//
// Readiness: each CheckDependencies answers with the scripted status in the FrameStart phase of
// the `frames`-th frame after the call (0: inside the call). With fromWorkerThread the answer
// runs on a new thread while the frame waits for it, so a caller that hands the answer to the
// main thread (MainThread::Post) sees it in the frame after. Until scripted: Available, one
// frame later, on the main thread. A throwing callback is logged. A check answered in a later
// frame needs the kit held by a shared_ptr (as Current() holds it).

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/engine/FrameHooks.h"
#include "platform/kits/MobileBackendKit.h"

namespace Platform {

class FakeMobileBackendKit : public MobileBackendKit, public std::enable_shared_from_this<FakeMobileBackendKit> {
public:
    struct Readiness {
        DependencyStatus status = DependencyStatus::Available;
        int frames = 1;
        bool fromWorkerThread = false;
    };

    FakeMobileBackendKit() = default;
    ~FakeMobileBackendKit() override;
    FakeMobileBackendKit(const FakeMobileBackendKit&) = delete;
    FakeMobileBackendKit& operator=(const FakeMobileBackendKit&) = delete;

    // A fresh fake installed as the current kit.
    static std::shared_ptr<FakeMobileBackendKit> Install();

    // For the checks from now on (frames >= 0, ArgumentOutOfRangeException otherwise).
    void ScriptReadiness(Readiness readiness);

    void SetVerboseLogging() override { verboseLogging_ = true; }
    void CheckDependencies(std::function<void(DependencyStatus)> callback) override;
    void SetCrashKey(const std::string& key, const std::string& value) override { crashKeys_.emplace_back(key, value); }
    void LogNonFatal(const std::string& message) override { nonFatalReports_.push_back(message); }

    bool verboseLogging() const noexcept { return verboseLogging_; }
    int dependencyChecks() const noexcept { return dependencyChecks_; }
    // Answers not given yet.
    std::size_t pendingAnswers() const noexcept { return pending_.size(); }
    // The thread the last answer ran on.
    std::optional<std::thread::id> lastAnswerThread() const noexcept { return lastAnswerThread_; }
    // Every SetCrashKey, in order.
    const std::vector<std::pair<std::string, std::string>>& crashKeys() const noexcept { return crashKeys_; }
    const std::vector<std::string>& nonFatalReports() const noexcept { return nonFatalReports_; }

private:
    struct Pending {
        int dueFrame;
        Readiness readiness;
        std::function<void(DependencyStatus)> callback;
    };

    void Answer(const Readiness& readiness, const std::function<void(DependencyStatus)>& callback);
    void AnswerDue();

    Readiness readiness_;
    std::vector<Pending> pending_;
    FrameHookId hook_;
    bool verboseLogging_ = false;
    int dependencyChecks_ = 0;
    std::optional<std::thread::id> lastAnswerThread_;
    std::vector<std::pair<std::string, std::string>> crashKeys_;
    std::vector<std::string> nonFatalReports_;
};

}  // namespace Platform
