/*
 * Checks software drawing byte by byte on targets a few pixels wide, where each expected colour
 * can be worked out by hand. TextureOf builds the sources and Row reads a line of a target back.
 * The first tests cover the life of targets, the two Blits and copying from the active target; the
 * RenderOnceTest fixture then adds an orthographic camera and a 4 x 4 target to check where
 * sprites land and in what order they cover each other.
 */
#include "platform/rendering/Rendering.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Material.h"
#include "platform/engine/SortingLayer.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Transform.h"
#include "platform/engine/tests/EngineTestSupport.h"

using namespace Platform;

namespace {

using RenderingTest = Testing::EngineTest;

const Color32 kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255), kWhite(255, 255, 255, 255),
    kClear(0, 0, 0, 0);

// Pixels are listed from the bottom row up, each row from left to right. Point is the default so
// that a texel's colour arrives unmixed.
Texture2D& TextureOf(int width, int height, std::vector<Color32> pixels, FilterMode filter = FilterMode::Point) {
    Texture2D& t = Texture2D::Create(width, height);
    t.WritePixels(pixels);
    t.SetFilter(filter);
    return t;
}

std::vector<Color32> Row(const RenderTarget& target, int y) {
    std::vector<Color32> row;
    for (int x = 0; x < target.width(); ++x) row.push_back(target.PixelAt(x, y));
    return row;
}

TEST_F(RenderingTest, TargetsAreAcquiredClearedActivatedAndReleased) {
    RenderTarget& a = RenderTarget::Acquire(3, 2, FilterMode::Trilinear);
    EXPECT_EQ(a.filter(), FilterMode::Trilinear);
    EXPECT_EQ(Row(a, 1), std::vector<Color32>(3, kClear));
    a.Clear(Color(1, 0, 0, 0.5f));
    // Half of 255 is 127.5, stored as 128; other expected bytes below rest on the same rounding.
    EXPECT_EQ(a.PixelAt(2, 1), Color32(255, 0, 0, 128));
    EXPECT_THROW((void)a.PixelAt(3, 0), ArgumentOutOfRangeException);
    EXPECT_THROW(RenderTarget::Acquire(0, 2), ArgumentOutOfRangeException);

    EXPECT_EQ(RenderTarget::Active(), nullptr);  // the screen
    RenderTarget& b = RenderTarget::Acquire(1, 1);
    RenderTarget::SetActive(&a);
    EXPECT_EQ(RenderTarget::Active(), &a);
    EXPECT_EQ(RenderTarget::AcquiredCount(), 2);
    // The Ref is taken before Release because it can still be tested after the target is
    // destroyed.
    const Ref<RenderTarget> kept(a);
    RenderTarget::Release(a);
    EXPECT_FALSE(kept);
    EXPECT_EQ(RenderTarget::Active(), nullptr);
    EXPECT_EQ(RenderTarget::AcquiredCount(), 1);

    RenderTarget::SetActive(&b);
    // The target b is both acquired and active here, so the reset has to clear both parts of the
    // record.
    Engine::Reset();
    EXPECT_EQ(RenderTarget::Active(), nullptr);
    EXPECT_EQ(RenderTarget::AcquiredCount(), 0);
}

// Two texels stretched over four pixels: their centres sample at u 1/8, 3/8, 5/8, 7/8.
TEST_F(RenderingTest, BlitScalesWithTheTexturesFilter) {
    struct Case {
        FilterMode filter;
        std::vector<std::uint8_t> expected;
    };
    // At u = 3/8 the sample lies at 0.75 texels, a quarter of the way from the first centre (0.5)
    // to the second (1.5), which gives 0.25 * 255 = 63.75. At 1/8 it lies before the first centre,
    // so the edge value stands alone.
    const Case cases[] = {
        {FilterMode::Point, {0, 0, 255, 255}},
        {FilterMode::Bilinear, {0, 64, 191, 255}},  // edges clamped; 63.75 and 191.25 rounded
        {FilterMode::Trilinear, {0, 64, 191, 255}},
    };
    for (const Case& c : cases) {
        Texture2D& ramp = TextureOf(2, 1, {Color32(0, 0, 0, 255), kWhite}, c.filter);
        RenderTarget& target = RenderTarget::Acquire(4, 2);
        target.Clear(Color::red);
        Blit(ramp, target);
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(target.PixelAt(x, 0).g, c.expected[static_cast<std::size_t>(x)]) << static_cast<int>(c.filter) << " x " << x;
            EXPECT_EQ(target.PixelAt(x, 1), target.PixelAt(x, 0));
        }
    }
    // The same size copies exactly, whatever the readability.
    Texture2D& exact = TextureOf(2, 2, {kRed, kGreen, kBlue, Color32(249, 241, 216, 0)}, FilterMode::Bilinear);
    exact.SetReadable(false);
    RenderTarget& copy = RenderTarget::Acquire(2, 2);
    Blit(exact, copy);
    // This texel has alpha 0 but a colour of its own; reading it back whole shows that this Blit
    // copies and does not blend. Bilinear mixes nothing here, since the target's centres fall on
    // texel centres.
    EXPECT_EQ(copy.PixelAt(1, 1), Color32(249, 241, 216, 0));
    EXPECT_EQ(copy.PixelAt(0, 0), kRed);
}

