#pragma once
// Puts a sprite handler's sprite into a screen image once it is ready; one user of the handler
// from Start until Dispose.

#include <memory>

#include "framework/services/files/Texture2DFileHandler.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/IDisposable.h"

namespace Platform {
class Image;
}

namespace Corvane::Services {

class Sprite2ImageAssigner : public virtual Platform::IDisposable {
public:
    // ArgumentNullException without a handler.
    Sprite2ImageAssigner(std::shared_ptr<SpriteFileHandler> handler, Platform::Ref<Platform::Image> image);
    ~Sprite2ImageAssigner() override;
    Sprite2ImageAssigner(const Sprite2ImageAssigner&) = delete;
    Sprite2ImageAssigner& operator=(const Sprite2ImageAssigner&) = delete;

    Platform::Event<Sprite2ImageAssigner&> SpriteAssigned;
    const Platform::Ref<Platform::Image>& Image() const noexcept { return _image; }

    void Start();
    void Dispose() override;

private:
    std::shared_ptr<SpriteFileHandler> _handler;
    Platform::Ref<Platform::Image> _image;
    FileReadyToken _token;
    bool _started = false;
    // Tells the handler's callback whether this assigner still lives.
    std::shared_ptr<Sprite2ImageAssigner*> _alive;
};

}  // namespace Corvane::Services
