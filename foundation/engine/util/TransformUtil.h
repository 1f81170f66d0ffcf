#pragma once
// TransformUtil: setters of single coordinates of a transform and lookups of its direct
// children. A transform that is absent (null or destroyed) raises MissingReferenceException,
// except for GetChildren, which raises ArgumentNullException("transform").

#include <string_view>
#include <vector>

#include "platform/engine/SceneNode.h"
#include "platform/engine/Transform.h"

namespace Kestrel::Engine {

class TransformUtil {
public:
    TransformUtil() = delete;

    // One coordinate of the world position; the other two kept.
    static void SetX(Platform::Transform* transform, float value);
    static void SetY(Platform::Transform* transform, float value);
    static void SetZ(Platform::Transform* transform, float value);
    // One coordinate of the local position; the other two kept.
    static void SetLocalX(Platform::Transform* transform, float value);
    static void SetLocalY(Platform::Transform* transform, float value);
    static void SetLocalZ(Platform::Transform* transform, float value);
    static void SetLocalYZ(Platform::Transform* transform, float y, float z);
    static void SetLocalScaleX(Platform::Transform* transform, float value);

    // The node of the first direct child named exactly name, or null.
    static Platform::SceneNode* GetChild(Platform::Transform* transform, std::string_view name);
    // A new list of the direct children in child order.
    static std::vector<Platform::Transform*> GetChildren(Platform::Transform* transform);
};

}  // namespace Kestrel::Engine
