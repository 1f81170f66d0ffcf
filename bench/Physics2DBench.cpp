// The 2D physics world's fixed step: 300 bodies, 50 of them kinematic triggers sweeping through
// a settled pile of dynamic boxes, so that the step carries the sync, Box2D and the trigger pass.

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine/Collider2D.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Rigidbody2D.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Time.h"
#include "platform/physics2d/Physics2D.h"

namespace {

using namespace Platform;

SceneNode& Place(float x, float y) {
    SceneNode& node = SceneNode::Create();
    node.transform().SetPosition({x, y, 0});
    return node;
}

void Physics2DFixedStep(benchmark::State& state) {
    Engine::Reset();
    InstallPhysics2DWorld();
    Place(0, -0.5f).AddComponent<BoxCollider2D>().SetSize({40, 1});
    for (int i = 0; i < 250; ++i) {
        SceneNode& node = Place(-12.0f + static_cast<float>(i % 25), 0.5f + static_cast<float>(i / 25));
        node.AddComponent<Rigidbody2D>();
        node.AddComponent<BoxCollider2D>().SetSize({0.9f, 0.9f});
    }
    std::vector<Rigidbody2D*> triggers;
    for (int i = 0; i < 50; ++i) {
        SceneNode& node = Place(-12.0f + static_cast<float>(i % 25), 2.0f + 4.0f * static_cast<float>(i / 25));
        Rigidbody2D& body = node.AddComponent<Rigidbody2D>();
        body.SetBodyType(RigidbodyType2D::Kinematic);
        body.SetVelocity({i % 2 == 0 ? 3.0f : -3.0f, 0});
        CircleCollider2D& circle = node.AddComponent<CircleCollider2D>();
        circle.SetRadius(0.7f);
        circle.SetIsTrigger(true);
        triggers.push_back(&body);
    }
    const float step = Time::fixedDeltaTime();
    Engine::RunFrames(100, step);  // the pile settles

    for (auto _ : state) {
        for (Rigidbody2D* body : triggers) {
            const float x = body->position().x;
            if ((x > 13.0f && body->velocity().x > 0.0f) || (x < -13.0f && body->velocity().x < 0.0f))
                body->SetVelocity(-body->velocity());
        }
        Engine::RunFrame(step);
    }
    Engine::Reset();
}
BENCHMARK(Physics2DFixedStep)->Unit(benchmark::kMicrosecond);

}  // namespace
