#pragma once
// Root of every class that takes part in run-time type information (services, engine objects,
// data records). Values of other types (numbers, strings, plain structs) are boxed by `Any`.

namespace Platform {

class Type;

class Object {
public:
    virtual ~Object() = default;

    // The registered type of this object's run-time class.
    virtual const Type& GetType() const;
};

}  // namespace Platform
