/*
 * Exercises the renderer side of the engine: materials, shaders, sorting layers and groups, and
 * the mesh, sprite, line, text and skinned renderers. The tests run on one shared fixture and
 * build the nodes they need through static Create calls, then read results back through the public
 * getters. Shaders and sorting layers live in engine-wide registries, so Engine::Reset is used in
 * two tests to show that it clears them. Recurring themes are that a destroyed object reads back
 * as null, that out-of-range input either throws or is clamped depending on the setter, and that
 * bounds are worked out from the current geometry and transform.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/LineRenderer.h"
#include "platform/engine/Material.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Shader.h"
#include "platform/engine/SkinnedMeshRenderer.h"
#include "platform/engine/SortingGroup.h"
#include "platform/engine/SortingLayer.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/TextMesh.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/tests/EngineTestSupport.h"

using namespace Platform;

namespace {

using RendererTest = Testing::EngineTest;

TEST_F(RendererTest, MaterialPropertiesByNameAndKind) {
    Material& m = Material::Create("Sprites/Default");
    EXPECT_EQ(m.shaderName(), "Sprites/Default");
    EXPECT_TRUE(m.HasProperty("_Color"));
    EXPECT_TRUE(m.color() == Color::white);
    EXPECT_FALSE(m.HasProperty("_Cutoff"));
    // A property that was not set reads as zero, transparent black or null instead of throwing, so
    // HasProperty is what tells an unset value from a stored zero.
    EXPECT_EQ(m.GetFloat("_Cutoff"), 0.0f);
    EXPECT_TRUE(m.GetColor("_Tint") == Color(0, 0, 0, 0));
    EXPECT_EQ(m.GetTexture("_MainTex"), nullptr);

    m.SetFloat("_Cutoff", 0.25f);
    m.SetColor(Color::red);
    m.SetVector("_Offset", Vector4(1, 2, 3, 4));
    // The texture slot accepts another kind of engine object, so a mesh is enough to test storing
    // and losing the reference.
    Mesh& texture = Mesh::Create("stands for a texture");
    m.SetTexture("_MainTex", texture);
    EXPECT_EQ(m.GetFloat("_Cutoff"), 0.25f);
    // Colours and vectors are two views of the same stored value: red comes back as (1, 0, 0, 1),
    // and the vector (1, 2, 3, 4) comes back as a colour without being clamped to 1.
    EXPECT_TRUE(m.GetVector("_Color") == Vector4(1, 0, 0, 1));
    EXPECT_TRUE(m.GetColor("_Offset") == Color(1, 2, 3, 4));
    EXPECT_EQ(m.GetTexture("_MainTex"), &texture);
    EngineObject::DestroyImmediate(texture);
    // The material does not keep its texture alive; once the object is destroyed the slot reads as
    // null, not as a dangling pointer.
    EXPECT_EQ(m.GetTexture("_MainTex"), nullptr);

    EXPECT_EQ(m.renderQueue(), Material::kGeometryQueue);
    m.SetRenderQueue(3000);
    EXPECT_EQ(m.renderQueue(), 3000);
    // A queue outside the range throws before anything is stored, which is why the value read
    // afterwards is still 3000.
    EXPECT_THROW(m.SetRenderQueue(5001), ArgumentOutOfRangeException);
    EXPECT_THROW(m.SetRenderQueue(-2), ArgumentOutOfRangeException);
    EXPECT_EQ(m.renderQueue(), 3000);

    // A copy is independent of its source.
    m.SetName("base");
    // The copy takes over the name, the queue and the property values as they are now; raising its
    // cutoff to 0.75 leaves 0.25 in the source.
    Material& copy = Material::Create(m);
    copy.SetFloat("_Cutoff", 0.75f);
    EXPECT_EQ(copy.name(), "base");
    EXPECT_EQ(copy.renderQueue(), 3000);
    EXPECT_EQ(m.GetFloat("_Cutoff"), 0.25f);
}

TEST_F(RendererTest, ShadersAreFoundByNameAndBoundToMaterials) {
    EXPECT_EQ(Shader::Find("Sprites/Default"), nullptr);
    // A material may name a shader that is not registered. It keeps the name and has a null
    // shader.
    Material& early = Material::Create("Sprites/Default");
    EXPECT_EQ(early.shader(), nullptr);
    Shader& app = Shader::Create("Sprites/Default");
    Shader::Register(app);
    EXPECT_EQ(Shader::Find("Sprites/Default"), &app);
    // With the shader registered, creating a material by that name binds it at once, and copying
    // the material carries the binding along.
    Material& later = Material::Create("Sprites/Default");
    EXPECT_EQ(later.shader(), &app);
    EXPECT_EQ(Material::Create(later).shader(), &app);

    // A shader object of its own (one loaded with a bundle), bound again by its name.
    Shader& loaded = Shader::Create("Sprites/Default");
    early.SetShader(&loaded);
    EXPECT_EQ(early.shader(), &loaded);
    // Both shaders have the same name, but only the registered one can be found by it. Looking up
    // the name of the loaded shader therefore swaps the binding from loaded to app.
    early.SetShader(Shader::Find(early.shader()->name()));
    EXPECT_EQ(early.shader(), &app);
    // Clearing the shader drops the object but keeps the name, so the material can still be bound
    // again by name later.
    early.SetShader(nullptr);
    EXPECT_EQ(early.shaderName(), "Sprites/Default");
    // Changing the name looks the shader up again; nothing is registered as Unlit/Color, so the
    // result is null.
    early.SetShaderName("Unlit/Color");
    EXPECT_EQ(early.shader(), nullptr);
    EXPECT_THROW(Shader::Create(""), ArgumentException);

    Engine::Reset();
    EXPECT_EQ(Shader::Find("Sprites/Default"), nullptr);
}

TEST_F(RendererTest, MaterialInstanceIsMadeOnceFromTheSharedOne) {
    Material& shared = Material::Create();
    shared.SetName("Shared");
    shared.SetColor(Color::green);
    MeshRenderer& r = SceneNode::Create("n").AddComponent<MeshRenderer>();
    r.SetSharedMaterial(shared);

    // The first call to material() copies the shared material, adds the suffix to its name and
    // puts the copy in the renderer's slot. From then on sharedMaterial() returns the copy as
    // well, and further calls give the same object, so changes made through it stay off the shared
    // material.
    Material& own = r.material();
    EXPECT_NE(&own, &shared);
    EXPECT_EQ(own.name(), "Shared (Instance)");
    EXPECT_TRUE(own.color() == Color::green);
    EXPECT_EQ(r.sharedMaterial(), &own);
    EXPECT_EQ(&r.material(), &own);
    own.SetColor(Color::blue);
    EXPECT_TRUE(shared.color() == Color::green);

    // Giving it another shared material makes the next instance from that one.
    r.SetSharedMaterial(shared);
    EXPECT_NE(&r.material(), &own);

    MeshRenderer& bare = SceneNode::Create("b").AddComponent<MeshRenderer>();
    EXPECT_EQ(bare.sharedMaterial(), nullptr);
    // Without a material to copy, material() still returns a usable one. It has an empty name and
    // takes up the first slot, so the list grows from nothing to one entry.
    EXPECT_EQ(bare.material().name(), "");
    EXPECT_EQ(bare.sharedMaterials().size(), 1u);
}

TEST_F(RendererTest, SortingLayersAndOrder) {
    SpriteRenderer& r = SceneNode::Create("n").AddComponent<SpriteRenderer>();
    EXPECT_EQ(r.sortingLayerName(), "Default");
    const int ui = SortingLayer::Add("UI");
    // Adding a name twice returns the existing id and makes no second layer.
    EXPECT_EQ(SortingLayer::Add("UI"), ui);
    r.SetSortingLayerName("UI");
    EXPECT_EQ(r.sortingLayerID(), ui);
    EXPECT_EQ(r.sortingLayerName(), "UI");
    // The id identifies a layer and the value gives its place in the order; the first layer added
    // has the value 1.
    EXPECT_EQ(SortingLayer::GetLayerValueFromID(ui), 1);
    // An unknown name does not throw and does not keep the UI layer: the renderer falls back to
    // the default layer.
    r.SetSortingLayerName("no such layer");
    EXPECT_EQ(r.sortingLayerID(), SortingLayer::kDefaultId);

    // The order is clamped to the signed 16-bit range without an error, so 40000 becomes 32767 and
    // -40000 becomes -32768.
    r.SetSortingOrder(40000);
    EXPECT_EQ(r.sortingOrder(), 32767);
    r.SetSortingOrder(-40000);
    EXPECT_EQ(r.sortingOrder(), -32768);

    Engine::Reset();
    // A reset drops added layers, so ids obtained before it must not be used afterwards; one layer
    // is left.
    EXPECT_FALSE(SortingLayer::IsValid(ui));
    EXPECT_EQ(SortingLayer::layers().size(), 1u);
}

TEST_F(RendererTest, MeshRendererBoundsAreTheMeshBoundsInTheWorld) {
    SceneNode& node = SceneNode::Create("n");
    node.transform().SetPosition({10, 0, 0});
    node.transform().SetLocalScale({2, 3, 1});
    MeshFilter& filter = node.AddComponent<MeshFilter>();
    MeshRenderer& r = node.AddComponent<MeshRenderer>();
    // With no mesh in the filter the bounds shrink to a point at the node's position, not at the
    // world origin.
    EXPECT_TRUE(r.bounds() == Bounds({10, 0, 0}, Vector3::zero));

    Mesh& m = Mesh::Create();
    m.SetVertices({{-1, -1, 0}, {1, 1, 0}, {1, -1, 0}});
    m.SetTriangles({0, 1, 2});
    filter.SetSharedMesh(m);
    // The mesh spans -1 to 1 in x and y. Scaling by (2, 3) gives -2 to 2 and -3 to 3, and the
    // offset of 10 moves x to 8 to 12.
    EXPECT_TRUE(r.bounds().min() == Vector3(8, -3, 0));
    EXPECT_TRUE(r.bounds().max() == Vector3(12, 3, 0));
    // Turned a quarter about z, the box stays the enclosing one.
    node.transform().SetRotation(Quaternion::Euler(0, 0, 90));
    // The half sizes 2 and 3 change places under the turn, so the minimum becomes (10 - 3, 0 - 2),
    // which is (7, -2).
    EXPECT_TRUE(r.bounds().min() == Vector3(7, -2, 0)) << r.bounds().ToString();
}

TEST_F(RendererTest, SpriteBoundsFollowPivotAndFlips) {
    // 200 x 100 pixels at 100 per unit, pivot at the bottom-left: 2 x 1 units right and up.
    Sprite& s = Sprite::Create({0, 0, 200, 100}, {0, 0}, 100.0f, "card");
    // Create takes the pivot as a fraction of the rectangle, while pivot() returns pixels; the
    // zero pivot is the same in both.
    EXPECT_TRUE(s.pivot() == Vector2(0, 0));
    EXPECT_TRUE(s.bounds().center == Vector3(1, 0.5f, 0));
    SpriteRenderer& r = SceneNode::Create("n").AddComponent<SpriteRenderer>();
    r.SetSprite(s);
    EXPECT_TRUE(r.size() == Vector2(2, 1));
    EXPECT_TRUE(r.color() == Color::white);
    EXPECT_TRUE(r.bounds().min() == Vector3(0, 0, 0));
    r.SetFlipX(true);
    // A flip mirrors the sprite about its pivot and not about its centre. With the pivot on the
    // left edge, x from 0 to 2 becomes -2 to 0; flipping y does the same, so the top of the box
    // ends at 0.
    EXPECT_TRUE(r.bounds().min() == Vector3(-2, 0, 0));
    r.SetFlipY(true);
    EXPECT_TRUE(r.bounds().max() == Vector3(0, 0, 0));

    // Half of 64 pixels gives a pivot of 32 in each direction.
    EXPECT_TRUE(Sprite::Create({0, 0, 64, 64}, {0.5f, 0.5f}).pivot() == Vector2(32, 32));
    // Zero pixels per unit and a negative width are both refused with an exception.
    EXPECT_THROW(Sprite::Create({0, 0, 10, 10}, {0, 0}, 0.0f), ArgumentOutOfRangeException);
    EXPECT_THROW(Sprite::Create({0, 0, -10, 10}, {0, 0}), ArgumentOutOfRangeException);
    // The renderer outlives its sprite: the reference reads as null and the bounds fall back to
    // the default box.
    EngineObject::DestroyImmediate(s);
    EXPECT_EQ(r.sprite(), nullptr);
    EXPECT_TRUE(r.bounds() == Bounds());
}

TEST_F(RendererTest, LinePositionsAreCheckedAndKeptAcrossCounts) {
    LineRenderer& line = SceneNode::Create("n").AddComponent<LineRenderer>();
    EXPECT_EQ(line.positionCount(), 0);
    // A new line has no positions, so even index 0 is out of range.
    EXPECT_THROW(line.GetPosition(0), IndexOutOfRangeException);

    line.SetPositionCount(3);
    const std::vector<Vector3> points{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {9, 9, 9}};
    line.SetPositions(points);  // only as many as the count
    EXPECT_EQ(line.positionCount(), 3);
    EXPECT_TRUE(line.GetPosition(2) == Vector3(1, 1, 0));
    EXPECT_THROW(line.GetPosition(3), IndexOutOfRangeException);
    EXPECT_THROW(line.GetPosition(-1), IndexOutOfRangeException);
    EXPECT_THROW(line.SetPosition(3, Vector3::one), IndexOutOfRangeException);
    EXPECT_THROW(line.SetPositionCount(-1), ArgumentOutOfRangeException);

    // Growing the count keeps the positions already set and fills the new ones with zero.
    line.SetPositionCount(4);
    EXPECT_TRUE(line.GetPosition(1) == Vector3(1, 0, 0));
    EXPECT_TRUE(line.GetPosition(3) == Vector3::zero);
    line.SetPosition(3, {2, 0, 0});
    EXPECT_EQ(line.GetPositions().size(), 4u);

    line.SetStartWidth(0.5f);
    line.SetEndWidth(0.25f);
    // The points span 0 to 2 in x and 0 to 1 in y. The box is widened on all three axes by half of
    // the larger width, 0.5 / 2 = 0.25, so a flat line also gets depth in z.
    EXPECT_TRUE(line.bounds().min() == Vector3(-0.25f, -0.25f, -0.25f));
    EXPECT_TRUE(line.bounds().max() == Vector3(2.25f, 1.25f, 0.25f));
    // Local positions move with the node.
    line.transform().SetPosition({0, 10, 0});
    // Until this call the points are world positions and the node's move does not affect them. Now
    // they are relative to the node, so the lower y edge becomes 10 - 0.25 = 9.75.
    line.SetUseWorldSpace(false);
    EXPECT_TRUE(line.bounds().min() == Vector3(-0.25f, 9.75f, -0.25f));
}

TEST_F(RendererTest, CopiesKeepRendererSettings) {
    SceneNode& node = SceneNode::Create("n");
    LineRenderer& line = node.AddComponent<LineRenderer>();
    line.SetPositionCount(2);
    line.SetPosition(1, {3, 0, 0});
    line.SetSortingOrder(7);
    line.SetEnabled(false);
    TextMesh& text = node.AddComponent<TextMesh>();
    text.SetText("hello");
    text.SetAnchor(TextAnchor::MiddleCenter);

    // Instantiate copies the components with their state, including the disabled flag and the
    // position list, for more than one component on the same node.
    SceneNode& copy = EngineObject::Instantiate(node);
    const LineRenderer* copyLine = copy.GetComponent<LineRenderer>();
    ASSERT_NE(copyLine, nullptr);
    EXPECT_TRUE(copyLine->GetPosition(1) == Vector3(3, 0, 0));
    EXPECT_EQ(copyLine->sortingOrder(), 7);
    EXPECT_FALSE(copyLine->enabled());
    EXPECT_EQ(copy.GetComponent<TextMesh>()->text(), "hello");
    EXPECT_EQ(copy.GetComponent<TextMesh>()->anchor(), TextAnchor::MiddleCenter);
}

TEST_F(RendererTest, MaterialListsAreCopiesAndTheMainTextureComparesByIdentity) {
    SpriteRenderer& r = SceneNode::Create("n").AddComponent<SpriteRenderer>();
    Material& a = Material::Create();
    Material& b = Material::Create();
    r.SetSharedMaterials({a, b});
    std::vector<Ref<Material>> list = r.materials();
    // Only the local vector changes here; the renderer sees the new entry after SetMaterials
    // passes the list back.
    list[1] = a;
    EXPECT_EQ(r.sharedMaterials()[1].Get(), &b);  // the copy is the caller's
    r.SetMaterials(list);
    EXPECT_EQ(r.materials(), (std::vector<Ref<Material>>{a, a}));

    EXPECT_EQ(a.mainTexture(), nullptr);
    Texture2D& texture = Texture2D::Create(2, 2);
    a.SetMainTexture(texture);
    EXPECT_EQ(a.mainTexture(), &texture);
    EXPECT_EQ(a.GetTexture("_MainTex"), &texture);
    EXPECT_EQ(Material::Create(a).mainTexture(), &texture);  // copies share it
    EngineObject::DestroyImmediate(texture);
    EXPECT_EQ(a.mainTexture(), b.mainTexture());  // destroyed reads as none, and none equals none
}

TEST_F(RendererTest, SkinnedMeshRendererBakesTheSharedMeshAsItIsNow) {
    SceneNode& node = SceneNode::Create("head");
    node.transform().SetPosition({5, 0, 0});
    SkinnedMeshRenderer& skin = node.AddComponent<SkinnedMeshRenderer>();
    Mesh& baked = Mesh::Create("baked");
    // One vertex is put in beforehand so that a count of zero proves the bake clears old content.
    baked.SetVertices({{9, 9, 9}});
    skin.BakeCurrentPose(baked);  // no mesh: an empty pose
    EXPECT_EQ(baked.vertexCount(), 0);
    EXPECT_TRUE(skin.bounds() == Bounds({5, 0, 0}, Vector3::zero));

    Mesh& shared = Mesh::Create("face");
    shared.SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    shared.SetUVs({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    shared.SetUVs(2, std::vector<Vector2>{{2, 0}, {2, 1}, {2, 2}, {2, 3}});
    // Submesh 1 is left without triangles on purpose: the bake must keep the empty slot, or the
    // triangles of submesh 2 would move to another index.
    shared.SetSubMeshCount(3);
    shared.SetTriangles(std::vector<int>{0, 1, 2}, 0);
    shared.SetTriangles(std::vector<int>{0, 2, 3}, 2);
    skin.SetSharedMesh(shared);
    skin.BakeCurrentPose(baked);
    EXPECT_EQ(baked.vertices(), shared.vertices());
    EXPECT_EQ(baked.uv(), shared.uv());
    EXPECT_EQ(baked.GetUVs(2), shared.GetUVs(2));
    ASSERT_EQ(baked.subMeshCount(), 3);
    EXPECT_TRUE(baked.GetTriangles(1).empty());
    EXPECT_EQ(baked.GetTriangles(2), (std::vector<int>{0, 2, 3}));
    EXPECT_TRUE(baked.bounds().max() == Vector3(1, 1, 0));
    // A bake replaces the geometry of the target mesh and leaves its name alone.
    EXPECT_EQ(baked.name(), "baked");

    // The pose follows the mesh as it is at each bake.
    std::vector<Vector3> moved = shared.vertices();
    moved[2] = {3, 4, 0};
    shared.SetVertices(moved);
    // The earlier bake is not updated when the shared mesh changes; a new call is needed to pick
    // up the moved vertex.
    skin.BakeCurrentPose(baked);
    EXPECT_TRUE(baked.vertices()[2] == Vector3(3, 4, 0));
    skin.BakeCurrentPose(shared);  // into itself: nothing changes
    EXPECT_EQ(shared.vertices(), moved);
}

TEST_F(RendererTest, ACopiedSkinnedMeshRendererRefersToItsOwnBones) {
    SceneNode& root = SceneNode::Create("avatar");
    SceneNode& hip = SceneNode::Create("hip");
    hip.transform().SetParent(&root.transform());
    SceneNode& outside = SceneNode::Create("outside");
    SkinnedMeshRenderer& skin = root.AddComponent<SkinnedMeshRenderer>();
    Mesh& mesh = Mesh::Create();
    skin.SetSharedMesh(mesh);
    // One bone lies inside the hierarchy that will be copied and one outside it, to cover both
    // ways a reference can be carried over.
    skin.SetBones({hip.transform(), outside.transform()});
    skin.SetRootBone(hip.transform());

    SceneNode& copy = EngineObject::Instantiate(root);
    const SkinnedMeshRenderer* copied = copy.GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(copied, nullptr);
    // References into the copied hierarchy are redirected to the matching copied node, so the
    // copy's hip drives the copy. The outside bone and the mesh are not part of that hierarchy and
    // stay the same objects.
    Transform& copiedHip = copy.transform().GetChild(0);
    EXPECT_EQ(copied->sharedMesh(), &mesh);
    EXPECT_EQ(copied->rootBone(), &copiedHip);
    ASSERT_EQ(copied->bones().size(), 2u);
    EXPECT_EQ(copied->bones()[0].Get(), &copiedHip);
    EXPECT_EQ(copied->bones()[1].Get(), &outside.transform());
}

TEST_F(RendererTest, SortingGroupsAreFoundUpTheHierarchyAsTheyComeAndGo) {
    SceneNode& root = SceneNode::Create("root");
    SceneNode& item = SceneNode::Create("item");
    item.transform().SetParent(&root.transform());
    SceneNode& sprite = SceneNode::Create("sprite");
    sprite.transform().SetParent(&item.transform());
    sprite.AddComponent<SpriteRenderer>();
    EXPECT_EQ(SortingGroup::NearestOf(sprite), nullptr);
    EXPECT_EQ(SortingGroup::OutermostOf(sprite), nullptr);

    // No group existed at the first lookups, and the groups added here are found without touching
    // the sprite node, so a lookup must reflect the hierarchy at the time of the call.
    SortingGroup& outer = root.AddComponent<SortingGroup>();
    SortingGroup& inner = item.AddComponent<SortingGroup>();
    const int ui = SortingLayer::Add("UI");
    outer.SetSortingLayerName("UI");
    // Groups clamp their order to the same range as renderers do.
    outer.SetSortingOrder(40000);
    EXPECT_EQ(outer.sortingLayerID(), ui);
    EXPECT_EQ(outer.sortingOrder(), 32767);
    EXPECT_EQ(SortingGroup::NearestOf(sprite), &inner);
    EXPECT_EQ(SortingGroup::OutermostOf(sprite), &outer);
    // The search starts at the node itself, so a group on the queried node counts too.
    EXPECT_EQ(SortingGroup::OutermostOf(root), &outer);

    outer.SetEnabled(false);  // a disabled group places nothing
    EXPECT_EQ(SortingGroup::OutermostOf(sprite), &inner);
    outer.SetEnabled(true);
    EngineObject::Destroy(inner);
    // Destroy is deferred, so a frame has to run before the inner group is gone and the outer one
    // becomes the nearest.
    Engine::RunFrame(0.0f);
    EXPECT_EQ(SortingGroup::NearestOf(sprite), &outer);
}

}  // namespace