// A picture scaled onto transparent black, then outlines drawn over it in black: black on the
// lines, the picture where they are clear, transparent where both are.
TEST_F(RenderingTest, BlitWithAMaterialTintsAndBlendsOverTheTarget) {
    Texture2D& picture = TextureOf(2, 1, {kRed, kClear});
    // The bottom row is opaque then clear, the top row clear with a stray colour then half opaque.
    // With the picture's red left column and clear right column, the four pixels cover each
    // pairing the test names.
    Texture2D& lines = TextureOf(2, 2, {Color32(255, 255, 255, 255), kClear, Color32(9, 9, 9, 0), Color32(255, 255, 255, 128)});
    Material& black = Material::Create("Sprites/Default");
    black.SetColor(Color::black);
    RenderTarget& target = RenderTarget::Acquire(2, 2);
    target.Clear(Color::clear);
    Blit(picture, target);
    // The black tint turns the lines' rgb to 0 and leaves their alpha, so white texels draw as
    // black.
    Blit(lines, target, black);
    EXPECT_EQ(target.PixelAt(0, 0), Color32(0, 0, 0, 255));   // line
    EXPECT_EQ(target.PixelAt(1, 0), kClear);                  // neither
    EXPECT_EQ(target.PixelAt(0, 1), kRed);                    // the picture
    EXPECT_EQ(target.PixelAt(1, 1), Color32(0, 0, 0, 128));   // half a line over nothing

    // rgb = s a + d (1 - a), alpha = a + d.a (1 - a): half red over opaque blue.
    Texture2D& white = TextureOf(1, 1, {kWhite});
    Material& halfRed = Material::Create();
    halfRed.SetColor(Color(1, 0, 0, 0.5f));
    target.Clear(Color::blue);
    Blit(white, target, halfRed);
    // Red and blue each come to 0.5, stored as 128, and alpha is 0.5 + 1 * 0.5 = 1.
    EXPECT_EQ(target.PixelAt(1, 1), Color32(128, 0, 128, 255));
}

TEST_F(RenderingTest, CopyFromActiveTargetWritesABlockOfTheActiveTarget) {
    Texture2D& texture = Texture2D::Create(3, 3);
    // No target has been made active yet, so the screen is what would be read.
    EXPECT_THROW(CopyFromActiveTarget(texture, Rect(0, 0, 1, 1), 0, 0), InvalidOperationException);

    RenderTarget& target = RenderTarget::Acquire(2, 2);
    Blit(TextureOf(2, 2, {kRed, kGreen, kBlue, kWhite}), target);
    RenderTarget::SetActive(&target);
    CopyFromActiveTarget(texture, Rect(0, 0, 2, 2), 1, 1);
    EXPECT_EQ(texture.PixelAt(1, 1), kRed);
    EXPECT_EQ(texture.PixelAt(2, 1), kGreen);
    EXPECT_EQ(texture.PixelAt(1, 2), kBlue);
    EXPECT_EQ(texture.PixelAt(2, 2), kWhite);
    EXPECT_EQ(texture.PixelAt(0, 0), kClear);
    // The copy changes the texture's pixels without counting as an upload.
    EXPECT_EQ(texture.uploadCount(), 0);
    // The rect is the target's right column, green below white, so white lands at (0, 1).
    CopyFromActiveTarget(texture, Rect(1, 0, 1, 2), 0, 0);
    EXPECT_EQ(texture.PixelAt(0, 1), kWhite);

    // In turn: wider than the target, not on whole pixels, starting left of the target, reaching
    // past the texture (2 + 2 > 3), and a negative place in the texture.
    const struct {
        Rect rect;
        int x, y;
    } refused[] = {{Rect(0, 0, 3, 1), 0, 0}, {Rect(0.5f, 0, 1, 1), 0, 0}, {Rect(-1, 0, 1, 1), 0, 0},
                   {Rect(0, 0, 2, 2), 2, 0}, {Rect(0, 0, 1, 1), -1, 0}};
    for (const auto& r : refused) EXPECT_THROW(CopyFromActiveTarget(texture, r.rect, r.x, r.y), ArgumentException) << r.rect.ToString();
}

