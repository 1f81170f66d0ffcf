#pragma once
// Shared by the input tests: a fresh engine with an event system and a 2D scene seen by an
// orthographic camera (screen 1000 x 1000 pixels, 100 pixels a unit, world (0, 0) at pixel
// (500, 500)) with a 2D physics raycaster; a handler of every pointer kind that journals what it
// hears; and short pointer plays.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Collider2D.h"
#include "platform/engine/Screen.h"
#include "platform/engine/tests/EngineTestSupport.h"
#include "platform/input/EventHandlers.h"
#include "platform/input/EventSystem.h"
#include "platform/input/Input.h"
#include "platform/input/Physics2DRaycaster.h"

namespace Platform::Testing {

// Journals "<node> <Kind>", with " dragging" when the record's flag is set.
class PointerProbe : public ComponentT<PointerProbe>,
                     public virtual IPointerEnterHandler,
                     public virtual IPointerExitHandler,
                     public virtual IPointerDownHandler,
                     public virtual IPointerUpHandler,
                     public virtual IPointerClickHandler,
                     public virtual IPotentialDragHandler,
                     public virtual IBeginDragHandler,
                     public virtual IDragHandler,
                     public virtual IEndDragHandler {
public:
    bool clearThresholdOnDown = false;

    void OnPointerEnter(PointerEventData& e) override { Note("Enter", e); }
    void OnPointerExit(PointerEventData& e) override { Note("Exit", e); }
    void OnPointerDown(PointerEventData& e) override {
        Note("Down", e);
        if (clearThresholdOnDown) e.useDragThreshold = false;
    }
    void OnPointerUp(PointerEventData& e) override { Note("Up", e); }
    void OnPointerClick(PointerEventData& e) override { Note("Click", e); }
    void OnPotentialDrag(PointerEventData& e) override { Note("PotentialDrag", e); }
    void OnBeginDrag(PointerEventData& e) override { Note("BeginDrag", e); }
    void OnDrag(PointerEventData& e) override { Note("Drag", e); }
    void OnEndDrag(PointerEventData& e) override { Note("EndDrag", e); }

    void Note(const std::string& kind, const PointerEventData& e) const {
        Journal().push_back(name() + " " + kind + (e.dragging ? " dragging" : ""));
    }
};

// Only presses and clicks (a button-like node).
class PressProbe : public ComponentT<PressProbe>,
                   public virtual IPointerDownHandler,
                   public virtual IPointerUpHandler,
                   public virtual IPointerClickHandler {
public:
    void OnPointerDown(PointerEventData&) override { Journal().push_back(name() + " Down"); }
    void OnPointerUp(PointerEventData&) override { Journal().push_back(name() + " Up"); }
    void OnPointerClick(PointerEventData&) override { Journal().push_back(name() + " Click"); }
};

// Only drags (a scroll-like node).
class DragProbe : public ComponentT<DragProbe>,
                  public virtual IBeginDragHandler,
                  public virtual IDragHandler,
                  public virtual IEndDragHandler {
public:
    void OnBeginDrag(PointerEventData&) override { Journal().push_back(name() + " BeginDrag"); }
    void OnDrag(PointerEventData&) override { Journal().push_back(name() + " Drag"); }
    void OnEndDrag(PointerEventData&) override { Journal().push_back(name() + " EndDrag"); }
};

class InputTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetResolution(1000, 1000);
        InstallInput();
        system = &SceneNode::Create("EventSystem").AddComponent<EventSystem>();
        SceneNode& cameraNode = SceneNode::Create("Camera");
        cameraNode.transform().SetPosition(Vector3(0, 0, -10));
        camera = &cameraNode.AddComponent<Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(5);
        raycaster = &cameraNode.AddComponent<Physics2DRaycaster>();
    }
    void TearDown() override {
        EngineTest::TearDown();
        Screen::Reset();
    }

public:
    // A node with a box collider of that size at a world point.
    static SceneNode& Box(const std::string& name, Vector2 at, Vector2 size = Vector2::one, Transform* parent = nullptr) {
        SceneNode& node = SceneNode::Create(name);
        if (parent != nullptr) node.transform().SetParent(parent);
        node.transform().SetPosition(Vector3(at.x, at.y, 0));
        node.AddComponent<BoxCollider2D>().SetSize(size);
        return node;
    }
    // The screen pixel of a world point.
    static Vector2 Pixel(Vector2 world) { return {500 + 100 * world.x, 500 + 100 * world.y}; }

    // One frame for each call.
    static void Press(int id, Vector2 pixel) { Frame([&] { InputDriver::Press(id, pixel); }); }
    static void Move(int id, Vector2 pixel) { Frame([&] { InputDriver::Move(id, pixel); }); }
    static void Release(int id, Vector2 pixel) { Frame([&] { InputDriver::Release(id, pixel); }); }
    template <class F>
    static void Frame(F&& calls) {
        calls();
        Engine::RunFrame(0.02f);
    }

    EventSystem* system = nullptr;
    Camera* camera = nullptr;
    Physics2DRaycaster* raycaster = nullptr;
};

}  // namespace Platform::Testing
