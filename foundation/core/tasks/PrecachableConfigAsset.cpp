#include "foundation/core/tasks/PrecachableConfigAsset.h"

namespace Kestrel {

Platform::Routine PrecachableConfigAsset::Precache() {
    if (_isPrecached) return nullptr;
    _isPrecached = true;
    return _precache();
}

Platform::Routine PrecachableConfigAsset::_precache() { co_return; }

}  // namespace Kestrel
