#include "foundation/engine/util/TransformUtil.h"

#include "platform/engine/Ref.h"

namespace Kestrel::Engine {

namespace {

Platform::Transform& Require(const Platform::Ref<Platform::Transform>& transform) {
    if (!transform) throw Platform::MissingReferenceException("The transform is absent.");
    return *transform;
}

}  // namespace

void TransformUtil::SetX(const Platform::Ref<Platform::Transform>& transform, float value) {
    Platform::Transform& t = Require(transform);
    Platform::Vector3 p = t.position();
    p.x = value;
    t.SetPosition(p);
}

void TransformUtil::SetY(const Platform::Ref<Platform::Transform>& transform, float value) {
    Platform::Transform& t = Require(transform);
    Platform::Vector3 p = t.position();
    p.y = value;
    t.SetPosition(p);
}

void TransformUtil::SetZ(const Platform::Ref<Platform::Transform>& transform, float value) {
    Platform::Transform& t = Require(transform);
    Platform::Vector3 p = t.position();
    p.z = value;
    t.SetPosition(p);
}

void TransformUtil::SetLocalX(const Platform::Ref<Platform::Transform>& transform, float value) {
    Platform::Transform& t = Require(transform);
    Platform::Vector3 p = t.localPosition();
    p.x = value;
    t.SetLocalPosition(p);
}

void TransformUtil::SetLocalY(const Platform::Ref<Platform::Transform>& transform, float value) {
    Platform::Transform& t = Require(transform);
    Platform::Vector3 p = t.localPosition();
    p.y = value;
    t.SetLocalPosition(p);
}

void TransformUtil::SetLocalZ(const Platform::Ref<Platform::Transform>& transform, float value) {
    Platform::Transform& t = Require(transform);
    Platform::Vector3 p = t.localPosition();
    p.z = value;
    t.SetLocalPosition(p);
}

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
        if (child.name() == name) return &child.sceneNode();
    }
    return nullptr;
}

std::vector<Platform::Transform*> TransformUtil::GetChildren(const Platform::Ref<Platform::Transform>& transform) {
    if (!transform) throw Platform::ArgumentNullException("transform");
    const Platform::Transform& t = *transform;
    std::vector<Platform::Transform*> children;
    children.reserve(static_cast<std::size_t>(t.childCount()));
    for (int i = 0; i < t.childCount(); ++i) children.push_back(&t.GetChild(i));
    return children;
}

}  // namespace Kestrel::Engine
