#include "foundation/core/tasks/Precacher.h"

#include "foundation/engine/EngineUtil.h"
#include "foundation/math/geometry/MeshUtil.h"
#include "platform/engine/Camera.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/Transform.h"

namespace Kestrel {

using Platform::Vector3;

namespace {

// In front of the main camera, at the centre of its view.
void MoveToWarmUpPoint(Platform::Transform& transform) {
    if (const Platform::Camera* camera = Platform::Camera::Main())
        transform.SetPosition(camera->ViewportToWorldPoint(Vector3(0.5f, 0.5f, 0.01f)));
}

}  // namespace

Platform::Ref<Platform::MeshRenderer>& Precacher::_meshRenderer() {
    static Platform::Ref<Platform::MeshRenderer> renderer;
    return renderer;
}

void Precacher::PrecacheThisFrame(Platform::Material* material) {
    Platform::Ref<Platform::MeshRenderer>& cube = _meshRenderer();
    if (!cube) {
        Platform::SceneNode& node = Platform::SceneNode::Create();
        Platform::MeshFilter* filter = nullptr;
        Platform::MeshRenderer* renderer = nullptr;
        Engine::EngineUtil::AddMeshFilterAndMesh(node, filter, renderer);
        cube = *renderer;
        filter->SetSharedMesh(Engine::MeshUtil::CreateCube(1.0f));
        node.SetActive(true);
    }
    MoveToWarmUpPoint(cube->transform());
    cube->SetSharedMaterial(material);
}

void Precacher::PrecacheThisFrame(Platform::SceneNode& instance) { MoveToWarmUpPoint(instance.transform()); }

void Precacher::EndPrecache() {
    Platform::Ref<Platform::MeshRenderer>& cube = _meshRenderer();
    Platform::MeshRenderer* renderer = cube.Get();
    if (renderer == nullptr) return;
    // The destroy lands at the end of the frame: forget the cube now so that a warm-up later in
    // this frame makes a new one.
    if (const auto* filter = renderer->GetComponent<Platform::MeshFilter>())
        Platform::EngineObject::Destroy(filter->sharedMesh());
    Engine::EngineUtil::DestroyWithSceneNode(renderer);
    cube.Reset();
}

}  // namespace Kestrel
