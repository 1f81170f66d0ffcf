#pragma once
// Transform: position, rotation and scale of a node relative to its parent, and the node
// hierarchy (parent, children in sibling order). Every node has exactly one, its first
// component; it cannot be added or destroyed on its own.
//
// World values are computed from the chain of parents on each call (no cached matrices).
// Roots are ordered too: the sibling index of a root is its place among its scene's roots.
//
// A derived transform (the UI's RectTransform) replaces a node's plain Transform in place when it
// is added (AddComponent<RectTransform>()): the local pose is kept and the old Transform counts as
// destroyed. Derived transforms hear of local position writes, parent and children changes
// through the protected hooks below.

#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

namespace Platform {

enum class Space { World, Self };

class Transform : public Component {
    PLATFORM_CLASS(Transform, "Platform", PLATFORM_BASE(Component))

    struct Key {
        explicit Key() = default;
    };

public:
    explicit Transform(Key) {}

    // ---- Local values -------------------------------------------------------------------------
    Vector3 localPosition() const noexcept { return localPosition_; }
    void SetLocalPosition(Vector3 value) {
        localPosition_ = value;
        OnLocalPositionChanged();
    }
    Quaternion localRotation() const noexcept { return localRotation_; }
    void SetLocalRotation(Quaternion value) noexcept { localRotation_ = value; }
    Vector3 localScale() const noexcept { return localScale_; }
    void SetLocalScale(Vector3 value) noexcept { localScale_ = value; }
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(Vector3 degrees);
    void SetLocalPositionAndRotation(Vector3 position, Quaternion rotation);

    // ---- World values -------------------------------------------------------------------------
    Vector3 position() const;
    void SetPosition(Vector3 value);
    Quaternion rotation() const;
    void SetRotation(Quaternion value);
    Vector3 eulerAngles() const;
    void SetEulerAngles(Vector3 degrees);
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);
    // The world scale as far as a scale vector can tell (exact without skew).
    Vector3 lossyScale() const;

    Vector3 right() const;
    Vector3 up() const;
    Vector3 forward() const;

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;

    Vector3 TransformPoint(Vector3 point) const;
    Vector3 InverseTransformPoint(Vector3 point) const;
    // Rotation only.
    Vector3 TransformDirection(Vector3 direction) const;
    Vector3 InverseTransformDirection(Vector3 direction) const;
    // Rotation and scale, no translation.
    Vector3 TransformVector(Vector3 vector) const;
    Vector3 InverseTransformVector(Vector3 vector) const;

    // ---- Motion -------------------------------------------------------------------------------
    void Translate(Vector3 translation, Space relativeTo = Space::Self);
    // Degrees, applied z, then x, then y (as Quaternion::Euler).
    void Rotate(Vector3 eulers, Space relativeTo = Space::Self);
    void Rotate(float xAngle, float yAngle, float zAngle, Space relativeTo = Space::Self);
    void Rotate(Vector3 axis, float angle, Space relativeTo = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float angle);
    // Turns forward towards the target point; up is a hint for the roll.
    void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::up);
    void LookAt(const Transform& target, Vector3 worldUp = Vector3::up);

    // ---- Hierarchy ----------------------------------------------------------------------------
    // Null for a root.
    Transform* parent() const noexcept;
    // Moves the node under parent (null: a root of its current scene), as the last child. With
    // worldPositionStays the world position, rotation and scale are kept, else the local ones.
    // Activation callbacks run when the active state in the hierarchy changes. A parent inside
    // this node's own subtree, or a template/non-template mix, is refused with
    // InvalidOperationException.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root() const noexcept;
    int childCount() const noexcept;
    // IndexOutOfRangeException ("Transform child out of bounds") outside 0..childCount()-1.
    Transform& GetChild(int index) const;
    // The child named name, or a path of names separated by '/'; null when absent.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& parent) const noexcept;

    int GetSiblingIndex() const noexcept;
    // Clamped to the valid range.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

protected:
    // For derived transforms only; nodes make their own plain Transform.
    Transform() = default;
    Transform(const Transform&) = default;

    // After the local position was written through this class's setters.
    virtual void OnLocalPositionChanged() {}
    // After the node moved under another parent (worldPositionStays as the move was asked), and
    // after a copy made by Instantiate or the replacing transform was placed.
    virtual void OnParentChanged(bool worldPositionStays) { (void)worldPositionStays; }
    // After a child was added, removed or moved among its siblings.
    virtual void OnChildrenChanged() {}

    // Writes the local position without the hook (a derived transform keeping it in step).
    void StoreLocalPosition(Vector3 value) noexcept { localPosition_ = value; }

private:
    friend class EngineCore;

    // The world position and rotation, and the local scale that gives lossyScale under the
    // current parent (axes of zero parent scale get 0).
    void SetWorldPose(Vector3 position, Quaternion rotation, Vector3 lossyScale);

    Vector3 localPosition_ = Vector3::zero;
    Quaternion localRotation_ = Quaternion::identity;
    Vector3 localScale_ = Vector3::one;
};

}  // namespace Platform
