/*
 * Keeps a shader binding and three separate maps from name to value, for floats, vectors and
 * textures. Setters go through Put, which overwrites or inserts; getters fall back to zero or null
 * and never add an entry. The shader's name is stored beside the weak reference, so it outlives an
 * unbound or destroyed shader.
 */
#include "platform/engine/Material.h"

#include <string>

#include "platform/engine/Engine.h"

namespace Platform {

namespace {
// The maps compare with std::less<>, so find takes the string_view as it is and a std::string is
// built only for a new name.
template <class Map, class V>
void Put(Map& map, std::string_view name, V value) {
    if (auto it = map.find(name); it != map.end()) it->second = std::move(value);
    else map.emplace(std::string(name), std::move(value));
}
}  // namespace

Material& Material::Create(std::string shaderName) { return Engine::CreateObject<Material>(Key{}, std::move(shaderName)); }

Material& Material::Create(const Material& source) { return Engine::CreateObject<Material>(Key{}, source); }

// shaderName_ is declared before shader_, so it is already filled when Shader::Find reads it.
Material::Material(Key, std::string shaderName) : shaderName_(std::move(shaderName)), shader_(Shader::Find(shaderName_)) {
    SetColor(Color::white);
}

void Material::SetShaderName(std::string shaderName) {
    shaderName_ = std::move(shaderName);
    // Looks up the member, as the parameter has been moved from.
    shader_ = Shader::Find(shaderName_);
}

void Material::SetShader(Shader* shader) {
    shader_ = shader;
    if (shader != nullptr) shaderName_ = shader->name();
}

// Textures are copied as weak references, so both materials point at the same objects, but later
// property changes to one do not reach the other.
Material::Material(Key, const Material& source)
    : EngineObject(source),
      shaderName_(source.shaderName_),
      shader_(source.shader_),
      renderQueue_(source.renderQueue_),
      floats_(source.floats_),
      vectors_(source.vectors_),
      textures_(source.textures_) {}

std::shared_ptr<EngineObject> Material::CloneObject() const { return std::make_shared<Material>(Key{}, *this); }

void Material::SetRenderQueue(int queue) {
    if (queue < -1 || queue > kMaxQueue)
        throw ArgumentOutOfRangeException("Material.renderQueue: " + std::to_string(queue) + " outside -1..5000");
    // -1 is stored as it is; renderQueue() then reports 2000.
    renderQueue_ = queue;
}

bool Material::HasProperty(std::string_view name) const {
    // An entry counts even when its texture is null or destroyed.
    return floats_.contains(name) || vectors_.contains(name) || textures_.contains(name);
}

float Material::GetFloat(std::string_view name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}
void Material::SetFloat(std::string_view name, float value) { Put(floats_, name, value); }

Vector4 Material::GetVector(std::string_view name) const {
    auto it = vectors_.find(name);
    return it == vectors_.end() ? Vector4() : it->second;
}
void Material::SetVector(std::string_view name, Vector4 value) { Put(vectors_, name, value); }

EngineObject* Material::GetTexture(std::string_view name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second.Get();
}
void Material::SetTexture(std::string_view name, Ref<EngineObject> texture) { Put(textures_, name, std::move(texture)); }

}  // namespace Platform
