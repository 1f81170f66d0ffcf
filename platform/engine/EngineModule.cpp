/*
 * Sorts the engine's types into three lists and hands each to the type registry under its module's
 * name. The name alone decides whether a list is handed over, and the three steps are independent:
 * if one module is already present, the other two are still added. A new engine type needs its own
 * entry in one of these lists to be registered here.
 */
#include "platform/engine/EngineModule.h"

#include <functional>
#include <initializer_list>
#include <string>

#include "platform/engine/BoxCollider.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Collider2D.h"
#include "platform/engine/Component.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/HingeJoint2D.h"
#include "platform/engine/Joint2D.h"
#include "platform/engine/LineRenderer.h"
#include "platform/engine/Material.h"
#include "platform/engine/Shader.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/PhysicsLayers.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Rigidbody2D.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/SkinnedMeshRenderer.h"
#include "platform/engine/SortingGroup.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/TextAsset.h"
#include "platform/engine/TextMesh.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/Transform.h"
#include "platform/runtime/Type.h"
#include "platform/runtime/TypeRegistry.h"

namespace Platform {

namespace {

// Looks only at the name: a module already registered under it keeps its own list, even if types
// differs. The wrappers are there because an initializer_list cannot hold plain references, and
// they keep each Type from being copied into the list.
void RegisterOnce(std::string_view name, std::initializer_list<std::reference_wrapper<const Type>> types) {
    if (FindModule(name) == nullptr) RegisterModule(std::string(name), types);
}

}  // namespace

// Each list follows the order of the folder's files, then of the declarations in each file.
void RegisterEngineModules() {
    RegisterOnce(EngineCoreModuleName,
                 {TypeOf<Collider>(), TypeOf<BoxCollider>(), TypeOf<Component>(), TypeOf<Behaviour>(),
                  TypeOf<DataAsset>(), TypeOf<EngineObject>(), TypeOf<SceneNode>(), TypeOf<TextAsset>(),
                  TypeOf<Transform>()});
    RegisterOnce(EngineRenderingModuleName,
                 {TypeOf<Camera>(), TypeOf<LineRenderer>(), TypeOf<Material>(), TypeOf<Mesh>(), TypeOf<MeshFilter>(),
                  TypeOf<MeshRenderer>(), TypeOf<RenderTexture>(), TypeOf<Renderer>(), TypeOf<Shader>(),
                  TypeOf<SkinnedMeshRenderer>(), TypeOf<SortingGroup>(), TypeOf<Sprite>(), TypeOf<SpriteRenderer>(),
                  TypeOf<TextMesh>(), TypeOf<Texture2D>()});
    // HingeJoint2D stands ahead of its own base AnchoredJoint2D because the order goes by file, so
    // a base is not certain to come before the classes derived from it.
    RegisterOnce(EnginePhysics2DModuleName,
                 {TypeOf<Collider2D>(), TypeOf<BoxCollider2D>(), TypeOf<CircleCollider2D>(), TypeOf<PolygonCollider2D>(),
                  TypeOf<EdgeCollider2D>(), TypeOf<HingeJoint2D>(), TypeOf<Joint2D>(), TypeOf<AnchoredJoint2D>(),
                  TypeOf<Rigidbody2D>(), TypeOf<PhysicsLayerSettings>()});
}

}  // namespace Platform
