/*
 * Exercises the static pool registry: pools kept under strings, numbers or engine objects, pools
 * of clones kept per template, a cache of tinted materials, and pooled components that go back to
 * their pool on Dispose. The registry is static state shared by the tests, so the fixture resets
 * the engine around each one. Most component tests take the same path: MakeTemplate builds the
 * source, ClonePooled hands out a copy, Dispose parks or destroys it, and the pool's count or the
 * next clone shows the result. Where destruction is deferred, a frame is run before a handle is
 * expected to be empty.
 */
#include "foundation/engine/StaticPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/engine/PooledComponent.h"
#include "foundation/engine/Pooled.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameHooks.h"
#include "platform/engine/Material.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneNode.h"

namespace Kestrel::Pooling::Testing {

using Platform::EngineObject;
using Platform::LogType;
using Platform::Material;
using Platform::Ref;
using Platform::SceneManager;
using Platform::SceneNode;
using Platform::Vector3;

// Counts the calls of OnTaken so that tests can tell reuse from building: a newly built copy still
// has 0, and a copy parked once and handed out again has 1.
class Effect : public Platform::ComponentT<Effect, PooledComponent> {
    PLATFORM_CLASS(Effect, "Kestrel.Pooling.Testing")

public:
    int taken = 0;
    void OnTaken() override {
        PooledComponent::OnTaken();
        ++taken;
    }
};

// A second component type, needed to show that clearing the pools of one type leaves those of
// another alone.
class Spark : public Platform::ComponentT<Spark, PooledComponent> {
    PLATFORM_CLASS(Spark, "Kestrel.Pooling.Testing")
};

// Counts Destroy calls instead of passing them to the base, so a test that still holds the token
// can read how often the pool destroyed it.
class Token : public Pooled {
    PLATFORM_CLASS(Token, "Kestrel.Pooling.Testing")

public:
    int destroyed = 0;
    void Destroy() override { ++destroyed; }
};

// Differs from Token only in type, which lets a test ask for an existing key with the wrong item
// type.
class Chip : public Pooled {
    PLATFORM_CLASS(Chip, "Kestrel.Pooling.Testing")
};

class StaticPoolTest : public ::testing::Test {
protected:
    void SetUp() override { Platform::Engine::Reset(); }
    void TearDown() override { Platform::Engine::Reset(); }

    // A template effect kept outside the scenes, returned to its pool on Dispose.
    Effect& MakeTemplate() {
        SceneNode& node = SceneNode::CreateTemplate("effect");
        // The position and rotation differ from the defaults so that a clone's pose can be seen to
        // come from the template.
        node.transform().SetLocalPosition(Vector3(1, 2, 3));
        node.transform().SetLocalRotation(Platform::Quaternion::Euler(0, 0, 45));
        Effect& effect = node.AddComponent<Effect>();
        // Copies take this flag from the template. With true, Dispose would destroy the copy and
        // the counts of free components would stay 0.
        effect.DestroyOnReturn = false;
        return effect;
    }

