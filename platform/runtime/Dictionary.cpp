#include "platform/runtime/Dictionary.h"

namespace Platform::detail {

void ThrowCollectionModified() {
    throw InvalidOperationException("Collection was modified; enumeration operation may not execute.");
}

void ThrowKeyNotFound(const std::string* keyText) {
    if (!keyText) throw KeyNotFoundException("The given key was not present in the dictionary.");
    throw KeyNotFoundException("The given key '" + *keyText + "' was not present in the dictionary.");
}

void ThrowDuplicateKey(const std::string* keyText) {
    if (!keyText) throw DuplicateKeyException("An item with the same key has already been added.");
    throw DuplicateKeyException("An item with the same key has already been added. Key: " + *keyText);
}

}  // namespace Platform::detail
