/*
 * Appends a relative path to the persistent data folder, which is asked for anew on each call.
 */
#include "foundation/engine/storage/StorageUtil.h"

#include "platform/storage/AppPaths.h"

namespace Kestrel::Storage {

std::filesystem::path StorageUtil::GetPathInStorage(std::string_view relativePath) {
    return Platform::AppPaths::PersistentDataPath() / std::filesystem::path(relativePath);
}

}  // namespace Kestrel::Storage
