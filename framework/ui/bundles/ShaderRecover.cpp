/*
 * Goes through the materials below a scene node and sets on them the shader found under their
 * current shader's name. RecoverShaders walks the component kinds one after another and hands
 * their materials to RecoverShader. Renderers and labels give their shared materials, so the
 * change also reaches other objects drawn with them.
 */
#include "framework/ui/bundles/ShaderRecover.h"

#include "platform/animation/ParticleSystem.h"
#include "platform/animation/SkeletalRenderer.h"
#include "platform/engine/Material.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Shader.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/SkeletalGraphic.h"

namespace Corvane::UI {

namespace {

void RecoverRenderer(const Platform::Renderer& renderer) {
    ShaderRecover::RecoverShader(renderer.sharedMaterial());
    for (const auto& material : renderer.sharedMaterials()) ShaderRecover::RecoverShader(material.Get());
}

}  // namespace

void ShaderRecover::RecoverShaders(Platform::SceneNode& asset) {
    for (Platform::Renderer* renderer : asset.GetComponentsInChildren<Platform::Renderer>(true)) RecoverRenderer(*renderer);
    // Goes through the atlas data rather than the renderer, so that materials the renderer is not
    // using at this moment are reached too.
    for (Platform::SkeletalRenderer* skeletal : asset.GetComponentsInChildren<Platform::SkeletalRenderer>(true)) {
        const Platform::SkeletonData* data = skeletal->skeletonData();
        if (data == nullptr) continue;
        for (const auto& atlas : data->atlases)
            if (atlas)
                for (const auto& material : atlas->materials) RecoverShader(material.Get());
    }
    for (Platform::SkeletalGraphic* skeletal : asset.GetComponentsInChildren<Platform::SkeletalGraphic>(true)) {
        const Platform::SkeletonData* data = skeletal->skeletonData();
        if (data == nullptr) continue;
        for (const auto& atlas : data->atlases) {
            if (!atlas) continue;
            for (const auto& material : atlas->materials) RecoverShader(material.Get());
            // Runs once per atlas, after its materials are rebound; with two atlases the graphic
            // ends with the second one's primary material.
            skeletal->SetMaterial(atlas->PrimaryMaterial());
        }
    }
    for (Platform::ParticleSystem* particles : asset.GetComponentsInChildren<Platform::ParticleSystem>(true))
        if (const auto* renderer = particles->GetComponent<Platform::ParticleRenderer>()) RecoverRenderer(*renderer);
    for (Platform::RichTextLabel* label : asset.GetComponentsInChildren<Platform::RichTextLabel>(true)) {
        RecoverShader(label->fontSharedMaterial());
        for (const auto& material : label->fontSharedMaterials()) RecoverShader(material.Get());
    }
}

void ShaderRecover::RecoverShader(Platform::Material* material) {
    if (material == nullptr) return;
    // The name is read through the shader still attached, before SetShader replaces it.
    material->SetShader(Platform::Shader::Find(material->shaderName()));
}

}  // namespace Corvane::UI
