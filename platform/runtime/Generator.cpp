/*
 * Throws on behalf of Generator::Current, so the template header needs no exception include.
 */
#include "platform/runtime/Generator.h"

#include "platform/runtime/Exceptions.h"

namespace Platform::detail {

void ThrowEnumerationNotPositioned() {
    throw InvalidOperationException("Enumeration has either not started or has already finished.");
}

}  // namespace Platform::detail
