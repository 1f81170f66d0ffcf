#pragma once
// A cached PNG loaded as a texture, and the sprite over it.

#include <memory>

#include "framework/services/files/FileHandler.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/Event.h"

namespace Platform {
class Sprite;
class Texture2D;
class TextureRequest;
}  // namespace Platform

namespace Corvane::Services {

class Texture2DFileHandler : public FileHandler {
public:
    ~Texture2DFileHandler() override;

    // The loaded texture while Ready (the handler's: destroyed when the last user lets go).
    Platform::Texture2D* Texture2D() const noexcept { return _texture.Get(); }

protected:
    void OnCachingCompleted() override;
    void OnBecomeUnused() override;
    void AbortLoad() override;
    virtual void OnTexture2DLoadCompleted();

private:
    std::shared_ptr<Platform::TextureRequest> _request;
    Platform::EventToken _requestToken;
    Platform::Ref<Platform::Texture2D> _texture;
};

class SpriteFileHandler : public Texture2DFileHandler {
public:
    ~SpriteFileHandler() override;

    // A sprite over the whole texture, pivot in the centre, while Ready.
    Platform::Sprite* Sprite() const noexcept { return _sprite.Get(); }

protected:
    void OnBecomeUnused() override;
    void OnTexture2DLoadCompleted() override;

private:
    void DestroySprite();

    Platform::Ref<Platform::Sprite> _sprite;
};

}  // namespace Corvane::Services
