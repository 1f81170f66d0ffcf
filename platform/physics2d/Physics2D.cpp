/*
 * Validates arguments and forwards calls to the single World2D, which World() installs on first
 * use. Bad values are rejected with an exception before the world is touched, so they cannot reach
 * Box2D. The single-result queries are the first element of the matching list query and therefore
 * share its checks and ordering.
 */
#include "platform/physics2d/Physics2D.h"

#include <cmath>
#include <string>

#include "platform/engine/PhysicsLayers.h"
#include "platform/physics2d/World2D.h"
#include "platform/runtime/Exceptions.h"

namespace Platform {

namespace {

using Physics2DInternal::World2D;

// Install returns at once when already done, so each entry point can go through here without
// caring who came first.
World2D& World() {
    World2D& world = World2D::Get();
    world.Install();
    return world;
}

void CheckFinite(Vector2 v, const char* what) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) throw ArgumentException(std::string("Physics2D: ") + what + " must be finite");
}

void CheckLayer(int layer) {
    if (layer < 0 || layer > 31)
        throw ArgumentOutOfRangeException("Physics2D: layer " + std::to_string(layer) + " outside 0..31");
}

}  // namespace

void InstallPhysics2DWorld() { World(); }

Vector2 Physics2D::gravity() { return World().gravity(); }

void Physics2D::SetGravity(Vector2 gravity) {
    CheckFinite(gravity, "gravity");
    World().SetGravity(gravity);
}

void Physics2D::SetLayersCollide(int layerA, int layerB, bool collide) {
    CheckLayer(layerA);
    CheckLayer(layerB);
    World().SetLayersCollide(layerA, layerB, collide);
}

bool Physics2D::GetLayersCollide(int layerA, int layerB) {
    CheckLayer(layerA);
    CheckLayer(layerB);
    // Answered straight from the layer matrix, so this call does not install the world.
    return PhysicsLayers::Collide(layerA, layerB);
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    const std::vector<RaycastHit2D> hits = RaycastAll(origin, direction, distance, layerMask);
    // A default hit has a null collider and converts to false, which is how a miss is told.
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    CheckFinite(origin, "the ray's origin");
    CheckFinite(direction, "the ray's direction");
    // Written as a negation so that NaN is refused along with negatives; infinity passes and is
    // shortened later by the world.
    if (!(distance >= 0.0f)) throw ArgumentOutOfRangeException("Physics2D: a ray's distance must be 0 or more");
    return World().RaycastAll(origin, direction, distance, layerMask);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    const std::vector<Collider2D*> found = OverlapPointAll(point, layerMask);
    return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
    CheckFinite(point, "the point");
    return World().OverlapPointAll(point, layerMask);
}

}  // namespace Platform
