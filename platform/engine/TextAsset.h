#pragma once
// TextAsset: a file packed with the app (texts, CSV tables, JSON), as its bytes and as UTF-8
// text (a leading byte-order mark left out). It lives in the engine's object store until
// destroyed; Resources::RegisterContentFolder makes one per content file.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/EngineObject.h"

namespace Platform {

class TextAsset final : public EngineObject {
    PLATFORM_CLASS(TextAsset, "Platform", PLATFORM_BASE(EngineObject))

    struct Key {
        explicit Key() = default;
    };

public:
    // A new asset of that name holding the bytes.
    static TextAsset& Create(std::string name, std::vector<std::uint8_t> bytes);
    static TextAsset& Create(std::string name, std::string_view text);

    TextAsset(Key, std::string name, std::vector<std::uint8_t> bytes);
    TextAsset(const TextAsset&) = delete;

    const std::vector<std::uint8_t>& bytes() const noexcept { return bytes_; }
    std::string_view text() const noexcept;

protected:
    std::shared_ptr<EngineObject> CloneObject() const override;

private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace Platform
