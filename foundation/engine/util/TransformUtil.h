#pragma once
// TransformUtil: setters of single coordinates of a transform and lookups of its direct
// children. Transforms come as handles (a pointer or a reference converts); one that is absent
// (null or destroyed) raises MissingReferenceException, except for GetChildren, which raises
// ArgumentNullException("transform").

#include <string_view>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Transform.h"

namespace Kestrel::Engine {

class TransformUtil {
public:
    TransformUtil() = delete;

    // One coordinate of the world position; the other two kept.
    static void SetX(const Platform::Ref<Platform::Transform>& transform, float value);
    static void SetY(const Platform::Ref<Platform::Transform>& transform, float value);
    static void SetZ(const Platform::Ref<Platform::Transform>& transform, float value);
    // One coordinate of the local position; the other two kept.
    static void SetLocalX(const Platform::Ref<Platform::Transform>& transform, float value);
    static void SetLocalY(const Platform::Ref<Platform::Transform>& transform, float value);
    static void SetLocalZ(const Platform::Ref<Platform::Transform>& transform, float value);
    static void SetLocalYZ(const Platform::Ref<Platform::Transform>& transform, float y, float z);
    static void SetLocalScaleX(const Platform::Ref<Platform::Transform>& transform, float value);

    // The node of the first direct child named exactly name, or null.
    static Platform::SceneNode* GetChild(const Platform::Ref<Platform::Transform>& transform, std::string_view name);
    // A new list of the direct children in child order.
    static std::vector<Platform::Transform*> GetChildren(const Platform::Ref<Platform::Transform>& transform);
};

}  // namespace Kestrel::Engine
