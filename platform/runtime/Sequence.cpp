/*
 * Throws the NotSupportedException behind every Sequence enumerator's Reset, outside the template.
 */
#include "platform/runtime/Sequence.h"

namespace Platform::detail {

void ThrowResetNotSupported() { throw NotSupportedException("Specified method is not supported."); }

}  // namespace Platform::detail
