#pragma once
// Markers that data classes carry on their fields for the editor's inspector. They only steer how
// a field is drawn; nothing reads them at run time.

#include <string>

#include "platform/engine/Color.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Engine {

// The base of the markers that can be combined on one field.
class MultiPropertyAttribute : public Platform::Attribute {
    PLATFORM_CLASS(MultiPropertyAttribute, "Kestrel.Engine")
};

// The field is shown but cannot be edited.
class ReadOnlyAttribute final : public MultiPropertyAttribute {
    PLATFORM_CLASS(ReadOnlyAttribute, "Kestrel.Engine")
};

class ColorAdornerAttribute final : public MultiPropertyAttribute {
    PLATFORM_CLASS(ColorAdornerAttribute, "Kestrel.Engine")

public:
    ColorAdornerAttribute(float r, float g, float b) : Color(r, g, b, 1.0f) {}

    Platform::Color Color;
};

class BoxedAdornerAttribute final : public MultiPropertyAttribute {
    PLATFORM_CLASS(BoxedAdornerAttribute, "Kestrel.Engine")

public:
    struct BoxColor {
        float R = 0, G = 0, B = 0, A = 1;
    };

    BoxedAdornerAttribute(float r, float g, float b) : Color{r, g, b, 1.0f} {}
    BoxedAdornerAttribute(float r, float g, float b, float a) : Color{r, g, b, a} {}

    BoxColor Color;
};

class TypeSelectorAttribute final : public MultiPropertyAttribute {
    PLATFORM_CLASS(TypeSelectorAttribute, "Kestrel.Engine")

public:
    explicit TypeSelectorAttribute(const Platform::Type& type) : Type(&type) {}

    const Platform::Type* Type;
};

class StringVariantsPropertyAttribute final : public MultiPropertyAttribute {
    PLATFORM_CLASS(StringVariantsPropertyAttribute, "Kestrel.Engine")

public:
    StringVariantsPropertyAttribute() = default;
    StringVariantsPropertyAttribute(std::string callback, bool noNull) : Callback(std::move(callback)), NoNull(noNull) {}

    // The member that supplies the offered texts, such as "VariantsCallback_Editor".
    std::string Callback;
    bool NoNull = false;
};

// A rotation field edited as Euler angles.
class QuaternionEulerAttribute final : public Platform::Attribute {
    PLATFORM_CLASS(QuaternionEulerAttribute, "Kestrel.Engine")
};

// A fixed-point vector field.
class Scalar2Attribute final : public Platform::Attribute {
    PLATFORM_CLASS(Scalar2Attribute, "Kestrel.Engine")
};

// An integer pair field.
class Integer2Attribute final : public Platform::Attribute {
    PLATFORM_CLASS(Integer2Attribute, "Kestrel.Engine")
};

}  // namespace Kestrel::Engine
