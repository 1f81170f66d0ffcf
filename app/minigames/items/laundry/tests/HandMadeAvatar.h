#pragma once
// An avatar made in code for item-game tests that run a stage or location without a game: one
// animator under the model root and a touch area, no customizations.

#include <memory>

#include "app/conversation/avatar/AvatarController.h"
#include "app/conversation/avatar/AvatarHierarchy.h"
#include "app/shell/input/PointerEventProxyComponent.h"
#include "platform/animation/Animator.h"
#include "platform/engine/SceneNode.h"

namespace Parlorama::Testing {

inline std::shared_ptr<AvatarController> MakeHandMadeAvatar() {
    auto child = [](Platform::SceneNode& parent, const char* name) -> Platform::SceneNode& {
        Platform::SceneNode& node = Platform::SceneNode::Create(name);
        node.transform().SetParent(&parent.transform(), false);
        return node;
    };
    Platform::SceneNode& root = Platform::SceneNode::Create("Avatar");
    auto& hierarchy = root.AddComponent<AvatarHierarchy>();
    Platform::SceneNode& model = child(root, "Model");
    hierarchy.Animators = {child(model, "Body").AddComponent<Platform::Animator>()};
    hierarchy.ModelRoot = model.transform();
    hierarchy.PointerEvent = child(root, "Touch").AddComponent<PointerEventProxyComponent>();
    return std::make_shared<AvatarController>(root, false);
}

}  // namespace Parlorama::Testing
