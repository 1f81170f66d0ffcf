/*
 * Checks the provider that keeps a page's painted picture, thumbnail and sparkle zones as files in
 * the "Drawing" folder. The fixture starts the testbed, runs frames until the border's bundle is
 * loaded and only then builds a provider, because outlines are drawn from that border. The tests
 * save through SetData, then look at the files, the log and what the getters return. A second
 * provider from MakeProvider plays the next run of the app and has to get the page back from the
 * files. The thumbnail function is also called directly, without the testbed.
 */
#include "app/minigames/drawing/DrawingDataProvider.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/minigames/drawing/DrawingDescription.h"
#include "app/minigames/drawing/tests/DrawingTestSupport.h"
#include "app/minigames/frame/tests/support/MiniGameTestbed.h"
#include "foundation/core/services/ServiceContainer.h"
#include "framework/ui/bundles/AssetsManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineObject.h"
#include "platform/imaging/Png.h"
#include "platform/rendering/RenderTarget.h"
#include "platform/storage/AppPaths.h"
#include "platform/storage/Files.h"

namespace Parlorama {
namespace {

namespace fs = std::filesystem;
using Kestrel::Service::ServiceContainer;
using Platform::Color32;
using Platform::Files;
using namespace Parlorama::Testing;

// Serves as the shipped asset's key, the page's sprite reference and the lookup in BorderOfPage,
// so all three must use the same string.
constexpr const char* kBorderPath = "Assets/Bundle/DrawingTest/Ring.png";

// A 32 x 32 ring as the page's border, shipped in a bundle that is loaded before the provider.
class DrawingDataProviderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Engine::Reset();
        bedHolder = std::make_unique<MiniGameTestbed>();
        Platform::Texture2D& ring = BorderTexture(32, 32, Ring(16, 16, 8, 10));
        bedHolder->Ship("drawing-test", {{kBorderPath, Platform::EncodePng(ring)}});
        bedHolder->Start();
        auto& assets = ServiceContainer::GetService<Corvane::UI::AssetsManager>(ServiceContainer::PermanentLayerId);
        bool ready = false;
        handler = assets.GetAssetBundleHandler("drawing-test");
        handler->Start([&ready](Corvane::Services::IFileHandler&) { ready = true; });
        // The callback sets ready while frames run, and loading is given at most 300 of them. If
        // it never comes, ASSERT_TRUE ends SetUp and GoogleTest skips the test body, which would
        // otherwise use a null provider and page.
        for (int frame = 0; frame < 300 && !ready; ++frame) bedHolder->RunFrames(1);
        ASSERT_TRUE(ready);
        provider = MakeProvider();
        page = &Platform::DataAsset::Create<DrawingLevelDescription>();
        page->Id = "Circle";
        page->BorderSprite = Kestrel::Engine::SpriteReference("Ring", "", kBorderPath);
    }

    // Registers each provider under a layer name of its own ("DrawingLayer1", then
    // "DrawingLayer2"), so one test can hold two at once. The provider is added before its layer
    // is initialized.
    std::shared_ptr<DrawingDataProvider> MakeProvider() {
        auto made = std::make_shared<DrawingDataProvider>();
        const std::string layer = "DrawingLayer" + std::to_string(++layers);
        ServiceContainer::Add<DrawingDataProvider>(layer, made);
        ServiceContainer::InitializeLayer(layer);
        return made;
    }
    // A painted 32 x 32 paint layer: red inside the ring, the rest empty.
    static Platform::Texture2D& Drawing(int size = 32) {
        Platform::Texture2D& t = Platform::Texture2D::Create(size, size, "drawing");
        // Alpha is 0 but the colour is not black, so a test can see that saving and loading keep
        // the colour under full transparency.
        std::vector<Color32> pixels(static_cast<std::size_t>(size * size), Color32(249, 241, 216, 0));
        // Rows follow one another, so for size 32 the index is 16 + 16 * 32 = 528, the pixel (16,
        // 16).
        pixels[static_cast<std::size_t>(size / 2 + size / 2 * size)] = Color32(255, 0, 0, 255);
        t.WritePixels(pixels);
        return t;
    }
    // Works only after the bundle is loaded, as the loaded sprite is dereferenced at once.
    Platform::Texture2D& BorderOfPage() {
        auto& assets = ServiceContainer::GetService<Corvane::UI::AssetsManager>(ServiceContainer::PermanentLayerId);
        return *assets.LoadAsset<Platform::Sprite>(kBorderPath)->texture();
    }
    // The handler and the provider are released while the testbed still stands, and the engine is
    // reset after all of them.
    void TearDown() override {
        handler.reset();
        provider.reset();
        bedHolder.reset();
        Platform::Engine::Reset();
    }
    fs::path Folder() const { return Platform::AppPaths::PersistentDataPath() / "Drawing"; }

