#pragma once
// Tracks the bundles of one mini-game button and shows their readiness: ReadyToPlay once every
// tracked bundle is cached, NotStarted while one has not begun downloading, else Loading with the
// mean caching progress. A tap on a button with missing bundles (SwitchCaching) starts the
// missing downloads, or cancels the running ones. Texts of other languages ("loc-<language>")
// are never tracked; a name the current manifest lacks is logged and left out. Download errors
// go to the screen's trouble reporter; a finished bundle hides its window.

#include <memory>
#include <string>
#include <vector>

#include "framework/services/files/IAssetBundleFileHandler.h"
#include "framework/ui/bundles/BundleReadyStageVisualizer.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/IDisposable.h"

namespace Corvane::UI {

class AssetsManager;
class TroubleReporter;

class BundleCachingVisualizer : public virtual Platform::IDisposable {
public:
    static constexpr std::string_view LocalizationPrefix = "loc-";
    static constexpr std::string_view NetworkErrorMessage = "0:MainMenuItemController";

    // Takes the "Permanent" layer's AssetsManager. A visualizer that is an engine object (the
    // button's component) is held weakly.
    BundleCachingVisualizer(std::shared_ptr<TroubleReporter> troubleReporter, IBundleReadyStageVisualizer& readyStageVisualizer,
                            std::vector<std::string> bundleNames);
    ~BundleCachingVisualizer() override;
    BundleCachingVisualizer(const BundleCachingVisualizer&) = delete;
    BundleCachingVisualizer& operator=(const BundleCachingVisualizer&) = delete;

    // Some tracked bundle is not in the cache: a tap switches the caching instead of starting
    // the game.
    bool HasNotLoadedBundles = false;

    // (Re)starts tracking and shows the readiness.
    void CheckBundles();
    // Starts the missing downloads, or cancels the running ones.
    void SwitchCaching();
    // Stops tracking; the handlers stay as they are.
    void Dispose() override;

    std::size_t TrackedCount() const noexcept { return trackingBundles.size(); }

private:
    struct Tracked {
        std::shared_ptr<Services::IAssetBundleFileHandler> handler;
        Platform::EventToken progress, cached, error;
    };

    IBundleReadyStageVisualizer* Visualizer() const;
    void SetState(ReadyStage stage) const;
    void UpdateProgress();
    // The bundle of a language other than the current one.
    static bool IsOtherLanguage(const std::string& bundleName, const std::string& language);

    std::shared_ptr<TroubleReporter> troubleReporter;
    IBundleReadyStageVisualizer* readyStageVisualizer;
    Platform::Ref<Platform::EngineObject> readyStageVisualizerObject;
    std::vector<std::string> bundleNames;
    AssetsManager* assetsManager;
    std::vector<Tracked> trackingBundles;
    bool hasNotStartedBundles = false;
    // Tells handler callbacks whether the visualizer still lives.
    std::shared_ptr<BundleCachingVisualizer*> alive;
};

}  // namespace Corvane::UI
