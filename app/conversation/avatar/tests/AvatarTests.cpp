// The avatar controller, its customizer and part controllers, and the simple avatar, on an
// avatar template built by code.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/conversation/avatar/AvatarController.h"
#include "app/conversation/avatar/SimpleAvatarController.h"
#include "app/conversation/progress/tests/ProgressTestSupport.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/SortingGroup.h"
#include "platform/engine/Texture2D.h"

namespace Parlorama::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Returns the new child rather than the parent, so calls can be nested: Child(Child(model,
// "Spine"), "Neck") puts Neck two levels below the model.
Platform::SceneNode& Child(Platform::SceneNode& parent, const std::string& name) {
    Platform::SceneNode& node = Platform::SceneNode::Create(name);
    node.transform().SetParent(&parent.transform(), false);
    return node;
}

// Builds the same small avatar before each test: two animators, a head and a body mesh with a
// material each, a hat slot and a touch proxy. It does not build the controller. Each test does
// that itself, since some of them must first set textures or saved preferences that the controller
// is to find.
class Avatar : public ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        LaunchPermanent();
        // The two animator controllers differ only in the SadnessVariant parameter. That lets a
        // test tell a value written everywhere from one written only where the parameter is
        // declared.
        auto& withSadness = Platform::DataAsset::Create<Platform::AnimatorController>();
        withSadness.AddParameter("SadnessVariant", Platform::AnimatorParameterType::Int);
        withSadness.AddLayer("Base Layer").AddState("Idle");
        auto& plain = Platform::DataAsset::Create<Platform::AnimatorController>();
        plain.AddLayer("Base Layer").AddState("Idle");

        root = &Platform::SceneNode::Create("Avatar");
        hierarchy = &root->AddComponent<AvatarHierarchy>();
        Platform::SceneNode& model = Child(*root, "Model");
        model.AddComponent<Platform::SortingGroup>();
        body = &Child(model, "Body").AddComponent<Platform::Animator>();
        body->SetController(&withSadness);
        face = &Child(model, "Face").AddComponent<Platform::Animator>();
        face->SetController(&plain);
        // Head and body get separate material objects, so a change meant for one part would show
        // up if it leaked to the other.
        headMaterial = &DetailMaterial();
        bodyMaterial = &DetailMaterial();
        Platform::SceneNode& head = Child(model, "cat_head");
        head.AddComponent<Platform::MeshRenderer>().SetSharedMaterials({*headMaterial});
        head.AddComponent<AvatarCustomPartMeshBehaviour>().SetPart(AvatarPart::Head);
        Platform::SceneNode& torso = Child(model, "cat_body");
        torso.AddComponent<Platform::MeshRenderer>().SetSharedMaterials({*bodyMaterial});
        torso.AddComponent<AvatarCustomPartMeshBehaviour>().SetPart(AvatarPart::Body);
        // The marker's slot name differs from the name of its node, Neck. A slot lookup therefore
        // has to go by the marker, while a bone lookup goes by the node.
        Child(Child(model, "Spine"), "Neck").AddComponent<AvatarCustomPartSlotBehaviour>().SetSlotName("HatSlot");
        hierarchy->Animators = {*body, *face};
        hierarchy->EmotionAnimator = *face;
        // The model root is the child that carries the sorting group, not the avatar's own root.
        // Moves, rotations and the sorting order are checked on this node.
        hierarchy->ModelRoot = model.transform();
        hierarchy->PointerEvent = Child(*root, "Touch").AddComponent<PointerEventProxyComponent>();
        // The category starts without assets. The test of saved parts fills it before it builds
        // its controller.
        category = &Platform::DataAsset::Create<AvatarPartCategory>();
        hierarchy->PartsCustomizations = *category;
    }

    // Alpha starts at 0.5, which is neither the clean value 0 nor the fully dirty value 1. A later
    // reading of 0 or 1 must therefore have been written by the controller.
    static Platform::Material& DetailMaterial() {
        auto& material = Platform::Material::Create();
        material.SetColor(AvatarPartController::DetailColorProperty, Platform::Color(1, 1, 1, 0.5f));
        return material;
    }
    std::vector<std::string> Calls(const Platform::AnimatorRecording& recording, const Platform::Animator& animator) {
        return recording.Lines(&animator);
    }

    // Plain pointers into the scene and the assets made in SetUp. GoogleTest creates a new fixture
    // object for each test, so nothing is carried over from one test to the next.
    Platform::SceneNode* root = nullptr;
    AvatarHierarchy* hierarchy = nullptr;
    Platform::Animator* body = nullptr;
    Platform::Animator* face = nullptr;
    Platform::Material* headMaterial = nullptr;
    Platform::Material* bodyMaterial = nullptr;
    AvatarPartCategory* category = nullptr;
};

