#pragma once
// Physics2D: the settings and queries of the 2D physics world (a Box2D world stepping the
// engine's Rigidbody2D, Collider2D and HingeJoint2D components in the Physics phase of every
// fixed step; see World2D.h).
//
// Queries see the nodes as they are placed now (moves since the last step included), take
// trigger colliders too and filter by the layers of the colliders' nodes. Results name each
// collider once; its pointer is valid for the current frame. A ray's results come nearest
// first, ties (and point queries) by age, the collider made first leading. A ray that starts
// inside colliders reports them at distance 0 (normal against the direction); a zero direction
// reports just those, which is the 2D cast of a camera ray looking along z:
//
//   const Ray ray = camera.ScreenPointToRay(pointer);
//   auto hits = Physics2D::RaycastAll(Vector2(ray.origin()), Vector2(ray.direction()),
//                                     camera.farClipPlane() - camera.nearClipPlane(), mask);

#include <vector>

#include "platform/engine/Collider2D.h"
#include "platform/engine/FloatMath.h"
#include "platform/engine/Vector2.h"

namespace Platform {

struct RaycastHit2D {
    Collider2D* collider = nullptr;  // null: no hit
    Vector2 point;                   // where the ray enters the shape
    Vector2 normal;                  // of the surface there, unit length (zero for a zero direction)
    float distance = 0.0f;           // from the origin along the ray

    explicit operator bool() const noexcept { return collider != nullptr; }
};

class Physics2D {
public:
    Physics2D() = delete;

    // Every layer.
    static constexpr int kAllLayers = -1;

    // (0, -9.81) at first and after Engine::Reset; ArgumentException when not finite. Setting
    // it wakes the resting bodies.
    static Vector2 gravity();
    static void SetGravity(Vector2 gravity);

    // Whether colliders on the two layers (0 to 31) touch: contacts, trigger reports and queries
    // between them. The matrix is PhysicsLayers' (the content's settings, else all pairs, after
    // Engine::Reset too). ArgumentOutOfRangeException for another layer.
    static void SetLayersCollide(int layerA, int layerB, bool collide);
    static bool GetLayersCollide(int layerA, int layerB);

    // The first hit of RaycastAll, or none.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = FloatMath::Infinity,
                                int layerMask = kAllLayers);
    // The colliders the ray from origin along direction (any length; zero: see above) meets
    // within distance. ArgumentException for a non-finite origin or direction,
    // ArgumentOutOfRangeException for a negative or NaN distance.
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = FloatMath::Infinity,
                                                int layerMask = kAllLayers);

    // The colliders containing the point (boundaries count), oldest first; the first of them,
    // or null. ArgumentException for a non-finite point.
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = kAllLayers);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = kAllLayers);
};

// Installs the world (its Physics and reset hooks and its Physics2DListener) unless installed,
// taking in the physics components already enabled. Start-up calls it with the module
// registrations; the queries above do on first use.
void InstallPhysics2DWorld();

}  // namespace Platform
