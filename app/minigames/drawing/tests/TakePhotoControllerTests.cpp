/*
 * Follows a photo of a drawing page from the opening of its frame to the file in the gallery. The
 * making of file names is tested first, on its own. The fixture then gives the page a word and a
 * frame; most tests open that frame through the level's photo button, let the flash run out, press
 * Share or Back and look at the calls GallerySaver recorded. Closing destroys the frame, so
 * whatever a test wants to check afterwards has to be held by a Ref or a copied handle from
 * before.
 */
#include "app/minigames/drawing/TakePhotoController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <utility>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <string>
#include <vector>

#include "app/conversation/sound/LocalizedAudio.h"
#include "app/minigames/drawing/tests/DrawingGameSupport.h"
#include "foundation/engine/localization/LanguageInfo.h"
#include "platform/device/GallerySaver.h"
#include "platform/engine/Camera.h"
#include "platform/imaging/Png.h"
#include "platform/rendering/RenderTarget.h"
#include "platform/storage/Files.h"

namespace Parlorama {
namespace {

using namespace Parlorama::Testing;
using Platform::Color32;
using Platform::GalleryCall;
using Platform::GalleryPermission;
using Platform::GallerySaver;

// The page's reference names this blueprint, and one test loads it directly to run a frame without
// a level.
constexpr const char* FramePath = "Assets/Bundle/Drawing/TakePhoto.blueprint";
// The text under this id is "Ball!", while the English name is "Ball", so a title and a file name
// cannot be mistaken for each other.
constexpr const char* WordTid = "Word_PhotoTest";

// Each character outside the allowed set becomes one underscore, counted by character and not by
// byte: the two bytes of an accented e give one, two three-byte characters give two, and a stray
// byte that is no valid text gives one. An empty name becomes Photo.
TEST(TakePhotoFileName, KeepsLettersDigitsSpacesDashesAndUnderscores) {
    struct Case {
        std::string name, file;
    };
    // Names are cut after 64 characters. With 64 letters the rest is dropped; with 63 the accented
    // letter still fits as the 64th, turned into an underscore, and the z after it goes. The
    // literal "\xFF" "b" is split because the b would otherwise be read as part of the hex number.
    const std::string a63(63, 'a'), a64(64, 'a');
    for (const Case& c : {Case{"Ball", "Ball.png"}, Case{"AC/DC", "AC_DC.png"}, Case{"", "Photo.png"}, Case{"ice cream", "ice cream.png"},
                          Case{"T-shirt_2", "T-shirt_2.png"}, Case{"../etc", "___etc.png"}, Case{"a.b\\c", "a_b_c.png"},
                          Case{"Caf\xC3\xA9", "Caf_.png"}, Case{"\xE6\x97\xA5\xE6\x9C\xAC", "__.png"}, Case{"\xFF" "b", "_b.png"},
                          Case{a64 + "bcd", a64 + ".png"}, Case{a63 + "\xC3\xA9" "z", a63 + "_.png"}})
        EXPECT_EQ(TakePhotoController::PhotoFileName(c.name), c.file) << c.name;
}

class TakePhotoTest : public DrawingGameTest {
protected:
    // The framework runs the constructor before SetUp, so the languages are already chosen when
    // the base class sets up.
    TakePhotoTest() { languages = {"English", "Russian", "Gizmotalk"}; }
    void SetUp() override {
        DrawingGameTest::SetUp();
        word = &Platform::DataAsset::Create<WordDescription>();
        // The English name leads to the file name, the text id to the title shown in the frame.
        word->EnglishName = "Ball";
        word->NameTextIds = {WordTid};
        page->Word = *word;
        page->TakePhotoSceneNode = Kestrel::Engine::SceneNodeReference("TakePhoto", "", FramePath);
        if (auto english = LocalizatorQzr::Gizmotalk()) {
            english->GetString("");  // loaded first: a later load would not keep what is added
            english->AddString(WordTid, "Ball!");
        }
        // Saving is allowed unless a test says otherwise; the permission has to be set before
        // Share is pressed.
        GallerySaver::SetPermission(false, GalleryPermission::Granted);
    }

