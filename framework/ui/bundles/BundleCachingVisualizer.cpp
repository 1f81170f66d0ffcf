/*
 * Turns the state of a set of asset bundle handlers into one stage on a visualizer and reacts to
 * taps. CheckBundles builds the tracking list and subscribes to the handlers that are not cached
 * yet. Their cached and progress events, like a tap through SwitchCaching, lead to UpdateProgress,
 * which recomputes both flags and picks the stage. SwitchCaching decides by the flag the last
 * UpdateProgress left, so CheckBundles has to run first. Dispose ends the subscriptions and
 * empties the list.
 */
#include "framework/ui/bundles/BundleCachingVisualizer.h"

#include <algorithm>
#include <cctype>

#include "foundation/core/services/ServiceContainer.h"
#include "foundation/engine/localization/Localizator.h"
#include "framework/ui/bundles/AssetsManager.h"
#include "framework/ui/loading/TroubleReporter.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineObject.h"
#include "platform/runtime/Exceptions.h"

namespace Corvane::UI {

namespace {

std::string LowerInvariant(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Lowercased so that it can be joined to "loc-" and compared exactly with a bundle name: a
// language named "English" gives "english" and matches "loc-english". With no current language the
// result is empty.
std::string CurrentLanguageName() {
    const auto language = Kestrel::Engine::Localization::Localizator::CurrentLanguage();
    return language ? LowerInvariant(language->Name) : std::string();
}

}  // namespace

BundleCachingVisualizer::BundleCachingVisualizer(std::shared_ptr<TroubleReporter> troubleReporter_,
                                                 IBundleReadyStageVisualizer& readyStageVisualizer_, std::vector<std::string> bundleNames_)
    : troubleReporter(std::move(troubleReporter_)),
      readyStageVisualizer(&readyStageVisualizer_),
      readyStageVisualizerObject(dynamic_cast<Platform::EngineObject*>(&readyStageVisualizer_)),
      bundleNames(std::move(bundleNames_)),
      assetsManager(&Kestrel::Service::ServiceContainer::GetService<AssetsManager>("Permanent")),
      alive(std::make_shared<BundleCachingVisualizer*>(this)) {}

// The shared pointer is nulled before the handlers are unsubscribed: a callback still running
// holds its own share of alive, and the null tells it to return.
BundleCachingVisualizer::~BundleCachingVisualizer() {
    *alive = nullptr;
    Dispose();
}

// The raw pointer stays set after the engine object behind it is destroyed, so callers go through
// here and test for null before each use.
IBundleReadyStageVisualizer* BundleCachingVisualizer::Visualizer() const {
    if (readyStageVisualizerObject.WasDestroyed()) return nullptr;
    return readyStageVisualizer;
}

void BundleCachingVisualizer::SetState(ReadyStage stage) const {
    if (IBundleReadyStageVisualizer* visualizer = Visualizer()) visualizer->SetState(stage);
}

bool BundleCachingVisualizer::IsOtherLanguage(const std::string& bundleName, const std::string& language) {
    // Only a "loc-" name is a language's texts ("clock" is not).
    return bundleName.starts_with(LocalizationPrefix) && bundleName != std::string(LocalizationPrefix) + language;
}

void BundleCachingVisualizer::CheckBundles() {
    if (bundleNames.empty()) {
        SetState(ReadyStage::ReadyToPlay);
        return;
    }
    // Drops the subscriptions of an earlier call; without this a second check would track the same
    // handlers twice.
    Dispose();
    HasNotLoadedBundles = false;
    const std::string language = CurrentLanguageName();
    const std::weak_ptr<BundleCachingVisualizer*> self = alive;
    for (const std::string& name : bundleNames) {
        if (IsOtherLanguage(name, language)) {
            Platform::Debug::Log("Skip tracking bundle " + name);
            continue;
        }
        std::shared_ptr<Services::IAssetBundleFileHandler> handler;
        try {
            handler = assetsManager->GetAssetBundleHandler(name);
        } catch (const Platform::ArgumentException&) {
            // A menu item naming a bundle the server no longer has still shows the others.
            Platform::Debug::LogError("Bundle '" + name + "' not found in manifest");
            continue;
        }
        if (!handler) continue;
        handler->Check();
        Tracked tracked{handler, {}, {}, {}};
        // Cached bundles are tracked without subscriptions: they still count in the mean progress,
        // and their empty tokens make Dispose pass over them.
        if (!handler->IsCached()) {
            HasNotLoadedBundles = true;
            tracked.cached = handler->AddCached([self](Services::IFileHandler&) {
                const auto owner = self.lock();
                if (!owner || *owner == nullptr) return;
                (*owner)->UpdateProgress();
                if ((*owner)->troubleReporter) (*owner)->troubleReporter->HideConnectionError();
            });
            tracked.progress = handler->AddCachingProgressChanged([self](Services::IFileHandler&, float) {
                const auto owner = self.lock();
                if (owner && *owner != nullptr) (*owner)->UpdateProgress();
            });
            tracked.error = handler->AddNetworkErrorOccured([self](Services::IFileHandler&, const std::string&) {
                const auto owner = self.lock();
                if (owner && *owner != nullptr && (*owner)->troubleReporter)
                    (*owner)->troubleReporter->ShowConnectionError(0, std::string(NetworkErrorMessage));
            });
        }
        trackingBundles.push_back(std::move(tracked));
    }
    UpdateProgress();
}

void BundleCachingVisualizer::UpdateProgress() {
    // Once everything is cached this stays at ReadyToPlay until CheckBundles finds an uncached
    // bundle again.
    if (!HasNotLoadedBundles) {
        SetState(ReadyStage::ReadyToPlay);
        return;
    }
    HasNotLoadedBundles = false;
    hasNotStartedBundles = false;
    float sum = 0.0f;
    for (const Tracked& tracked : trackingBundles) {
        HasNotLoadedBundles = HasNotLoadedBundles || !tracked.handler->IsCached();
        hasNotStartedBundles = hasNotStartedBundles || tracked.handler->IsNotStarted();
        sum += tracked.handler->CachingProgress();
    }
    if (!HasNotLoadedBundles) {
        SetState(ReadyStage::ReadyToPlay);
    } else if (hasNotStartedBundles) {
        SetState(ReadyStage::NotStarted);
    } else {
        // The list cannot be empty here, since an uncached handler set the flag, so the division
        // is defined. Progress values 1, 0.5 and 0.3 show as 1.8 / 3 = 0.6.
        SetState(ReadyStage::Loading);
        if (IBundleReadyStageVisualizer* visualizer = Visualizer())
            visualizer->SetProgress(sum / static_cast<float>(trackingBundles.size()));
    }
}

void BundleCachingVisualizer::SwitchCaching() {
    // Copies: a handler's events may run inside Cache or CancelCache.
    const std::vector<Tracked> tracked = trackingBundles;
    // One bundle not started is enough to make the tap a start: with one downloading and one not
    // started, the first tap starts the second, and a later tap, with none left to start, cancels
    // those still running.
    if (hasNotStartedBundles) {
        for (const Tracked& t : tracked)
            if (t.handler->IsNotStarted()) t.handler->Cache();
    } else {
        for (const Tracked& t : tracked)
            if (!t.handler->IsNotStarted() && !t.handler->IsCached()) t.handler->CancelCache();
    }
    // Shows the new stage even if the calls above raised no event.
    UpdateProgress();
}

void BundleCachingVisualizer::Dispose() {
    for (const Tracked& tracked : trackingBundles) {
        if (tracked.progress) tracked.handler->RemoveCachingProgressChanged(tracked.progress);
        if (tracked.cached) tracked.handler->RemoveCached(tracked.cached);
        if (tracked.error) tracked.handler->RemoveNetworkErrorOccured(tracked.error);
    }
    trackingBundles.clear();
}

}  // namespace Corvane::UI
