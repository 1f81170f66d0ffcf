/*
 * Creates and copies render textures, which carry only a size and a depth on top of EngineObject.
 * Create checks the arguments before anything is built and hands the object to the engine; the
 * constructors check nothing themselves. They are public so that library helpers can call them,
 * but need a Key, which is private to the class.
 */
#include "platform/engine/RenderTexture.h"

#include "platform/engine/Engine.h"

namespace Platform {

RenderTexture& RenderTexture::Create(int width, int height, int depth, std::string name) {
    constexpr int kMaxSize = 16384;
    if (width < 1 || width > kMaxSize || height < 1 || height > kMaxSize)
        throw ArgumentOutOfRangeException("RenderTexture.Create: sizes must be 1 to 16384, not " + std::to_string(width) +
                                          " x " + std::to_string(height));
    if (depth != 0 && depth != 16 && depth != 24 && depth != 32)
        throw ArgumentOutOfRangeException("RenderTexture.Create: depth must be 0, 16, 24 or 32, not " +
                                          std::to_string(depth));
    return Engine::CreateObject<RenderTexture>(Key{}, width, height, depth, std::move(name));
}

RenderTexture::RenderTexture(Key, int width, int height, int depth, std::string name)
    : EngineObject(std::move(name)), width_(width), height_(height), depth_(depth) {}

RenderTexture::RenderTexture(Key, const RenderTexture& source)
    : EngineObject(source), width_(source.width_), height_(source.height_), depth_(source.depth_) {}

// The copy takes its sizes from an object that exists already, so they are not checked again.
std::shared_ptr<EngineObject> RenderTexture::CloneObject() const { return std::make_shared<RenderTexture>(Key{}, *this); }

}  // namespace Platform
