#pragma once
// Material: how a renderer draws: a shader (by name, bound to a Shader object), a render queue and the shader's
// properties by name: floats, colours and vectors (one store: a colour reads back as a vector
// and the reverse) and textures (any engine object standing for one, held weakly).
//
// Materials live in the engine's object store (Material::Create) until destroyed. A property
// that was never set reads as 0, (0, 0, 0, 0) or null. Every material starts with the main
// colour "_Color" white, as every shader of the app has one.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Color.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Shader.h"
#include "platform/engine/Vector4.h"

namespace Platform {

class Material final : public EngineObject {
    PLATFORM_CLASS(Material, "Platform", PLATFORM_BASE(EngineObject))

    struct Key {
        explicit Key() = default;
    };

public:
    // The queue of opaque geometry, which a material reports while its queue is -1 (the shader's).
    static constexpr int kGeometryQueue = 2000;
    static constexpr int kMaxQueue = 5000;

    // A new material of that shader, unnamed.
    static Material& Create(std::string shaderName = "Standard");
    // A new material with a copy of source's shader, queue, properties and name.
    static Material& Create(const Material& source);

    Material(Key, std::string shaderName);
    Material(Key, const Material& source);
    // Copies go through Create (or Instantiate), so that the engine owns them.
    Material(const Material&) = delete;

    const std::string& shaderName() const noexcept { return shaderName_; }
    // Binds the registered shader of that name (none when there is no such shader).
    void SetShaderName(std::string shaderName);
    // The shader bound; null when none is (or it was destroyed).
    Shader* shader() const noexcept { return shader_.Get(); }
    // Binds shader and takes its name; null unbinds and keeps the name.
    void SetShader(Shader* shader);

    // "_Color".
    Color color() const { return GetColor(kMainColor); }
    void SetColor(Color color) { SetColor(kMainColor, color); }

    // "_MainTex": compared by identity (a destroyed texture reads as none, and none equals none).
    EngineObject* mainTexture() const { return GetTexture(kMainTexture); }
    void SetMainTexture(Ref<EngineObject> texture) { SetTexture(kMainTexture, std::move(texture)); }

    // -1 (the shader's queue) to 5000; ArgumentOutOfRangeException otherwise.
    int renderQueue() const noexcept { return renderQueue_ < 0 ? kGeometryQueue : renderQueue_; }
    void SetRenderQueue(int queue);

    bool HasProperty(std::string_view name) const;

    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    Color GetColor(std::string_view name) const { return Color(GetVector(name)); }
    void SetColor(std::string_view name, Color value) { SetVector(name, Vector4(value)); }
    Vector4 GetVector(std::string_view name) const;
    void SetVector(std::string_view name, Vector4 value);
    // Null when unset or destroyed.
    EngineObject* GetTexture(std::string_view name) const;
    void SetTexture(std::string_view name, Ref<EngineObject> texture);

protected:
    std::shared_ptr<EngineObject> CloneObject() const override;

private:
    static constexpr std::string_view kMainColor = "_Color";
    static constexpr std::string_view kMainTexture = "_MainTex";

    template <class V>
    using PropertyMap = std::map<std::string, V, std::less<>>;

    std::string shaderName_;
    Ref<Shader> shader_;
    int renderQueue_ = -1;
    PropertyMap<float> floats_;
    PropertyMap<Vector4> vectors_;
    PropertyMap<Ref<EngineObject>> textures_;
};

}  // namespace Platform