    std::unique_ptr<MiniGameTestbed> bedHolder;
    std::shared_ptr<Corvane::Services::IAssetBundleFileHandler> handler;
    std::shared_ptr<DrawingDataProvider> provider;
    DrawingLevelDescription* page = nullptr;
    int layers = 0;
};

TEST(DrawingThumbnail, LinesBlackOverTheScaledSourceTransparentWhereNeither) {
    Platform::Engine::Reset();
    Platform::Texture2D& source = Platform::Texture2D::Create(2, 2);
    // Source, border and thumbnail are all 2 x 2, so pixels map one to one: the fourth value is
    // (1, 1) and the first is (0, 0).
    source.WritePixels(std::vector<Color32>{Color32(0, 0, 0, 0), Color32(0, 0, 0, 0), Color32(0, 0, 0, 0), Color32(255, 0, 0, 255)});
    Platform::Texture2D& border = Platform::Texture2D::Create(2, 2);
    border.WritePixels(std::vector<Color32>{Color32(0, 0, 0, 255), Color32(0, 0, 0, 0), Color32(0, 0, 0, 0), Color32(0, 0, 0, 0)});
    Platform::Texture2D& t = DrawingDataProvider::CreateThumbnailTexture(&source, border, 2, 2);
    EXPECT_EQ(t.PixelAt(0, 0), Color32(0, 0, 0, 255));    // a line
    EXPECT_EQ(t.PixelAt(1, 1), Color32(255, 0, 0, 255));  // the source under no line
    EXPECT_EQ(t.PixelAt(1, 0), Color32(0, 0, 0, 0));      // neither
    EXPECT_EQ(source.filter(), Platform::FilterMode::Bilinear);
    // Drawing the thumbnail must leave no render target acquired or active behind it.
    EXPECT_EQ(Platform::RenderTarget::AcquiredCount(), 0);
    EXPECT_EQ(Platform::RenderTarget::Active(), nullptr);
    Platform::Engine::Reset();
}

TEST_F(DrawingDataProviderTest, AFreshInstallShowsOutlinesAndHasNoFiles) {
    Platform::Sprite* thumbnail = provider->GetThumbnail(*page);
    ASSERT_NE(thumbnail, nullptr);
    const Platform::Texture2D& t = *thumbnail->texture();
    EXPECT_EQ(t.width(), 256);
    // The 32-pixel border is scaled by 256 / 32 = 8, so its centre 16 lands on 128. The offset 72
    // is 9 border pixels, between the 8 and 10 given to Ring.
    EXPECT_EQ(t.PixelAt(128, 128), Color32(0, 0, 0, 0));      // the ring's inside
    EXPECT_EQ(t.PixelAt(128, 128 + 72), Color32(0, 0, 0, 255));  // on the ring
    EXPECT_FLOAT_EQ(thumbnail->pixelsPerUnit(), 100.0f);
    EXPECT_EQ(provider->GetThumbnail(*page), thumbnail);  // cached
    EXPECT_EQ(provider->GetDrawingTexture(*page), nullptr);
    EXPECT_TRUE(provider->GetCustomData(*page).ZonesWithSparkle.empty());
    // Asking for a page must not create the folder; only a save does.
    EXPECT_FALSE(Files::FolderExists(Folder()));
}