    // The photo button: the frame opens over the page. The sample frame's camera is the one the
    // photo needs: orthographic, white paper, seeing only the frame's layer.
    TakePhotoController& Open(DrawingLevelController& level) {
        Press(level.Hierarchy()->TakePhotoButton.Get());
        TakePhotoController* frame = level.PhotoFrame();
        // Thrown because a fatal test assertion cannot be used in a function that returns a value,
        // and without a frame there is nothing to return.
        if (frame == nullptr) throw std::runtime_error("no photo frame");
        const Platform::Camera& camera = *frame->Hierarchy()->TakePhotoCamera;
        EXPECT_TRUE(camera.orthographic());
        EXPECT_FLOAT_EQ(camera.orthographicSize(), 3.75f);
        EXPECT_EQ(camera.backgroundColor(), Platform::Color::white);
        // The mask has a single bit, the frame's own layer, so the page lying under the frame does
        // not get into the photo.
        EXPECT_EQ(camera.cullingMask(), 1 << frame->Hierarchy()->sceneNode().layer());
        return *frame;
    }
    static int Saves() {
        int count = 0;
        // The list holds calls of other kinds too, so its size would not be the number of saves.
        for (const GalleryCall& call : GallerySaver::Calls()) count += call.kind == GalleryCall::Kind::SaveImage ? 1 : 0;
        return count;
    }
    // Searches from the newest call backwards and throws if nothing was saved. The result refers
    // into the saver's list, so it should be read before another gallery call makes that list
    // grow.
    static const GalleryCall& LastSave() {
        const std::vector<GalleryCall>& calls = GallerySaver::Calls();
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (it->kind == GalleryCall::Kind::SaveImage) return *it;
        throw std::runtime_error("nothing saved");
    }
    // The photo's pixel over the centre of the page's pixel (x, y), through the frame's camera.
    static Color32 PhotoPixelOfPage(TakePhotoController& frame, int x, int y) {
        // Only usable after Share was pressed, since it reads the photo. The page pixel's centre
        // is measured from the sprite's pivot, turned into units and then into a world position,
        // and its distance from the camera is scaled to photo pixels.
        const Platform::SpriteRenderer& image = *frame.Hierarchy()->ImageRenderer;
        const Platform::Sprite& sprite = *image.sprite();
        const float ppu = sprite.pixelsPerUnit();
        const Platform::Vector3 local((static_cast<float>(x) + 0.5f - sprite.pivot().x) / ppu, (static_cast<float>(y) + 0.5f - sprite.pivot().y) / ppu, 0.0f);
        const Platform::Vector3 world = image.transform().TransformPoint(local);
        const Platform::Camera& camera = *frame.Hierarchy()->TakePhotoCamera;
        // Photo pixels per unit: the camera sees 2 x 3.75 = 7.5 units in height, so a photo 750
        // high has 100 to the unit. The camera looks at the middle of the photo, hence the half
        // width and half height added below.
        const float k = static_cast<float>(TakePhotoController::PhotoHeight) / (2.0f * camera.orthographicSize());
        const Platform::Vector3 eye = camera.transform().position();
        const int px = static_cast<int>((world.x - eye.x) * k + TakePhotoController::PhotoWidth * 0.5f);
        const int py = static_cast<int>((world.y - eye.y) * k + TakePhotoController::PhotoHeight * 0.5f);
        return frame.Photo()->PixelAt(px, py);
    }

