// The bone re-binder and the story pages' kinds.
#include <gtest/gtest.h>

#include "app/shell/AppModule.h"
#include "app/shell/config/ConfigRecords.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneNode.h"
#include "platform/runtime/TypeRegistry.h"

namespace Parlorama {
namespace {

// Makes a named node and hangs it under the given parent, so nested calls can build a skeleton of
// whatever depth a test needs.
Platform::Transform& Child(const std::string& name, Platform::Transform& parent) {
    Platform::Transform& transform = Platform::SceneNode::Create(name).transform();
    transform.SetParent(&parent, false);
    return transform;
}

TEST(BoneUpdater, RestoreBindsSavedNamesUnderTheRootAndTheLastEqualNameWins) {
    // Each test resets at its start as well as its end, because a failed ASSERT returns early and
    // skips the closing reset.
    Platform::Engine::Reset();
    Platform::Transform& root = Platform::SceneNode::Create("Root").transform();
    Platform::Transform& arm = Child("Arm", root);
    Platform::Transform& leg = Child("Leg", root);
    auto& mesh = Platform::SceneNode::Create("Mesh").AddComponent<Platform::SkinnedMeshRenderer>();
    mesh.SetRootBone(&root);
    mesh.SetBones({&root, &arm, &leg});
    auto& updater = mesh.sceneNode().AddComponent<BoneUpdater>();
    updater.Current = &mesh;
    // The names must be taken while the old bones are still bound, since the restore below matches
    // by name.
    updater.SaveBones();
    EXPECT_EQ(updater.RootBoneName, "Root");
    EXPECT_EQ(updater.BoneNames, (std::vector<std::string>{"Root", "Arm", "Leg"}));

    // The skeleton rebuilt: a new arm twice (the later one found wins), no leg at all.
    Platform::Transform& newRoot = Platform::SceneNode::Create("Root").transform();
    Platform::Transform& firstArm = Child("Arm", newRoot);
    // The second arm hangs under the first, not beside it, so the search has to go deeper than the
    // root's direct children to find it.
    Platform::Transform& secondArm = Child("Arm", firstArm);
    // Only the root changes here; the bone list still points at the old nodes until RestoreBones
    // looks the names up under the new root.
    mesh.SetRootBone(&newRoot);
    updater.RestoreBones();
    ASSERT_EQ(mesh.bones().size(), 3u);
    EXPECT_EQ(mesh.bones()[0].Get(), &newRoot);
    EXPECT_EQ(mesh.bones()[1].Get(), &secondArm);
    EXPECT_NE(mesh.bones()[1].Get(), &firstArm);
    EXPECT_EQ(mesh.bones()[2].Get(), &leg) << "a name nobody bears leaves the bone";
    Platform::Engine::Reset();
}

TEST(StoryPages, OnlyAForkIsAFork) {
    Platform::Engine::Reset();
    auto& page = Platform::DataAsset::Create<StoryPageConfig>();
    auto& fork = Platform::DataAsset::Create<StoryPageConfigFork>();
    EXPECT_FALSE(page.IsFork());
    EXPECT_FALSE(page.RememberForkChoose());
    EXPECT_TRUE(fork.IsFork());
    EXPECT_FALSE(fork.RememberForkChoose());
    // The fork's answer follows this flag, which starts as false.
    fork.RememberChoose = true;
    EXPECT_TRUE(fork.RememberForkChoose());
    Platform::Engine::Reset();
}

}  // namespace
}  // namespace Parlorama