TEST_F(DrawingDataProviderTest, SavedPagesComeBackInTheNextRun) {
    // One save writes three files: the picture at its own size, a 256-pixel thumbnail and the
    // custom data as JSON.
    provider->SetData(*page, Drawing(), BorderOfPage(), {});
    EXPECT_EQ(Files::ReadText(Folder() / "Circle_custom.json"), R"({"ZonesWithSparkle":[]})");
    int w = 0, h = 0;
    const Files::Bytes picture = Files::ReadBytes(Folder() / "Circle.png");
    ASSERT_TRUE(Platform::Png::TryReadSize({reinterpret_cast<const char*>(picture.data()), picture.size()}, w, h));
    EXPECT_EQ(w, 32);
    const Files::Bytes thumb = Files::ReadBytes(Folder() / "Circle_thumbnail.png");
    ASSERT_TRUE(Platform::Png::TryReadSize({reinterpret_cast<const char*>(thumb.data()), thumb.size()}, w, h));
    EXPECT_EQ(w, 256);
    provider->SetData(*page, Drawing(), BorderOfPage(), {2, 7});
    EXPECT_EQ(Files::ReadText(Folder() / "Circle_custom.json"), R"({"ZonesWithSparkle":[2,7]})");

    auto next = MakeProvider();
    Platform::Texture2D* restored = next->GetDrawingTexture(*page);
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->PixelAt(16, 16), Color32(255, 0, 0, 255));
    EXPECT_EQ(restored->PixelAt(0, 0), Color32(249, 241, 216, 0));
    EXPECT_EQ(next->GetCustomData(*page).ZonesWithSparkle, (std::vector<int>{2, 7}));
    // The red pixel, scaled up bilinearly: mostly red near its centre.
    const Color32 scaled = next->GetThumbnail(*page)->texture()->PixelAt(132, 132);
    // At scale 8 the red pixel covers 128 to 135. The centre of pixel 132 is 0.5 / 8 = 0.0625
    // source pixels off the red centre on each axis, so plain bilinear weights give red 0.9375 *
    // 0.9375, about 0.88: alpha near 224, and green near 29 from the 241 around it.
    EXPECT_GT(scaled.a, 200);
    EXPECT_LT(scaled.g, 60);
}

TEST_F(DrawingDataProviderTest, SavingAgainFreesTheOldThumbnail) {
    provider->SetData(*page, Drawing(), BorderOfPage(), {});
    // A Ref does not keep its object alive. It turns false once the object is destroyed, which
    // shows here that both the sprite and its texture are gone.
    Platform::Ref<Platform::Sprite> first(provider->GetThumbnail(*page));
    Platform::Ref<Platform::Texture2D> firstTexture(first->texture());
    provider->SetData(*page, Drawing(), BorderOfPage(), {});
    // The frame lets a destruction that is put off to the end of the frame take place before the
    // check.
    bedHolder->RunFrames(1);
    EXPECT_FALSE(first);
    EXPECT_FALSE(firstTexture);
    EXPECT_NE(provider->GetThumbnail(*page), nullptr);
}

TEST_F(DrawingDataProviderTest, TheDebugResetZeroesTheCounterAndEmptiesTheFolder) {
    provider->SetLastLevelOpened(3);
    provider->SetData(*page, Drawing(), BorderOfPage(), {});
    Files::WriteText(Folder() / "other.txt", "x");
    Platform::Sprite* cached = provider->GetThumbnail(*page);
    // The reset deletes whatever lies in the folder, even a file the provider did not write, but
    // leaves the running provider's cached thumbnail alone. A new provider, which depends on the
    // disk, finds no picture.
    provider->ResetDrawings();
    EXPECT_EQ(provider->LastLevelOpened(), 0);
    EXPECT_EQ(bedHolder->Counter("Drawing", "LastLevelOpened"), 0);
    EXPECT_TRUE(Files::ListFiles(Folder()).empty());
    EXPECT_EQ(provider->GetThumbnail(*page), cached);
    EXPECT_EQ(MakeProvider()->GetDrawingTexture(*page), nullptr);
}

