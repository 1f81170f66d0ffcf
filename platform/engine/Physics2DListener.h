#pragma once
// Where the 2D physics world (platform/physics2d, above this layer) learns which physics
// components take part: Rigidbody2D and every Collider2D and Joint2D report joining from their
// OnEnable and leaving from their OnDisable (disabling, deactivation, destruction). The world
// installs itself once, at its registration; the installation is wiring and outlives
// Engine::Reset. Without a listener the components are plain data.

namespace Platform {

class Component;

class Physics2DListener {
public:
    // The listener replaces any earlier one; null removes it.
    static void Install(Physics2DListener* listener) noexcept;
    static Physics2DListener* Installed() noexcept;

    // component is a Rigidbody2D, a Collider2D or a Joint2D.
    virtual void Joined(Component& component) = 0;
    // Called while the component is still valid (before OnDestroy when it is being destroyed).
    virtual void Left(Component& component) = 0;

protected:
    Physics2DListener() = default;
    ~Physics2DListener() = default;
    Physics2DListener(const Physics2DListener&) = default;
    Physics2DListener& operator=(const Physics2DListener&) = default;
};

namespace Detail {
void NotifyPhysics2DJoined(Component& component);
void NotifyPhysics2DLeft(Component& component);
}  // namespace Detail

}  // namespace Platform
