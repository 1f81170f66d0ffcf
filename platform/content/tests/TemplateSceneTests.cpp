/*
 * Puts small JSON files into the test content, registers them, and checks the nodes, components
 * and log lines that come from loading them as templates or scenes. A test puts its files first,
 * then calls Register, then loads. The fixtures share one card template and one settings asset:
 * template tests load and copy the card, and a scene test places it among other roots. Bad content
 * has two outcomes here: an error line with nothing built, or a warning with the node still made.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/content/tests/ContentTestSupport.h"
#include "platform/engine/Collider2D.h"
#include "platform/engine/EngineModule.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"

namespace ContentTests {
namespace {

using Platform::EngineObject;
using Platform::LogType;
using Platform::RecordingLogSink;
using Platform::Resources;
using Platform::SceneManager;
using Platform::SceneNode;
using Platform::Vector3;

// Reference paths are relative to the card's root: "Face" is its child, "Face/Caption" a
// grandchild, and the empty path the root itself. The position leaves out z, which is then
// expected as 0. Caption is inactive and its label disabled, and references must reach them all
// the same.
constexpr const char* kCard = R"({
    "name": "Card", "layer": 5, "tag": "Player",
    "transform": {"position": {"x": 1, "y": 2}, "rotation": {"z": 90}, "scale": {"x": 2, "y": 2, "z": 2}},
    "components": [{"type": "Tests.Pointer", "fields": {
        "target": {"node": "Face"},
        "label": {"component": {"node": "Face/Caption", "type": "Tests.Label"}},
        "transforms": [{"node": "Face"}, {"node": ""}],
        "config": {"asset": "Configs/Card"}
    }}],
    "children": [{"name": "Face", "children": [
        {"name": "Caption", "active": false, "components": [{"type": "Tests.Label", "enabled": false, "fields": {"text": "hi"}}]}
    ]}]
})";

class Templates : public ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        Put("Resources/Configs/Card.asset.json", R"({"type": "Tests.Settings", "fields": {"count": 3}})");
        Put("Resources/Cards/Card.template.json", kCard);
    }
};

TEST_F(Templates, ATemplateIsLoadedOnceAndNeverAwoken) {
    Register();
    RecordingLogSink log;
    auto* card = Resources::Load<SceneNode>("Cards/Card");
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(log.entries().empty());
    EXPECT_TRUE(card->isTemplate());
    EXPECT_EQ(Resources::Load<SceneNode>("Cards/Card"), card);
    EXPECT_EQ(card->layer(), 5);
    EXPECT_EQ(card->tag(), "Player");
    EXPECT_TRUE(card->transform().localPosition().Equals(Vector3(1, 2, 0)));
    EXPECT_TRUE(card->transform().localScale().Equals(Vector3(2, 2, 2)));
    EXPECT_TRUE(card->transform().localRotation() == Platform::Quaternion::Euler(0, 0, 90));

    auto* pointer = card->GetComponent<Pointer>();
    ASSERT_NE(pointer, nullptr);
    // A loaded template has had its hook run but not Awake; copies made from it are expected to be
    // awoken.
    EXPECT_FALSE(pointer->awoken);
    EXPECT_EQ(pointer->hooks, 1);
    SceneNode& face = card->transform().GetChild(0).sceneNode();
    SceneNode& caption = face.transform().GetChild(0).sceneNode();
    EXPECT_EQ(pointer->target.Get(), &face);
    EXPECT_EQ(pointer->label.Get(), caption.GetComponent<Label>());
    ASSERT_EQ(pointer->transforms.size(), 2u);
    // The same kind of reference fills a list of transforms: the field's type decides whether a
    // node path yields the node or its transform.
    EXPECT_EQ(pointer->transforms[0].Get(), &face.transform());
    EXPECT_EQ(pointer->transforms[1].Get(), &card->transform());
    // The asset is shared, not rebuilt: the field and a direct load give one object.
    EXPECT_EQ(pointer->config.Get(), Resources::Load<Settings>("Configs/Card"));
    EXPECT_FALSE(caption.activeSelf());
    EXPECT_FALSE(caption.GetComponent<Label>()->enabled());
    EXPECT_EQ(caption.GetComponent<Label>()->text, "hi");
    // A component type loads the template's first such component.
    EXPECT_EQ(Resources::Load<Pointer>("Cards/Card"), pointer);
}

// References inside the card must be remapped to the copy's own nodes; if they were copied as they
// stand, both copies would point into the template.
TEST_F(Templates, EveryCopyRefersToItsOwnNodes) {
    Register();
    auto* card = Resources::Load<SceneNode>("Cards/Card");
    ASSERT_NE(card, nullptr);
    SceneNode& first = EngineObject::Instantiate(*card);
    SceneNode& second = EngineObject::Instantiate(*card);
    for (SceneNode* copy : {&first, &second}) {
        auto* pointer = copy->GetComponent<Pointer>();
        SceneNode& face = copy->transform().GetChild(0).sceneNode();
        EXPECT_EQ(pointer->target.Get(), &face);
        EXPECT_EQ(pointer->label.Get(), face.transform().GetChild(0).GetComponent<Label>());
        EXPECT_EQ(pointer->transforms[1].Get(), &copy->transform());
        EXPECT_TRUE(pointer->awoken);
        EXPECT_EQ(pointer->hooks, 1);  // copied, not loaded again
    }
    EXPECT_NE(first.GetComponent<Pointer>()->target.Get(), second.GetComponent<Pointer>()->target.Get());
}

// A reference into the template that does not resolve refuses the template with one error line.
TEST_F(Templates, AReferenceOutsideTheTemplateIsRefused) {
    struct Case {
        const char* reference;
        const char* pointer;
    };
    // Each pointer ends at the key that cannot be used: /node for a path with no node behind it,
    // /component for a component that Face does not have, and /component/type for an unknown type
    // name.
    const Case cases[] = {
        {R"({"node": "Nowhere"})", "/components/0/fields/target/node"},
        {R"({"node": "../Card"})", "/components/0/fields/target/node"},
        {R"({"node": "Face//Caption"})", "/components/0/fields/target/node"},
        {R"({"component": {"node": "Face", "type": "Tests.Label"}})", "/components/0/fields/target/component"},
        {R"({"component": {"node": "Face", "type": "No.Such"}})", "/components/0/fields/target/component/type"},
    };
    // The index ties a file to its case: Bad0 holds the first reference. The files are all put
    // before the single Register call.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        Put("Resources/Bad" + std::to_string(i) + ".template.json",
            std::string(R"({"components": [{"type": "Tests.Pointer", "fields": {"target": )") + cases[i].reference +
                R"(}}], "children": [{"name": "Face"}]})");
    Register();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].reference);
        // The " at " before and the colon after keep a text search exact: "/target/component:" is
        // not found in a message about "/target/component/type:".
        ExpectRefused("Bad" + std::to_string(i), std::string(" at ") + cases[i].pointer + ":");
    }
}

TEST_F(Templates, ANonComponentTypeInATemplateIsRefused) {
    // Tests.Settings is a known type, used for the card's asset, so the refusal is about its kind
    // and not about the name.
    Put("Resources/Wrong.template.json",
        R"({"children": [{"name": "A", "components": [{"type": "Tests.Settings"}]}]})");
    Register();
    RecordingLogSink log;
    EXPECT_EQ(Resources::Load("Wrong"), nullptr);
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_TRUE(log.Contains(LogType::Error, "Wrong.template.json at /children/0/components/0/type: Tests.Settings is not a component"));
}

class Scenes : public Templates {};

TEST_F(Scenes, ASceneIsBuiltFromItsFileWithPlacedTemplatesBeforeAnythingIsAwoken) {
    // The first root refers to nodes of roots listed after it, so its references can be resolved
    // only once those are built. A path here starts with a root's name: "Card/Face" goes through
    // the placed template, which keeps the name from its own file. The label reference gives no
    // component type, so the field's type has to select it.
    Put("Scenes/Level.scene.json", R"({"roots": [
        {"name": "Board", "components": [{"type": "Tests.Pointer", "fields": {
            "target": {"node": "Card/Face"},
            "label": {"component": {"node": "Hud/Title"}},
            "blueprint": {"asset": "Cards/Card"}}}]},
        {"template": "Cards/Card", "transform": {"position": {"x": 5}}},
        {"name": "Hud", "active": false, "children": [{"name": "Title", "components": [{"type": "Tests.Label", "fields": {"text": "Level 1"}}]}]}
    ]})");
    // Matches the three files put so far: the settings asset, the card and this scene.
    EXPECT_EQ(Register(), 3);
    RecordingLogSink log;
    const Platform::Scene scene = SceneManager::LoadScene("Scenes/Level");
    EXPECT_TRUE(log.entries().empty());
    EXPECT_EQ(scene.name(), "Level");
    EXPECT_EQ(scene.path(), "Scenes/Level");
    const auto roots = scene.GetRootSceneNodes();
    ASSERT_EQ(roots.size(), 3u);
    EXPECT_EQ(roots[0]->name(), "Board");
    EXPECT_EQ(roots[1]->name(), "Card");
    EXPECT_EQ(roots[2]->name(), "Hud");
    // The placement overrides just what it names: x becomes 5, while y stays 2 and z stays 0 from
    // the card's (1, 2, 0).
    EXPECT_TRUE(roots[1]->transform().localPosition().Equals(Vector3(5, 2, 0)));
    EXPECT_FALSE(roots[1]->isTemplate());
    EXPECT_FALSE(roots[2]->activeSelf());

    auto* board = roots[0]->GetComponent<Pointer>();
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->awoken);
    EXPECT_EQ(board->awakeSawLabel, "Level 1");  // every field was set before the first Awake
    EXPECT_EQ(board->target.Get(), &roots[1]->transform().GetChild(0).sceneNode());
    EXPECT_EQ(board->blueprint.Get(), Resources::Load<SceneNode>("Cards/Card"));
    auto* placed = roots[1]->GetComponent<Pointer>();
    EXPECT_TRUE(placed->awoken);
    EXPECT_EQ(placed->target.Get(), &roots[1]->transform().GetChild(0).sceneNode());
    EXPECT_TRUE(Resources::Load<SceneNode>("Cards/Card")->activeSelf());  // the template keeps its flag

    // Loaded again: new objects from the same file.
    const Platform::Scene again = SceneManager::LoadScene("Level");
    // "Level" alone finds the scene that "Scenes/Level" named before.
    ASSERT_EQ(again.rootCount(), 3);
    EXPECT_NE(again.GetRootSceneNodes()[0], roots[0]);
}

TEST_F(Scenes, ARefusedSceneStaysEmpty) {
    // The valid root comes first, so an empty scene shows that one bad root discards the good one
    // too.
    Put("Scenes/Broken.scene.json", R"({"roots": [
        {"name": "Fine", "components": [{"type": "Tests.Pointer"}]},
        {"template": "Cards/Missing"}
    ]})");
    Register();
    RecordingLogSink log;
    const Platform::Scene scene = SceneManager::LoadScene("Broken");
    // A refused scene still counts as loaded; the root count and the error line are what tell it
    // apart.
    EXPECT_TRUE(scene.isLoaded());
    EXPECT_EQ(scene.rootCount(), 0);
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_TRUE(log.Contains(LogType::Error, "Broken.scene.json at /roots/1/template: no template at \"Cards/Missing\""));
}

TEST_F(Scenes, AScenesNodeReferenceStartsAtARoot) {
    // A is the scene's one root. The card exists as a template but is not placed here, so "Card"
    // names no node.
    Put("Scenes/Refs.scene.json", R"({"roots": [
        {"name": "A", "components": [{"type": "Tests.Pointer", "fields": {"target": {"node": "Card"}}}]}
    ]})");
    Register();
    RecordingLogSink log;
    EXPECT_EQ(SceneManager::LoadScene("Refs").rootCount(), 0);
    EXPECT_TRUE(log.Contains(LogType::Error, "Refs.scene.json at /roots/0/components/0/fields/target/node: no node at \"Card\" in this scene"));
}

// A node's layer may be a physics layer's name, from the settings asset in the content.
TEST_F(Templates, ALayerNameIsAPhysicsLayerOfTheSettings) {
    // PhysicsLayerSettings is an engine type, and this fixture does not register those in its
    // set-up.
    Platform::RegisterEngineModules();
    Put("Resources/Settings/PhysicsLayers.asset.json", R"({"type": "Platform.PhysicsLayerSettings", "fields": {
        "layers": [{"layer": 8, "name": "MarketItems"}]}})");
    Put("Resources/Named.template.json", R"({"layer": "MarketItems"})");
    Put("Resources/Unknown.template.json", R"({"layer": "Nowhere"})");
    Register();
    RecordingLogSink log;
    ASSERT_NE(Resources::Load<SceneNode>("Named"), nullptr);
    EXPECT_EQ(Resources::Load<SceneNode>("Named")->layer(), 8);
    EXPECT_TRUE(log.entries().empty());
    // An unknown layer name is milder than a broken reference: the node is made on layer 0 and a
    // warning is logged. The empty-log check has to come before this load.
    ASSERT_NE(Resources::Load<SceneNode>("Unknown"), nullptr);
    EXPECT_EQ(Resources::Load<SceneNode>("Unknown")->layer(), 0);
    EXPECT_TRUE(log.Contains(LogType::Warning, "Unknown.template.json at /layer: no physics layer is named \"Nowhere\""));
}

// A garment as content gives it: its body and collider set through their registered members.
TEST_F(Templates, PhysicsComponentsTakeTheirSettingsFromContent) {
    Platform::RegisterEngineModules();
    Put("Resources/Garment.template.json", R"({"components": [
        {"type": "Platform.Rigidbody2D", "fields": {"bodyType": "Kinematic", "gravityScale": 0, "mass": 2,
                                                     "constraints": "FreezeRotation", "simulated": false}},
        {"type": "Platform.BoxCollider2D", "fields": {"size": {"x": 2, "y": 3}, "isTrigger": true, "offset": {"x": 1, "y": 0}}},
        {"type": "Platform.CircleCollider2D", "fields": {"radius": 0.25}}]})");
    Register();
    RecordingLogSink log;
    auto* garment = Resources::Load<SceneNode>("Garment");
    ASSERT_NE(garment, nullptr);
    EXPECT_TRUE(log.entries().empty());
    const auto* body = garment->GetComponent<Platform::Rigidbody2D>();
    EXPECT_EQ(body->bodyType(), Platform::RigidbodyType2D::Kinematic);
    // Exact float comparison works here because 0, 2 and 0.25 have exact binary forms.
    EXPECT_EQ(body->gravityScale(), 0.0f);
    EXPECT_EQ(body->mass(), 2.0f);
    EXPECT_EQ(body->constraints(), Platform::RigidbodyConstraints2D::FreezeRotation);
    EXPECT_FALSE(body->simulated());
    const auto* box = garment->GetComponent<Platform::BoxCollider2D>();
    EXPECT_TRUE(box->size() == Platform::Vector2(2, 3));
    EXPECT_TRUE(box->isTrigger());
    EXPECT_TRUE(box->offset() == Platform::Vector2(1, 0));
    EXPECT_EQ(garment->GetComponent<Platform::CircleCollider2D>()->radius(), 0.25f);
}

}  // namespace
}  // namespace ContentTests