TEST_F(Avatar, AnimatorOperationsReachEveryAnimatorAsTheirParameters) {
    AvatarController avatar(*root, false);
    // Recording starts after the controller is built, so the lists below hold just the calls made
    // by the test.
    Platform::AnimatorRecording recording;
    // The values probe the steps: 0.6 still gives variant 0, 0.61 already gives 1, and 1.0 gives
    // 2. The limit of the first step thus belongs to the lower variant.
    for (float need : {0.6f, 0.61f, 1.0f}) avatar.SetSadness(need);
    EXPECT_THAT(Calls(recording, *body), ElementsAre("SetInt SadnessVariant 0", "SetInt SadnessVariant 1", "SetInt SadnessVariant 2"));
    EXPECT_THAT(Calls(recording, *face), IsEmpty()) << "only where the parameter exists";

    recording.Clear();
    // Four calls are expected to leave two lines. Waking an avatar that is not asleep and putting
    // a sleeping one to sleep again do nothing. Waking sets SleepStop to True; it does not set
    // SleepStart to False.
    avatar.SetSleep(false);
    avatar.SetSleep(true);
    avatar.SetSleep(true);
    avatar.SetSleep(false);
    avatar.Answered(AnswerAnimationVariant::RightAnswer2);
    avatar.SetTalk(true);
    // The face's controller declares none of these parameters, yet the calls are expected on it.
    // Only the sadness value is held back where its parameter is absent. The Answer trigger comes
    // before its variant number.
    EXPECT_THAT(Calls(recording, *face), ElementsAre("SetBool SleepStart True", "SetBool SleepStop True", "SetTrigger Answer",
                                                     "SetInt AnswerVariant 3", "SetBool Talk True"));
    avatar.PlayAnimation("Dance", 0.25f);
    EXPECT_EQ(recording.calls().back().ToString(), "CrossFadeTo Dance 0.25 -1 0");
    // One log line is expected for the call, although the hierarchy lists two animators.
    EXPECT_EQ(Lines("[Avatar] PlayAnimation Dance"), 1);

    avatar.SetSortingOrder(7);
    EXPECT_EQ(hierarchy->ModelRoot->sceneNode().GetComponent<Platform::SortingGroup>()->sortingOrder(), 7);
    // Neck lies below Spine, so the bare name has to be searched for in depth, while the second
    // form gives the path from the model root. An unknown bone gives null.
    EXPECT_EQ(avatar.GetBone("Neck")->sceneNode().name(), "Neck");
    EXPECT_EQ(avatar.GetBone("Spine/Neck")->sceneNode().name(), "Neck");
    EXPECT_EQ(avatar.GetBone("Tail"), nullptr);
}

