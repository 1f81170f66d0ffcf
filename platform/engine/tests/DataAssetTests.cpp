/*
 * Checks that data assets and components can be created from a type known at compile time or from
 * its registered Type, and that each route refuses the wrong kind of object. The classes below
 * register themselves through PLATFORM_CLASS and record their callbacks in the shared Journal.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/DataAsset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/tests/EngineTestSupport.h"

namespace Platform {
namespace {

using Testing::Journal;
using Strings = std::vector<std::string>;

class Settings : public DataAssetT<Settings> {
    PLATFORM_CLASS(Settings, "Tests", PLATFORM_BASE(DataAsset))

public:
    // The level is written into the entry to show which value the field holds at the moment Awake
    // runs.
    void Awake() override { Journal().push_back("Awake " + std::to_string(level)); }
    void OnEnable() override { Journal().push_back("OnEnable"); }
    int level = 3;
    std::vector<int> table{1, 2};
};

class Counter : public ComponentT<Counter> {
    PLATFORM_CLASS(Counter, "Tests", PLATFORM_BASE(Behaviour))

public:
    void Awake() override { Journal().push_back("Counter.Awake"); }
};

class DataAssets : public Testing::EngineTest {};

TEST_F(DataAssets, CreatedByTypeAndCopiedByInstantiate) {
    Settings& made = DataAsset::Create<Settings>();
    made.SetName("main");
    made.level = 9;
    made.table.push_back(3);
    Settings& copy = EngineObject::Instantiate(made);
    EXPECT_NE(&copy, &made);
    EXPECT_EQ(copy.name(), "main(Clone)");
    EXPECT_EQ(copy.level, 9);
    EXPECT_EQ(copy.table, (std::vector<int>{1, 2, 3}));
    EXPECT_NE(copy.GetInstanceID(), made.GetInstanceID());
    // The copy logs 9 and not the default 3, so its fields are filled in before its Awake.
    EXPECT_EQ(Journal(), (Strings{"Awake 3", "OnEnable", "Awake 9", "OnEnable"}));

    DataAsset& byType = DataAsset::Create(TypeOf<Settings>());
    EXPECT_NE(dynamic_cast<Settings*>(&byType), nullptr);
    EXPECT_EQ(&byType.GetType(), &TypeOf<Settings>());
    // Counter is registered, but as a component and not as a data asset.
    EXPECT_THROW(DataAsset::Create(TypeOf<Counter>()), ArgumentException);
}

TEST_F(DataAssets, ComponentsAddedByRegisteredType) {
    SceneNode& node = SceneNode::Create("n");
    Component& added = node.AddComponent(TypeOf<Counter>());
    EXPECT_EQ(node.GetComponent<Counter>(), &added);
    EXPECT_EQ(node.GetComponent(TypeOf<Counter>()), &added);
    EXPECT_EQ(Journal(), Strings{"Counter.Awake"});
    EXPECT_THROW(node.AddComponent(TypeOf<Settings>()), ArgumentException);
    // A node already has its transform, and a second one is refused.
    EXPECT_THROW(node.AddComponent(TypeOf<Transform>()), ArgumentException);
    // The transform and the counter take indices 0 and 1, so 2 is the first past the end.
    EXPECT_THROW(node.GetComponentAtIndex(2), IndexOutOfRangeException);
}

TEST_F(DataAssets, ObjectStoreRefusesSceneObjects) {
    EXPECT_THROW(Engine::Adopt(nullptr), ArgumentNullException);
    // A component belongs on a scene node, so the store does not adopt a loose one.
    struct Plain : ComponentT<Plain> {};
    EXPECT_THROW(Engine::Adopt(std::make_shared<Plain>()), ArgumentException);
}

}  // namespace
}  // namespace Platform
