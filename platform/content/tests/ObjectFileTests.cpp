/*
 * Checks how single files become engine objects: pictures become textures, and JSON settings
 * become sprites, materials and audio clips. Each test writes its files first, then calls
 * Register, and only then loads by a path without extensions, since the objects are made on
 * loading. A log sink opened around the loads tells three outcomes apart: a good file logs
 * nothing, an unfit setting logs a warning and keeps its default, and an unusable file logs one
 * error and gives no object. The picture written by the fixture is the texture that the sprites
 * and materials refer to.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/content/tests/ContentTestSupport.h"
#include "platform/engine/Material.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "platform/imaging/tests/TestPngs.h"

namespace ContentTests {
namespace {

using Platform::AudioClip;
using Platform::Color;
using Platform::LogType;
using Platform::Material;
using Platform::RecordingLogSink;
using Platform::Rect;
using Platform::Resources;
using Platform::Sprite;
using Platform::Texture2D;
using Platform::Vector2;
using Platform::Vector4;

class ObjectFiles : public ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        // One pixel wide and two high, red above blue. The sizes, rects and pivots expected below
        // follow from this.
        Put("Resources/Images/Dots.png", Platform::Testing::RedOverBluePng);
    }
};

TEST_F(ObjectFiles, APngIsATextureMadeOnItsFirstLoad) {
    // Register returns the number of resources it found, here just the fixture's picture.
    EXPECT_EQ(Register(), 1);
    auto* dots = Resources::Load<Texture2D>("Images/Dots");
    ASSERT_NE(dots, nullptr);
    EXPECT_EQ(dots->name(), "Dots");
    EXPECT_EQ(dots->width(), 1);
    EXPECT_EQ(dots->height(), 2);
    EXPECT_TRUE(dots->isReadable());
    // Rows count from the bottom, so y = 1 is the upper row of the two.
    EXPECT_EQ(dots->PixelAt(0, 1), Platform::Color32(255, 0, 0, 255));  // the top pixel
    // A second load gives the same object instead of decoding the picture again.
    EXPECT_EQ(Resources::Load<Texture2D>("Images/Dots"), dots);
}

// Settings beside a picture say whether code may read it and how it is sampled; they are no
// resource of their own, and one without its picture is left out with a warning.
TEST_F(ObjectFiles, SettingsBesideAPngMakeItUnreadableOrChangeItsFilter) {
    struct Case {
        const char* name;
        const char* settings;  // null: no settings file
        bool readable;
        Platform::FilterMode filter;
        std::size_t warnings;
    };
    // "Odd" earns two warnings, one for the unknown filter "Blurry" and one for the unknown key
    // "mipmaps", and keeps the defaults: readable and bilinear.
    const Case cases[] = {
        {"Plain", nullptr, true, Platform::FilterMode::Bilinear, 0},
        {"Packed", R"({"readable": false, "filter": "Point"})", false, Platform::FilterMode::Point, 0},
        {"Sharp", R"({"filter": "Trilinear"})", true, Platform::FilterMode::Trilinear, 0},
        {"Odd", R"({"filter": "Blurry", "mipmaps": true})", true, Platform::FilterMode::Bilinear, 2},
    };
    for (const Case& c : cases) {
        Put(std::string("Resources/Pages/") + c.name + ".png", Platform::Testing::RedOverBluePng);
        // The settings file is named after the whole picture file, extension included, as in
        // "Packed.png.json".
        if (c.settings != nullptr) Put(std::string("Resources/Pages/") + c.name + ".png.json", c.settings);
    }
    Put("Resources/Pages/Lonely.png.json", R"({"readable": false})");
    {
        // Scoped so that this sink is gone before the loads below open their own.
        RecordingLogSink log;
        // The fixture's "Dots" plus the four pictures make 5. Neither the settings files nor
        // "Lonely" add to the count.
        EXPECT_EQ(Register(), 1 + static_cast<int>(std::size(cases)));
        ASSERT_EQ(log.entries().size(), 1u);
        EXPECT_EQ(log.entries()[0].type, LogType::Warning);
        EXPECT_NE(log.entries()[0].message.find("Pages/Lonely.png.json is left out"), std::string::npos);
    }
    EXPECT_EQ(Resources::Load("Pages/Packed.png"), nullptr);
    EXPECT_EQ(Resources::Load("Pages/Lonely.png"), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingLogSink log;
        auto* texture = Resources::Load<Texture2D>(std::string("Pages/") + c.name);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->isReadable(), c.readable);
        EXPECT_EQ(texture->filter(), c.filter);
        // Index 1 is the upper row of a texture one pixel wide. The drawn pixels are there even
        // for "Packed", which code may not read.
        EXPECT_EQ(texture->drawnPixels()[1], Platform::Color32(255, 0, 0, 255));
        // The two warnings for "Odd" appear on loading; registering logged only the one about
        // "Lonely".
        EXPECT_EQ(log.entries().size(), c.warnings);
    }
}

TEST_F(ObjectFiles, SpritesMaterialsAndClipsAreMadeFromTheirSettings) {
    // The rect starts at y = 1 with height 1, so it cuts out the red upper pixel alone.
    Put("Resources/Images/Dot.sprite.json",
        R"({"texture": {"asset": "Images/Dots"}, "rect": {"x": 0, "y": 1, "width": 1, "height": 1}, "pivot": {"x": 0, "y": 1},
            "pixelsPerUnit": 50})");
    Put("Resources/Images/Column.sprite.json", R"({"texture": {"asset": "Images/Dots"}})");
    // Without a texture there is no size to fall back on, so the rect is given; its missing x and
    // y become 0.
    Put("Resources/UI/Panel.sprite.json", R"({"rect": {"width": 64, "height": 32}})");
    Put("Resources/UI/Glow.material.json", R"({
        "shader": "UI/Additive", "renderQueue": 3000, "color": {"r": 1, "g": 0.5, "b": 0, "a": 1},
        "floats": {"_Strength": 0.25}, "colors": {"_Tint": {"r": 0, "g": 1, "b": 0, "a": 1}},
        "vectors": {"_Offset": {"x": 1, "y": 2, "z": 3, "w": 4}}, "textures": {"_MainTex": {"asset": "Images/Dots"}}})");
    Put("Resources/Sounds/Pop.clip.json", R"({"length": 1.5})");
    Register();
    RecordingLogSink log;

    auto* dots = Resources::Load<Texture2D>("Images/Dots");
    auto* dot = Resources::Load<Sprite>("Images/Dot");
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->name(), "Dot");
    EXPECT_EQ(dot->texture(), dots);
    EXPECT_EQ(dot->rect(), Rect(0, 1, 1, 1));
    EXPECT_TRUE(dot->pivot().Equals(Vector2(0, 1)));
    EXPECT_EQ(dot->pixelsPerUnit(), 50.0f);
    auto* column = Resources::Load<Sprite>("Images/Column");
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->rect(), Rect(0, 0, 1, 2));  // the whole texture
    // The default pivot is the middle of the rect measured in pixels: half of 1 by 2 is (0.5, 1).
    EXPECT_TRUE(column->pivot().Equals(Vector2(0.5f, 1)));
    auto* panel = Resources::Load<Sprite>("UI/Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->texture(), nullptr);
    EXPECT_EQ(panel->rect(), Rect(0, 0, 64, 32));

    auto* glow = Resources::Load<Material>("UI/Glow");
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->name(), "Glow");
    EXPECT_EQ(glow->shaderName(), "UI/Additive");
    EXPECT_EQ(glow->renderQueue(), 3000);
    EXPECT_TRUE(glow->color().Equals(Color(1, 0.5f, 0, 1)));
    EXPECT_EQ(glow->GetFloat("_Strength"), 0.25f);
    EXPECT_TRUE(glow->GetColor("_Tint").Equals(Color(0, 1, 0, 1)));
    EXPECT_TRUE(glow->GetVector("_Offset").Equals(Vector4(1, 2, 3, 4)));
    // The same pointer as the direct load, so a material shares the texture and does not make its
    // own.
    EXPECT_EQ(glow->GetTexture("_MainTex"), dots);

    auto* pop = Resources::Load<AudioClip>("Sounds/Pop");
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->name(), "Pop");
    EXPECT_EQ(pop->length(), 1.5f);
    EXPECT_FALSE(pop->hasData());
    EXPECT_TRUE(log.entries().empty());
}

// A file that cannot make its object leaves one error line naming the file and the place, and
// no object.
TEST_F(ObjectFiles, ABadFileMakesNothingWithOneErrorLine) {
    struct Case {
        const char* file;
        const char* text;
        const char* pointer;
    };
    // "(root)" marks faults of the file as a whole, such as text that does not parse, a list where
    // an object is needed, or a sprite with neither texture nor rect. "Outside" asks for the
    // columns from 1 to 2 of a texture one pixel wide. A faulty reference is reported at its own
    // place.
    const Case cases[] = {
        {"Broken.png", "not a png", "(root)"},
        {"Cut.sprite.json", R"({"rect": )", "(root)"},
        {"Bare.sprite.json", R"({"pixelsPerUnit": 10})", "(root)"},
        {"Missing.sprite.json", R"({"texture": {"asset": "No/Such"}})", "/texture/asset"},
        {"Outside.sprite.json", R"({"texture": {"asset": "Images/Dots"}, "rect": {"x": 1, "width": 1, "height": 1}})", "(root)"},
        {"Escaping.material.json", R"({"textures": {"_MainTex": {"asset": "../Images/Dots"}}})", "/textures/_MainTex/asset"},
        {"List.clip.json", "[1.5]", "(root)"},
    };
    for (const Case& c : cases) Put(std::string("Resources/Bad/") + c.file, c.text);
    Register();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string file = c.file;
        // The resource path ends at the first dot, so "Cut.sprite.json" is loaded as "Bad/Cut",
        // while the error line keeps the full file name.
        const std::string path = "Bad/" + file.substr(0, file.find('.'));
        RecordingLogSink log;
        EXPECT_EQ(Resources::Load(path), nullptr);
        ASSERT_EQ(log.entries().size(), 1u);
        EXPECT_EQ(log.entries()[0].type, LogType::Error);
        const std::string& line = log.entries()[0].message;
        EXPECT_NE(line.find("Bad/" + file + " at " + c.pointer + ":"), std::string::npos) << line;
    }
}

// A setting that does not fit warns and keeps its default; the object is made.
TEST_F(ObjectFiles, ASettingThatDoesNotFitKeepsItsDefault) {
    Put("Resources/A.sprite.json", R"({"rect": {"width": 8, "height": 8}, "pixelsPerUnit": "many", "border": {"x": 2}})");
    // Three separate faults: a queue of 9000 is not accepted, "_A" is text where a number is
    // needed, and "colours" is an unknown key. The valid "_B" beside "_A" is still set.
    Put("Resources/B.material.json", R"({"renderQueue": 9000, "floats": {"_A": "x", "_B": 2}, "colours": {}})");
    Put("Resources/C.clip.json", R"({"length": -2})");
    Register();
    RecordingLogSink log;
    auto* sprite = Resources::Load<Sprite>("A");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->pixelsPerUnit(), 100.0f);
    EXPECT_TRUE(sprite->border().Equals(Vector4()));  // no border without a texture
    auto* material = Resources::Load<Material>("B");
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->renderQueue(), Material::kGeometryQueue);
    EXPECT_FALSE(material->HasProperty("_A"));
    EXPECT_EQ(material->GetFloat("_B"), 2.0f);
    auto* clip = Resources::Load<AudioClip>("C");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->length(), 0.0f);
    for (const char* place : {"A.sprite.json at /pixelsPerUnit:", "A.sprite.json at /border:", "B.material.json at /renderQueue:",
                              "B.material.json at /floats/_A:", "B.material.json at /colours:", "C.clip.json at /length:"})
        EXPECT_TRUE(log.Contains(LogType::Warning, place)) << place;
    // Two warnings for the sprite, three for the material and one for the clip. With the six
    // places matched above, the total of 6 rules out extra ones.
    EXPECT_EQ(log.Count(LogType::Warning), 6u);
    EXPECT_EQ(log.Count(LogType::Error), 0u);
}

}  // namespace
}  // namespace ContentTests
