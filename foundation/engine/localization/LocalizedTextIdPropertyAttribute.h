#pragma once
// An editor marker on text-id fields; it has no effect at run time.

#include <string>
#include <utility>

#include "platform/runtime/Type.h"

namespace Kestrel::Engine::Localization {

// Marks a text-id field for the editor, which shows the id's text in HintLanguage beside it.
class LocalizedTextIdPropertyAttribute final : public Platform::Attribute {
    PLATFORM_CLASS(LocalizedTextIdPropertyAttribute, "Kestrel.Engine.Localization")

public:
    explicit LocalizedTextIdPropertyAttribute(std::string hintLanguage) : HintLanguage(std::move(hintLanguage)) {}

    std::string HintLanguage;
};

}  // namespace Kestrel::Engine::Localization