TEST_F(Avatar, ADragEndingOnTheAvatarIsASwipeAndAReleaseWithoutOneIsAClick) {
    AvatarController avatar(*root, false);
    int clicks = 0;
    int swipes = 0;
    avatar.ClickOnAvatar.Add([&] { ++clicks; });
    avatar.SwipeOnAvatar().Add([&] { ++swipes; });
    Platform::PointerEventData drag;
    drag.dragging = true;
    // A drag delivers the pointer release first and the end of the drag second. The release must
    // be ignored because its event data says dragging; otherwise one gesture would count as both a
    // click and a swipe.
    hierarchy->PointerEvent->OnPointerUp(drag);
    hierarchy->PointerEvent->OnEndDrag(drag);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(swipes, 1);
    Platform::PointerEventData tap;
    hierarchy->PointerEvent->OnPointerUp(tap);
    EXPECT_EQ(clicks, 1);

    avatar.Dispose();
    // The proxy component outlives the controller here, so this release shows that Dispose took
    // the controller's handlers off it.
    hierarchy->PointerEvent->OnPointerUp(tap);
    EXPECT_EQ(clicks, 1) << "a disposed avatar hears nothing";
}

TEST_F(Avatar, MovesAreSetAtOnceWithoutADurationAndARotateStopsTheRunningMove) {
    AvatarController avatar(*root, false);
    Platform::Transform& model = *hierarchy->ModelRoot;
    // With a duration of zero the position and scale must be right before any frame has run, and
    // no sequence may be left active.
    avatar.DoMove({1, 2, 3}, {2, 2, 2}, 0.0f);
    EXPECT_TRUE(model.position().Equals({1, 2, 3}));
    EXPECT_TRUE(model.localScale().Equals({2, 2, 2}));
    EXPECT_FALSE(avatar.MoveSequence().IsActive());

    avatar.DoMove({5, 0, 0}, {1, 1, 1}, 1.0f);
    // The handle is kept in a local variable so that the state of this very sequence can still be
    // asked for after DoRotate has stopped it.
    Platform::TweenSequence move = avatar.MoveSequence();
    EXPECT_TRUE(move.IsActive());
    avatar.DoRotate({0, 90, 0}, 0.5f);
    EXPECT_FALSE(move.IsActive()) << "a rotate without a sequence of its own kills the running move";
    // 40 frames of 1/60 second are about 0.67 seconds, enough for the 0.5 second rotation to
    // finish.
    Platform::Engine::RunFrames(40, 1.0f / 60.0f);
    EXPECT_TRUE(model.localEulerAngles() == Platform::Vector3(0, 90, 0)) << model.localEulerAngles().ToString();

    Platform::TweenSequence mine = Platform::Tweens::Sequence();
    // The first rotation goes to the angle the model already has, so what is measured below comes
    // from the joined one. Its target of 400 degrees reads back as 400 - 360 = 40.
    avatar.DoRotate({0, 90, 0}, 0.5f, mine);
    avatar.JoinRotate({0, 400, 0}, 0.5f, mine);
    Platform::Engine::RunFrames(40, 1.0f / 60.0f);
    EXPECT_NEAR(model.localEulerAngles().y, 40.0f, 0.01f);
}

TEST_F(Avatar, DirtFadesOnTheNamedPartsFromTheColourReached) {
    AvatarController avatar(*root, false);
    EXPECT_EQ(headMaterial->GetColor(AvatarPartController::DetailColorProperty).a, 0.0f) << "made clean";
    avatar.SetDirtyBody(true, 0.5f, DirtyParts::Head);
    EXPECT_EQ(Lines("SetDirtyBody True 0.500 Head"), 1);
    // 16 frames are about 0.27 of the 0.5 seconds, roughly the middle of the fade. The wide bounds
    // below leave room for the easing curve.
    Platform::Engine::RunFrames(16, 1.0f / 60.0f);
    const float reached = headMaterial->GetColor(AvatarPartController::DetailColorProperty).a;
    EXPECT_GT(reached, 0.2f);
    EXPECT_LT(reached, 0.8f);
    EXPECT_EQ(bodyMaterial->GetColor(AvatarPartController::DetailColorProperty).a, 0.0f) << "only cat_head";

    avatar.SetDirtyBody(false, 1.0f, DirtyParts::Head);
    // Two frames are about 0.03 seconds of a one second fade, so alpha may drop only a little. A
    // fade starting from full dirt would land above the value reached, and one jumping to clean
    // would fall more than 0.1 below it.
    Platform::Engine::RunFrames(2, 1.0f / 60.0f);
    const float after = headMaterial->GetColor(AvatarPartController::DetailColorProperty).a;
    EXPECT_LT(after, reached);
    EXPECT_GT(after, reached - 0.1f) << "the new fade starts where the old one was";

    // No frame is run before the check, so a duration of zero has to write the final alpha within
    // the call.
    avatar.SetDirtyBody(true, 0.0f, DirtyParts::Body);
    EXPECT_EQ(bodyMaterial->GetColor(AvatarPartController::DetailColorProperty).a, 1.0f);
}