    static void LoadScene(const std::string& name) {
        SceneManager::LoadScene(Platform::SceneDescription{name, name, {}}, Platform::LoadSceneMode::Single);
    }
};

TEST_F(StaticPoolTest, KeyedResourcePoolsAreMadeOnceAndTheFirstRegistrationStays) {
    auto make = [](ResourcePool<int>&) { return std::make_shared<int>(5); };
    // The last argument has one item built ahead, which is why Count is 1 below although nothing
    // was returned yet.
    ResourcePool<int>& pool = StaticPool::GetResourcePool<int>(std::string("numbers"), make, 4, 1);
    EXPECT_EQ(&StaticPool::GetResourcePool<int>(std::string("numbers"), make), &pool);
    EXPECT_EQ(pool.Count(), 1);
    ResourcePool<int>* found = nullptr;
    EXPECT_TRUE(StaticPool::TryGetPool<int>(std::string("numbers"), found));
    EXPECT_EQ(found, &pool);
    // The pointer still holds the pool from the successful lookup, so this also shows that a
    // failed lookup overwrites it with null.
    EXPECT_FALSE(StaticPool::TryGetPool<int>(7, found));
    EXPECT_EQ(found, nullptr);

    // Registering under a key in use does not replace the pool, so references handed out earlier
    // still match what the lookup gives.
    StaticPool::SetPool<int>(std::string("numbers"), std::make_shared<ResourcePool<int>>(make));
    EXPECT_EQ(StaticPool::GetResourcePool<int>(std::string("numbers")), &pool);
    // This lookup without a factory throws when the key holds a pool of another item type; null is
    // its answer for a key with no pool.
    EXPECT_THROW(StaticPool::GetResourcePool<float>(std::string("numbers")), Platform::InvalidCastException);

    Material& keyObject = Material::Create();
    StaticPool::SetPool<int>(keyObject, std::make_shared<ResourcePool<int>>(make));
    EXPECT_NE(StaticPool::GetResourcePool<int>(keyObject), nullptr);
    EXPECT_EQ(StaticPool::GetResourcePool<int>(Material::Create()), nullptr);  // objects are keys by identity

    StaticPool::Clear();
    EXPECT_EQ(StaticPool::GetResourcePool<int>(std::string("numbers")), nullptr);
}

TEST_F(StaticPoolTest, PoolsOfAnotherTypeGiveNullFromTheLenientLookups) {
    auto make = [](Pool<Token>&) { return std::make_shared<Token>(); };
    Pool<Token>* pool = StaticPool::GetPool<Token>(3, make);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(StaticPool::GetPool<Token>(3, make), pool);
    // Key 3 already holds a pool of Token, so the request for Chip gets null and no exception,
    // even with a factory supplied.
    EXPECT_EQ(StaticPool::GetPool<Chip>(3, [](Pool<Chip>&) { return std::make_shared<Chip>(); }), nullptr);

    SceneNode& blueprint = SceneNode::CreateTemplate("t");
    auto makeNode = [](ResourcePool<SceneNode>&) { return Ref<SceneNode>(SceneNode::Create("made")); };
    ResourcePool<SceneNode>* nodes = StaticPool::GetResourcePool<SceneNode>(blueprint, makeNode);
    ASSERT_NE(nodes, nullptr);
    EXPECT_EQ(StaticPool::GetResourcePool<SceneNode>(blueprint, makeNode), nodes);
    EXPECT_EQ(StaticPool::GetResourcePool<Material>(blueprint, [](ResourcePool<Material>&) { return Ref<Material>(); }), nullptr);

    // Taking one node and returning it leaves exactly one free node in the pool for
    // ClearAndDestroy to work on.
    Ref<SceneNode> made = nodes->Get();
    nodes->Return(made);
    StaticPool::ClearAndDestroy(*nodes);
    EXPECT_EQ(nodes->Count(), 0);
    // The count falls to 0 at once, but the node's handle is checked only after a frame, when the
    // deferred destruction has been carried out.
    Platform::Engine::RunFrame(0.1f);
    EXPECT_FALSE(made);

    ResourcePool<Token> tokens([](ResourcePool<Token>&) { return std::make_shared<Token>(); }, 4, 2);
    // These shared pointers keep both tokens alive after the pool lets go of them; without them
    // the counters could not be read below.
    const std::vector<std::shared_ptr<Token>> free{tokens[0], tokens[1]};
    StaticPool::ClearAndDestroy(tokens);
    EXPECT_EQ(tokens.Count(), 0);
    EXPECT_EQ(free[0]->destroyed, 1);
    EXPECT_EQ(free[1]->destroyed, 1);
}

TEST_F(StaticPoolTest, TemplatePoolsCloneAndTakeBackCopies) {
    Material& blueprint = Material::Create();
    blueprint.SetColor(Platform::Color::green);
    Material& first = StaticPool::CloneFromPool(blueprint);
    EXPECT_NE(&first, &blueprint);
    EXPECT_EQ(first.color(), Platform::Color::green);
    StaticPool::ReturnPooledBlueprintInstance(blueprint, first);
    // One returned copy is free, so the pool gives back that same object and makes no second
    // clone. Comparing addresses proves it.
    EXPECT_EQ(&StaticPool::CloneFromPool(blueprint), &first);
    StaticPool::ReturnPooledBlueprintInstance(Material::Create(), first);  // no pool there: nothing
    // The only free copy was taken out again above, and the return under a different template did
    // not add it here, so the count is 0.
    EXPECT_EQ(StaticPool::GetSceneNodePool(blueprint).Count(), 0);
}

TEST_F(StaticPoolTest, TintedMaterialsAreCachedByTheirHash) {
    Material& blueprint = Material::Create();
    Engine::EngineUtil::TintedMaterialCache cache;
    // The colours are written to a copy, so the template stays white. Asking again with the same
    // template, property names and colours finds the same material.
    Material& tinted = Engine::EngineUtil::GetFromPool(cache, blueprint, "_Color", Platform::Color::red, "_Rim", Platform::Color::blue);
    EXPECT_NE(&tinted, &blueprint);
    EXPECT_EQ(tinted.color(), Platform::Color::red);
    EXPECT_EQ(tinted.GetColor("_Rim"), Platform::Color::blue);
    EXPECT_EQ(blueprint.color(), Platform::Color::white);
    EXPECT_EQ(&Engine::EngineUtil::GetFromPool(cache, blueprint, "_Color", Platform::Color::red, "_Rim", Platform::Color::blue), &tinted);

    // Changing one of the two colours is enough for a separate entry, which brings the cache to 2.
    Material& other = Engine::EngineUtil::GetFromPool(cache, blueprint, "_Color", Platform::Color::green, "_Rim", Platform::Color::blue);
    EXPECT_NE(&other, &tinted);
    EXPECT_EQ(cache.size(), 2u);

    EngineObject::DestroyImmediate(tinted);  // a destroyed entry is made again
    // The old reference must not be used after the destruction, so the checks look at the state of
    // the new material and not at its address.
    Material& again = Engine::EngineUtil::GetFromPool(cache, blueprint, "_Color", Platform::Color::red, "_Rim", Platform::Color::blue);
    EXPECT_FALSE(again.IsDestroyed());
    EXPECT_EQ(again.color(), Platform::Color::red);
}

TEST_F(StaticPoolTest, PooledComponentsAreParkedUnderTheRootAndTakenAgain) {
    StaticPool::Initialize();
    ASSERT_TRUE(StaticPool::PoolObjectTransform);
    StaticPool::Initialize();  // once is enough
    EXPECT_EQ(StaticPool::PoolObjectTransform->name(), "[Static Pool]");

    Effect& blueprint = MakeTemplate();
    SceneNode& holder = SceneNode::Create("holder");
    // With a parent given, the copy keeps the template's local position and rotation relative to
    // that parent.
    Effect& effect = StaticPool::ClonePooled(blueprint, &holder.transform());
    EXPECT_EQ(effect.transform().parent(), &holder.transform());
    EXPECT_EQ(effect.transform().localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(effect.transform().localRotation(), blueprint.transform().localRotation());
    EXPECT_TRUE(effect.sceneNode().activeInHierarchy());
    EXPECT_EQ(&effect.Transform(), &effect.transform());

    // Dispose does three things checked here: it moves the copy under the pool root, switches its
    // node off and adds it to the template's free components.
    effect.Dispose();
    EXPECT_EQ(effect.transform().parent(), StaticPool::PoolObjectTransform.Get());
    EXPECT_FALSE(effect.sceneNode().activeSelf());
    EXPECT_EQ(StaticPool::GetComponentPool(blueprint).Count(), 1);

    LoadScene("Next");  // parked under the kept root: survives
    Effect& again = StaticPool::ClonePooled(blueprint);
    EXPECT_EQ(&again, &effect);
    // The first hand-out built the copy and did not count, so only this second one raises the
    // counter from 0 to 1.
    EXPECT_EQ(again.taken, 1);
    EXPECT_TRUE(again.sceneNode().activeSelf());
}

// Without the kept root, free components park at the top level of their scene and go with it:
// the pool then builds a new one rather than hand out the destroyed one.
TEST_F(StaticPoolTest, AFreeComponentOfAnUnloadedSceneIsNeverHandedOutAgain) {
    Effect& blueprint = MakeTemplate();
    Effect& effect = StaticPool::ClonePooled(blueprint);
    // A handle is needed because the plain reference must not be read once the scene unload has
    // destroyed the component; the handle can still be tested.
    const Ref<Effect> parked = effect;
    effect.Dispose();
    EXPECT_EQ(effect.transform().parent(), nullptr);

    LoadScene("Next");
    Platform::Engine::RunFrame(0.1f);
    // Stops the test if the component survived, since the remaining checks mean something only
    // when the parked copy is really gone.
    ASSERT_FALSE(parked);
    Effect& fresh = StaticPool::ClonePooled(blueprint);
    EXPECT_FALSE(fresh.IsDestroyed());
    EXPECT_EQ(fresh.taken, 0);  // built, not reused
}

TEST_F(StaticPoolTest, DisposingAFreeComponentTwiceWarnsOnceAndKeepsOneEntry) {
    Platform::RecordingLogSink log;
    Effect& blueprint = MakeTemplate();
    Effect& effect = StaticPool::ClonePooled(blueprint);
    effect.Dispose();
    effect.Dispose();
    // The first Dispose parks the copy silently; the second finds it free already and logs one
    // warning that carries the component's instance id.
    EXPECT_EQ(log.Count(LogType::Warning), 1u);
    EXPECT_EQ(log.entries().back().contextId, effect.GetInstanceID());
    Pool<Effect>& pool = StaticPool::GetComponentPool(blueprint);
    EXPECT_EQ(pool.Count(), 1);
    Effect& first = StaticPool::ClonePooled(blueprint);
    // With a doubled entry, both calls would hand out the same object to two users. One entry
    // means the second call has to build another copy.
    Effect& second = StaticPool::ClonePooled(blueprint);
    EXPECT_NE(&first, &second);
}

TEST_F(StaticPoolTest, DestroyOnReturnOrNoPoolDestroysTheNode) {
    Effect& blueprint = MakeTemplate();
    // The first of two ways to be destroyed on Dispose: the flag copied from the template. The
    // loose effect below has the flag off but came from no pool.
    blueprint.DestroyOnReturn = true;
    Effect& pooled = StaticPool::ClonePooled(blueprint);
    const Ref<SceneNode> pooledNode = pooled.sceneNode();
    pooled.Dispose();
    Effect& loose = SceneNode::Create("loose").AddComponent<Effect>();
    loose.DestroyOnReturn = false;
    const Ref<SceneNode> looseNode = loose.sceneNode();
    loose.Dispose();
    Platform::Engine::RunFrame(0.1f);
    EXPECT_FALSE(pooledNode);
    EXPECT_FALSE(looseNode);
    EXPECT_EQ(StaticPool::GetComponentPool(blueprint).Count(), 0);

    // A component destroyed already (its memory kept while the frame runs) is left alone.
    Platform::RecordingLogSink log;
    blueprint.DestroyOnReturn = false;
    Effect& destroyed = StaticPool::ClonePooled(blueprint);
    // The hook runs inside the frame, so the component can be destroyed and then disposed while
    // its memory is still there.
    const Platform::ScopedFrameHook hook(Platform::FramePhase::Tweens, [&] {
        // Keeps a repeated call of the hook from destroying and disposing the component again.
        if (destroyed.IsDestroyed()) return;
        EngineObject::DestroyImmediate(destroyed);
        destroyed.Dispose();
    });
    Platform::Engine::RunFrame(0.1f);
    EXPECT_EQ(StaticPool::GetComponentPool(blueprint).Count(), 0);
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(StaticPoolTest, ClearComponentPoolDestroysFreeCopiesOnly) {
    Effect& blueprint = MakeTemplate();
    SceneNode& sparkNode = SceneNode::CreateTemplate("spark");
    Spark& spark = sparkNode.AddComponent<Spark>();
    spark.DestroyOnReturn = false;

    Effect& inUse = StaticPool::ClonePooled(blueprint);
    Effect& free = StaticPool::ClonePooled(blueprint);
    Spark& freeSpark = StaticPool::ClonePooled(spark);
    const Ref<SceneNode> freeNode = free.sceneNode();
    const Ref<SceneNode> sparkCopy = freeSpark.sceneNode();
    free.Dispose();
    freeSpark.Dispose();

    // The predicate accepts every template it is offered, so only the type argument keeps the
    // Spark pool out. The copy in use is not in the free list and survives.
    StaticPool::ClearComponentPool<Effect>([](Effect&) { return true; });
    Platform::Engine::RunFrame(0.1f);
    EXPECT_FALSE(freeNode);
    EXPECT_TRUE(sparkCopy);  // not an Effect template
    EXPECT_FALSE(inUse.IsDestroyed());
    Pool<Effect>& pool = StaticPool::GetComponentPool(blueprint);
    EXPECT_EQ(pool.Count(), 0);
    // Clearing empties the pool but keeps it usable: the copy that was in use still finds its way
    // back, and the count goes from 0 to 1.
    inUse.Dispose();
    EXPECT_EQ(pool.Count(), 1);

    std::vector<std::string> offered;
    // The pool outlives its template. The predicate then receives null for it, which lets a caller
    // pick out pools whose template is gone.
    EngineObject::DestroyImmediate(sparkNode);
    StaticPool::ClearComponentPool<Spark>(
        [&](Spark* t, const std::string& tag) {
            offered.push_back(t == nullptr ? tag + " destroyed" : tag + " live");
            return t == nullptr;
        },
        std::string("spark"));
    // One entry shows that the predicate ran once, for the Spark pool alone, and that the extra
    // argument reached it unchanged.
    EXPECT_EQ(offered, (std::vector<std::string>{"spark destroyed"}));
    Platform::Engine::RunFrame(0.1f);
    EXPECT_FALSE(sparkCopy);
}

TEST_F(StaticPoolTest, ReturnFieldToPoolDisposesAndEmptiesTheField) {
    Effect& blueprint = MakeTemplate();
    Ref<Effect> field = StaticPool::ClonePooled(blueprint);
    StaticPool::ReturnFieldToPool(field);
    EXPECT_FALSE(field);
    EXPECT_EQ(StaticPool::GetComponentPool(blueprint).Count(), 1);
    StaticPool::ReturnFieldToPool(field);  // empty: nothing

    // Covers the shared pointer form with a pool outside the registry: the token goes back to the
    // pool it came from, and the field becomes null.
    Pool<Token> tokens([](Pool<Token>&) { return std::make_shared<Token>(); });
    std::shared_ptr<Token> token = tokens.Get();
    StaticPool::ReturnFieldToPool(token);
    EXPECT_EQ(token, nullptr);
    EXPECT_EQ(tokens.Count(), 1);
}

TEST_F(StaticPoolTest, ResetForgetsTheRegistry) {
    StaticPool::Initialize();
    Effect& blueprint = MakeTemplate();
    // Leaves one free copy behind, so that the reset has a filled pool to forget.
    StaticPool::ClonePooled(blueprint).Dispose();
    Platform::Engine::Reset();
    EXPECT_FALSE(StaticPool::PoolObjectTransform);
    Effect& next = MakeTemplate();
    EXPECT_EQ(StaticPool::GetComponentPool(next).Count(), 0);
}

}  // namespace Kestrel::Pooling::Testing
