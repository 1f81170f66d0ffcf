#pragma once
// The drawing book on the mini-game testbed: the sample "drawing" bundle and a test bundle with
// a striped border page (regions 2 to 6 side by side) are shipped and loaded.

#include <memory>
#include <string>
#include <vector>

#include "app/conversation/sound/PhraseProvider.h"
#include "app/minigames/drawing/DrawingDescription.h"
#include "app/minigames/frame/GeneralDescriptionAccessor.h"
#include "app/minigames/drawing/DrawingLevelController.h"
#include "app/minigames/drawing/tests/DrawingServicesSupport.h"
#include "app/minigames/frame/tests/support/MiniGameTestbed.h"
#include "app/shell/ui/MainCamera.h"
#include "foundation/core/services/ServiceContainer.h"
#include "framework/ui/bundles/AssetsManager.h"
#include "platform/imaging/Png.h"

namespace Parlorama::Testing {

inline constexpr const char* StripesBorderPath = "Assets/Bundle/DrawingTest/Stripes.png";
inline constexpr const char* DescriptionPath = "Assets/Bundle/Drawing/DrawingDescription.asset";

// Vertical lines at x 10, 20, 30, 40 and 50 of a 64 x 32 picture: the background (x < 10) and
// five regions numbered 2 to 6 from the left.
inline bool StripesLine(int x, int) { return x > 0 && x % 10 == 0 && x <= 50; }

class DrawingGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Engine::Reset();
        bed = std::make_unique<MiniGameTestbed>();
        bed->ShipFolder("drawing", std::filesystem::path(PARLORAMA_SOURCE_DIR) / "content/streaming-assets/drawing.bundle");
        bed->Ship("drawing-test", {{StripesBorderPath, Platform::EncodePng(BorderTexture(64, 32, StripesLine))}});
        // The "Data" services of the loading that the page and the game use beside the testbed's.
        Kestrel::Service::ServiceContainer::Add<PhraseProvider>("Data", std::make_shared<PhraseProvider>());
        if (!languages.empty()) bed->App().SetLanguages(languages);
        bed->Start();
        Load("drawing");
        Load("drawing-test");
        description = Assets().LoadAsset<DrawingDescription>(DescriptionPath);
        ASSERT_NE(description, nullptr);
        page = &Platform::DataAsset::Create<DrawingLevelDescription>();
        page->Id = "Stripes";
        page->MinimalZonesDrawen = 3;
        page->BorderSprite = Kestrel::Engine::SpriteReference("Stripes", "", StripesBorderPath);
    }
    void TearDown() override {
        bed.reset();
        Platform::Engine::Reset();
    }

    static Corvane::UI::AssetsManager& Assets() {
        return Kestrel::Service::ServiceContainer::GetService<Corvane::UI::AssetsManager>(Kestrel::Service::ServiceContainer::PermanentLayerId);
    }
    void Load(const std::string& bundle) {
        bool ready = false;
        auto handler = Assets().GetAssetBundleHandler(bundle);
        handlers.push_back(handler);
        handler->Start([&ready](Corvane::Services::IFileHandler&) { ready = true; });
        for (int frame = 0; frame < 300 && !ready; ++frame) bed->RunFrames(1);
        ASSERT_TRUE(ready) << bundle;
    }

    // A tap on the picture at the centre of pixel (x, y) of the page's canvas.
    static void TapPixel(DrawingLevelController& level, int x, int y) {
        const DrawingCanvas& canvas = level.Painter().Canvas();
        const Platform::Vector3 corner = canvas.GetPixelPosition(canvas.GetIndexInBuffer(x, y));
        const Platform::Vector3 next = canvas.GetPixelPosition(canvas.GetIndexInBuffer(std::min(x + 1, canvas.width() - 1), std::min(y + 1, canvas.height() - 1)));
        const Platform::Vector3 centre = corner + (next - corner) * 0.5f;
        auto& camera = Kestrel::Service::ServiceContainer::GetService<MainCamera>(Kestrel::Service::ServiceContainer::PermanentLayerId);
        const Platform::Vector3 screen = camera.WorldToScreenPoint(centre);
        Platform::PointerEventData e;
        e.position = {screen.x, screen.y};
        level.Hierarchy()->DrawingZone->PointerDown.Invoke(e);
    }
    // A tap inside stripe region zone (2 to 6).
    static void TapZone(DrawingLevelController& level, int zone) { TapPixel(level, 10 * (zone - 1) + 5, 16); }
    static void Press(PointerEventProxyComponent* button) {
        Platform::PointerEventData e;
        button->PointerUp.Invoke(e);
    }

    // The app's languages when set before SetUp (the testbed's own otherwise).
    std::vector<std::string> languages;
    std::unique_ptr<MiniGameTestbed> bed;
    std::vector<std::shared_ptr<Corvane::Services::IAssetBundleFileHandler>> handlers;
    DrawingDescription* description = nullptr;
    DrawingLevelDescription* page = nullptr;
};

}  // namespace Parlorama::Testing