// Adds builders for part descriptions and their changers to the avatar scene. A part names the
// slot it is worn in and holds a list of changers, whose order matters.
class Customizer : public Avatar {
protected:
    AvatarPartDescription& Part(const std::string& name, AvatarPart slot, std::vector<Platform::Ref<Platform::DataAsset>> changers) {
        auto& part = Platform::DataAsset::Create<AvatarPartDescription>();
        part.SetName(name);
        part.SetPart(slot);
        AvatarPartChangerProperty logic;
        logic.SetItems(std::move(changers));
        part.SetLogic(std::move(logic));
        return part;
    }
    AvatarPartMaterialChanger& MaterialChanger(Platform::Material& from, Platform::Material& to) {
        auto& changer = Platform::DataAsset::Create<AvatarPartMaterialChanger>();
        // Each reference gets the given material as its cached object, so the tests can compare
        // materials by address.
        Kestrel::Engine::MaterialReference a("from", "", "Assets/Bundle/Parts/From.mat");
        Kestrel::Engine::MaterialReference b("to", "", "Assets/Bundle/Parts/To.mat");
        a.SetCachedObject(from);
        b.SetCachedObject(to);
        changer.SetMaterials(a, b);
        return changer;
    }
    // The first argument names the body part to hide while the hat is worn, and the second the
    // slot marker it hangs from. Tests pass None where nothing is to be hidden.
    AvatarPartBlueprintChanger& BlueprintChanger(AvatarPart hide, const std::string& slot) {
        auto& changer = Platform::DataAsset::Create<AvatarPartBlueprintChanger>();
        Platform::SceneNode& hat = Platform::SceneNode::CreateTemplate("Hat");
        // The offset is not zero, so a test can check that the copy keeps the template's local
        // position under the slot.
        hat.transform().SetLocalPosition({0, 0.5f, 0});
        Kestrel::Engine::SceneNodeReference blueprint("Hat", "", "Assets/Bundle/Parts/Hat.blueprint");
        blueprint.SetCachedObject(hat);
        changer.Set(hide, slot, blueprint);
        return changer;
    }
};