// A camera of half-height 1 over a 4 x 4 target: 2 pixels per unit, the origin at the centre.
class RenderOnceTest : public RenderingTest {
protected:
    void SetUp() override {
        RenderingTest::SetUp();
        SceneNode& node = SceneNode::Create("camera");
        // Ten units back along z, the camera sees a sprite at z = 0 at depth 10.
        node.transform().SetPosition(Vector3(0, 0, -10));
        camera = &node.AddComponent<Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(1.0f);
        camera->SetBackgroundColor(Color::clear);
        target = &RenderTarget::Acquire(4, 4);
    }
    // A 2 x 2 texture as a 1 x 1 unit sprite around its centre.
    static SpriteRenderer& Quad(const std::string& name, Vector3 position, std::vector<Color32> pixels) {
        SceneNode& node = SceneNode::Create(name);
        node.transform().SetPosition(position);
        SpriteRenderer& r = node.AddComponent<SpriteRenderer>();
        // Two texture pixels per unit match the camera's two target pixels per unit, so an unmoved
        // quad puts one texel on each of the four middle pixels.
        r.SetSprite(Sprite::Create(TextureOf(2, 2, std::move(pixels)), Rect(0, 0, 2, 2), Vector2(0.5f, 0.5f), 2.0f));
        return r;
    }

public:
    // SetUp fills both before each test body; the fixture only borrows them and deletes neither.
    Camera* camera = nullptr;
    RenderTarget* target = nullptr;
};

TEST_F(RenderOnceTest, SpritesLandWhereTheCameraSeesThem) {
    camera->SetBackgroundColor(Color(0, 0, 1, 0));
    SpriteRenderer& quad = Quad("quad", {0, 0, 0}, {kRed, kGreen, kBlue, kWhite});
    RenderOnce(*camera, *target);
    const Color32 bg(0, 0, 255, 0);
    EXPECT_EQ(Row(*target, 0), std::vector<Color32>(4, bg));
    // The quad spans -0.5 to 0.5 units, which is target pixels 1 and 2 on both axes.
    EXPECT_EQ(Row(*target, 1), (std::vector<Color32>{bg, kRed, kGreen, bg}));
    EXPECT_EQ(Row(*target, 2), (std::vector<Color32>{bg, kBlue, kWhite, bg}));

    // Moved half a unit right and up, mirrored in x, tinted half transparent.
    quad.transform().SetPosition(Vector3(0.5f, 0.5f, 0));
    quad.SetFlipX(true);
    quad.SetColor(Color(1, 1, 1, 0.5f));
    RenderOnce(*camera, *target);
    EXPECT_EQ(Row(*target, 1), std::vector<Color32>(4, bg));
    // Half a unit is one pixel, so the quad now covers pixels 2 and 3, and the flip puts green
    // left of red. Half green over the background (0, 0, 1, 0) gives (0, 0.5, 0.5, 0.5), or 128 in
    // the last three bytes.
    EXPECT_EQ(Row(*target, 2), (std::vector<Color32>{bg, bg, Color32(0, 128, 128, 128), Color32(128, 0, 128, 128)}));
    EXPECT_EQ(Row(*target, 3), (std::vector<Color32>{bg, bg, Color32(128, 128, 255, 128), Color32(0, 0, 255, 128)}));

    camera->SetOrthographic(false);
    EXPECT_THROW(RenderOnce(*camera, *target), NotSupportedException);
}

TEST_F(RenderOnceTest, OrderIsSortingLayerThenOrderThenDistance) {
    const std::vector<Color32> red(4, kRed), green(4, kGreen), blue(4, kBlue);
    const int front = SortingLayer::Add("Front");
    SpriteRenderer& a = Quad("a", {0, 0, 0}, red);
    // Its depth is 15 against 10 for the red quad, so red is blended last and covers it.
    SpriteRenderer& b = Quad("b", {0, 0, 5}, green);  // farther: drawn first
    RenderOnce(*camera, *target);
    EXPECT_EQ(target->PixelAt(1, 1), kRed);
    // A higher sorting order draws later, and it outweighs the distance that put green underneath
    // before.
    b.SetSortingOrder(1);
    RenderOnce(*camera, *target);
    EXPECT_EQ(target->PixelAt(1, 1), kGreen);
    // The added layer ranks above the default one, so red wins although its order is still 0
    // against 1.
    a.SetSortingLayerID(front);
    RenderOnce(*camera, *target);
    EXPECT_EQ(target->PixelAt(1, 1), kRed);

    // Left out: a disabled renderer, a layer the camera does not cull in, behind the camera.
    Quad("hidden", {0, 0, -1}, blue).SetEnabled(false);
    SpriteRenderer& masked = Quad("masked", {0, 0, -1}, blue);
    masked.SetSortingLayerID(front);
    // Top layer, highest order and nearest place: this quad would cover red if it were drawn, so
    // red below shows that the mask kept it out.
    masked.SetSortingOrder(9);
    masked.sceneNode().SetLayer(5);
    camera->SetCullingMask(~(1 << 5));
    // At z = -20 the depth is -10, in front of the near plane on the wrong side, so its top layer
    // does not matter.
    Quad("behind", {0, 0, -20}, blue).SetSortingLayerID(front);
    RenderOnce(*camera, *target);
    EXPECT_EQ(target->PixelAt(1, 1), kRed);
    // A mask of -1 has every bit set, so layer 5 is seen again and the masked quad covers red.
    camera->SetCullingMask(-1);
    RenderOnce(*camera, *target);
    EXPECT_EQ(target->PixelAt(1, 1), kBlue);
}

}  // namespace
