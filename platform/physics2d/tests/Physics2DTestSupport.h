#pragma once
// Shared by the 2D physics tests: a fresh engine with the world installed, node builders, and a
// component that journals the trigger reports it hears.

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Collider2D.h"
#include "platform/engine/Rigidbody2D.h"
#include "platform/engine/Time.h"
#include "platform/engine/tests/EngineTestSupport.h"
#include "platform/physics2d/Physics2D.h"

namespace Platform::Testing {

// Journals "<node> enter <other node>" and "<node> exit <other node>".
class TriggerProbe : public ComponentT<TriggerProbe> {
public:
    void OnTriggerEnter(Collider2D& other) override { Journal().push_back(name() + " enter " + other.name()); }
    void OnTriggerExit(Collider2D& other) override { Journal().push_back(name() + " exit " + other.name()); }
};

class Physics2DTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        InstallPhysics2DWorld();
    }

public:
    static void Steps(int count) { Engine::RunFrames(count, Time::fixedDeltaTime()); }

    static SceneNode& Node(const std::string& name, Vector2 position) {
        SceneNode& node = SceneNode::Create(name);
        node.transform().SetPosition(Vector3(position.x, position.y, 0.0f));
        return node;
    }
    static Rigidbody2D& Body(SceneNode& node, RigidbodyType2D type = RigidbodyType2D::Dynamic) {
        Rigidbody2D& body = node.AddComponent<Rigidbody2D>();
        body.SetBodyType(type);
        return body;
    }
    static BoxCollider2D& Box(SceneNode& node, Vector2 size = Vector2::one, bool trigger = false) {
        BoxCollider2D& box = node.AddComponent<BoxCollider2D>();
        box.SetSize(size);
        box.SetIsTrigger(trigger);
        return box;
    }
};

}  // namespace Platform::Testing