TEST_F(Customizer, APartOverAWornOneRevertsItLastChangeFirst) {
    auto& red = Platform::Material::Create();
    auto& blue = Platform::Material::Create();
    auto& texture = Platform::Texture2D::Create(2, 2);
    red.SetMainTexture(texture);
    headMaterial->SetMainTexture(texture);
    AvatarController avatar(*root, false);
    AvatarCustomizerController& customizer = avatar.Customizer();
    Platform::Renderer& head = *customizer.GetCustomMeshPart(AvatarPart::Head)->sceneNode().GetComponent<Platform::Renderer>();

    // The second changer looks for red, which the head wears only after the first has run.
    // Reaching blue therefore proves the order, and going back has to undo blue to red before red
    // to the first material.
    AvatarPartDescription& first = Part("Head_Red", AvatarPart::Head, {MaterialChanger(*headMaterial, red), MaterialChanger(red, blue)});
    customizer.ApplyCustomization(first, false);
    EXPECT_EQ(head.sharedMaterials()[0].Get(), &blue) << "the changers run in order";
    EXPECT_EQ(customizer.GetCustomPartChangeInfos(AvatarPart::Head).ToVector().size(), 2u);

    // A material that matches nothing still gives a record of equal lists.
    auto& other = Platform::Material::Create();
    // A texture of its own sets this material apart from the one on the head, which carries the 2
    // by 2 texture.
    other.SetMainTexture(Platform::Texture2D::Create(1, 1));
    AvatarPartDescription& second = Part("Head_None", AvatarPart::Head, {MaterialChanger(other, red)});
    customizer.ApplyCustomization(second, false);
    EXPECT_EQ(head.sharedMaterials()[0].Get(), headMaterial) << "the worn part was taken off last change first";
    // One record remains: the two of the first part went with it, and the second part has a single
    // changer.
    const auto records = customizer.GetCustomPartChangeInfos(AvatarPart::Head).ToVector();
    ASSERT_EQ(records.size(), 1u);
    auto* record = dynamic_cast<AvatarPartMaterialChangeInfo*>(records[0]);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->OriginalMaterials(), record->SettedMaterials());
    customizer.ClearCustomization(AvatarPart::Head, false);
    EXPECT_EQ(head.sharedMaterials()[0].Get(), headMaterial);
}

TEST_F(Customizer, ABlueprintPartHidingTheBodyShowsItAgainWhenRemoved) {
    AvatarController avatar(*root, false);
    AvatarCustomizerController& customizer = avatar.Customizer();
    Platform::Renderer& torso = *customizer.GetCustomMeshPart(AvatarPart::Body)->sceneNode().GetComponent<Platform::Renderer>();
    // The part is worn in the Hat slot but hides the Body, so removing it must restore a renderer
    // outside its own slot.
    AvatarPartDescription& hat = Part("Hat_Top", AvatarPart::Hat, {BlueprintChanger(AvatarPart::Body, "HatSlot")});
    customizer.ApplyCustomization(hat, false);
    EXPECT_FALSE(torso.enabled());
    Platform::Transform* slot = &customizer.GetCustomSlotPart("HatSlot")->transform();
    ASSERT_EQ(slot->childCount(), 1);
    EXPECT_TRUE(slot->GetChild(0).localPosition().Equals({0, 0.5f, 0}));
    customizer.ClearCustomization(AvatarPart::Hat, false);
    // A frame is run so that the removal of the hat node has taken effect before the children are
    // counted.
    Platform::Engine::RunFrame(1.0f / 60.0f);
    EXPECT_TRUE(torso.enabled());
    EXPECT_EQ(slot->childCount(), 0);
}

TEST_F(Customizer, AChangerWithoutItsMarkerChangesNothingAndWarns) {
    AvatarController avatar(*root, false);
    AvatarCustomizerController& customizer = avatar.Customizer();
    auto& red = Platform::Material::Create();
    // Three ways to lack a marker: no mesh for the part's own slot, no mesh for the slot to hide,
    // and no slot to hang from. In the second case HatSlot does exist, and it must still stay
    // empty: a changer that cannot do all its work does none of it.
    customizer.ApplyCustomization(Part("Items_Bag", AvatarPart::Items, {MaterialChanger(*headMaterial, red)}), false);
    customizer.ApplyCustomization(Part("Hat_Cap", AvatarPart::Hat, {BlueprintChanger(AvatarPart::Howerboard, "HatSlot")}), false);
    customizer.ApplyCustomization(Part("Hat_Far", AvatarPart::Hat, {BlueprintChanger(AvatarPart::None, "Nowhere")}), false);
    // No record may be kept either, or a later clear would try to revert a change that was never
    // made.
    EXPECT_TRUE(customizer.GetCustomPartChangeInfos(AvatarPart::Items).ToVector().empty());
    EXPECT_TRUE(customizer.GetCustomPartChangeInfos(AvatarPart::Hat).ToVector().empty());
    EXPECT_EQ(customizer.GetCustomSlotPart("HatSlot")->transform().childCount(), 0);
    EXPECT_EQ(Lines("No mesh marker of slot Items for part Items_Bag"), 1);
    EXPECT_EQ(Lines("No mesh marker of slot Howerboard for part Hat_Cap"), 1);
}