    WordDescription* word = nullptr;
};

TEST_F(TakePhotoTest, BackDuringTheFlashClosesTheFrameAndKillsTheFlash) {
    DrawingLevelController level(*page, *description, nullptr, {});
    TakePhotoController& frame = Open(level);
    // These references are taken while the frame is open. Back destroys the controller, and after
    // that a Ref can still tell that its node is gone, which the plain reference cannot.
    Platform::Ref<Platform::SceneNode> root(&frame.Hierarchy()->sceneNode());
    Platform::Ref<Platform::SceneNode> panel = frame.Hierarchy()->TakePhotoPanel;
    Platform::Ref<Platform::SpriteRenderer> flash = frame.Hierarchy()->EffectRenderer;
    // A copy of the handle, so that the tween can still be asked about once the frame no longer
    // exists.
    const Platform::TweenSequence sequence = frame.EffectSequence();
    EXPECT_FALSE(panel->activeSelf());
    // 0.15 s is in the middle of the flash: the flash is on, but neither fully clear nor fully
    // opaque.
    bed->RunSeconds(0.15f);
    EXPECT_TRUE(flash->sceneNode().activeSelf());
    EXPECT_GT(flash->color().a, 0.0f);
    EXPECT_LT(flash->color().a, 1.0f);
    EXPECT_EQ(frame.Hierarchy()->Title->text(), std::optional<std::string>("Ball!"));

    Press(frame.Hierarchy()->BackButton.Get());
    EXPECT_EQ(level.PhotoFrame(), nullptr);
    // The tween has to end together with the frame, or it would go on changing the colour of a
    // destroyed renderer.
    EXPECT_FALSE(sequence.IsActive());
    bed->RunSeconds(1.0f);
    EXPECT_FALSE(root);
    EXPECT_EQ(Saves(), 0);
    // The page goes on under it.
    TapZone(level, 2);
    EXPECT_EQ(level.DrawnZones(), std::vector<int>{2});
}

TEST_F(TakePhotoTest, ShareSavesOnePictureOnceThenItFliesIntoTheButtonAndTheFrameCloses) {
    DrawingLevelController level(*page, *description, nullptr, {});
    TakePhotoController& frame = Open(level);
    Platform::Ref<TakePhotoHierarchy> hierarchy = frame.Hierarchy();
    // After 0.7 s the flash has ended and the panel is up. The camera stays off except while the
    // picture is taken.
    bed->RunSeconds(0.7f);
    EXPECT_TRUE(hierarchy->TakePhotoPanel->activeSelf());
    EXPECT_FALSE(hierarchy->EffectRenderer->sceneNode().activeSelf()) << "the flash is over";
    EXPECT_FALSE(hierarchy->TakePhotoCamera->enabled());

    Press(hierarchy->ShareButton.Get());
    ASSERT_EQ(Saves(), 1);
    const GalleryCall& save = LastSave();
    EXPECT_EQ(save.album, "TobiPhotos");
    EXPECT_EQ(save.fileName, "Ball.png");
    ASSERT_TRUE(save.error.empty()) << save.error;
    // The size given here does not matter: decoding gives the texture the size of the picture,
    // which is checked next.
    Platform::Texture2D& saved = Platform::Texture2D::Create(1, 1, "saved");
    const Platform::Files::Bytes bytes = Platform::Files::ReadBytes(save.file);
    ASSERT_TRUE(Platform::DecodePng(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), saved));
    EXPECT_EQ(saved.width(), 670);
    EXPECT_EQ(saved.height(), 750);
    EXPECT_FALSE(hierarchy->TakePhotoCamera->enabled()) << "switched off again";
    // The render target borrowed for the picture has been given back by the time the press
    // returns.
    EXPECT_EQ(Platform::RenderTarget::AcquiredCount(), 0);
    Platform::Ref<Platform::Texture2D> photo(frame.Photo());
    EXPECT_TRUE(frame.Saved());

    // Pressed again while the first photo is on its way, which must neither save a second time nor
    // disturb the closing.
    Press(hierarchy->ShareButton.Get());
    EXPECT_EQ(Saves(), 1) << "one frame saves once";