TEST_F(DrawingDataProviderTest, AnIdThatIsNoFileNameIsNeitherReadNorSaved) {
    // A climb out of the folder, a subfolder, an empty name, a space and a name of 65 characters.
    // The log sink is made anew in each round, so every refused save must log exactly one error of
    // its own.
    for (const std::string& id : std::vector<std::string>{"../x", "a/b", "", "a b", std::string(65, 'a')}) {
        Platform::RecordingLogSink log;
        page->Id = id;
        provider->SetData(*page, Drawing(), BorderOfPage(), {});
        EXPECT_EQ(log.Count(Platform::LogType::Error), 1u) << id;
        EXPECT_EQ(provider->GetDrawingTexture(*page), nullptr) << id;
        // A refused id still gets a thumbnail, since the outline needs only the page's border.
        ASSERT_NE(provider->GetThumbnail(*page), nullptr) << id;  // the outline
    }
    EXPECT_FALSE(Files::FolderExists(Platform::AppPaths::PersistentDataPath() / "x"));
    EXPECT_TRUE(!Files::FolderExists(Folder()) || Files::ListFiles(Folder(), true).empty());
    EXPECT_TRUE(DrawingDataProvider::IsFileNameId("Page_01-b"));
}

TEST_F(DrawingDataProviderTest, BadStoredFilesFallBackWithAWarning) {
    // The fixture's provider already exists when these files are written, so the test relies on
    // files being read at the first request and not when the provider is built.
    Files::CreateFolders(Folder());
    Files::WriteText(Folder() / "Circle.png", "not a png");
    Files::WriteText(Folder() / "Circle_thumbnail.png", "not a png either");
    Files::WriteText(Folder() / "Circle_custom.json", "{\"ZonesWithSparkle\": [1,");
    Platform::RecordingLogSink log;
    EXPECT_EQ(provider->GetDrawingTexture(*page), nullptr);
    EXPECT_TRUE(provider->GetCustomData(*page).ZonesWithSparkle.empty());
    Platform::Sprite* thumbnail = provider->GetThumbnail(*page);
    ASSERT_NE(thumbnail, nullptr);
    EXPECT_EQ(thumbnail->texture()->PixelAt(128, 200), Color32(0, 0, 0, 255));  // the outline
    // One warning for each bad file: picture, custom data and thumbnail.
    EXPECT_EQ(log.Count(Platform::LogType::Warning), 3u);
}

TEST_F(DrawingDataProviderTest, AFailedWriteIsLoggedAndTheOtherFilesAreStillWritten) {
    Files::CreateFolders(Folder() / "Circle_thumbnail.png");  // a folder where the file goes
    Platform::RecordingLogSink log;
    provider->SetData(*page, Drawing(), BorderOfPage(), {4});
    // The error names the file, so the log tells which of the three was not written.
    EXPECT_TRUE(log.Contains(Platform::LogType::Error, "Circle_thumbnail.png"));
    EXPECT_TRUE(Files::Exists(Folder() / "Circle.png"));
    EXPECT_EQ(Files::ReadText(Folder() / "Circle_custom.json"), R"({"ZonesWithSparkle":[4]})");
}

TEST_F(DrawingDataProviderTest, APictureOfAnotherSizeIsKeptAsideBeforeItIsReplaced) {
    provider->SetData(*page, Drawing(16), BorderOfPage(), {});
    Platform::RecordingLogSink log;
    // The stored picture is 16 wide and the new one 32, so the old file is first kept as
    // Circle.png.bak and a warning names it.
    provider->SetData(*page, Drawing(32), BorderOfPage(), {});
    EXPECT_TRUE(log.Contains(Platform::LogType::Warning, "Circle.png.bak"));
    int w = 0, h = 0;
    const Files::Bytes kept = Files::ReadBytes(Folder() / "Circle.png.bak");
    ASSERT_TRUE(Platform::Png::TryReadSize({reinterpret_cast<const char*>(kept.data()), kept.size()}, w, h));
    EXPECT_EQ(w, 16);
    provider->SetData(*page, Drawing(32), BorderOfPage(), {});  // the same size: nothing kept again
    // Another backup would have put a 32-wide picture here; equal bytes show that the 16-wide one
    // is still in place.
    EXPECT_EQ(Files::ReadBytes(Folder() / "Circle.png.bak"), kept);
}

}  // namespace
}  // namespace Parlorama
