/*
 * Keeps a pose as local position, rotation and scale, and works out world values on demand by
 * walking up the parents. No world value is stored here, so a parent's move shows in the next read
 * of its children, and the cost of a read grows with depth. Conversions to world space climb from
 * child to root; the inverse ones recurse to the root first and undo each level on the way back.
 * World setters turn their value into the parent's space and store only the local result. The tree
 * itself belongs to SceneNode, and a transform with no node or no parent treats local space as
 * world space.
 */
#include "platform/engine/Transform.h"

#include <string>

#include "platform/engine/SceneNode.h"

namespace Platform {

namespace {

Vector3 Divide(Vector3 v, Vector3 scale) {
    // A zero scale gives 0 instead of infinity or NaN: (6, 4, 5) by (2, 0, 1) is (3, 0, 5).
    auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {div(v.x, scale.x), div(v.y, scale.y), div(v.z, scale.z)};
}

}  // namespace

// ---- Local ---------------------------------------------------------------------------------------

Vector3 Transform::localEulerAngles() const { return localRotation_.eulerAngles(); }
void Transform::SetLocalEulerAngles(Vector3 degrees) { localRotation_ = Quaternion::Euler(degrees); }
void Transform::SetLocalPositionAndRotation(Vector3 position, Quaternion rotation) {
    localPosition_ = position;
    localRotation_ = rotation;
    // Called once both fields are stored, so it sees the finished pose. Code here that writes
    // localPosition_ must end with this call.
    OnLocalPositionChanged();
}

// ---- World -------------------------------------------------------------------------------------

Vector3 Transform::position() const {
    const Transform* p = parent();
    return p != nullptr ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 value) {
    const Transform* p = parent();
    // Under an unrotated parent at x = 10 with scale 2, world x = 14 is stored as 2.
    localPosition_ = p != nullptr ? p->InverseTransformPoint(value) : value;
    OnLocalPositionChanged();
}

Quaternion Transform::rotation() const {
    const Transform* p = parent();
    return p != nullptr ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quaternion value) {
    const Transform* p = parent();
    // World rotation is parent * local, so the parent's inverse must go on the left; quaternion
    // products do not commute.
    localRotation_ = p != nullptr ? Quaternion::Inverse(p->rotation()) * value : value;
}

Vector3 Transform::eulerAngles() const { return rotation().eulerAngles(); }
void Transform::SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

void Transform::SetWorldPose(Vector3 position, Quaternion rotation, Vector3 lossyScale) {
    SetPosition(position);
    SetRotation(rotation);
    const Transform* p = parent();
    // Divides the parent's scale out per axis: 6 under a parent of 2 stores 3, and an axis the
    // parent flattens to 0 stores 0.
    localScale_ = p != nullptr ? Divide(lossyScale, p->lossyScale()) : lossyScale;
}

Vector3 Transform::lossyScale() const {
    // The diagonal of the world matrix with the world rotation taken out.
    const Matrix4x4 m = Matrix4x4::Rotate(Quaternion::Inverse(rotation())) * localToWorldMatrix();
    // Skew off the diagonal is dropped. An unscaled child turned 90 degrees about z under a parent
    // of scale (2, 1, 1) reads (1, 2, 1).
    return {m.m00, m.m11, m.m22};
}

Vector3 Transform::right() const { return rotation() * Vector3::right; }
Vector3 Transform::up() const { return rotation() * Vector3::up; }
Vector3 Transform::forward() const { return rotation() * Vector3::forward; }

Matrix4x4 Transform::localToWorldMatrix() const {
    const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    const Transform* p = parent();
    // The parent's matrix stands on the left, so the child's own TRS applies to a point first.
    return p != nullptr ? p->localToWorldMatrix() * local : local;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
    // The inverse of each level's TRS, composed child first: exact for any scale but zero.
    const Vector3 inverseScale = Divide(Vector3::one, localScale_);
    const Matrix4x4 inverseLocal = Matrix4x4::Scale(inverseScale) * Matrix4x4::Rotate(Quaternion::Inverse(localRotation_)) *
                                   Matrix4x4::Translate(-localPosition_);
    const Transform* p = parent();
    return p != nullptr ? inverseLocal * p->worldToLocalMatrix() : inverseLocal;
}

Vector3 Transform::TransformPoint(Vector3 point) const {
    // Scale, then rotation, then position: without rotation, x = 1 at scale 2 and position 3 gives
    // 5.
    const Vector3 inParent = localRotation_ * Vector3::Scale(localScale_, point) + localPosition_;
    const Transform* p = parent();
    return p != nullptr ? p->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 point) const {
    const Transform* p = parent();
    const Vector3 inParent = p != nullptr ? p->InverseTransformPoint(point) : point;
    // Undoes TransformPoint's steps in reverse order: position, rotation, scale.
    return Divide(Quaternion::Inverse(localRotation_) * (inParent - localPosition_), localScale_);
}

// Uses rotation alone, so scale does not change the length, unlike TransformVector, which scales
// but leaves out position.
Vector3 Transform::TransformDirection(Vector3 direction) const { return rotation() * direction; }
Vector3 Transform::InverseTransformDirection(Vector3 direction) const { return Quaternion::Inverse(rotation()) * direction; }

Vector3 Transform::TransformVector(Vector3 vector) const {
    const Vector3 inParent = localRotation_ * Vector3::Scale(localScale_, vector);
    const Transform* p = parent();
    return p != nullptr ? p->TransformVector(inParent) : inParent;
}

Vector3 Transform::InverseTransformVector(Vector3 vector) const {
    const Transform* p = parent();
    const Vector3 inParent = p != nullptr ? p->InverseTransformVector(vector) : vector;
    return Divide(Quaternion::Inverse(localRotation_) * inParent, localScale_);
}

// ---- Motion ------------------------------------------------------------------------------------

void Transform::Translate(Vector3 translation, Space relativeTo) {
    // Self turns the offset but does not scale it, so the distance is in world units even under a
    // scaled parent.
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(Vector3 eulers, Space relativeTo) {
    const Quaternion q = Quaternion::Euler(eulers);
    // Multiplying on the right turns about the transform's own axes and needs no parent; the world
    // case puts q on the left of the world rotation.
    if (relativeTo == Space::Self) localRotation_ = localRotation_ * q;
    else SetRotation(q * rotation());
}

void Transform::Rotate(float xAngle, float yAngle, float zAngle, Space relativeTo) {
    Rotate(Vector3(xAngle, yAngle, zAngle), relativeTo);
}

void Transform::Rotate(Vector3 axis, float angle, Space relativeTo) {
    const Quaternion q = Quaternion::AngleAxis(angle, axis);
    if (relativeTo == Space::Self) localRotation_ = localRotation_ * q;
    else SetRotation(q * rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float angle) {
    const Quaternion q = Quaternion::AngleAxis(angle, axis);
    // Swings the offset from the point: x = 3 turned 180 degrees about the y axis through x = 1
    // lands on x = -1.
    SetPosition(point + q * (position() - point));
    // The same turn keeps the same side facing the point.
    SetRotation(q * rotation());
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
    const Vector3 forward = worldPosition - position();
    // With the target at almost the same position there is no direction to face, so the rotation
    // stays. The epsilon is squared to match the squared length.
    if (forward.sqrMagnitude() < Vector3::kEpsilon * Vector3::kEpsilon) return;
    SetRotation(Quaternion::LookRotation(forward, worldUp));
}

void Transform::LookAt(const Transform& target, Vector3 worldUp) { LookAt(target.position(), worldUp); }

// ---- Hierarchy ---------------------------------------------------------------------------------

Transform* Transform::parent() const noexcept {
    const SceneNode* node = attachedNode();
    const SceneNode* p = node != nullptr ? node->parent_ : nullptr;
    return p != nullptr ? p->transform_ : nullptr;
}

Transform& Transform::root() const noexcept {
    const Transform* t = this;
    while (const Transform* p = t->parent()) t = p;
    // The walk may end at this very object, which is const here, hence the cast.
    return const_cast<Transform&>(*t);
}

int Transform::childCount() const noexcept {
    const SceneNode* node = attachedNode();
    return node != nullptr ? static_cast<int>(node->children_.size()) : 0;
}

Transform& Transform::GetChild(int index) const {
    // Without a node childCount() is 0, so any index throws and attachedNode() below cannot be
    // null.
    if (index < 0 || index >= childCount()) throw IndexOutOfRangeException("Transform child out of bounds");
    return *attachedNode()->children_[static_cast<std::size_t>(index)]->transform_;
}

Transform* Transform::Find(std::string_view path) const {
    const SceneNode* current = attachedNode();
    // An empty path finds nothing, not the transform itself.
    if (path.empty() || current == nullptr) return nullptr;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        // The last part leaves an empty path, which ends the loop. A trailing slash does the same,
        // so "arm/" finds "arm".
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const SceneNode* next = nullptr;
        for (const auto& child : current->children_)
            if (child->name() == part) {
                // The first child of that name wins; a later one with the same name is not tried
                // if the rest of the path fails.
                next = child.get();
                break;
            }
        if (next == nullptr) return nullptr;
        current = next;
    }
    return current->transform_;
}

bool Transform::IsChildOf(const Transform& parent) const noexcept {
    // Starts at this transform, so it counts as its own child; ancestors at any depth match too.
    for (const Transform* t = this; t != nullptr; t = t->parent())
        if (t == &parent) return true;
    return false;
}

}  // namespace Platform
