#pragma once
// Binds the materials of an object loaded from a bundle to the running app's shaders of the same
// names (a bundle's own shader objects do not draw in the app).

namespace Platform {
class Material;
class SceneNode;
}  // namespace Platform

namespace Corvane::UI {

struct ShaderRecover {
    ShaderRecover() = delete;

    // Over asset and all its children, active or not: renderers, skeletal renderers' and
    // graphics' atlases (a graphic then draws with each atlas's primary material in turn),
    // particle systems' renderers, then rich-text labels' font materials.
    static void RecoverShaders(Platform::SceneNode& asset);
    // Null does nothing.
    static void RecoverShader(Platform::Material* material);
};

}  // namespace Corvane::UI
