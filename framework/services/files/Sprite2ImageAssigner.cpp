/*
 * Acts as one user of a sprite handler: Start asks for the sprite, and the ready callback puts it
 * into the image, if that still exists, and raises SpriteAssigned. The callback holds the
 * assigner's marker weakly, so it does nothing once the assigner is gone.
 */
#include "framework/services/files/Sprite2ImageAssigner.h"

#include "platform/runtime/Exceptions.h"
#include "platform/ui/Image.h"

namespace Corvane::Services {

Sprite2ImageAssigner::Sprite2ImageAssigner(std::shared_ptr<SpriteFileHandler> handler, Platform::Ref<Platform::Image> image)
    : _handler(std::move(handler)), _image(std::move(image)), _alive(std::make_shared<Sprite2ImageAssigner*>(this)) {
    if (!_handler) throw Platform::ArgumentNullException("handler");
}

Sprite2ImageAssigner::~Sprite2ImageAssigner() { Dispose(); }

void Sprite2ImageAssigner::Start() {
    if (_started) return;
    _started = true;
    const std::weak_ptr<Sprite2ImageAssigner*> alive = _alive;
    _token = _handler->Start([alive](IFileHandler&) {
        const auto self = alive.lock();
        if (!self) return;
        Sprite2ImageAssigner& assigner = **self;
        assigner._token = {};
        if (Platform::Image* image = assigner._image.Get()) image->SetSprite(assigner._handler->Sprite());
        assigner.SpriteAssigned.Invoke(assigner);
    });
}

void Sprite2ImageAssigner::Dispose() {
    if (!_started) return;
    _started = false;
    // Unsubscribe leaves the user count alone, so MarkUnused must still give the use back.
    _handler->Unsubscribe(_token);
    _token = {};
    _handler->MarkUnused();
}

}  // namespace Corvane::Services
