#pragma once
// Bindable: marks a method that content may call from an engine event's listener list (a scene
// or template wiring a button to a component). Only marked methods can be called that way, so
// downloaded content cannot reach anything else.
//
//   PLATFORM_CLASS(Lamp, "Game", PLATFORM_METHOD(SetLit, PLATFORM_ATTRIBUTES(Platform::Bindable())))

#include <memory>

#include "platform/runtime/Type.h"

namespace Platform {

class BindableAttribute final : public Attribute {
    PLATFORM_CLASS(BindableAttribute, "Platform")
};

inline std::shared_ptr<BindableAttribute> Bindable() { return std::make_shared<BindableAttribute>(); }

}  // namespace Platform
