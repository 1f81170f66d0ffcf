/*
 * Saves a skinned mesh's bone names by position and later puts transforms with those names back
 * into the same positions. SaveBones has to run first, since RestoreBones works from the names it
 * stored.
 */
#include "app/shell/config/ConfigRecords.h"

#include "platform/engine/Debug.h"
#include "platform/engine/Transform.h"
#include "platform/runtime/Exceptions.h"

namespace Parlorama {

void BoneUpdater::SaveBones() {
    Platform::SkinnedMeshRenderer& current = Current.Value();
    Platform::Transform* root = current.rootBone();
    RootBoneName = root != nullptr ? root->sceneNode().name() : std::string();
    BoneNames.clear();
    for (const auto& bone : current.bones()) {
        // A missing bone still stores an empty name, which keeps the indices of names and bones
        // aligned.
        BoneNames.push_back(bone ? bone->sceneNode().name() : std::string());
        Platform::Debug::Log(BoneNames.back());
    }
}

void BoneUpdater::RestoreBones() {
    Platform::SkinnedMeshRenderer& current = Current.Value();
    std::vector<Platform::Transform*> transforms;
    if (Platform::Transform* root = current.rootBone()) transforms = root->GetComponentsInChildren<Platform::Transform>(true);
    std::vector<Platform::Ref<Platform::Transform>> bones = current.bones();
    for (std::size_t i = 0; i < BoneNames.size(); ++i)
        for (Platform::Transform* transform : transforms)
            if (transform->sceneNode().name() == BoneNames[i]) {
                Platform::Debug::Log(BoneNames[i]);
                // Thrown before SetBones, so the renderer keeps its old bones.
                if (i >= bones.size()) throw Platform::ArgumentOutOfRangeException("index");
                // The search goes on after a match, so among equal names the last transform wins;
                // an unmatched name leaves its bone as it was.
                bones[i] = transform;
            }
    current.SetBones(std::move(bones));
}

}  // namespace Parlorama
