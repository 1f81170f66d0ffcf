#include "foundation/engine/EngineUtil.h"

#include "platform/engine/Mesh.h"

namespace Kestrel::Engine {

using Platform::Component;
using Platform::EngineObject;
using Platform::MeshFilter;
using Platform::MeshRenderer;
using Platform::SceneNode;

void EngineUtil::DestroyWithSceneNode(const Component* component) {
    if (Platform::IsPresent(component)) EngineObject::Destroy(&component->sceneNode());
}

void EngineUtil::DestroyObject(EngineObject* obj) { EngineObject::Destroy(obj); }

void EngineUtil::AddMeshFilterAndMesh(SceneNode& sceneNode, MeshFilter*& meshFilter, MeshRenderer*& meshRenderer) {
    meshFilter = &sceneNode.AddComponent<MeshFilter>();
    meshRenderer = &sceneNode.AddComponent<MeshRenderer>();
}

void EngineUtil::CreateMeshFilterWithMeshAndRenderer(SceneNode& sceneNode, MeshFilter*& meshFilter,
                                                     MeshRenderer*& meshRenderer) {
    meshFilter = &sceneNode.AddComponent<MeshFilter>();
    meshFilter->SetSharedMesh(Platform::Mesh::Create());
    meshRenderer = &sceneNode.AddComponent<MeshRenderer>();
}

}  // namespace Kestrel::Engine
