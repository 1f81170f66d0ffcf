/*
 * Sets single coordinates of a transform by reading the whole vector, replacing one component and
 * writing it back, and finds direct children. The one-axis position setters go through SetWorld or
 * SetLocal with axis 0, 1 or 2 for x, y or z.
 */
#include "foundation/engine/util/TransformUtil.h"

#include "platform/engine/Ref.h"

namespace Kestrel::Engine {

namespace {

Platform::Transform& Require(const Platform::Ref<Platform::Transform>& transform) {
    if (!transform) throw Platform::MissingReferenceException("The transform is absent.");
    return *transform;
}

// With a world position of (1, 2, 3), axis 1 and value 7, the position written is (1, 7, 3). The
// axis must be 0 to 2, since it indexes the vector.
void SetWorld(const Platform::Ref<Platform::Transform>& transform, int axis, float value) {
    Platform::Transform& t = Require(transform);
    Platform::Vector3 p = t.position();
    p[axis] = value;
    t.SetPosition(p);
}

void SetLocal(const Platform::Ref<Platform::Transform>& transform, int axis, float value) {
    Platform::Transform& t = Require(transform);
    Platform::Vector3 p = t.localPosition();
    p[axis] = value;
    t.SetLocalPosition(p);
}

}  // namespace

void TransformUtil::SetX(const Platform::Ref<Platform::Transform>& transform, float value) { SetWorld(transform, 0, value); }
void TransformUtil::SetY(const Platform::Ref<Platform::Transform>& transform, float value) { SetWorld(transform, 1, value); }
void TransformUtil::SetZ(const Platform::Ref<Platform::Transform>& transform, float value) { SetWorld(transform, 2, value); }
void TransformUtil::SetLocalX(const Platform::Ref<Platform::Transform>& transform, float value) {
    SetLocal(transform, 0, value);
}
void TransformUtil::SetLocalY(const Platform::Ref<Platform::Transform>& transform, float value) {
    SetLocal(transform, 1, value);
}
void TransformUtil::SetLocalZ(const Platform::Ref<Platform::Transform>& transform, float value) {
    SetLocal(transform, 2, value);
}

// Both coordinates go out in one write, so the transform never holds the new y with the old z.
void TransformUtil::SetLocalYZ(const Platform::Ref<Platform::Transform>& transform, float y, float z) {
    Platform::Transform& t = Require(transform);
    Platform::Vector3 p = t.localPosition();
    p.y = y;
    p.z = z;
    t.SetLocalPosition(p);
}

void TransformUtil::SetLocalScaleX(const Platform::Ref<Platform::Transform>& transform, float value) {
    Platform::Transform& t = Require(transform);
    Platform::Vector3 s = t.localScale();
    s.x = value;
    t.SetLocalScale(s);
}

Platform::SceneNode* TransformUtil::GetChild(const Platform::Ref<Platform::Transform>& transform, std::string_view name) {
    Platform::Transform& t = Require(transform);
    for (int i = 0; i < t.childCount(); ++i) {
        Platform::Transform& child = t.GetChild(i);
        // The first match ends the search, so a later child of the same name is not reached.
        if (child.name() == name) return &child.sceneNode();
    }
    return nullptr;
}

std::vector<Platform::Transform*> TransformUtil::GetChildren(const Platform::Ref<Platform::Transform>& transform) {
    // Checked here and not through Require, which would raise a different exception type.
    if (!transform) throw Platform::ArgumentNullException("transform");
    const Platform::Transform& t = *transform;
    std::vector<Platform::Transform*> children;
    children.reserve(static_cast<std::size_t>(t.childCount()));
    // The list is a snapshot of non-owning pointers: children added or removed later do not change
    // it.
    for (int i = 0; i < t.childCount(); ++i) children.push_back(&t.GetChild(i));
    return children;
}

}  // namespace Kestrel::Engine
