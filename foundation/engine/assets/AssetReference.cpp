#include "foundation/engine/assets/AssetReference.h"

#include "foundation/engine/assets/ProjectUtil.h"
#include "platform/engine/Debug.h"

namespace Kestrel::Engine {

std::string AssetReference::ResourcePath() const {
    if (IsNull()) {
        Platform::Debug::LogWarning(NotLinkedWarning);
        return {};
    }
    // The resource path holds no "." any more, so no extension is left to drop.
    return EngineEditorOnly::ProjectUtil::LocalPathToResourcePath(_path);
}

}  // namespace Kestrel::Engine
