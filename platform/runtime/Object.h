#pragma once
// Root of every class that takes part in run-time type information (services, engine objects,
// data records). Values of other types (numbers, strings, plain structs) are boxed by `Any`.
// Declare a derived class with PLATFORM_CLASS (Type.h) so that GetType() reports it.

#include <cstddef>
#include <string>

namespace Platform {

class Type;

class Object {
public:
    virtual ~Object() = default;

    // The registered type of this object's run-time class (the nearest declared one).
    virtual const Type& GetType() const;

    // The original root's defaults: the full type name (the C++ name for an undeclared class),
    // identity and an identity hash.
    virtual std::string ToString() const;
    virtual bool Equals(const Object& other) const { return this == &other; }
    virtual std::size_t GetHashCode() const;
};

}  // namespace Platform
