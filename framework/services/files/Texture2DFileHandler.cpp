/*
 * Loads a cached file into a texture through an asynchronous request and, for sprites, lays a
 * sprite over that texture before reporting success. A new load, the last user's leaving and the
 * destructor each abort a request still in flight. The handler owns the texture and sprite and
 * destroys them itself.
 */
#include "framework/services/files/Texture2DFileHandler.h"

#include "platform/engine/EngineObject.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "platform/net/TextureRequest.h"

namespace Corvane::Services {

namespace {

void DestroyObject(Platform::EngineObject* object) {
    if (object) Platform::EngineObject::Destroy(*object);
}

}  // namespace

Texture2DFileHandler::~Texture2DFileHandler() {
    AbortLoad();
    DestroyObject(_texture.Get());
}

void Texture2DFileHandler::OnCachingCompleted() {
    AbortLoad();
    _request = Platform::TextureRequest::Get(Source());
    const std::weak_ptr<FileHandler> weak = weak_from_this();
    _requestToken = _request->completed.Add([weak](Platform::AsyncOperation&) {
        const auto self = std::static_pointer_cast<Texture2DFileHandler>(weak.lock());
        if (!self || !self->_request) return;
        // Taken out of the member first, so that an AbortLoad reached from the calls below finds
        // nothing in flight, while the local keeps the texture and error readable to the end.
        const auto request = std::move(self->_request);
        self->_request.reset();
        if (Platform::Texture2D* texture = request->texture()) {
            DestroyObject(self->_texture.Get());
            self->_texture = Platform::Ref<Platform::Texture2D>(texture);
            self->OnTexture2DLoadCompleted();
        } else {
            self->Log(request->error());
            self->LoadFailed(request->error());
        }
    });
}

void Texture2DFileHandler::OnTexture2DLoadCompleted() { LoadSucceeded(); }

void Texture2DFileHandler::OnBecomeUnused() {
    AbortLoad();
    DestroyObject(_texture.Get());
    _texture = {};
}

void Texture2DFileHandler::AbortLoad() {
    if (!_request) return;
    // The handler's own callback goes first, so a late result can neither replace the texture nor
    // report success.
    _request->completed.Remove(_requestToken);
    // The texture of a load nobody waits for any more is nobody's: drop it when it comes.
    Platform::TextureRequest* request = _request.get();
    request->completed.Add([request](Platform::AsyncOperation&) { DestroyObject(request->texture()); });
    _request.reset();
}

SpriteFileHandler::~SpriteFileHandler() { DestroySprite(); }

void SpriteFileHandler::OnTexture2DLoadCompleted() {
    Platform::Texture2D* texture = Texture2D();
    DestroySprite();
    const Platform::Rect rect(0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    _sprite = Platform::Ref<Platform::Sprite>(&Platform::Sprite::Create(*texture, rect, Platform::Vector2(0.5f, 0.5f)));
    // Comes last because ready callbacks read Sprite(), which must already be set.
    LoadSucceeded();
}

void SpriteFileHandler::OnBecomeUnused() {
    // The sprite draws from the texture, so it goes before the base class destroys that.
    DestroySprite();
    Texture2DFileHandler::OnBecomeUnused();
}

void SpriteFileHandler::DestroySprite() {
    DestroyObject(_sprite.Get());
    _sprite = {};
}

}  // namespace Corvane::Services
