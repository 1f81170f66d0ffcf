#pragma once
// A shared cell holding one reference: several holders keep the same cell and re-point it
// together (the island finder keeps one per island and re-points cells when islands join).

#include <memory>

namespace Kestrel {

template <class T>
class RefPointer {
public:
    // Null after construction.
    std::shared_ptr<T> Item;
};

}  // namespace Kestrel
