/*
 * Loads UI templates from JSON and checks that canvases, rectangles, images and input controls
 * take their values from the content, both in a template and in its copies. Set-up registers the
 * engine and UI types and puts one sprite, one material and one HUD template; a test may put more
 * files and then calls Register before loading. ExpectBadge holds the checks that the HUD template
 * and its copies share. Templates are loaded under a log sink, so an unexpected message fails a
 * test even when the values are right.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/content/tests/ContentTestSupport.h"
#include "platform/engine/EngineModule.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/Material.h"
#include "platform/engine/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiModule.h"

namespace ContentTests {
namespace {

using Platform::AsRectTransform;
using Platform::EngineObject;
using Platform::Image;
using Platform::LogType;
using Platform::RecordingLogSink;
using Platform::RectTransform;
using Platform::Resources;
using Platform::SceneNode;
using Platform::Vector2;

// A canvas whose child is placed by its rectangle and shows a sprite of the content folder.
constexpr const char* kHud = R"({
    "transform": {"type": "Platform.RectTransform", "sizeDelta": {"x": 800, "y": 600}},
    "components": [{"type": "Platform.Canvas"}],
    "children": [{"name": "Badge",
        "transform": {"type": "Platform.RectTransform", "anchorMin": {"x": 0, "y": 1}, "anchorMax": {"x": 0, "y": 1},
                      "m_Pivot": {"x": 0, "y": 1}, "anchoredPosition": {"x": 10, "y": -10}, "sizeDelta": {"x": 64, "y": 32}},
        "components": [{"type": "Platform.Image",
                        "fields": {"m_Frame": {"asset": "UI/Star"}, "m_Material": {"asset": "UI/Glow"}, "m_Type": "Sliced"}}]}]
})";

class UiContent : public ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        Platform::RegisterEngineModules();
        // The content mixes both modules' types: sprites and materials from the engine, canvas and
        // rectangles from the UI.
        Platform::RegisterUiModule();
        Put("Resources/UI/Star.sprite.json", R"({"rect": {"width": 64, "height": 32}})");
        Put("Resources/UI/Glow.material.json", R"({"shader": "UI/Default"})");
        Put("Resources/UI/Hud.template.json", kHud);
    }

    // Checks the badge under a HUD root, for the template and for copies alike. It returns void
    // because gtest's ASSERT macros need that, and a failed ASSERT leaves this helper only, not
    // the calling test.
    static void ExpectBadge(SceneNode& hud) {
        ASSERT_EQ(hud.transform().childCount(), 1);
        RectTransform* badge = AsRectTransform(hud.transform().GetChild(0));
        ASSERT_NE(badge, nullptr);
        EXPECT_TRUE(badge->anchorMin().Equals(Vector2(0, 1)));
        EXPECT_TRUE(badge->anchorMax().Equals(Vector2(0, 1)));
        EXPECT_TRUE(badge->pivot().Equals(Vector2(0, 1)));
        EXPECT_TRUE(badge->anchoredPosition().Equals(Vector2(10, -10)));
        EXPECT_TRUE(badge->sizeDelta().Equals(Vector2(64, 32)));
        // Both anchors are the same point, so the parent's width of 800 adds nothing: 800 * (0 -
        // 0) + 64 = 64.
        EXPECT_EQ(badge->rect().width, 64.0f);
        const Image* image = badge->sceneNode().GetComponent<Image>();
        ASSERT_NE(image, nullptr);
        // Assets are compared by address: the badge must show the very sprite and material that a
        // direct load gives, in copies too.
        EXPECT_EQ(image->sprite(), Resources::Load<Platform::Sprite>("UI/Star"));
        EXPECT_EQ(&image->material(), Resources::Load<Platform::Material>("UI/Glow"));
        EXPECT_EQ(image->type(), Platform::ImageType::Sliced);
    }
};

TEST_F(UiContent, ATemplateNodeGetsTheRectTransformItsContentDescribes) {
    Register();
    RecordingLogSink log;
    auto* hud = Resources::Load<SceneNode>("UI/Hud");
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(log.entries().empty());
    ASSERT_NE(AsRectTransform(hud->transform()), nullptr);
    EXPECT_NE(hud->GetComponent<Platform::Canvas>(), nullptr);
    ExpectBadge(*hud);

    // Copies keep the kind of transform, its values and the sprite (an asset, outside the copy).
    for (int i = 0; i < 2; ++i) {
        // Names the copy in a failure message, since both go through the same helper.
        SCOPED_TRACE(i);
        SceneNode& copy = EngineObject::Instantiate(*hud);
        EXPECT_NE(AsRectTransform(copy.transform()), nullptr);
        ExpectBadge(copy);
    }
}

// A transform kind that is unknown or no transform refuses the template; rect fields on a plain
// transform are unknown fields.
TEST_F(UiContent, ATransformKindMustBeARegisteredTransform) {
    // The log type tells the outcome too: an Error case gives no template, a Warning case still
    // gives one.
    struct Case {
        const char* transform;
        const char* pointer;
        LogType type;
    };
    // The kinds that fail are a name that is not registered, a type that is a component but no
    // transform, and a value that is not text. The last case leaves the kind out, so the node gets
    // a plain transform, which has no anchorMin.
    const Case cases[] = {
        {R"({"type": "No.Such"})", "/children/0/transform/type", LogType::Error},
        {R"({"type": "Platform.Image"})", "/children/0/transform/type", LogType::Error},
        {R"({"type": 3})", "/children/0/transform/type", LogType::Error},
        {R"({"anchorMin": {"x": 0, "y": 0}})", "/children/0/transform/anchorMin", LogType::Warning},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        Put("Resources/Bad" + std::to_string(i) + ".template.json",
            std::string(R"({"children": [{"name": "Child", "transform": )") + cases[i].transform + "}]}");
    Put("Resources/Plain.template.json", R"({"transform": {"type": "Platform.Transform", "position": {"x": 1}}})");
    Register();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.transform);
        // A new sink for each case, so the count of one is this case's own line.
        RecordingLogSink log;
        SceneNode* made = Resources::Load<SceneNode>("Bad" + std::to_string(i));
        EXPECT_EQ(made != nullptr, c.type == LogType::Warning);
        ASSERT_EQ(log.entries().size(), 1u);
        EXPECT_EQ(log.entries()[0].type, c.type);
        EXPECT_NE(log.entries()[0].message.find(std::string(" at ") + c.pointer + ":"), std::string::npos)
            << log.entries()[0].message;
    }
    RecordingLogSink log;
    auto* plain = Resources::Load<SceneNode>("Plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(AsRectTransform(plain->transform()), nullptr);
    EXPECT_EQ(plain->transform().localPosition().x, 1.0f);
    EXPECT_TRUE(log.entries().empty());
}

// The choice controls as content sets them: the options (with their sprites), the chosen one, the
// text and the labels they show on, in each copy its own.
TEST_F(UiContent, ChoiceControlsShowWhatTheContentChose) {
    // The caption, icon and date components are given without fields, so whatever they show comes
    // from the controls: options count from 0, and value 1 picks Star with its sprite.
    Put("Resources/UI/Filters.template.json", R"({
        "transform": {"type": "Platform.RectTransform"},
        "components": [
            {"type": "Platform.Dropdown", "fields": {
                "m_Options": [{"text": "All"}, {"text": "Star", "image": {"asset": "UI/Star"}}],
                "m_Value": 1, "m_CaptionText": {"component": {"node": "Caption"}},
                "m_CaptionImage": {"component": {"node": "Caption/Icon"}}}},
            {"type": "Platform.InputField", "fields": {
                "m_Text": "2024-05-02", "m_CharacterLimit": 10, "m_TextComponent": {"component": {"node": "Date"}}}}],
        "children": [
            {"name": "Caption", "transform": {"type": "Platform.RectTransform"}, "components": [{"type": "Platform.Text"}],
             "children": [{"name": "Icon", "transform": {"type": "Platform.RectTransform"}, "components": [{"type": "Platform.Image"}]}]},
            {"name": "Date", "transform": {"type": "Platform.RectTransform"}, "components": [{"type": "Platform.Text"}]}]
    })");
    Register();
    RecordingLogSink log;
    auto* filters = Resources::Load<SceneNode>("UI/Filters");
    ASSERT_NE(filters, nullptr);
    EXPECT_TRUE(log.entries().empty());
    // Checks a copy and not the template, so the labels and sprite also have to survive copying.
    SceneNode& copy = EngineObject::Instantiate(*filters);
    const auto* dropdown = copy.GetComponent<Platform::Dropdown>();
    const auto* field = copy.GetComponent<Platform::InputField>();
    ASSERT_NE(dropdown, nullptr);
    ASSERT_NE(field, nullptr);
    ASSERT_EQ(dropdown->options().size(), 2u);
    EXPECT_EQ(dropdown->value(), 1);
    ASSERT_NE(dropdown->captionText(), nullptr);
    // The caption must be the copy's own child; a label in the template would mean the reference
    // was not remapped.
    EXPECT_EQ(&dropdown->captionText()->sceneNode(), &copy.transform().GetChild(0).sceneNode());
    EXPECT_EQ(dropdown->captionText()->text(), "Star");
    ASSERT_NE(dropdown->captionImage(), nullptr);
    EXPECT_EQ(dropdown->captionImage()->sprite(), Resources::Load<Platform::Sprite>("UI/Star"));
    // The text is exactly 10 characters long, so the limit of 10 leaves it whole.
    EXPECT_EQ(field->characterLimit(), 10);
    ASSERT_NE(field->textComponent(), nullptr);
    EXPECT_EQ(field->textComponent()->text(), "2024-05-02");
}

}  // namespace
}  // namespace ContentTests