    const Platform::Vector3 button = hierarchy->ShareButtonTransform->position();
    // At 1.05 s the photo has reached the button and shrunk to almost nothing, but the frame is
    // still open; 0.3 s later it has closed. The two steps pin down that closing waits for the
    // flight.
    bed->RunSeconds(1.05f);
    ASSERT_NE(level.PhotoFrame(), nullptr);
    EXPECT_LT((hierarchy->PhotoPanelTransform->position() - button).magnitude(), 0.01f);
    EXPECT_LT(hierarchy->PhotoPanelTransform->localScale().x, 0.01f);
    bed->RunSeconds(0.3f);
    EXPECT_EQ(level.PhotoFrame(), nullptr);
    EXPECT_FALSE(hierarchy);
    EXPECT_FALSE(photo) << "the photo goes with its frame";
}

TEST_F(TakePhotoTest, TheSaversSecondReportRunsNoSecondAnimation) {
    auto* blueprint = Assets().LoadAsset<Platform::SceneNode>(FramePath);
    ASSERT_NE(blueprint, nullptr);
    auto* hierarchy = Platform::EngineObject::Instantiate(*blueprint).GetComponent<TakePhotoHierarchy>();
    ASSERT_NE(hierarchy, nullptr);
    // Built without a level, so nothing closes this frame and its requests to close can simply be
    // counted.
    TakePhotoController frame(*hierarchy, *page, nullptr, nullptr);
    int closes = 0;
    frame.BackButtonClicked.Add([&closes] { ++closes; });
    frame.HandleSaved();
    const Platform::TweenSequence first = frame.EffectSequence();
    bed->RunSeconds(0.5f);
    // The second report arrives in the middle of the flight. It has to keep the running sequence,
    // since a second one would ask for the closing twice.
    frame.HandleSaved();
    EXPECT_TRUE(frame.EffectSequence() == first);
    bed->RunSeconds(2.0f);
    EXPECT_EQ(closes, 1);
}

TEST_F(TakePhotoTest, AnEmptyPageShowsItsOutlinesOnWhite) {
    DrawingLevelController level(*page, *description, nullptr, {});
    TakePhotoController& frame = Open(level);
    bed->RunSeconds(0.7f);
    Press(frame.Hierarchy()->ShareButton.Get());
    ASSERT_NE(frame.Photo(), nullptr);
    const Color32 white(255, 255, 255, 255);
    // The test page has vertical lines at x = 10, 20 and so on up to 50; these points lie halfway
    // between them, inside the zones.
    for (const int x : {15, 25, 35, 45, 55}) EXPECT_EQ(PhotoPixelOfPage(frame, x, 16), white) << "region at x " << x;
    // Sampled half a photo pixel off the line's centre, a sixteenth of the paper shows through.
    for (const int x : {10, 20, 30, 40, 50}) {
        const Color32 line = PhotoPixelOfPage(frame, x, 16);
        // A sixteenth of white is 255 / 16, about 16, so 24 accepts a black line with that much
        // paper in it and leaves a little room.
        EXPECT_LE(std::max({line.r, line.g, line.b}), 24) << "line at x " << x;
    }
    EXPECT_EQ(PhotoPixelOfPage(frame, 5, 16), white) << "the empty background shows the paper";

    // A coloured zone shows its colour; the page itself keeps its empty zones.
    Press(frame.Hierarchy()->BackButton.Get());
    // Tapped only after the first frame was closed. Zone 3 is the region around x = 25, while its
    // neighbour at x = 15 stays empty for comparison.
    TapZone(level, 3);
    bed->RunSeconds(1.0f);
    TakePhotoController& second = Open(level);
    bed->RunSeconds(0.7f);
    Press(second.Hierarchy()->ShareButton.Get());
    // Near the page's edges paint is partly transparent (the small test page is all edge band).
    const auto target = [&level](int x) { return level.Painter().Canvas().TargetPixels()[static_cast<std::size_t>(level.Painter().Canvas().GetIndexInBuffer(x, 16))]; };
    // The photo lays the paint over white paper: each channel becomes paint x a + 255 x (1 - a). A
    // channel of 100 at alpha 128 would show as about 177. The tolerance of 2 takes up rounding.
    const Color32 paint = target(25), shown = PhotoPixelOfPage(second, 25, 16);
    const float a = static_cast<float>(paint.a) / 255.0f;
    EXPECT_GT(paint.a, 0);
    for (const auto& [painted, photographed] : {std::pair{paint.r, shown.r}, std::pair{paint.g, shown.g}, std::pair{paint.b, shown.b}})
        EXPECT_NEAR(static_cast<float>(photographed), static_cast<float>(painted) * a + 255.0f * (1.0f - a), 2.0f);
    EXPECT_EQ(PhotoPixelOfPage(second, 15, 16), white);
    EXPECT_EQ(target(15).a, 0) << "the page itself keeps its empty zones";
}

TEST_F(TakePhotoTest, WithoutPermissionNothingIsSavedAndTheFrameStaysOpen) {
    GallerySaver::SetPermission(false, GalleryPermission::Denied);
    DrawingLevelController level(*page, *description, nullptr, {});
    TakePhotoController& frame = Open(level);
    bed->RunSeconds(0.7f);
    Press(frame.Hierarchy()->ShareButton.Get());
    // The picture is rendered even though it cannot be saved. The Ref shows later whether it is
    // reused and when it is destroyed.
    Platform::Ref<Platform::Texture2D> photo(frame.Photo());
    ASSERT_TRUE(photo);
    // Two seconds are more than the flight and closing take after a successful save, so a frame
    // still open by then never started them.
    bed->RunSeconds(2.0f);
    EXPECT_EQ(Saves(), 0);
    ASSERT_EQ(level.PhotoFrame(), &frame);
    EXPECT_FALSE(frame.Saved());

    // Pressed again the frame renders into the same picture.
    Press(frame.Hierarchy()->ShareButton.Get());
    // The same texture object is used again, so repeated presses do not pile up pictures.
    EXPECT_EQ(frame.Photo(), photo.Get());
    EXPECT_EQ(Saves(), 0);
    Press(frame.Hierarchy()->BackButton.Get());
    // The picture is looked at only after a further frame, by which time its destruction has taken
    // effect.
    bed->RunFrames(1);
    EXPECT_FALSE(photo);
}

TEST_F(TakePhotoTest, TheGalleryKeepsEveryPhotoInsideItsAlbum) {
    const std::filesystem::path album = GallerySaver::GalleryFolder() / "TobiPhotos";
    struct Case {
        std::string englishName, file;
    };
    for (const Case& c : {Case{"AC/DC", "AC_DC.png"}, Case{"../../Escape", "______Escape.png"}, Case{"", "Photo.png"}}) {
        // The name is changed before the level and frame are made. In "../../Escape" the four dots
        // and two slashes give six underscores, so no part of the name is left that could lead to
        // another folder.
        word->EnglishName = c.englishName;
        DrawingLevelController level(*page, *description, nullptr, {});
        TakePhotoController& frame = Open(level);
        bed->RunSeconds(0.7f);
        Press(frame.Hierarchy()->ShareButton.Get());
        EXPECT_EQ(LastSave().fileName, c.file);
        EXPECT_EQ(LastSave().file, album / c.file);
        EXPECT_TRUE(std::filesystem::exists(album / c.file)) << c.file;
    }
    // The stand-in itself: names that would climb out stay one segment of the album or are refused.
    Platform::Texture2D& picture = Platform::Texture2D::Create(2, 2, "picture");
    struct Direct {
        std::string album, file;
        std::filesystem::path written;  // empty: refused
    };
    const std::filesystem::path gallery = GallerySaver::GalleryFolder();
    // These calls go past PhotoFileName, straight to the saver, which has a rule of its own:
    // slashes become underscores but dots stay, so "../x.png" is written as ".._x.png". The album
    // name is treated in the same way. A name of just ".." is refused, and the recorded path is
    // then empty.
    for (const Direct& d : {Direct{"TobiPhotos", "../x.png", album / ".._x.png"}, Direct{"TobiPhotos", "..", {}},
                            Direct{"../Out", "y.png", gallery / ".._Out" / "y.png"}, Direct{"TobiPhotos", "a/b.png", album / "a_b.png"}}) {
        GallerySaver::SaveImage(picture, d.album, d.file);
        EXPECT_EQ(LastSave().file, d.written) << d.album << " " << d.file;
    }
}

}  // namespace
}  // namespace Parlorama