TEST_F(Customizer, ThePlayersWornPartsAreLoadedByPartAndSlotNameAndSavedWhenAsked) {
    auto& red = Platform::Material::Create();
    AvatarPartDescription& cap = Part("Hat_Cap", AvatarPart::Hat, {BlueprintChanger(AvatarPart::None, "HatSlot")});
    AvatarPartDescription& face = Part("Head_Red", AvatarPart::Head, {MaterialChanger(*headMaterial, red)});
    category->SetAssets({cap, face});
    // The entries cover three cases: a part in its proper slot, a head part saved under Body, and
    // a name the category does not hold. Only the first may be worn. The preferences are written
    // before LaunchData and the controller, which are to find them.
    Platform::Preferences::SetString("Qzr.AssignedParts", R"({"Hat":"Hat_Cap","Body":"Head_Red","Items":"Gone"})");
    Platform::Preferences::SetString("Qzr.OpenedParts", R"({"Hat_Cap":3,"Head_Red":2})");
    LaunchData();
    // With true as the second argument the avatar puts on the saved parts while it is being built;
    // no customization call is needed for the hat to appear.
    AvatarController avatar(*root, true);
    AvatarCustomizerController& customizer = avatar.Customizer();
    EXPECT_EQ(customizer.GetCustomPartChangeInfos(AvatarPart::Hat).ToVector().size(), 1u);
    EXPECT_TRUE(customizer.GetCustomPartChangeInfos(AvatarPart::Head).ToVector().empty()) << "a part is worn only in its own slot";

    // The second argument asks for saving: the part's name is stored under its slot, and clearing
    // with true removes that entry again.
    customizer.ApplyCustomization(face, true);
    EXPECT_EQ(*customization->AssignedParts()->Value()->TryGet("Head"), "Head_Red");
    EXPECT_EQ(customization->GetPartState("Head_Red"), PartState::Opened);
    customizer.ClearCustomization(AvatarPart::Hat, true);
    EXPECT_EQ(customization->AssignedParts()->Value()->TryGet("Hat"), nullptr);
}

TEST_F(Avatar, TheSimpleAvatarSwitchesAtOnceAndHasNoShakeOrSadness) {
    Platform::SceneNode& nola = Platform::SceneNode::Create("Nola");
    auto& simpleHierarchy = nola.AddComponent<SimpleAvatarHierarchy>();
    simpleHierarchy.Animator = nola.AddComponent<Platform::Animator>();
    // This reference turns null once the node is destroyed, which is how the end of the test sees
    // that Dispose removed the node.
    const Platform::Ref<Platform::SceneNode> node(nola);
    SimpleAvatarController simple(simpleHierarchy);
    Platform::AnimatorRecording recording;
    simple.PlayAnimation("Wave", 0.25f);
    simple.Shake();
    simple.Sad();
    simple.Hello();
    // The requested fade of 0.25 arrives as 0, Shake and Sad leave no line, and Hello fires the
    // Tap trigger.
    EXPECT_THAT(recording.Lines(), ElementsAre("CrossFadeTo Wave 0 -1 0", "SetTrigger Tap"));
    simple.Dispose();
    Platform::Engine::RunFrame(1.0f / 60.0f);
    EXPECT_EQ(node.Get(), nullptr);
}

}  // namespace
}  // namespace Parlorama::Testing
