#include "foundation/engine/util/TransformUtil.h"

#include "platform/engine/Ref.h"

namespace Kestrel::Engine {

namespace {

Platform::Transform& Require(Platform::Transform* transform) {
    if (!Platform::IsPresent(transform)) throw Platform::MissingReferenceException("The transform is absent.");
    return *transform;
}

}  // namespace

void TransformUtil::SetX(Platform::Transform* transform, float value) {
    Platform::Transform& t = Require(transform);
    Platform::Vector3 p = t.position();
    p.x = value;
    t.SetPosition(p);
}

void TransformUtil::SetY(Platform::Transform* transform, float value) {
    Platform::Transform& t = Require(transform);
    Platform::Vector3 p = t.position();
    p.y = value;
    t.SetPosition(p);
}

void TransformUtil::SetZ(Platform::Transform* transform, float value) {
    Platform::Transform& t = Require(transform);
    Platform::Vector3 p = t.position();
    p.z = value;
    t.SetPosition(p);
}

void TransformUtil::SetLocalX(Platform::Transform* transform, float value) {
    Platform::Transform& t = Require(transform);
    Platform::Vector3 p = t.localPosition();
    p.x = value;
    t.SetLocalPosition(p);
}

void TransformUtil::SetLocalY(Platform::Transform* transform, float value) {
    Platform::Transform& t = Require(transform);
    Platform::Vector3 p = t.localPosition();
    p.y = value;
    t.SetLocalPosition(p);
}

void TransformUtil::SetLocalZ(Platform::Transform* transform, float value) {
    Platform::Transform& t = Require(transform);
    Platform::Vector3 p = t.localPosition();
    p.z = value;
    t.SetLocalPosition(p);
}

void TransformUtil::SetLocalYZ(Platform::Transform* transform, float y, float z) {
    Platform::Transform& t = Require(transform);
    Platform::Vector3 p = t.localPosition();
    p.y = y;
    p.z = z;
    t.SetLocalPosition(p);
}

void TransformUtil::SetLocalScaleX(Platform::Transform* transform, float value) {
    Platform::Transform& t = Require(transform);
    Platform::Vector3 s = t.localScale();
    s.x = value;
    t.SetLocalScale(s);
}

Platform::SceneNode* TransformUtil::GetChild(Platform::Transform* transform, std::string_view name) {
    Platform::Transform& t = Require(transform);
    for (int i = 0; i < t.childCount(); ++i) {
        Platform::Transform& child = t.GetChild(i);
        if (child.name() == name) return &child.sceneNode();
    }
    return nullptr;
}

std::vector<Platform::Transform*> TransformUtil::GetChildren(Platform::Transform* transform) {
    if (!Platform::IsPresent(transform)) throw Platform::ArgumentNullException("transform");
    std::vector<Platform::Transform*> children;
    children.reserve(static_cast<std::size_t>(transform->childCount()));
    for (int i = 0; i < transform->childCount(); ++i) children.push_back(&transform->GetChild(i));
    return children;
}

}  // namespace Kestrel::Engine
