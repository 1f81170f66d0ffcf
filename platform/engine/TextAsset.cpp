/*
 * Builds text assets in the engine's object store and exposes their bytes as text without copying.
 */
#include "platform/engine/TextAsset.h"

#include <utility>

#include "platform/engine/Engine.h"
#include "platform/runtime/Utf16.h"

namespace Platform {

TextAsset& TextAsset::Create(std::string name, std::vector<std::uint8_t> bytes) {
    return Engine::CreateObject<TextAsset>(Key{}, std::move(name), std::move(bytes));
}

TextAsset& TextAsset::Create(std::string name, std::string_view text) {
    // Copies the characters, so the caller's text need not outlive the call.
    return Create(std::move(name), std::vector<std::uint8_t>(text.begin(), text.end()));
}

TextAsset::TextAsset(Key, std::string name, std::vector<std::uint8_t> bytes)
    : EngineObject(std::move(name)), bytes_(std::move(bytes)) {}

// The view points into bytes_, so it must not outlive the asset; bytes() still includes the mark.
std::string_view TextAsset::text() const noexcept {
    return SkipByteOrderMark({reinterpret_cast<const char*>(bytes_.data()), bytes_.size()});
}

std::shared_ptr<EngineObject> TextAsset::CloneObject() const {
    return std::make_shared<TextAsset>(Key{}, name(), bytes_);
}

}  // namespace Platform
